#pragma once

#include "plots/tgraphplot.h"
#include "verdict/toperatingdata.h"
#include "verdict/tvibrationcriteria.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tremola {

// What a frequency chart shows of the verdict on the foundation: behind response amplitudes the
// zones of the chosen vibration criteria and the engineer's limit lines, and on every frequency
// chart the natural frequencies, the running speeds with their margin bands and the resonance
// check's statement. Values come in the chart's own units: Hz along X, its Y unit for zones.
class TPlotCriteria
{
public:
    TOperatingData Data;
    // The engine's natural frequencies, mode by mode (Hz).
    std::vector<long double> NaturalHz;

    // The operating data beside the data file `dataFile` and the natural frequencies of its
    // engine report; nothing to draw for a project that was never saved.
    static TPlotCriteria Load(const QString &dataFile);

    // The SI value (m, m/s, m/s2) of one unit of the chart's Y axis; 0 when its curves are not
    // response amplitudes, which get no zones.
    static long double SIPerUnit(const TGraphPlot &plot);
    // A single displacement amplitude (m) at `frequency` as a value of the chart's Y axis.
    static long double ToPlot(const TGraphPlot &plot, long double amplitude, long double frequency);

    // The chosen criteria sets that the program knows, in the order chosen.
    std::vector<const TCriteriaSet *> Sets() const;
    bool HasZones() const { return !Sets().empty() || !Data.LimitLines.empty(); }
    bool HasResonanceMarks() const { return !NaturalHz.empty() || !Data.RunningSpeeds.empty(); }
    // A natural frequency lies within the margin band of a running speed.
    bool ResonanceRisk() const;
    // The resonance check's sentences, one per line; none without a running speed.
    QStringList Statement() const;

    // Legend texts: the set with its source, a limit line with its value, a running speed with
    // its band, the natural frequencies.
    static QString SetLegend(const TCriteriaSet &set);
    static QString LimitLegend(const TLimitLine &line);
    QString SpeedLegend(const TRunningSpeed &speed) const;
    QString NaturalLegend() const;
};

} // namespace tremola
