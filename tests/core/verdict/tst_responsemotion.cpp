#include "verdict/tresponsemotion.h"

#include <QtTest>

#include <numbers>

using namespace tremola;

// Velocity and acceleration amplitudes from displacement amplitudes, in display or
// engineering units.
class TstResponseMotion : public QObject
{
    Q_OBJECT

private slots:
    void derive_data();
    void derive();
};

void TstResponseMotion::derive_data()
{
    QTest::addColumn<int>("motion");
    QTest::addColumn<bool>("engineering");
    QTest::addColumn<int>("displayUnits");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("unit");

    // 0.264 mm at 25 Hz: 41.5 mm/s and 6.51 m/s2 = 0.664 g.
    const double w = 2 * std::numbers::pi * 25;
    const int d = int(TResponseMotion::Motion::Displacement);
    const int v = int(TResponseMotion::Motion::Velocity);
    const int a = int(TResponseMotion::Motion::Acceleration);
    QTest::newRow("m") << d << false << 2 << 0.264e-3 << "m";
    QTest::newRow("mm") << d << true << 2 << 0.264 << "mm";
    QTest::newRow("m/s") << v << false << 2 << w * 0.264e-3 << "m/s";
    QTest::newRow("mm/s") << v << true << 2 << w * 0.264 << "mm/s";
    QTest::newRow("m/s2") << a << false << 2 << w * w * 0.264e-3 << "m/s2";
    QTest::newRow("g") << a << true << 2 << w * w * 0.264e-3 / 9.80665 << "g";
    // The same amplitude given in feet.
    QTest::newRow("ft/s") << v << false << 1 << w * 0.264e-3 << "ft/s";
    QTest::newRow("ft to mm/s") << v << true << 1 << w * 0.264e-3 * 304.8 << "mm/s";
    QTest::newRow("ft to g") << a << true << 1 << w * w * 0.264e-3 * 0.3048 / 9.80665 << "g";
}

void TstResponseMotion::derive()
{
    QFETCH(int, motion);
    QFETCH(bool, engineering);
    QFETCH(int, displayUnits);
    QFETCH(double, expected);
    QFETCH(QString, unit);

    TAmplitudeSeries displacement;
    displacement.Frequency = {0, 25};
    displacement.Amplitude = {std::vector<long double>{1, 0.264e-3L},
                              std::vector<long double>{0, 0}, std::vector<long double>{2, 0}};
    const auto units =
        engineering ? TResponseMotion::Units::Engineering : TResponseMotion::Units::Display;
    const TAmplitudeSeries s =
        TResponseMotion::Derive(displacement, TResponseMotion::Motion(motion), units, displayUnits);
    QCOMPARE(s.Frequency, displacement.Frequency);
    QVERIFY(qFuzzyCompare(double(s.Amplitude[0][1]), expected));
    QCOMPARE(double(s.Amplitude[1][1]), 0.0);
    // At 0 Hz nothing moves but the displacement itself.
    if (motion != int(TResponseMotion::Motion::Displacement))
        QCOMPARE(double(s.Amplitude[2][0]), 0.0);
    QCOMPARE(TResponseMotion::UnitText(TResponseMotion::Motion(motion), units, displayUnits), unit);
}

QTEST_GUILESS_MAIN(TstResponseMotion)
#include "tst_responsemotion.moc"
