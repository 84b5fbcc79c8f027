#include "verdict/tresonancecheck.h"

#include "entry/numberformat.h"

namespace tremola {

namespace {

QString Hz(long double value)
{
    return NumberFormat::General(value, 4) + QStringLiteral(" Hz");
}

QString SpeedText(const TRunningSpeed &speed)
{
    if (speed.In == TRunningSpeed::Unit::Rpm)
        return NumberFormat::General(speed.Value, 6) + QStringLiteral(" rpm = ") + Hz(speed.Hz());
    return Hz(speed.Value);
}

} // namespace

long double TResonanceCheck::BandLow(long double runningHz, long double marginPercent)
{
    return runningHz * (1 - marginPercent / 100);
}

long double TResonanceCheck::BandHigh(long double runningHz, long double marginPercent)
{
    return runningHz * (1 + marginPercent / 100);
}

std::vector<TResonanceHit> TResonanceCheck::Hits(const std::vector<long double> &naturalHz,
                                                 const TOperatingData &data)
{
    std::vector<TResonanceHit> hits;
    for (const TRunningSpeed &speed : data.RunningSpeeds) {
        const long double low = BandLow(speed.Hz(), data.MarginPercent);
        const long double high = BandHigh(speed.Hz(), data.MarginPercent);
        for (size_t mode = 0; mode < naturalHz.size(); ++mode)
            if (naturalHz[mode] >= low && naturalHz[mode] <= high)
                hits.push_back({int(mode) + 1, naturalHz[mode], speed.Hz(), low, high});
    }
    return hits;
}

QString TResonanceCheck::Statement(const std::vector<long double> &naturalHz,
                                   const TOperatingData &data)
{
    if (data.RunningSpeeds.empty())
        return QStringLiteral("No running speed is given: the resonance check was not made.");
    if (naturalHz.empty())
        return QStringLiteral("The run gives no natural frequencies: the resonance check was "
                              "not made.");
    const QString margin = NumberFormat::General(data.MarginPercent, 4);
    QString text;
    for (const TRunningSpeed &speed : data.RunningSpeeds) {
        const long double low = BandLow(speed.Hz(), data.MarginPercent);
        const long double high = BandHigh(speed.Hz(), data.MarginPercent);
        for (size_t mode = 0; mode < naturalHz.size(); ++mode)
            if (naturalHz[mode] >= low && naturalHz[mode] <= high)
                text += QStringLiteral("RESONANCE RISK: natural frequency %1 (mode %2) lies "
                                       "within ±%3 % of the running speed %4 (band %5 to %6).\n")
                            .arg(Hz(naturalHz[mode]))
                            .arg(mode + 1)
                            .arg(margin, SpeedText(speed), Hz(low), Hz(high));
    }
    if (text.isEmpty())
        text = QStringLiteral("No natural frequency lies within ±%1 % of the running speeds.\n")
                   .arg(margin);
    return text;
}

} // namespace tremola
