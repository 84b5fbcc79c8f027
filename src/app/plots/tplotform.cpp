#include "plots/tplotform.h"

#include "plots/tdlgformat.h"
#include "plots/tfrmactivelines.h"
#include "plots/tfrmgraphcaption.h"
#include "plots/tfrmlinenames.h"
#include "plots/tgraphplot.h"
#include "shell/tdocument.h"
#include "shell/tprompter.h"

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include <cmath>

namespace tremola {

namespace {

// Legend entries: white background, text in the curve's colour, " *" after a visible curve.
class TLegendDelegate : public QStyledItemDelegate
{
public:
    TLegendDelegate(TPlotForm *form, const int *itemHeight)
        : QStyledItemDelegate(form), m_form(form), m_itemHeight(itemHeight)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        painter->setPen(m_form->Chart().EntryColour(index.row()));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          Text(index.row()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), *m_itemHeight);
    }

    QString Text(int row) const
    {
        const QList<TLegendEntry> &legend = m_form->Chart().Legend;
        if (row < 0 || row >= legend.size())
            return QString();
        const TLegendEntry &entry = legend[row];
        return entry.Name + (m_form->Chart().IsShown(entry) ? QStringLiteral(" *") : QString());
    }

private:
    TPlotForm *m_form;
    const int *m_itemHeight;
};

constexpr int LegendDesignWidth = 21;
constexpr int LegendDesignFont = 11;

} // namespace

TPlotForm::TPlotForm(TGraphPlot &plot, const TContext &context, QWidget *parent)
    : QWidget(parent), m_plot(&plot), m_context(context), m_menuBar(context.MenuBar), m_chart(plot)
{
    setObjectName(QStringLiteral("PlotForm"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(40, 40);
    resize(640, 480);
    plot.PlotWindow = this;

    CreateMenu();
    if (m_context.Document) {
        m_chart.Layers = m_context.Document->Comparison().Layers(plot);
        connect(m_context.Document, &TDocument::comparisonChanged, this,
                &TPlotForm::FollowComparison);
        connect(m_context.Document, &TDocument::operatingDataChanged, this,
                &TPlotForm::RefreshCriteria);
    }
    m_chart.ComputeRanges();
    for (int i = 0; i < plot.LineCount(); ++i)
        plot.Line(i).Active = !(plot.LimitCurves && i >= 20);

    m_legend = new QListWidget(this);
    m_legend->setObjectName(QStringLiteral("Legend"));
    m_legend->setItemDelegate(new TLegendDelegate(this, &m_legendItemHeight));
    m_legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_legend->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_legend->setFrameShape(QFrame::Box);
    m_legend->setSelectionMode(QAbstractItemView::NoSelection);
    m_legend->setFocusPolicy(Qt::NoFocus);
    QFont legendFont = m_legend->font();
    legendFont.setPointSize(LegendDesignFont);
    m_legend->setFont(legendFont);
    m_legend->viewport()->installEventFilter(this);
    connect(m_legend, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { LegendDoubleClick(m_legend->row(item)); });
    m_legendItemHeight = LegendDesignFont * 3 / 2;
    RebuildCurveEntries();
    plot.LegendFont = m_legend->font().pointSize();
    m_legend->resize(LegendDesignWidth, m_legend->height());
    SizeLegend();
    m_legendAtCreation = plot.LineCount() > 0 && plot.ShowLegend;
    m_legend->setVisible(m_legendAtCreation);
    m_legendItem->setVisible(m_legendAtCreation);

    m_pageSetup.SetOptions(TPageSetupDialog::TPageOptions(TPageSetupDialog::poDefaultMinMargins) |
                           TPageSetupDialog::poThousandthsOfInches);
    m_pageSetup.SetMarginLeft(1000);
    m_pageSetup.SetMarginTop(1000);
    m_pageSetup.SetMarginRight(1000);
    m_pageSetup.SetMarginBottom(1000);

    if (m_context.Criteria)
        m_chart.Criteria = m_context.Criteria();
    setWindowTitle(Title());
    LayoutPlotArea(true);
    if (m_context.MdiArea)
        connect(m_context.MdiArea, &QMdiArea::subWindowActivated, this,
                &TPlotForm::UpdateMenuMerge);
}

TPlotForm::~TPlotForm()
{
    if (m_menuBar)
        m_menuBar->removeAction(m_plotMenu->menuAction());
}

TPlotForm *TPlotForm::ShowPlot(TGraphPlot &plot, const TContext &context)
{
    auto *form = qobject_cast<TPlotForm *>(plot.PlotWindow.data());
    QMdiSubWindow *child = form ? form->SubWindow() : nullptr;
    if (!form) {
        form = new TPlotForm(plot, context);
        child = context.MdiArea->addSubWindow(form);
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->showMaximized();
    } else if (child) {
        if (child->isMinimized())
            child->showNormal();
        child->show();
    }
    if (child && context.MdiArea) {
        context.MdiArea->setActiveSubWindow(child);
        form->UpdateMenuMerge(context.MdiArea->activeSubWindow());
    }
    return form;
}

QMdiSubWindow *TPlotForm::SubWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

QString TPlotForm::PlotName(const TGraphPlot &plot)
{
    const QString caption = plot.Caption.simplified();
    const QString y = plot.YCaption.simplified();
    if (y.isEmpty() || caption.contains(y, Qt::CaseInsensitive))
        return caption;
    if (caption.isEmpty())
        return y;
    return caption + QStringLiteral(" - ") + y;
}

QString TPlotForm::DefaultFileBase() const
{
    QString name = PlotName(*m_plot);
    // Characters that file systems refuse in a name.
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : name) {
        if (refused.contains(c))
            c = QLatin1Char(' ');
    }
    name = name.simplified();
    const QString project = m_context.ProjectFileName ? m_context.ProjectFileName() : QString();
    if (project.isEmpty())
        return name;
    const QFileInfo info(project);
    return info.absoluteDir().filePath(info.completeBaseName() + QLatin1Char(' ') + name);
}

int TPlotForm::Exec(QDialog &dialog)
{
    return RunDialog ? RunDialog(dialog) : dialog.exec();
}

// Menu

void TPlotForm::CreateMenu()
{
    m_plotMenu = new QMenu(QStringLiteral("&Plot"), this);
    m_plotMenu->setObjectName(QStringLiteral("PlotMenu"));
    connect(m_plotMenu, &QMenu::aboutToShow, this, &TPlotForm::PlotMenuClick);
    const auto add = [this](QMenu *menu, const char *text, const char *name,
                            void (TPlotForm::*handler)()) {
        QAction *action = menu->addAction(QString::fromLatin1(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    m_legendItem = add(m_plotMenu, "Show &Legend", "PlotLegend", &TPlotForm::PlotLegendClick);
    m_legendItem->setCheckable(true);
    // Soil layers and walls belong to charts this program does not have.
    m_plotMenu->addAction(QStringLiteral("Show &Soil Layer"))
        ->setObjectName(QStringLiteral("PlotSoilLayer"));
    m_plotMenu->addAction(QStringLiteral("Show &Wall Geometry"))
        ->setObjectName(QStringLiteral("ShowWallGeometry"));

    const auto submenu = [this](const char *title, const char *name,
                                std::initializer_list<std::pair<const char *, int>> items,
                                void (TPlotForm::*handler)(int)) {
        QMenu *menu = m_plotMenu->addMenu(QString::fromLatin1(title));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        for (const auto &[text, value] : items) {
            QAction *action = menu->addAction(QString::fromLatin1(text));
            action->setData(value);
            const int v = value;
            connect(action, &QAction::triggered, this, [this, handler, v] { (this->*handler)(v); });
        }
        return menu;
    };
    m_markersMenu = submenu("Show &Markers", "PlotMarkers",
                            {{"&Never", 0},
                             {"Every &Increment", 1},
                             {"Every &2 Increments", 2},
                             {"Every &3 Incrments", 3},
                             {"Every &5 Increments", 5},
                             {"Every &10 Incements", 10}},
                            &TPlotForm::MarkClick);
    m_markersGroup = new QActionGroup(this);
    m_markersGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *action : m_markersMenu->actions()) {
        action->setCheckable(true);
        m_markersGroup->addAction(action);
    }
    connect(m_markersMenu, &QMenu::aboutToShow, this, &TPlotForm::PlotMarkersClick);
    m_fontMenu = submenu("&Font Size", "FontSize",
                         {{"&Default", 10},
                          {"1.5 * Default", 15},
                          {"2 * Default", 20},
                          {"2.5 * Default", 25},
                          {"3 * Default", 30},
                          {"4 * Default", 40}},
                         &TPlotForm::SizeClick);
    m_widthMenu = submenu("&Line Width", "LineWidth",
                          {{"&Default", 1},
                           {"2 * Default", 2},
                           {"4 * Default", 4},
                           {"6 * Default", 6},
                           {"10 * Default", 10}},
                          &TPlotForm::WidthClick);
    add(m_plotMenu, "&Graph Title", "PlotCaption", &TPlotForm::PlotCaptionClick);
    add(m_plotMenu, "&Edit Legend", "mLineName", &TPlotForm::mLineNameClick);
    add(m_plotMenu, "&Active Curves", "ActiveGraphs", &TPlotForm::ActiveGraphsClick);
    m_criteriaItem =
        add(m_plotMenu, "Show Criteria &Zones", "PlotCriteria", &TPlotForm::PlotCriteriaClick);
    m_resonanceItem =
        add(m_plotMenu, "Show &Resonance Check", "PlotResonance", &TPlotForm::PlotResonanceClick);
    m_engineeringItem = add(m_plotMenu, "&Units mm/s and g", "PlotEngineeringUnits",
                            &TPlotForm::PlotEngineeringUnitsClick);
    for (QAction *item : {m_criteriaItem, m_resonanceItem, m_engineeringItem})
        item->setCheckable(true);
    m_plotMenu->addSeparator()->setObjectName(QStringLiteral("N5"));
    // Printing to a PDF file is always possible, so these stay enabled without a printer.
    m_printItem = add(m_plotMenu, "&Print...", "PlotPrint", &TPlotForm::PlotPrintClick);
    m_pageItem = add(m_plotMenu, "P&age Setup", "PlotPage", &TPlotForm::PlotPageClick);
    add(m_plotMenu, "&Save To Disk...", "PlotSave", &TPlotForm::PlotSaveClick);
    m_plotMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
}

void TPlotForm::PlotMenuClick()
{
    m_legendItem->setChecked(m_plot->ShowLegend);
    const QList<QAction *> items = m_plotMenu->actions();
    items[1]->setVisible(false);
    items[2]->setVisible(false);
    m_criteriaItem->setChecked(m_plot->ShowCriteria);
    m_resonanceItem->setChecked(m_plot->ShowResonance);
    m_engineeringItem->setChecked(m_plot->EngineeringUnits);
    // Zones stand behind response amplitudes only; the units choice is the derived charts'.
    m_criteriaItem->setEnabled(TPlotCriteria::SIPerUnit(*m_plot) > 0);
    const bool derived =
        m_plot->Motion == TPlotMotion::Velocity || m_plot->Motion == TPlotMotion::Acceleration;
    m_engineeringItem->setVisible(derived && m_context.Rederive);
    m_fontMenu->menuAction()->setVisible(m_plot->ShowFontWidth);
    m_widthMenu->menuAction()->setVisible(m_plot->ShowFontWidth);
    for (int k = 0; k < m_curveItems.size(); ++k)
        m_curveItems[k]->setChecked(m_chart.IsShown(m_chart.Legend.value(k)));
}

void TPlotForm::PlotMarkersClick()
{
    for (QAction *action : m_markersMenu->actions())
        action->setChecked(action->data().toInt() == m_plot->Markers);
}

void TPlotForm::PlotLegendClick()
{
    m_plot->ShowLegend = !m_plot->ShowLegend;
    m_legend->setVisible(m_plot->ShowLegend && m_plot->LineCount() > 0);
}

void TPlotForm::MarkClick(int value)
{
    m_plot->Markers = value;
    update();
}

void TPlotForm::SizeClick(int value)
{
    m_plot->SizeFont = value;
    SetupLegend(value);
    LayoutPlotArea(true);
}

void TPlotForm::WidthClick(int value)
{
    m_plot->WidthLine = value;
    update();
}

void TPlotForm::PlotCriteriaClick()
{
    m_plot->ShowCriteria = !m_plot->ShowCriteria;
    // The key above the plot area loses or gains the criteria's lines.
    LayoutPlotArea(false);
}

void TPlotForm::PlotResonanceClick()
{
    m_plot->ShowResonance = !m_plot->ShowResonance;
    setWindowTitle(Title());
    // The statement above the plot area comes and goes with it.
    LayoutPlotArea(false);
}

void TPlotForm::PlotEngineeringUnitsClick()
{
    if (!m_context.Rederive)
        return;
    m_plot->EngineeringUnits = !m_plot->EngineeringUnits;
    m_context.Rederive(*m_plot);
    m_chart.ComputeRanges();
    LayoutPlotArea(false);
}

void TPlotForm::RefreshCriteria()
{
    if (!m_context.Criteria)
        return;
    m_chart.Criteria = m_context.Criteria();
    setWindowTitle(Title());
    LayoutPlotArea(false);
}

QString TPlotForm::Title() const
{
    if (m_plot->ShowResonance && m_chart.Criteria.ResonanceRisk())
        return PlotName(*m_plot) + QStringLiteral(" - RESONANCE RISK");
    return PlotName(*m_plot);
}

void TPlotForm::CurveItemClick(int k)
{
    if (k < 0 || k >= m_chart.Legend.size())
        return;
    const TLegendEntry &entry = m_chart.Legend[k];
    m_chart.SetShown(entry, !m_chart.IsShown(entry));
    update();
    m_legend->viewport()->update();
}

void TPlotForm::LegendDoubleClick(int row)
{
    CurveItemClick(row);
}

// Legend and curve items

void TPlotForm::RebuildCurveEntries()
{
    m_chart.BuildLegend();
    m_legend->clear();
    for (QAction *item : std::as_const(m_curveItems))
        delete item;
    m_curveItems.clear();
    for (int k = 0; k < m_chart.Legend.size(); ++k) {
        const TLegendEntry &entry = m_chart.Legend[k];
        m_legend->addItem(entry.Name);
        QString caption = entry.Name;
        QAction *item =
            m_plotMenu->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setObjectName(QStringLiteral("CurveItem%1").arg(k));
        item->setCheckable(true);
        item->setChecked(m_chart.IsShown(entry));
        connect(item, &QAction::triggered, this, [this, k] { CurveItemClick(k); });
        m_curveItems << item;
    }
}

void TPlotForm::FollowComparison()
{
    m_chart.Layers = m_context.Document->Comparison().Layers(*m_plot);
    m_chart.ComputeRanges();
    RebuildCurveEntries();
    SizeLegend();
    // The legend changed size: it goes back to the corner the curves leave free.
    LayoutPlotArea(true);
    m_legend->viewport()->update();
}

void TPlotForm::SizeLegend()
{
    m_legend->resize(m_legend->width(), m_legend->count() * m_legendItemHeight + 3);
    const QFontMetrics fm(m_legend->font());
    const int extra = logicalDpiX() / 4;
    int width = m_legend->width();
    for (int i = 0; i < m_legend->count(); ++i)
        width = qMax(width, fm.horizontalAdvance(m_legend->item(i)->text() + QStringLiteral(" *")) +
                                extra);
    m_legend->resize(width, m_legend->height());
}

void TPlotForm::SetupLegend(int scale)
{
    QFont font = m_legend->font();
    const int size = qMax(1, scale * m_plot->LegendFont / 10);
    font.setPointSize(size);
    m_legend->setFont(font);
    m_legendItemHeight = size * 3 / 2;
    m_legend->resize(LegendDesignWidth, m_legend->count() * m_legendItemHeight + 3);
    m_legend->doItemsLayout();
    SizeLegend();
}

void TPlotForm::KeepLegendInside()
{
    QPoint p = m_legend->pos();
    p.setX(qMax(0, qMin(p.x(), width() - m_legend->width())));
    p.setY(qMax(0, qMin(p.y(), height() - m_legend->height())));
    m_legend->move(p);
}

// Layout and drawing

void TPlotForm::ScreenOutput()
{
    m_chart.LayoutOn(*this);
}

void TPlotForm::LayoutPlotArea(bool placeLegend)
{
    ScreenOutput();
    if (placeLegend)
        m_legend->move(m_chart.PlaceLegend(m_legend->size()).topLeft());
    KeepLegendInside();
    update();
}

void TPlotForm::paintEvent(QPaintEvent *)
{
    m_painted = true;
    QPainter painter(this);
    m_chart.Draw(painter);
    if (m_banding) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(m_anchor, m_corner).normalized());
    }
}

void TPlotForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window opens maximised: until it is first painted, a resize is still part of its
    // creation and places the legend.
    LayoutPlotArea(!m_painted);
}

// Mouse

void TPlotForm::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = TPlotScale::Clamp(m_chart.PlotArea, event->position().toPoint());
    if (m_banding) {
        m_corner = point;
        update();
    }
    long double x, y;
    m_chart.PixelToData(point, x, y);
    setWindowTitle(Title() + QStringLiteral(" X: ") + TPlotPainter::FormatNumber(x, 5) +
                   QStringLiteral(" Y: ") + TPlotPainter::FormatNumber(y, 5));
}

void TPlotForm::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QRect &a = m_chart.PlotArea;
    const bool inside =
        pos.x() >= a.left() && pos.x() <= a.right() && pos.y() >= a.top() && pos.y() <= a.bottom();
    if (!inside)
        return;
    if (event->button() == Qt::LeftButton) {
        m_banding = true;
        m_anchor = pos;
        m_corner = pos;
    } else if (event->button() == Qt::RightButton) {
        m_chart.DataRange =
            TPlotScale::ZoomOut(a, m_chart.DataRange, m_chart.FullRange, m_plot->XOnTop, pos);
        update();
    }
}

void TPlotForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_banding)
        return;
    m_banding = false;
    const QPoint pos = event->position().toPoint();
    if (pos.x() != m_anchor.x() && pos.y() != m_anchor.y())
        m_chart.DataRange = TPlotScale::ZoomIn(m_chart.PlotArea, m_chart.DataRange,
                                               m_chart.FullRange, m_plot->XOnTop, m_anchor, pos);
    update();
}

bool TPlotForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_legend->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_draggingLegend = true;
        m_grabOffset = m_legend->mapFromGlobal(mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseMove:
        if (m_draggingLegend) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            m_legend->move(mapFromGlobal(mouse->globalPosition().toPoint()) - m_grabOffset);
            KeepLegendInside();
        }
        break;
    case QEvent::MouseButtonRelease:
        m_draggingLegend = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Menu merging: the plot menu stands before the Window menu while this window is active.

void TPlotForm::UpdateMenuMerge(QMdiSubWindow *active)
{
    QMenuBar *bar = m_context.MenuBar;
    if (!bar)
        return;
    QAction *menuAction = m_plotMenu->menuAction();
    const bool mine = active && active->widget() == this;
    if (!mine) {
        bar->removeAction(menuAction);
        return;
    }
    if (bar->actions().contains(menuAction))
        return;
    RefreshCriteria();
    QAction *before = nullptr;
    for (QAction *action : bar->actions()) {
        if (action->menu() && action->menu()->objectName() == QLatin1String("WindowMenu")) {
            before = action;
            break;
        }
    }
    bar->insertAction(before, menuAction);
}

// Dialogs

void TPlotForm::PlotCaptionClick()
{
    TfrmGraphCaption dialog(this);
    dialog.edtCaption->setText(m_plot->GraphTitle);
    (m_plot->TitleOnTop ? dialog.rbTop : dialog.rbBottom)->setChecked(true);
    Exec(dialog);
    m_plot->GraphTitle = dialog.edtCaption->text();
    m_plot->TitleOnTop = dialog.rbTop->isChecked();
    LayoutPlotArea(false);
}

void TPlotForm::mLineNameClick()
{
    QStringList names;
    for (const auto &line : m_plot->Lines())
        names << line->LineName();
    TfrmLineNames dialog(m_context.Prompter, names, this);
    if (Exec(dialog) != QDialog::Accepted)
        return;
    const QStringList result = dialog.Names();
    for (int i = 0; i < m_plot->LineCount() && i < result.size(); ++i)
        m_plot->Line(i).GivenName = result[i];
    RebuildCurveEntries();
    SizeLegend();
    update();
    m_legend->viewport()->update();
}

void TPlotForm::ActiveGraphsClick()
{
    QStringList names;
    QStringList states;
    for (const auto &line : m_plot->Lines()) {
        names << line->LineName();
        states << (line->Active ? TfrmActiveLines::Yes() : TfrmActiveLines::No());
    }
    TfrmActiveLines dialog(names, states, this);
    if (Exec(dialog) != QDialog::Accepted)
        return;
    const QStringList result = dialog.States();
    for (int i = 0; i < m_plot->LineCount() && i < result.size(); ++i)
        m_plot->Line(i).Active = result[i] == TfrmActiveLines::Yes();
    RebuildCurveEntries();
    SizeLegend();
    KeepLegendInside();
    update();
    m_legend->viewport()->update();
}

// Printing and export

void TPlotForm::PlotPageClick()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pageSetup.RunDialog = RunDialog;
    m_pageSetup.Execute(*m_printer, this);
}

void TPlotForm::PlotPrintClick()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a printer the page goes to a PDF file, proposed beside the project.
    if (QPrinterInfo::availablePrinters().isEmpty() && m_printer->outputFileName().isEmpty())
        m_printer->setOutputFileName(DefaultFileBase() + QStringLiteral(".pdf"));
    if (m_context.Prompter && m_context.Prompter->ChoosePrinter(this, *m_printer))
        PrintTo(*m_printer);
    LayoutPlotArea(false);
}

void TPlotForm::PrintTo(QPrinter &printer)
{
    printer.setDocName(m_plot->Caption);
    printer.setFullPage(true);
    QPainter painter;
    if (painter.begin(&printer)) {
        const int px = printer.logicalDpiX();
        const int py = printer.logicalDpiY();
        // The physical offsets: what the printer cannot print at the paper's edges.
        const QMarginsF minimum = printer.pageLayout().minimumMargins();
        const int offX = int(std::lround(minimum.left() * px / 72.0));
        const int offY = int(std::lround(minimum.top() * py / 72.0));
        m_chart.OutputRect =
            PrintOutputRect(QSize(printer.width(), printer.height()), px, py, QPoint(offX, offY));
        m_chart.PixelsPerInchX = px;
        m_chart.PixelsPerInchY = py;
        m_chart.CanvasFont = TPlotPainter::BaseFont(py);
        m_chart.LayoutPrint();
        m_chart.OutputTarget = TOutputTarget::Printer;
        m_chart.Draw(painter);
        painter.end();
    }
    ScreenOutput();
    update();
}

QRect TPlotForm::PrintOutputRect(const QSize &paper, int px, int py, const QPoint &offset) const
{
    // Margins are never smaller than what the printer cannot print at the edges.
    const auto margin = [&](int side, int ppi, int minimum) {
        return qMax(int(std::lround(m_pageSetup.MarginInches(side) * ppi)), minimum);
    };
    const int left = margin(0, px, offset.x());
    const int top = margin(1, py, offset.y());
    const int right = margin(2, px, offset.x());
    const int bottom = margin(3, py, offset.y());
    return QRect(QPoint(left, top), QPoint(paper.width() - right, paper.height() - bottom));
}

bool TPlotForm::ExportTo(const QString &fileName, double widthInches, double heightInches,
                         int pixelsPerInch, QString *error, TdlgFormat::TColors colors)
{
    const bool written =
        Exporter().ExportTo(fileName, widthInches, heightInches, pixelsPerInch, error, colors);
    ScreenOutput();
    update();
    return written;
}

TPlotExport TPlotForm::Exporter()
{
    return TPlotExport(m_chart, [this](QPrinter &printer) {
        if (m_printer)
            printer.setPageLayout(m_printer->pageLayout());
        PrintTo(printer);
    });
}

void TPlotForm::PlotSaveClick()
{
    if (!m_context.Prompter)
        return;
    Exporter().Save(this, *m_context.Prompter, DefaultFileBase(),
                    [this](QDialog &dialog) { return Exec(dialog); });
    ScreenOutput();
    update();
}

} // namespace tremola
