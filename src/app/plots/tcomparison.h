#pragma once

#include "plots/tplotlayers.h"

#include <QString>

#include <memory>
#include <vector>

namespace tremola {

class TGraphPlot;
class TOverlaySource;

// The results drawn over the project's own on its plots: the cases of a soil-bounds study of
// the project, shown as a band around the best estimate, and runs of other projects or earlier
// runs, shown as curves named after them.
class TComparison
{
public:
    // One case of a soil-bounds study: its soil factor and its results.
    struct TStudyCase
    {
        long double SoilFactor = 1;
        std::shared_ptr<const TOverlaySource> Results;
    };

    // The cases of a study, in the order of their factors, and the index of the worst case
    // (the largest motion at the judged frequencies); -1 when none was found.
    void SetStudy(std::vector<TStudyCase> cases, int worstCase);
    void ClearStudy();
    bool HasStudy() const { return !m_study.empty(); }
    const std::vector<TStudyCase> &StudyCases() const { return m_study; }
    int WorstCase() const { return m_worst; }
    // The case taken as the best estimate: the one of soil factor 1, else the first.
    size_t BestEstimate() const;

    void AddOverlay(std::shared_ptr<const TOverlaySource> source);
    void ClearOverlays() { m_overlays.clear(); }
    const std::vector<std::shared_ptr<const TOverlaySource>> &Overlays() const
    {
        return m_overlays;
    }

    bool IsEmpty() const { return m_study.empty() && m_overlays.empty(); }

    // The band's legend text: the range of the factors and the worst case,
    // "Soil ×0.5–1.5, worst ×0.5".
    QString BandName() const;
    // What `plot` draws from these: the band of each of its curves and the other runs' curves
    // of the same plot. Results in other units than the plot's draw nothing.
    TPlotLayers Layers(const TGraphPlot &plot) const;

private:
    std::vector<TStudyCase> m_study;
    int m_worst = -1;
    std::vector<std::shared_ptr<const TOverlaySource>> m_overlays;
};

} // namespace tremola
