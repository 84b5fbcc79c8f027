#include "plots/tcomparison.h"

#include "entry/numberformat.h"
#include "plots/tgraphplot.h"
#include "verdict/toverlaysource.h"

#include <algorithm>

namespace tremola {

namespace {

QString Factor(long double factor)
{
    return QStringLiteral("\u00d7") + NumberFormat::General(factor, 6);
}

} // namespace

void TComparison::SetStudy(std::vector<TStudyCase> cases, int worstCase)
{
    m_study = std::move(cases);
    m_worst = worstCase >= 0 && size_t(worstCase) < m_study.size() ? worstCase : -1;
}

void TComparison::ClearStudy()
{
    m_study.clear();
    m_worst = -1;
}

size_t TComparison::BestEstimate() const
{
    for (size_t i = 0; i < m_study.size(); ++i) {
        if (m_study[i].SoilFactor == 1)
            return i;
    }
    return 0;
}

void TComparison::AddOverlay(std::shared_ptr<const TOverlaySource> source)
{
    if (source)
        m_overlays.push_back(std::move(source));
}

QString TComparison::BandName() const
{
    if (m_study.empty())
        return QString();
    const auto [low, high] = std::minmax_element(
        m_study.begin(), m_study.end(),
        [](const TStudyCase &a, const TStudyCase &b) { return a.SoilFactor < b.SoilFactor; });
    QString name = QStringLiteral("Soil ") + Factor(low->SoilFactor);
    if (high->SoilFactor != low->SoilFactor)
        name += QStringLiteral("\u2013") + NumberFormat::General(high->SoilFactor, 6);
    if (m_worst >= 0)
        name += QStringLiteral(", worst ") + Factor(m_study[size_t(m_worst)].SoilFactor);
    return name;
}

TPlotLayers TComparison::Layers(const TGraphPlot &plot) const
{
    TPlotLayers layers;
    std::vector<std::vector<TOverlayCurve>> cases;
    for (const TStudyCase &c : m_study)
        cases.push_back(c.Results ? c.Results->Curves(plot.Name, plot.Units(), nullptr)
                                  : std::vector<TOverlayCurve>());
    if (!cases.empty() && !cases[BestEstimate()].empty()) {
        layers.BandName = BandName();
        layers.Bands = TStudyBand::Build(cases, BestEstimate());
    }
    for (const auto &source : m_overlays) {
        for (TOverlayCurve &curve : source->Curves(plot.Name, plot.Units(), nullptr))
            layers.Overlays.push_back(std::move(curve));
    }
    return layers;
}

} // namespace tremola
