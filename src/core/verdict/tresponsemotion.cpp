#include "verdict/tresponsemotion.h"

#include <numbers>

namespace tremola {

long double TResponseMotion::MetresPerLength(int displayUnits)
{
    return displayUnits == 1 ? 0.3048L : 1.0L;
}

TAmplitudeSeries TResponseMotion::Derive(const TAmplitudeSeries &displacement, Motion motion,
                                         Units units, int displayUnits)
{
    long double scale = 1;
    if (units == Units::Engineering)
        scale = MetresPerLength(displayUnits) *
                (motion == Motion::Acceleration ? 1 / StandardGravity : 1e3L);
    TAmplitudeSeries series = displacement;
    for (size_t i = 0; i < series.Frequency.size(); ++i) {
        const long double omega = 2 * std::numbers::pi_v<long double> * series.Frequency[i];
        const long double factor = motion == Motion::Displacement ? 1
                                   : motion == Motion::Velocity   ? omega
                                                                  : omega * omega;
        for (auto &component : series.Amplitude)
            component[i] *= factor * scale;
    }
    return series;
}

QString TResponseMotion::UnitText(Motion motion, Units units, int displayUnits)
{
    if (units == Units::Engineering)
        return motion == Motion::Displacement ? QStringLiteral("mm")
               : motion == Motion::Velocity   ? QStringLiteral("mm/s")
                                              : QStringLiteral("g");
    const QString length = displayUnits == 1 ? QStringLiteral("ft") : QStringLiteral("m");
    return motion == Motion::Displacement ? length
           : motion == Motion::Velocity   ? length + QStringLiteral("/s")
                                          : length + QStringLiteral("/s2");
}

} // namespace tremola
