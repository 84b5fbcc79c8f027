#pragma once

#include "verdict/toperatingdata.h"

#include <QString>

#include <vector>

namespace tremola {

// A natural frequency inside the margin band of a running speed.
struct TResonanceHit
{
    int Mode = 0; // 1-based, in the engine's order
    long double NaturalHz = 0;
    long double RunningHz = 0;
    long double BandLow = 0;
    long double BandHigh = 0;
};

// Compares the natural frequencies with the running speeds: a natural frequency within
// ±margin of a running speed is a resonance risk.
class TResonanceCheck
{
public:
    // The band around `runningHz`: runningHz × (1 ∓ margin/100).
    static long double BandLow(long double runningHz, long double marginPercent);
    static long double BandHigh(long double runningHz, long double marginPercent);

    static std::vector<TResonanceHit> Hits(const std::vector<long double> &naturalHz,
                                           const TOperatingData &data);
    // One sentence per hit, or one that says no natural frequency lies within the bands; a
    // sentence saying the check could not be made without natural frequencies or speeds.
    static QString Statement(const std::vector<long double> &naturalHz, const TOperatingData &data);
};

} // namespace tremola
