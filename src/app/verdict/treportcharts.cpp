#include "verdict/treportcharts.h"

#include "entry/numberformat.h"
#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "plots/tamplitudetransfer.h"
#include "plots/tgraphplot.h"
#include "shell/tdocument.h"
#include "shell/tprompter.h"
#include "verdict/toperatingdatafile.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>

namespace tremola {

namespace {

const char *const Translations[] = {"ux", "uy", "uz"};

// The unit of a report column from its head ("ux,ft" -> "ft").
QString HeadUnit(const TReportTable &table, int column)
{
    return table.Heads.value(column).section(QLatin1Char(','), 1);
}

void SetCurve(TGraphPlot &plot, int index, const QString &name, const std::vector<long double> &x,
              const std::vector<long double> &y)
{
    TLine &line = plot.Line(index);
    line.GivenName = name;
    line.Points.resize(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        line.Points[i] = {x[i], y[i]};
}

void SetUp(TGraphPlot &plot, const QString &caption, const QString &xCaption,
           const QString &yCaption)
{
    plot.Caption = caption;
    plot.XCaption = xCaption;
    plot.YCaption = yCaption;
    plot.XUnits.clear();
    plot.YUnits.clear();
    plot.XOnTop = false;
    plot.CurveName = QStringLiteral("Curve #");
}

void SetHistoryAxes(TGraphPlot &plot, const QString &caption, const TReportTable &history)
{
    SetUp(plot, caption, QStringLiteral("Time (%1)").arg(HeadUnit(history, 0)),
          QStringLiteral("Displacement (%1)").arg(HeadUnit(history, 1)));
}

// Closes the plot window of `plot`, if one is open, before its curves change.
void CloseWindow(TGraphPlot &plot)
{
    auto *form = qobject_cast<TPlotForm *>(plot.PlotWindow.data());
    if (!form)
        return;
    QMdiSubWindow *child = form->SubWindow();
    delete form;
    if (child)
        child->close();
}

// The unit system (1 feet, 2 metres) of a report's lengths; 0 when it is neither.
int ReportUnits(const QString &unit)
{
    if (unit == QLatin1String("ft"))
        return 1;
    if (unit == QLatin1String("m"))
        return 2;
    return 0;
}

} // namespace

TReportCharts::TReportCharts(QMenu *menu, const TPlotForm::TContext &context,
                             std::function<const TProgramData *()> project, QObject *parent)
    : QObject(parent), m_menu(menu), m_context(context), m_project(std::move(project)),
      m_history(std::make_unique<TGraphPlot>(QStringLiteral("pltTransientCG"))),
      m_pointHistory(std::make_unique<TGraphPlot>(QStringLiteral("pltTransientPoints"))),
      m_densities(std::make_unique<TGraphPlot>(QStringLiteral("pltRandomPSD")))
{
    // A history has hundreds of steps: markers at each would hide the curves.
    m_history->Markers = 0;
    m_pointHistory->Markers = 0;
    m_menu->addSeparator()->setObjectName(QStringLiteral("ReportChartsSeparator"));
    AddItem("Transient Response at the C.G. (Time History)", "TransientHistoryCG1",
            &TReportCharts::ShowHistory);
    AddItem("Transient Response at the Points (Time History)", "TransientHistoryPoints1",
            &TReportCharts::ShowPointHistories);
    AddItem("Random Response (Spectral Density)", "RandomResponsePSD1",
            &TReportCharts::ShowSpectralDensities);
    connect(m_menu, &QMenu::aboutToShow, this, &TReportCharts::MenuPopup);
}

TReportCharts::~TReportCharts()
{
    CloseWindows();
}

QAction *TReportCharts::AddItem(const char *text, const char *name, void (TReportCharts::*show)())
{
    QAction *action = m_menu->addAction(QString::fromLatin1(text));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, show);
    return action;
}

QAction *TReportCharts::Item(const QString &name) const
{
    for (QAction *action : m_menu->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// Filling the charts

void TReportCharts::FillHistory(TGraphPlot &plot, const TReportTable &history)
{
    SetHistoryAxes(plot, QStringLiteral("Transient Response at the C.G."), history);
    plot.SetLineCount(3);
    for (int k = 0; k < 3; ++k)
        SetCurve(plot, k, QLatin1String(Translations[k]), history.X, history.Component[size_t(k)]);
}

void TReportCharts::FillPointHistories(TGraphPlot &plot, const TReportTable &history,
                                       const std::vector<TOperatingData::TPoint> &points,
                                       const TOperatingData::TPoint &centreOfGravity,
                                       long double lengthFactor)
{
    SetHistoryAxes(plot, QStringLiteral("Transient Response at the Points"), history);
    plot.SetLineCount(int(points.size()) * 3);
    for (size_t p = 0; p < points.size(); ++p) {
        const TOperatingData::TPoint &point = points[p];
        const std::array<long double, 3> r{(point.X - centreOfGravity.X) * lengthFactor,
                                           (point.Y - centreOfGravity.Y) * lengthFactor,
                                           (point.Z - centreOfGravity.Z) * lengthFactor};
        const auto motion = TReportSeries::HistoryAtPoint(history, r);
        for (int k = 0; k < 3; ++k)
            SetCurve(plot, int(p) * 3 + k,
                     point.Name + QLatin1Char(' ') + QLatin1String(Translations[k]), history.X,
                     motion[size_t(k)]);
    }
}

void TReportCharts::FillSpectralDensities(TGraphPlot &plot, const TReportTable &densities,
                                          const std::vector<TRandomStatistics> &statistics)
{
    const QString unit = HeadUnit(densities, 1);
    SetUp(plot, QStringLiteral("Random Response"),
          QStringLiteral("Frequency (%1)").arg(HeadUnit(densities, 0)),
          QStringLiteral("Displacement Spectral Density (%1^2/Hz)").arg(unit));
    plot.SetLineCount(3);
    for (int k = 0; k < 3; ++k) {
        const QString component = QLatin1String(Translations[k]);
        QString name = component;
        for (const TRandomStatistics &s : statistics)
            if (s.Component == component)
                name += QStringLiteral(": RMS %1 %2, expected peak %3 %2")
                            .arg(NumberFormat::General(s.Rms, 4), s.Unit,
                                 NumberFormat::General(s.ExpectedPeak, 4));
        SetCurve(plot, k, name, densities.X, densities.Component[size_t(k)]);
    }
}

// The menu

const TReportCharts::TReport &TReportCharts::Report()
{
    const TProgramData *project = m_project();
    const QString fileName =
        project ? TDataFileWriter::ChangeExtension(project->FileName, QStringLiteral(".dno"))
                : QString();
    const QFileInfo info(fileName);
    if (fileName == m_report.FileName && info.lastModified() == m_report.Modified &&
        info.size() == m_report.Size)
        return m_report;
    m_report = TReport{};
    m_report.FileName = fileName;
    m_report.Modified = info.lastModified();
    m_report.Size = info.exists() ? info.size() : -1;
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return m_report;
    const QByteArray text = file.readAll();
    m_report.History = TReportSeries::TimeHistory(text);
    m_report.Densities = TReportSeries::SpectralDensities(text);
    m_report.Statistics = TReportSeries::RandomStatistics(text);
    return m_report;
}

std::vector<TOperatingData::TPoint> TReportCharts::Points() const
{
    // The document holds the operating data as edited and in the project's units; the side
    // file serves only a menu without one.
    if (m_context.Document)
        return m_context.Document->OperatingData().Points;
    const TProgramData *project = m_project();
    if (!project)
        return {};
    return TOperatingDataFile::Read(TOperatingDataFile::FileName(project->FileName)).Data.Points;
}

void TReportCharts::MenuPopup()
{
    // Each disabled item says why, as the menu's other items do.
    const auto disable = [this](const char *name, const QString &reason) {
        QAction *action = Item(QString::fromLatin1(name));
        if (!action->isEnabled())
            return; // the menu's own rules said why already
        action->setEnabled(false);
        action->setStatusTip(reason);
        action->setToolTip(reason);
    };
    const TReport &report = Report();
    if (report.History.IsEmpty()) {
        const QString reason = QStringLiteral(
            "The output holds no transient time history: it comes from transient loading.");
        disable("TransientHistoryCG1", reason);
        disable("TransientHistoryPoints1", reason);
    } else if (Points().empty()) {
        disable("TransientHistoryPoints1",
                QStringLiteral("No points are given: add them under Data, Operating Data."));
    }
    if (report.Densities.IsEmpty())
        disable("RandomResponsePSD1",
                QStringLiteral("The output holds no response spectral densities: they come from "
                               "random loading."));
}

void TReportCharts::CloseWindows()
{
    for (TGraphPlot *plot : {m_history.get(), m_pointHistory.get(), m_densities.get()})
        CloseWindow(*plot);
}

void TReportCharts::Show(TGraphPlot &plot)
{
    TPlotForm::ShowPlot(plot, m_context);
}

bool TReportCharts::Missing(const TReportTable &table, const QString &what) const
{
    if (!table.IsEmpty())
        return false;
    if (m_context.Prompter)
        m_context.Prompter->Information(m_menu, QStringLiteral("The output holds no ") + what +
                                                    QStringLiteral(" any more."));
    return true;
}

void TReportCharts::ShowHistory()
{
    const TReport &report = Report();
    if (Missing(report.History, QStringLiteral("transient time history")))
        return;
    CloseWindow(*m_history);
    FillHistory(*m_history, report.History);
    Show(*m_history);
}

void TReportCharts::ShowPointHistories()
{
    const TReport &report = Report();
    const TProgramData *project = m_project();
    if (!project || Missing(report.History, QStringLiteral("transient time history")))
        return;
    const TOperatingData::TPoint centre{QString(), project->LocalCGX, project->LocalCGY,
                                        project->LocalCGZ};
    const int units = ReportUnits(HeadUnit(report.History, 1));
    const long double factor =
        units == 0 ? 1 : TAmplitudeTransfer::UnitFactor(project->UnitSystem, units);
    CloseWindow(*m_pointHistory);
    FillPointHistories(*m_pointHistory, report.History, Points(), centre, factor);
    Show(*m_pointHistory);
}

void TReportCharts::ShowSpectralDensities()
{
    const TReport &report = Report();
    if (Missing(report.Densities, QStringLiteral("response spectral densities")))
        return;
    CloseWindow(*m_densities);
    FillSpectralDensities(*m_densities, report.Densities, report.Statistics);
    Show(*m_densities);
}

} // namespace tremola
