#include "verdict/tvibrationcriteria.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace tremola;

// Each criteria set places harmonic motions given in the measure of its source (peak velocity
// in in/s, peak-to-peak displacement in inches, RMS velocity in mm/s, RMS acceleration) in the
// zone the source gives them.
class TstVibrationCriteria : public QObject
{
    Q_OBJECT

private slots:
    void classify_data();
    void classify();
    void limitLines_data();
    void limitLines();
    void frequencyOutsideTheSourcesRange();
};

namespace {

constexpr long double Omega(long double f)
{
    return 2 * std::numbers::pi_v<long double> * f;
}

// The single displacement amplitude (m) of a motion at `f` Hz given in `measure`.
long double Amplitude(const QString &measure, long double value, long double f)
{
    const long double sqrt2 = std::numbers::sqrt2_v<long double>;
    if (measure == QLatin1String("peak in/s"))
        return value * 0.0254L / Omega(f);
    if (measure == QLatin1String("p-p in"))
        return value * 0.0254L / 2;
    if (measure == QLatin1String("rms mm/s"))
        return value * 1e-3L * sqrt2 / Omega(f);
    if (measure == QLatin1String("rms m/s2"))
        return value * sqrt2 / (Omega(f) * Omega(f));
    return -1;
}

} // namespace

void TstVibrationCriteria::classify_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<QString>("zone");

    // Baxter & Bernhard: peak velocity lines 0.005, 0.01, 0.02, 0.04, 0.08, 0.16, 0.315,
    // 0.63 in/s; the chart's abscissa in cycles per minute.
    QTest::newRow("machines 0.003 in/s at 1000 cpm")
        << "machines"
        << "peak in/s" << 0.003 << 1000 / 60.0 << "Extremely smooth";
    QTest::newRow("machines 0.015 in/s at 600 cpm") << "machines"
                                                    << "peak in/s" << 0.015 << 10.0 << "Smooth";
    QTest::newRow("machines 0.06 in/s at 3600 cpm") << "machines"
                                                    << "peak in/s" << 0.06 << 60.0 << "Good";
    // 1 mil peak to peak at 3600 cpm is pi f D = 0.188 in/s.
    QTest::newRow("machines 1 mil p-p at 3600 cpm")
        << "machines"
        << "p-p in" << 0.001 << 60.0 << "Slightly rough";
    QTest::newRow("machines 0.5 in/s at 1800 cpm") << "machines"
                                                   << "peak in/s" << 0.5 << 30.0 << "Rough";
    QTest::newRow("machines 1 in/s at 1800 cpm") << "machines"
                                                 << "peak in/s" << 1.0 << 30.0 << "Very rough";

    // ISO 10816-1 Annex B, RMS velocity boundaries by machine class.
    QTest::newRow("class I 0.5 mm/s") << "severity-1"
                                      << "rms mm/s" << 0.5 << 50.0 << "A: newly commissioned";
    QTest::newRow("class I 1.0 mm/s")
        << "severity-1"
        << "rms mm/s" << 1.0 << 50.0 << "B: unrestricted long-term operation";
    QTest::newRow("class I 5 mm/s") << "severity-1"
                                    << "rms mm/s" << 5.0 << 50.0 << "D: damage may occur";
    QTest::newRow("class II 3.2 mm/s") << "severity-2"
                                       << "rms mm/s" << 3.2 << 25.0 << "C: limited operation only";
    QTest::newRow("class II 1.0 mm/s") << "severity-2"
                                       << "rms mm/s" << 1.0 << 25.0 << "A: newly commissioned";
    QTest::newRow("class III 4.4 mm/s")
        << "severity-3"
        << "rms mm/s" << 4.4 << 100.0 << "B: unrestricted long-term operation";
    QTest::newRow("class III 11 mm/s")
        << "severity-3"
        << "rms mm/s" << 11.0 << 100.0 << "C: limited operation only";
    QTest::newRow("class IV 2.0 mm/s") << "severity-4"
                                       << "rms mm/s" << 2.0 << 12.0 << "A: newly commissioned";
    QTest::newRow("class IV 18.5 mm/s") << "severity-4"
                                        << "rms mm/s" << 18.5 << 12.0 << "D: damage may occur";

    // ISO 2631-2 base curves: vertical 5e-3 m/s2 RMS flat from 4 to 8 Hz, constant velocity
    // above (12.5e-3 m/s2 at 20 Hz), rising as 1/sqrt(f) below (7.07e-3 m/s2 at 2 Hz);
    // horizontal 3.6e-3 m/s2 flat from 1 to 2 Hz (18e-3 m/s2 at 10 Hz). Factors 1, 1.4, 2, 4, 8.
    QTest::newRow("vertical 4e-3 at 6 Hz") << "people-vertical"
                                           << "rms m/s2" << 4e-3 << 6.0 << "Not perceptible";
    QTest::newRow("vertical 6e-3 at 6 Hz")
        << "people-vertical"
        << "rms m/s2" << 6e-3 << 6.0 << "Acceptable in residences at night";
    QTest::newRow("vertical 9e-3 at 2 Hz")
        << "people-vertical"
        << "rms m/s2" << 9e-3 << 2.0 << "Acceptable in residences at night";
    QTest::newRow("vertical 0.3 mm/s rms at 20 Hz")
        << "people-vertical"
        << "rms mm/s" << 0.3 << 20.0 << "Acceptable in offices";
    QTest::newRow("vertical 0.12 at 20 Hz")
        << "people-vertical"
        << "rms m/s2" << 0.12 << 20.0 << "Above the workshop limit";
    QTest::newRow("horizontal 0.02 at 1.5 Hz")
        << "people-horizontal"
        << "rms m/s2" << 0.02 << 1.5 << "Acceptable in workshops";
    QTest::newRow("horizontal 0.01 at 10 Hz") << "people-horizontal"
                                              << "rms m/s2" << 0.01 << 10.0 << "Not perceptible";
    QTest::newRow("horizontal 0.03 at 10 Hz")
        << "people-horizontal"
        << "rms m/s2" << 0.03 << 10.0 << "Acceptable in residences by day";
}

void TstVibrationCriteria::classify()
{
    QFETCH(QString, set);
    QFETCH(QString, measure);
    QFETCH(double, value);
    QFETCH(double, frequency);
    QFETCH(QString, zone);

    const TCriteriaSet *criteria = TVibrationCriteria::Find(set);
    QVERIFY(criteria);
    const long double amplitude = Amplitude(measure, value, frequency);
    QVERIFY(amplitude > 0);
    const TZoneResult result = TVibrationCriteria::Classify(*criteria, amplitude, frequency);
    QCOMPARE(result.Name, zone);
    QVERIFY(result.InRange);
    // The zone found lies between its boundaries drawn at that frequency.
    if (result.Zone > 0)
        QVERIFY(TVibrationCriteria::BoundaryAmplitude(*criteria, result.Zone - 1, frequency) <=
                amplitude);
    if (result.Zone < int(criteria->Boundaries.size()))
        QVERIFY(amplitude <
                TVibrationCriteria::BoundaryAmplitude(*criteria, result.Zone, frequency));
}

void TstVibrationCriteria::limitLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<bool>("exceeds");

    const int d = int(TLimitLine::Quantity::Displacement);
    const int v = int(TLimitLine::Quantity::Velocity);
    const int a = int(TLimitLine::Quantity::Acceleration);
    // 5 mm/s at 25 Hz is 31.8 um; 1 m/s2 at 10 Hz is 253 um.
    QTest::newRow("0.1 mm, 0.09 mm") << d << 1e-4 << 40.0 << 0.9e-4 << false;
    QTest::newRow("0.1 mm, 0.11 mm") << d << 1e-4 << 5.0 << 1.1e-4 << true;
    QTest::newRow("5 mm/s, 30 um at 25 Hz") << v << 5e-3 << 25.0 << 30e-6 << false;
    QTest::newRow("5 mm/s, 33 um at 25 Hz") << v << 5e-3 << 25.0 << 33e-6 << true;
    QTest::newRow("1 m/s2, 240 um at 10 Hz") << a << 1.0 << 10.0 << 240e-6 << false;
    QTest::newRow("1 m/s2, 260 um at 10 Hz") << a << 1.0 << 10.0 << 260e-6 << true;
}

void TstVibrationCriteria::limitLines()
{
    QFETCH(int, kind);
    QFETCH(double, limit);
    QFETCH(double, frequency);
    QFETCH(double, amplitude);
    QFETCH(bool, exceeds);
    const TLimitLine line{TLimitLine::Quantity(kind), limit};
    QCOMPARE(TVibrationCriteria::Exceeds(line, amplitude, frequency), exceeds);
}

void TstVibrationCriteria::frequencyOutsideTheSourcesRange()
{
    // The velocity-severity boundaries hold from 10 Hz; below, the zone is still given but
    // marked as outside the source's range.
    const TCriteriaSet *set = TVibrationCriteria::Find(QStringLiteral("severity-2"));
    QVERIFY(set);
    const TZoneResult result =
        TVibrationCriteria::Classify(*set, Amplitude(QStringLiteral("rms mm/s"), 1.0, 5), 5);
    QCOMPARE(result.Zone, 0);
    QVERIFY(!result.InRange);
    QVERIFY(!TVibrationCriteria::Find(QStringLiteral("no-such-set")));
}

QTEST_GUILESS_MAIN(TstVibrationCriteria)
#include "tst_vibrationcriteria.moc"
