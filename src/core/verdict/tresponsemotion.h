#pragma once

#include "plots/tamplitudetransfer.h"

#include <QString>

namespace tremola {

// Velocity and acceleration amplitudes from displacement amplitudes of a harmonic response:
// |v| = w |u| and |a| = w^2 |u| hold for every component of the complex response, so they hold
// for the amplitudes at the C.G. and, with phases, at any point.
class TResponseMotion
{
public:
    enum class Motion { Displacement, Velocity, Acceleration };
    // Display units' lengths (feet or metres) per second to the power of the motion, or the
    // engineer's usual ones: mm, mm/s and g.
    enum class Units { Display, Engineering };

    // `displacement` holds displacement amplitudes in the lengths of `displayUnits`
    // (1 English, feet; 2 SI, metres).
    static TAmplitudeSeries Derive(const TAmplitudeSeries &displacement, Motion motion, Units units,
                                   int displayUnits);
    // The unit text of the derived series ("mm/s", "g", "ft/s2" ...).
    static QString UnitText(Motion motion, Units units, int displayUnits);

    // The metres in one length of `displayUnits`.
    static long double MetresPerLength(int displayUnits);
    static constexpr long double StandardGravity = 9.80665L;
};

} // namespace tremola
