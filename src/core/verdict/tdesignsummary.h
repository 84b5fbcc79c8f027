#pragma once

#include "verdict/tcaseresult.h"
#include "verdict/toperatingdata.h"
#include "verdict/tvibrationcriteria.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tremola {

// The design summary of one project or of a study of its variations: natural frequencies,
// running speeds with their margin bands and the resonance check, the peak displacement and
// velocity at the C.G. and at the chosen points, and the verdict of each criteria set and
// limit line taken at the worst case. The motion is judged at the running speeds, or over the
// whole frequency range when none is given.
class TDesignSummary
{
public:
    TDesignSummary(std::vector<TCaseResult> cases, TOperatingData data);

    // The case with the largest velocity amplitude at the judged frequencies; -1 without any
    // response.
    int WorstCase() const;
    // The case taken as the best estimate: the one of soil factor 1 ("soil x1"), else the first.
    int BestEstimate() const;

    QString Text() const;
    // The envelope of the displacement amplitudes at the C.G. over the cases against frequency:
    // frequency, then for X, Y and Z the smallest, the best estimate and the largest amplitude.
    // Empty when the cases do not share their frequencies.
    QByteArray EnvelopeCsv() const;

    // The three displacement amplitudes (m) at `location` (0 the C.G., then the points) of
    // `caseIndex` at `frequency` (Hz), interpolated linearly between the run's frequencies.
    std::array<long double, 3> Amplitudes(int caseIndex, int location, long double frequency) const;
    // The frequencies the motion is judged at for `caseIndex`.
    std::vector<long double> JudgedFrequencies(int caseIndex) const;

private:
    struct TWorst
    {
        int Case = -1;
        int Location = 0;
        int Component = 0;
        long double Frequency = 0;
        long double Amplitude = 0;
        long double Measure = -1; // zone index or limit ratio
    };
    TWorst WorstFor(const TCriteriaSet *set, const TLimitLine *line) const;
    QString LocationName(int location) const;
    void WriteMotion(QString &out) const;
    void WriteVerdicts(QString &out) const;

    std::vector<TCaseResult> m_cases;
    TOperatingData m_data;
    // Per case and location (C.G., then points), the displacement amplitudes in metres.
    std::vector<std::vector<TAmplitudeSeries>> m_series;
};

} // namespace tremola
