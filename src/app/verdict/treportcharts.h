#pragma once

#include "plots/tplotform.h"
#include "verdict/toperatingdata.h"
#include "verdict/treportseries.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace tremola {

class TGraphPlot;
class TProgramData;

// The charts of the transient and random results that the engine writes only into its report:
// the displacement history at the C.G. and at the points of the operating data, and the
// response spectral densities with the RMS and expected peak of each component. Their items
// join the Graphics menu and are enabled only when the report holds such results; each opens a
// plot window on a plot definition of its own, filled from the report when it is chosen.
class TReportCharts : public QObject
{
    Q_OBJECT

public:
    TReportCharts(QMenu *menu, const TPlotForm::TContext &context,
                  std::function<const TProgramData *()> project, QObject *parent = nullptr);
    ~TReportCharts() override;

    // The curves of the charts, in the report's units: ux, uy, uz against time at the C.G.;
    // the same at each point (r = point - C.G., `lengthFactor` turning project lengths into the
    // report's); the spectral densities of ux, uy, uz with their statistics in the names.
    static void FillHistory(TGraphPlot &plot, const TReportTable &history);
    static void FillPointHistories(TGraphPlot &plot, const TReportTable &history,
                                   const std::vector<TOperatingData::TPoint> &points,
                                   const TOperatingData::TPoint &centreOfGravity,
                                   long double lengthFactor);
    static void FillSpectralDensities(TGraphPlot &plot, const TReportTable &densities,
                                      const std::vector<TRandomStatistics> &statistics);

    // Enables the items by the report; run when the Graphics menu opens, after its own rules.
    void MenuPopup();
    // Closes the charts' windows, before a run replaces the results they show.
    void CloseWindows();

    QAction *Item(const QString &name) const;
    TGraphPlot &HistoryPlot() const { return *m_history; }
    TGraphPlot &PointHistoryPlot() const { return *m_pointHistory; }
    TGraphPlot &SpectralDensityPlot() const { return *m_densities; }

private:
    struct TReport
    {
        QString FileName;
        QDateTime Modified;
        qint64 Size = -1;
        TReportTable History;
        TReportTable Densities;
        std::vector<TRandomStatistics> Statistics;
    };

    QAction *AddItem(const char *text, const char *name, void (TReportCharts::*show)());
    // The report of the current project, read again when its file changed.
    const TReport &Report();
    std::vector<TOperatingData::TPoint> Points() const;
    // Whether `table` is empty, which is then told: the output changed since the menu opened.
    bool Missing(const TReportTable &table, const QString &what) const;
    void Show(TGraphPlot &plot);
    void ShowHistory();
    void ShowPointHistories();
    void ShowSpectralDensities();

    QMenu *m_menu;
    TPlotForm::TContext m_context;
    std::function<const TProgramData *()> m_project;
    std::unique_ptr<TGraphPlot> m_history;
    std::unique_ptr<TGraphPlot> m_pointHistory;
    std::unique_ptr<TGraphPlot> m_densities;
    TReport m_report;
};

} // namespace tremola
