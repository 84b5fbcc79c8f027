/*
 * Turns loaded case results and operating data into a plain-text design summary and a CSV
 * envelope. The constructor computes, once per case, a displacement series in metres at the centre
 * of gravity and at each operating point. Later queries interpolate those series at the judged
 * frequencies. Those are the running speeds or, when none are given, the response's own positive
 * frequencies. WorstFor scans every case, frequency, location and component for the largest
 * measure. Text writes natural frequencies, margins, resonance statements, peak motion and
 * verdicts, in that order.
 */
#include "verdict/tdesignsummary.h"

#include "entry/numberformat.h"
#include "verdict/tresonancecheck.h"
#include "verdict/tresponsemotion.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tremola {

namespace {

// Turns a displacement amplitude at f Hz into a velocity amplitude, v = 2πf·u: 1 mm at 10 Hz gives
// about 62.8 mm/s.
constexpr long double TwoPi = 2 * std::numbers::pi_v<long double>;
// Indexed by component, so 0 is X, 1 is Y and 2 is Z; upper case labels verdict lines, lower case
// labels motion and CSV columns.
const char *const Axes[] = {"X", "Y", "Z"};
const char *const LowerAxes[] = {"x", "y", "z"};

QString Num(long double value, int digits = 4)
{
    return NumberFormat::General(value, digits);
}

// Linear interpolation of y over ascending x, held flat beyond both ends. For x = {10, 20} and y =
// {1, 3}, at 15 lower_bound gives index 1, t = 0.5 and the result is 2. At 5 the result is 1, and
// at 25 it is 3. Because x[i-1] < at ≤ x[i], the divisor is never zero. y must be at least as long
// as x.
long double Interpolated(const std::vector<long double> &x, const std::vector<long double> &y,
                         long double at)
{
    if (x.empty())
        return 0;
    const auto upper = std::lower_bound(x.begin(), x.end(), at);
    if (upper == x.begin())
        return y.front();
    if (upper == x.end())
        return y.back();
    const size_t i = size_t(upper - x.begin());
    const long double t = (at - x[i - 1]) / (x[i] - x[i - 1]);
    return y[i - 1] + t * (y[i] - y[i - 1]);
}

// The components a criteria set judges: vertical perception only Z, horizontal only X and Y.
bool Judges(const TCriteriaSet *set, int component)
{
    // Without a set (velocity or limit-line scans), all three components are judged.
    if (!set)
        return true;
    if (set->Id == QLatin1String("people-vertical"))
        return component == 2;
    if (set->Id == QLatin1String("people-horizontal"))
        return component < 2;
    // Any other set judges all three components.
    return true;
}

} // namespace

// Location 0 is always the case's centre of gravity, followed by the operating points in their
// order; LocationName depends on this numbering.
TDesignSummary::TDesignSummary(std::vector<TCaseResult> cases, TOperatingData data)
    : m_cases(std::move(cases)), m_data(std::move(data))
{
    for (const TCaseResult &c : m_cases) {
        std::vector<TAmplitudeSeries> locations;
        // Recalculate works in the case's own unit system, so scaling by metres per length unit
        // puts every series in metres; the text's mm figures are these values times 1e3.
        const long double metres = TResponseMotion::MetresPerLength(c.UnitSystem);
        std::vector<TAmplitudeTransfer::TPoint> points{c.CentreOfGravity};
        for (const TOperatingData::TPoint &p : m_data.Points)
            points.push_back({p.X, p.Y, p.Z});
        for (const TAmplitudeTransfer::TPoint &point : points) {
            TAmplitudeSeries s = TAmplitudeTransfer::Recalculate(
                c.Response, c.UnitSystem, c.UnitSystem, c.CentreOfGravity, point,
                TAmplitudeType::Displacement);
            for (auto &component : s.Amplitude)
                for (long double &a : component)
                    a *= metres;
            locations.push_back(std::move(s));
        }
        m_series.push_back(std::move(locations));
    }
}

// Interpolated X, Y and Z displacement in metres at one location; at() throws std::out_of_range
// for a case or location index outside the series.
std::array<long double, 3> TDesignSummary::Amplitudes(int caseIndex, int location,
                                                      long double frequency) const
{
    const TAmplitudeSeries &s = m_series.at(size_t(caseIndex)).at(size_t(location));
    return {Interpolated(s.Frequency, s.Amplitude[0], frequency),
            Interpolated(s.Frequency, s.Amplitude[1], frequency),
            Interpolated(s.Frequency, s.Amplitude[2], frequency)};
}

// Empty for a case without a response, so such a case adds nothing to WorstFor or the motion
// peaks.
std::vector<long double> TDesignSummary::JudgedFrequencies(int caseIndex) const
{
    if (!m_cases.at(size_t(caseIndex)).HasResponse())
        return {};
    std::vector<long double> frequencies;
    for (const TRunningSpeed &speed : m_data.RunningSpeeds)
        frequencies.push_back(speed.Hz());
    // Running speeds take precedence; the response's frequencies are used only when none are
    // given, with zero and negative entries left out.
    if (frequencies.empty())
        for (const long double f : m_cases[size_t(caseIndex)].Response.Frequency)
            if (f > 0)
                frequencies.push_back(f);
    return frequencies;
}

// The case named exactly "soil x1" if there is one, else the first case; -1 only when there are no
// cases.
int TDesignSummary::BestEstimate() const
{
    for (size_t i = 0; i < m_cases.size(); ++i)
        if (m_cases[i].Name == QLatin1String("soil x1"))
            return int(i);
    return m_cases.empty() ? -1 : 0;
}

// Worst by velocity amplitude, since neither a set nor a line is passed.
int TDesignSummary::WorstCase() const
{
    const TWorst worst = WorstFor(nullptr, nullptr);
    return worst.Case;
}

// The largest measure over cases, locations, judged frequencies and components: the zone of
// `set`, the ratio to `line`, or without either the velocity amplitude.
TDesignSummary::TWorst TDesignSummary::WorstFor(const TCriteriaSet *set,
                                                const TLimitLine *line) const
{
    TWorst worst;
    for (size_t c = 0; c < m_cases.size(); ++c) {
        for (const long double f : JudgedFrequencies(int(c))) {
            for (size_t location = 0; location < m_series[c].size(); ++location) {
                const auto amplitudes = Amplitudes(int(c), int(location), f);
                for (int component = 0; component < 3; ++component) {
                    if (!Judges(set, component))
                        continue;
                    const long double a = amplitudes[size_t(component)];
                    // With a set the measure is the zone value; with a line it is amplitude over
                    // the limit at f, so 1 means exactly at the limit; otherwise it is velocity
                    // 2πf·a.
                    const long double measure =
                        set    ? TVibrationCriteria::Classify(*set, a, f).Zone
                        : line ? a / TVibrationCriteria::LimitAmplitude(*line, f)
                               : TwoPi * f * a;
                    // A tie on the measure, frequent with zones, goes to the larger a·f, that is
                    // the larger velocity; a later point must be strictly larger on both to
                    // replace an earlier one.
                    if (measure > worst.Measure ||
                        (measure == worst.Measure && a * f > worst.Amplitude * worst.Frequency))
                        worst = {int(c), int(location), component, f, a, measure};
                }
            }
        }
    }
    return worst;
}

QString TDesignSummary::LocationName(int location) const
{
    // Location n > 0 is operating point n-1.
    return location == 0 ? QStringLiteral("C.G.")
                         : QStringLiteral("point ") + m_data.Points[size_t(location - 1)].Name;
}

void TDesignSummary::WriteMotion(QString &out) const
{
    out += QStringLiteral("\nPEAK MOTION (displacement amplitude mm, velocity amplitude mm/s, at "
                          "the judged frequencies)\n");
    for (size_t c = 0; c < m_cases.size(); ++c) {
        // HasResponse is false with an empty Failure only when the response has no points, which
        // is shown as not harmonic loading.
        if (!m_cases[c].HasResponse()) {
            out += QStringLiteral("  %1: no response (%2)\n")
                       .arg(m_cases[c].Name, m_cases[c].Failure.isEmpty()
                                                 ? QStringLiteral("not harmonic loading")
                                                 : m_cases[c].Failure);
            continue;
        }
        for (size_t location = 0; location < m_series[c].size(); ++location) {
            // peak and at hold each component's largest displacement and its frequency. velocity
            // holds the largest 2πf·a, which may come at another frequency than the displacement
            // peak. All start at zero.
            std::array<long double, 3> peak{}, velocity{}, at{};
            for (const long double f : JudgedFrequencies(int(c))) {
                const auto a = Amplitudes(int(c), int(location), f);
                for (size_t k = 0; k < 3; ++k) {
                    // Strict comparison keeps the lowest frequency among equal peaks.
                    if (a[k] > peak[k]) {
                        peak[k] = a[k];
                        at[k] = f;
                    }
                    velocity[k] = std::max(velocity[k], TwoPi * f * a[k]);
                }
            }
            out += QStringLiteral("  %1, %2:").arg(m_cases[c].Name, LocationName(int(location)));
            // A component that never moves has no frequency of its peak.
            for (size_t k = 0; k < 3; ++k)
                out += QStringLiteral(" u%1 %2 (%3 Hz) v%1 %4;")
                           .arg(QLatin1String(LowerAxes[k]), Num(peak[k] * 1e3L),
                                peak[k] > 0 ? Num(at[k]) : QStringLiteral("-"),
                                Num(velocity[k] * 1e3L));
            out += QLatin1Char('\n');
        }
    }
}

void TDesignSummary::WriteVerdicts(QString &out) const
{
    out += QStringLiteral("\nCRITERIA (the worst case over all cases, locations and components)\n");
    // The velocity shown is recomputed from the worst point's frequency and amplitude, whatever
    // measure chose that point.
    const auto where = [this](const TWorst &w) {
        return QStringLiteral("%1, %2, %3 at %4 Hz: amplitude %5 mm, velocity %6 mm/s")
            .arg(m_cases[size_t(w.Case)].Name, LocationName(w.Location),
                 QLatin1String(Axes[w.Component]), Num(w.Frequency), Num(w.Amplitude * 1e3L),
                 Num(TwoPi * w.Frequency * w.Amplitude * 1e3L));
    };
    for (const QString &id : m_data.Criteria) {
        const TCriteriaSet *set = TVibrationCriteria::Find(id);
        // An unknown id is reported in the text rather than silently skipped.
        if (!set) {
            out += QStringLiteral("  %1: unknown criteria set\n").arg(id);
            continue;
        }
        const TWorst w = WorstFor(set, nullptr);
        // No case has a judged frequency, so this set gets no line.
        if (w.Case < 0)
            continue;
        // The worst point is classified again to get the zone's name and whether f lay inside the
        // source's frequency range.
        const TZoneResult zone = TVibrationCriteria::Classify(*set, w.Amplitude, w.Frequency);
        out += QStringLiteral("  %1 (%2): %3%4 - worst case %5\n")
                   .arg(set->Title, set->Source, zone.Name,
                        zone.InRange ? QString()
                                     : QStringLiteral(" (frequency outside the source's range)"),
                        where(w));
    }
    for (const TLimitLine &line : m_data.LimitLines) {
        TLimitLine copy = line;
        const TWorst w = WorstFor(nullptr, &copy);
        if (w.Case < 0)
            continue;
        // Displacement and velocity limits are held in metres and m/s and printed in mm and mm/s;
        // acceleration stays in m/s2.
        const QString kind = line.Kind == TLimitLine::Quantity::Displacement
                                 ? QStringLiteral("displacement %1 mm").arg(Num(line.Value * 1e3L))
                             : line.Kind == TLimitLine::Quantity::Velocity
                                 ? QStringLiteral("velocity %1 mm/s").arg(Num(line.Value * 1e3L))
                                 : QStringLiteral("acceleration %1 m/s2").arg(Num(line.Value));
        // The measure is amplitude over limit, so 1.2 prints as 120 % and EXCEEDED, while exactly
        // 1 counts as met.
        out += QStringLiteral("  Limit %1: %2 (%3 % of the limit) - worst case %4\n")
                   .arg(kind, w.Measure > 1 ? QStringLiteral("EXCEEDED") : QStringLiteral("met"),
                        Num(w.Measure * 100, 3), where(w));
    }
}

QString TDesignSummary::Text() const
{
    QString out = QStringLiteral("DESIGN SUMMARY\n");
    // Without cases only the heading and this line are written; the project title below is taken
    // from the first case.
    if (m_cases.empty())
        return out + QStringLiteral("No cases.\n");
    out += QStringLiteral("Project: %1\n").arg(m_cases.front().Title.trimmed());
    out += QStringLiteral("Cases: %1\n").arg(m_cases.size());
    for (const TCaseResult &c : m_cases)
        out += QStringLiteral("  %1: %2\n").arg(c.Name, QDir::toNativeSeparators(c.DataFile));

    out += QStringLiteral("\nNATURAL FREQUENCIES (Hz)\n");
    for (const TCaseResult &c : m_cases) {
        QStringList modes;
        for (const long double f : c.Report.NaturalHz)
            modes << Num(f);
        out += QStringLiteral("  %1: %2\n")
                   .arg(c.Name, modes.isEmpty() ? QStringLiteral("none reported")
                                                : modes.join(QStringLiteral(", ")));
    }

    out += QStringLiteral("\nRUNNING SPEEDS AND MARGINS\n");
    if (m_data.RunningSpeeds.empty())
        out += QStringLiteral("  None given: the motion is judged over the whole frequency "
                              "range.\n");
    for (const TRunningSpeed &speed : m_data.RunningSpeeds)
        out += QStringLiteral("  %1 Hz%2, band ±%3 %: %4 to %5 Hz\n")
                   .arg(Num(speed.Hz()),
                        speed.In == TRunningSpeed::Unit::Rpm
                            ? QStringLiteral(" (%1 rpm)").arg(Num(speed.Value, 6))
                            : QString(),
                        Num(m_data.MarginPercent),
                        Num(TResonanceCheck::BandLow(speed.Hz(), m_data.MarginPercent)),
                        Num(TResonanceCheck::BandHigh(speed.Hz(), m_data.MarginPercent)));
    out += QStringLiteral("\nRESONANCE CHECK\n");
    // Each non-empty line of a case's resonance statement is prefixed with the case name.
    for (const TCaseResult &c : m_cases)
        for (const QString &line : TResonanceCheck::Statement(c.Report.NaturalHz, m_data)
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out += QStringLiteral("  %1: %2\n").arg(c.Name, line);

    WriteMotion(out);
    WriteVerdicts(out);
    // The overall worst case is chosen by velocity amplitude, independent of the criteria sets and
    // limit lines above.
    const int worst = WorstCase();
    out += QStringLiteral("\nWORST CASE: %1\n")
               .arg(worst < 0 ? QStringLiteral("none (no case has a response)")
                              : m_cases[size_t(worst)].Name);
    return out;
}

// For each frequency of the centre-of-gravity series, writes the minimum, best-estimate and
// maximum displacement in metres over all cases with a response, for x, y and z. Rows are matched
// by index. The result is therefore empty when no case has a response, or when those cases'
// frequency lists are not identical.
QByteArray TDesignSummary::EnvelopeCsv() const
{
    std::vector<size_t> withResponse;
    for (size_t c = 0; c < m_cases.size(); ++c)
        if (m_cases[c].HasResponse())
            withResponse.push_back(c);
    if (withResponse.empty())
        return {};
    const std::vector<long double> &f = m_series[withResponse.front()][0].Frequency;
    for (const size_t c : withResponse)
        if (m_series[c][0].Frequency != f)
            return {};
    // The best estimate is used when it has a response, otherwise the first case that has one;
    // clamping at 0 keeps the index valid.
    const size_t best = m_cases[size_t(std::max(BestEstimate(), 0))].HasResponse()
                            ? size_t(std::max(BestEstimate(), 0))
                            : withResponse.front();
    QString out = QStringLiteral("Frequency (Hz)");
    // Nine columns follow the frequency: min, best and max for ux, then uy, then uz.
    for (const char *axis : LowerAxes)
        for (const char *which : {"min", "best", "max"})
            out += QStringLiteral(",u%1 %2 (m)").arg(QLatin1String(axis), QLatin1String(which));
    out += QLatin1Char('\n');
    for (size_t i = 0; i < f.size(); ++i) {
        // Frequencies get ten significant digits, amplitudes eight.
        out += NumberFormat::General(f[i], 10);
        for (size_t k = 0; k < 3; ++k) {
            // low and high start from the first case with a response and widen over all such
            // cases.
            long double low = m_series[withResponse.front()][0].Amplitude[k][i], high = low;
            for (const size_t c : withResponse) {
                low = std::min(low, m_series[c][0].Amplitude[k][i]);
                high = std::max(high, m_series[c][0].Amplitude[k][i]);
            }
            for (const long double v : {low, m_series[best][0].Amplitude[k][i], high})
                out += QLatin1Char(',') + NumberFormat::General(v, 8);
        }
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

} // namespace tremola
