#include "views/tgeometryview.h"

#include "entry/numberformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "shell/tprompter.h"
#include "terrors.h"
#include "views/tviewcanvas.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgGenerator>
#include <QVBoxLayout>

namespace tremola {

namespace {

const QString PrintTitle = QStringLiteral("Soil-Pile Profile");
// Screen pixels kept free around the drawing, so that shapes at the edge of the model window
// are drawn whole.
constexpr int MarginPixels = 8;
// Share of the drawing's width the scale bar may take.
constexpr qreal ScaleBarShare = 0.25;

} // namespace

TGeometryView::TGeometryView(TProjectSession &session, TPrompter &prompter, QWidget *parent)
    : QWidget(parent), m_session(session), m_prompter(prompter)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 4);
    m_printButton = new QPushButton(QStringLiteral("Print"), this);
    m_printButton->setObjectName(QStringLiteral("Button1"));
    m_saveButton = new QPushButton(QStringLiteral("Save As..."), this);
    m_saveButton->setObjectName(QStringLiteral("SaveAsButton"));
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_saveButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_canvas = new TViewCanvas(this);
    layout->addWidget(m_canvas, 1);

    m_canvas->OnPaint = [this](QPainter &painter) {
        Target target;
        target.Width = m_canvas->width();
        target.Height = m_canvas->height();
        Draw(painter, target);
    };
    m_canvas->OnMouseMove = [this](const QPoint &position) {
        CanvasMouseMove(position);
    };
    connect(m_printButton, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { SaveAsClick(); });
}

void TGeometryView::InitialiseSize(int width, int height, int fontPixels)
{
    m_fontPixels = fontPixels;
    m_initialSize = QSize(width, height);
    resize(width, height);
}

TProgramData *TGeometryView::Project() const
{
    return m_session.HasProject() ? &m_session.Project() : nullptr;
}

QFont TGeometryView::ViewFont(const Target &target) const
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, qRound(m_fontPixels * target.Scale)));
    return font;
}

void TGeometryView::FormActivate()
{
    TProgramData *project = Project();
    if (!project || m_model.NoDraw())
        return;
    try {
        Rebuild(*project, m_model);
    } catch (const ETremolaError &error) {
        m_prompter.Information(this, error.Message);
        CloseView();
    } catch (const std::exception &error) {
        m_prompter.Information(this, QString::fromLocal8Bit(error.what()));
        CloseView();
    }
    UpdateCaption();
    m_canvas->update();
}

void TGeometryView::CloseView()
{
    // Closed once the activation that failed has run its course.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
                sub->close();
            else
                close();
        },
        Qt::QueuedConnection);
}

void TGeometryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_watchingActivation)
        return;
    m_watchingActivation = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                    if ((newState & Qt::WindowActive) && !(oldState & Qt::WindowActive))
                        FormActivate();
                });
    }
    FormActivate();
}

TViewWindow TGeometryView::DisplayWindow() const
{
    return ScreenFrame().Display;
}

TGeometryView::Frame TGeometryView::ScreenFrame() const
{
    Target target;
    target.Width = m_canvas->width();
    target.Height = m_canvas->height();
    return FrameOf(target);
}

TGeometryView::Frame TGeometryView::FrameOf(const Target &target) const
{
    const QFontMetrics metrics(ViewFont(target));
    const int margin = qRound(MarginPixels * target.Scale);
    const int strip = 2 * metrics.height();
    const int left = qMin(LeftColumn(target), target.Width / 2);
    Frame frame;
    frame.Area = QRect(left + margin, margin, target.Width - left - 2 * margin,
                       target.Height - strip - 3 * margin);
    frame.Display = m_model.Display(frame.Area.width(), frame.Area.height());
    return frame;
}

void TGeometryView::Draw(QPainter &painter, const Target &target) const
{
    painter.save();
    if (!target.Page)
        painter.fillRect(0, 0, target.Width, target.Height, Qt::white);
    if (!m_model.NoDraw() && target.Width > 0 && target.Height > 0) {
        Refresh();
        painter.setFont(ViewFont(target));
        const Frame frame = FrameOf(target);
        if (frame.Area.width() > 0 && frame.Area.height() > 0) {
            Paint(painter, target, frame);
            DrawScaleAndAxes(painter, target, frame);
        }
    }
    painter.restore();
}

QString TGeometryView::LengthUnit() const
{
    const TProgramData *project = Project();
    if (!project || project->UnitSystem < 1 || project->UnitSystem > 2)
        return {};
    return project->UnitSystem == 1 ? QStringLiteral(" ft") : QStringLiteral(" m");
}

void TGeometryView::DrawScaleAndAxes(QPainter &painter, const Target &target,
                                     const Frame &frame) const
{
    QPen pen(Qt::black);
    pen.setWidth(target.Page ? qMax(1, qRound(target.Scale)) : 0);
    painter.setPen(pen);
    painter.setBrush(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(painter.font(), painter.device());
    const int text = metrics.height();
    const int margin = qRound(MarginPixels * target.Scale);
    const int tick = text / 4;

    // The scale bar under the drawing's left edge, its length in the project's unit.
    const long double perPixel =
        (frame.Display.XTo - frame.Display.XFrom) / (long double)frame.Area.width();
    const long double length =
        TViewWindow::ScaleBarLength(perPixel * frame.Area.width() * ScaleBarShare);
    const int y = target.Height - margin - text;
    if (length > 0) {
        const int x0 = frame.Area.left();
        const int x1 = x0 + qRound(double(length / perPixel));
        painter.drawLine(x0, y, x1, y);
        painter.drawLine(x0, y - tick, x0, y + tick);
        painter.drawLine(x1, y - tick, x1, y + tick);
        painter.drawText(x1 + text / 2, y + metrics.ascent() / 2,
                         NumberFormat::General(length, 6) + LengthUnit());
    }

    // The axis directions at the lower right: the horizontal one to the right, the other down.
    const int arrow = 2 * text;
    const int ox = target.Width - margin - arrow - text;
    const int oy = y - text / 2;
    const auto head = [&](QPoint tip, QPoint back, QPoint side) {
        painter.drawPolygon(QPolygon{tip, back + side, back - side});
    };
    painter.drawLine(ox, oy, ox + arrow, oy);
    head(QPoint(ox + arrow, oy), QPoint(ox + arrow - tick, oy), QPoint(0, tick / 2));
    painter.drawText(ox + arrow + tick, oy + metrics.ascent() / 2, HorizontalAxis());
    const int down = qMin(arrow, target.Height - margin - oy);
    painter.drawLine(ox, oy, ox, oy + down);
    head(QPoint(ox, oy + down), QPoint(ox, oy + down - tick), QPoint(tick / 2, 0));
    painter.drawText(ox - metrics.horizontalAdvance(DownwardAxis()) - tick,
                     oy + down - metrics.descent(), DownwardAxis());
}

void TGeometryView::CanvasMouseMove(const QPoint &position)
{
    const int width = m_canvas->width();
    const int height = m_canvas->height();
    if (m_model.NoDraw() || width == 0 || height == 0)
        return;
    const Frame frame = ScreenFrame();
    if (frame.Area.width() <= 0 || frame.Area.height() <= 0)
        return;
    setWindowTitle(ReadOut(frame.InverseX(position.x()), frame.InverseY(position.y())));
}

void TGeometryView::UpdateCaption()
{
    setWindowTitle(BaseCaption());
}

bool TGeometryView::PrintTo(QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    Target target;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    target.Width = page.width();
    target.Height = page.height();
    target.Page = true;
    target.Scale = qreal(printer.logicalDpiY()) / 96;
    // Resolution classes from the page size, so the circles stay round whatever the printer's
    // dots per inch in each direction.
    const bool landscape = target.Width >= target.Height;
    const int rx = TViewWindow::ResolutionClass(target.Width / (landscape ? 10 : 8));
    const int ry = TViewWindow::ResolutionClass(target.Height / (landscape ? 8 : 10));
    target.AspectY = qreal(ry) / rx;
    painter.fillRect(0, 0, target.Width, target.Height, Qt::white);
    Draw(painter, target);
    return painter.end();
}

void TGeometryView::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(PrintTitle);
    // Without a printer the page goes to a PDF file beside the project.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(DefaultFileName(QStringLiteral("pdf")));
    }
    if (!m_prompter.ChoosePrinter(this, printer))
        return;
    if (!PrintTo(printer)) {
        const QString target = printer.outputFileName().isEmpty()
                                   ? printer.printerName()
                                   : QDir::toNativeSeparators(printer.outputFileName());
        m_prompter.Error(this, QStringLiteral("Could not print to ") + target);
    }
}

QString TGeometryView::DefaultFileName(const QString &suffix) const
{
    QString base = QStringLiteral("NewData");
    QString folder = QDir::currentPath();
    if (const TProgramData *project = Project()) {
        const QFileInfo info(project->FileName);
        base = info.completeBaseName();
        if (info.isAbsolute())
            folder = info.absolutePath();
    }
    return QDir(folder).filePath(base + QLatin1Char('-') + objectName().mid(4) + QLatin1Char('.') +
                                 suffix);
}

void TGeometryView::SaveAsClick()
{
    const QString path = m_prompter.SaveFileName(
        this, QStringLiteral("Save As"), DefaultFileName(QStringLiteral("png")),
        QStringLiteral("PNG Image (*.png);;SVG Drawing (*.svg);;PDF Document (*.pdf)"),
        QStringLiteral("png"));
    if (path.isEmpty())
        return;
    if (!SaveDrawing(path))
        m_prompter.Error(this, QStringLiteral("Could not write ") + QDir::toNativeSeparators(path));
}

bool TGeometryView::SaveDrawing(const QString &path) const
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const int width = m_canvas->width() > 0 ? m_canvas->width() : 600;
    const int height = m_canvas->height() > 0 ? m_canvas->height() : 400;
    Target target;
    target.Width = width;
    target.Height = height;

    if (suffix == QLatin1String("pdf")) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(PrintTitle);
        return PrintTo(printer) && QFileInfo(path).size() > 0;
    }
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setTitle(BaseCaption());
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        Draw(painter, target);
        painter.end();
        return QFileInfo(path).size() > 0;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        Draw(painter, target);
    }
    return image.save(path, "PNG");
}

} // namespace tremola
