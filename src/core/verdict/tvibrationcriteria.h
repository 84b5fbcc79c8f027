#pragma once

#include "verdict/toperatingdata.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tremola {

// A published set of vibration limits: zones of a harmonic motion's amplitude against its
// frequency, each zone named, the set with its source. Boundaries are given in the measure the
// source uses; BoundaryAmplitude turns them into the single (peak) displacement amplitude at a
// frequency, the measure of the engine's response, so that zones can be drawn behind its
// curves and amplitudes classified.
struct TCriteriaSet
{
    // What the boundaries measure, for a harmonic motion u = A sin(2 pi f t).
    enum class Measure {
        PeakVelocity,  // 2 pi f A
        RmsVelocity,   // 2 pi f A / sqrt 2
        PerceptionBase // multiples of a human perception base curve in RMS acceleration
    };

    QString Id;
    QString Title;
    QString Source;
    Measure Kind = Measure::PeakVelocity;
    // Ascending boundaries between the zones (m/s for velocities, multiples of the base curve);
    // ZoneNames has one more entry than Boundaries.
    std::vector<long double> Boundaries;
    QStringList ZoneNames;
    // For PerceptionBase: the base curve is constant acceleration BaseAcceleration (m/s2 RMS)
    // from BaseFlatFrom to BaseFlatTo Hz, falling as 1/sqrt(f) below and rising as f (constant
    // velocity) above.
    long double BaseAcceleration = 0;
    long double BaseFlatFrom = 0;
    long double BaseFlatTo = 0;
    // The frequency range the source covers (Hz).
    long double MinFrequency = 0;
    long double MaxFrequency = 0;
};

// Where an amplitude lies within a criteria set.
struct TZoneResult
{
    int Zone = -1;
    QString Name;
    bool InRange = false; // the frequency lies within the source's range
};

class TVibrationCriteria
{
public:
    // The built-in sets: the general machinery severity chart, the four machine groups of the
    // velocity-severity standard and the human perception curves (vertical and horizontal).
    static const std::vector<TCriteriaSet> &Sets();
    static const TCriteriaSet *Find(const QString &id);

    // The single displacement amplitude (m) of boundary `index` at `frequency` (Hz, > 0).
    static long double BoundaryAmplitude(const TCriteriaSet &set, int index, long double frequency);
    // The zone of a single displacement amplitude `amplitude` (m) at `frequency` (Hz, > 0): the
    // first zone whose upper boundary lies above it. A boundary itself belongs to the zone above.
    static TZoneResult Classify(const TCriteriaSet &set, long double amplitude,
                                long double frequency);

    // The displacement amplitude (m) of a limit line at `frequency` (Hz, > 0).
    static long double LimitAmplitude(const TLimitLine &line, long double frequency);
    static bool Exceeds(const TLimitLine &line, long double amplitude, long double frequency);
};

} // namespace tremola
