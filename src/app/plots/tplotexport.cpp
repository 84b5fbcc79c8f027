#include "plots/tplotexport.h"

#include "plots/tgraphplot.h"
#include "plots/tplotcsv.h"
#include "plots/tplotpainter.h"
#include "shell/tprompter.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

#include <cmath>

namespace tremola {

namespace {

// The image in the colour depth chosen for saving. The sixteen colours are those of the chart
// (its palette and white), so a chart keeps its colours exactly.
QImage ReduceColors(const QImage &image, TdlgFormat::TColors colors)
{
    switch (colors) {
    case TdlgFormat::BlackAndWhite:
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case TdlgFormat::Colors16: {
        QList<QRgb> table;
        for (int i = 0; i < 17; ++i) {
            const QRgb c = TPlotPainter::Palette(i).rgb();
            if (!table.contains(c))
                table << c;
        }
        table << qRgb(255, 255, 255);
        return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    }
    case TdlgFormat::Colors256:
        return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    case TdlgFormat::HighColor:
        return image.convertToFormat(QImage::Format_RGB16);
    case TdlgFormat::TrueColor:
        break;
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

// The chart's layout for its own output, put back when a file has been drawn.
class TSavedLayout
{
public:
    explicit TSavedLayout(TPlotPainter &chart)
        : m_chart(chart), m_target(chart.OutputTarget), m_output(chart.OutputRect),
          m_ppiX(chart.PixelsPerInchX), m_ppiY(chart.PixelsPerInchY), m_font(chart.CanvasFont),
          m_area(chart.PlotArea)
    {}
    ~TSavedLayout()
    {
        m_chart.OutputTarget = m_target;
        m_chart.OutputRect = m_output;
        m_chart.PixelsPerInchX = m_ppiX;
        m_chart.PixelsPerInchY = m_ppiY;
        m_chart.CanvasFont = m_font;
        m_chart.PlotArea = m_area;
    }
    TSavedLayout(const TSavedLayout &) = delete;
    TSavedLayout &operator=(const TSavedLayout &) = delete;

private:
    TPlotPainter &m_chart;
    TOutputTarget m_target;
    QRect m_output;
    int m_ppiX;
    int m_ppiY;
    QFont m_font;
    QRect m_area;
};

} // namespace

TPlotExport::TPlotExport(TPlotPainter &chart, PrintPdf printPdf)
    : m_chart(chart), m_printPdf(std::move(printPdf))
{}

QString TPlotExport::Filters()
{
    return QStringLiteral("PNG image (*.png);;Bitmap (*.bmp);;SVG drawing (*.svg);;"
                          "PDF document (*.pdf);;Comma-separated values (*.csv)");
}

bool TPlotExport::ExportTo(const QString &fileName, double widthInches, double heightInches,
                           int pixelsPerInch, QString *error, TdlgFormat::TColors colors)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (suffix == QLatin1String("csv")) {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(TPlotCsv::Text(m_chart.Plot()).toUtf8()) < 0 || !file.commit())
            return fail(QStringLiteral("The file \"%1\" could not be written: %2")
                            .arg(fileName, file.errorString()));
        return true;
    }
    if (suffix == QLatin1String("pdf")) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        m_printPdf(printer);
        if (!QFileInfo::exists(fileName))
            return fail(QStringLiteral("The file \"%1\" could not be written.").arg(fileName));
        return true;
    }
    const TSavedLayout saved(m_chart);
    const int w = int(std::lround(pixelsPerInch * widthInches));
    const int h = int(std::lround(pixelsPerInch * heightInches));
    const auto layout = [&] {
        m_chart.OutputTarget = TOutputTarget::Bitmap;
        m_chart.OutputRect = QRect(QPoint(0, 0), QPoint(w, h));
        m_chart.PixelsPerInchX = pixelsPerInch;
        m_chart.PixelsPerInchY = pixelsPerInch;
        m_chart.CanvasFont = TPlotPainter::BaseFont(pixelsPerInch);
        m_chart.LayoutScreen();
    };
    bool written = false;
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setFileName(fileName);
        svg.setSize(QSize(w, h));
        svg.setViewBox(QRect(0, 0, w, h));
        svg.setResolution(pixelsPerInch);
        svg.setTitle(m_chart.Plot().Caption);
        QPainter painter;
        if (painter.begin(&svg)) {
            layout();
            m_chart.Draw(painter);
            written = painter.end();
        }
    } else {
        QImage image(w, h, QImage::Format_RGB32);
        if (image.isNull())
            return fail(QStringLiteral("There is not enough memory to complete this task."));
        image.setDotsPerMeterX(int(std::lround(pixelsPerInch / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(pixelsPerInch / 0.0254)));
        {
            QPainter painter(&image);
            layout();
            m_chart.Draw(painter);
        }
        const QByteArray format = suffix == QLatin1String("png") ? "PNG" : "BMP";
        written = ReduceColors(image, colors).save(fileName, format.constData());
    }
    if (!written)
        return fail(QStringLiteral("The file \"%1\" could not be written.").arg(fileName));
    return true;
}

void TPlotExport::Save(QWidget *window, TPrompter &prompter, const QString &fileBase,
                       const RunDialog &run)
{
    QString filter = Filters().section(QStringLiteral(";;"), 0, 0);
    QString fileName =
        prompter.SaveFileName(window, QStringLiteral("Save As"), fileBase + QStringLiteral(".png"),
                              Filters(), QStringLiteral("png"), &filter);
    if (fileName.isEmpty())
        return;
    // The chosen filter decides the format; a name without its extension gets it.
    const QString suffix = TPrompter::FilterSuffix(filter);
    if (!suffix.isEmpty() && QFileInfo(fileName).suffix().toLower() != suffix) {
        fileName += QLatin1Char('.') + suffix;
        // The dialog asked about the name it returned, not about this one.
        if (QFileInfo::exists(fileName) &&
            prompter.Confirm(window,
                             QStringLiteral("File already exists, do you want to overwrite it?")) !=
                TPrompter::Yes)
            return;
    }
    double widthInches = 0, heightInches = 0;
    int ppi = 0;
    TdlgFormat::TColors colors = TdlgFormat::TrueColor;
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("pdf")) {
        TdlgFormat dialog(&prompter, window);
        // The chart as large as the window shows it, sharp on this screen.
        const int dpiX = window->logicalDpiX();
        dialog.SetDefaults(double(window->width()) / dpiX,
                           double(window->height()) / window->logicalDpiY(),
                           qRound(dpiX * window->devicePixelRatioF()));
        const int result = run ? run(dialog) : dialog.exec();
        if (result == TdlgFormat::Abort) {
            prompter.Information(
                window, QStringLiteral("There is not enough memory to complete this task."));
            return;
        }
        if (result != QDialog::Accepted)
            return;
        widthInches = dialog.WidthInches();
        heightInches = dialog.HeightInches();
        ppi = dialog.PixelsPerInch();
        colors = dialog.Colors();
    }
    QString error;
    if (!ExportTo(fileName, widthInches, heightInches, ppi, &error, colors))
        prompter.Information(window, error);
}

} // namespace tremola
