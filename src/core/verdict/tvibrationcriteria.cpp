#include "verdict/tvibrationcriteria.h"

#include <cmath>
#include <numbers>

namespace tremola {

namespace {

constexpr long double TwoPi = 2 * std::numbers::pi_v<long double>;
constexpr long double Sqrt2 = std::numbers::sqrt2_v<long double>;
constexpr long double Inch = 0.0254L;

// Baxter & Bernhard (1967), "Vibration tolerances for industry", ASME paper 67-PEM-14: the
// general machinery vibration-severity chart reproduced by Richart, Hall & Woods (1970),
// Vibrations of Soils and Foundations, chapter 10. Lines of constant peak velocity (in/s).
TCriteriaSet MachinerySeverity()
{
    TCriteriaSet set;
    set.Id = QStringLiteral("machines");
    set.Title = QStringLiteral("General machinery vibration severity");
    set.Source = QStringLiteral("Baxter & Bernhard (1967), as in Richart, Hall & Woods (1970)");
    set.Kind = TCriteriaSet::Measure::PeakVelocity;
    for (const long double inchesPerSecond :
         {0.005L, 0.01L, 0.02L, 0.04L, 0.08L, 0.16L, 0.315L, 0.63L})
        set.Boundaries.push_back(inchesPerSecond * Inch);
    set.ZoneNames = {QStringLiteral("Extremely smooth"),
                     QStringLiteral("Very smooth"),
                     QStringLiteral("Smooth"),
                     QStringLiteral("Very good"),
                     QStringLiteral("Good"),
                     QStringLiteral("Fair"),
                     QStringLiteral("Slightly rough"),
                     QStringLiteral("Rough"),
                     QStringLiteral("Very rough")};
    set.MinFrequency = 100.0L / 60;
    set.MaxFrequency = 100000.0L / 60;
    return set;
}

// ISO 10816-1:1995, Annex B: typical zone boundaries of RMS vibration velocity (mm/s) for the
// machine classes I (small), II (medium), III (large, rigid supports) and IV (large, soft
// supports), 10 to 1000 Hz; carried over into ISO 20816-1:2016.
TCriteriaSet VelocitySeverity(int group, long double ab, long double bc, long double cd)
{
    static const char *groups[] = {"I, small machines", "II, medium machines",
                                   "III, large machines on rigid supports",
                                   "IV, large machines on soft supports"};
    TCriteriaSet set;
    set.Id = QStringLiteral("severity-%1").arg(group);
    set.Title = QStringLiteral("Vibration severity, class ") + QLatin1String(groups[group - 1]);
    set.Source = QStringLiteral("ISO 10816-1:1995 Annex B (ISO 20816-1:2016)");
    set.Kind = TCriteriaSet::Measure::RmsVelocity;
    set.Boundaries = {ab * 1e-3L, bc * 1e-3L, cd * 1e-3L};
    set.ZoneNames = {QStringLiteral("A: newly commissioned"),
                     QStringLiteral("B: unrestricted long-term operation"),
                     QStringLiteral("C: limited operation only"),
                     QStringLiteral("D: damage may occur")};
    set.MinFrequency = 10;
    set.MaxFrequency = 1000;
    return set;
}

// ISO 2631-2:1989 (and BS 6472:1992): the base curves of human perception in RMS acceleration,
// with the multiplying factors for places: critical areas 1, residences at night 1.4, by day 2,
// offices 4, workshops 8. Vertical (z): flat 5e-3 m/s2 from 4 to 8 Hz; horizontal (x, y): flat
// 3.6e-3 m/s2 from 1 to 2 Hz.
TCriteriaSet Perception(bool vertical)
{
    TCriteriaSet set;
    set.Id = vertical ? QStringLiteral("people-vertical") : QStringLiteral("people-horizontal");
    set.Title = vertical ? QStringLiteral("Human perception, vertical vibration")
                         : QStringLiteral("Human perception, horizontal vibration");
    set.Source = QStringLiteral("ISO 2631-2:1989, BS 6472:1992");
    set.Kind = TCriteriaSet::Measure::PerceptionBase;
    set.Boundaries = {1, 1.4L, 2, 4, 8};
    set.ZoneNames = {QStringLiteral("Not perceptible"),
                     QStringLiteral("Acceptable in residences at night"),
                     QStringLiteral("Acceptable in residences by day"),
                     QStringLiteral("Acceptable in offices"),
                     QStringLiteral("Acceptable in workshops"),
                     QStringLiteral("Above the workshop limit")};
    set.BaseAcceleration = vertical ? 5e-3L : 3.6e-3L;
    set.BaseFlatFrom = vertical ? 4 : 1;
    set.BaseFlatTo = vertical ? 8 : 2;
    set.MinFrequency = 1;
    set.MaxFrequency = 80;
    return set;
}

// The RMS acceleration of the perception base curve at `f`.
long double BaseCurve(const TCriteriaSet &set, long double f)
{
    if (f < set.BaseFlatFrom)
        return set.BaseAcceleration * std::sqrt(set.BaseFlatFrom / f);
    if (f > set.BaseFlatTo)
        return set.BaseAcceleration * f / set.BaseFlatTo;
    return set.BaseAcceleration;
}

} // namespace

const std::vector<TCriteriaSet> &TVibrationCriteria::Sets()
{
    static const std::vector<TCriteriaSet> sets{
        MachinerySeverity(),
        VelocitySeverity(1, 0.71L, 1.8L, 4.5L),
        VelocitySeverity(2, 1.12L, 2.8L, 7.1L),
        VelocitySeverity(3, 1.8L, 4.5L, 11.2L),
        VelocitySeverity(4, 2.8L, 7.1L, 18),
        Perception(true),
        Perception(false),
    };
    return sets;
}

const TCriteriaSet *TVibrationCriteria::Find(const QString &id)
{
    for (const TCriteriaSet &set : Sets())
        if (set.Id.compare(id, Qt::CaseInsensitive) == 0)
            return &set;
    return nullptr;
}

long double TVibrationCriteria::BoundaryAmplitude(const TCriteriaSet &set, int index,
                                                  long double frequency)
{
    const long double omega = TwoPi * frequency;
    const long double boundary = set.Boundaries.at(size_t(index));
    switch (set.Kind) {
    case TCriteriaSet::Measure::PeakVelocity:
        return boundary / omega;
    case TCriteriaSet::Measure::RmsVelocity:
        return boundary * Sqrt2 / omega;
    case TCriteriaSet::Measure::PerceptionBase:
        break;
    }
    return boundary * BaseCurve(set, frequency) * Sqrt2 / (omega * omega);
}

TZoneResult TVibrationCriteria::Classify(const TCriteriaSet &set, long double amplitude,
                                         long double frequency)
{
    TZoneResult result;
    result.InRange = frequency >= set.MinFrequency && frequency <= set.MaxFrequency;
    int zone = 0;
    while (zone < int(set.Boundaries.size()) &&
           amplitude >= BoundaryAmplitude(set, zone, frequency))
        ++zone;
    result.Zone = zone;
    result.Name = set.ZoneNames.value(zone);
    return result;
}

long double TVibrationCriteria::LimitAmplitude(const TLimitLine &line, long double frequency)
{
    const long double omega = TwoPi * frequency;
    switch (line.Kind) {
    case TLimitLine::Quantity::Displacement:
        return line.Value;
    case TLimitLine::Quantity::Velocity:
        return line.Value / omega;
    case TLimitLine::Quantity::Acceleration:
        break;
    }
    return line.Value / (omega * omega);
}

bool TVibrationCriteria::Exceeds(const TLimitLine &line, long double amplitude,
                                 long double frequency)
{
    return amplitude > LimitAmplitude(line, frequency);
}

} // namespace tremola
