#include "physics/response/trandomresponse.h"
#include "physics/trunnotes.h"

#include "tspringdashpot.h"

#include <QtTest>

#include <cmath>

using namespace trem3;
using trem3::test::TSpringDashpot;

class TestRandomResponse : public QObject
{
    Q_OBJECT

private slots:
    void whiteNoiseAgainstClosedForm_data();
    void whiteNoiseAgainstClosedForm();
    void davenportPeakFactor_data();
    void davenportPeakFactor();
};

void TestRandomResponse::whiteNoiseAgainstClosedForm_data()
{
    QTest::addColumn<double>("damping");
    QTest::addColumn<int>("component");
    QTest::newRow("vertical, 5 %") << 0.05 << 2;
    QTest::newRow("vertical, 20 %") << 0.20 << 2;
    QTest::newRow("horizontal, 2 %") << 0.02 << 1;
    QTest::newRow("rocking, 10 %") << 0.10 << 3;
}

// A single degree of freedom under white noise of one-sided density S0 per Hz:
// sigma^2 = S0 / (4 k c).
void TestRandomResponse::whiteNoiseAgainstClosedForm()
{
    QFETCH(double, damping);
    QFETCH(int, component);
    const double m = 20;
    const double k = 8e5;
    const double c = 2 * damping * std::sqrt(k * m);
    std::array<double, 6> ks{1e9, 1e9, 1e9, 1e9, 1e9, 1e9};
    std::array<double, 6> cs{0, 0, 0, 0, 0, 0};
    ks[component] = k;
    cs[component] = c;
    const TSpringDashpot impedance(ks, cs);
    const TRigidBody body(m, m * Eigen::Matrix3d::Identity(), Eigen::Vector3d::Zero());
    const double fn = std::sqrt(k / m) / (2 * M_PI);
    const int points = 40001;
    std::vector<double> f(points);
    for (int i = 0; i < points; ++i)
        f[i] = 40 * fn * i / (points - 1);
    const double s0 = 250;
    TRandomResponse::Spectra loads;
    loads[component].assign(points, s0);
    TRunNotes notes;
    const auto result = TRandomResponse::Run(impedance, body, f, loads, 600, notes);
    const double expected = std::sqrt(s0 / (4 * k * c));
    const auto &stats = result.response[component].displacement;
    QVERIFY2(std::abs(stats.rms - expected) <= 0.01 * expected,
             qPrintable(QStringLiteral("%1 against %2").arg(stats.rms).arg(expected)));
    // The response crosses zero at about the natural frequency.
    QVERIFY(std::abs(stats.crossingRate - fn) <= 0.1 * fn);
    QCOMPARE(stats.expectedPeak, stats.peakFactor * stats.rms);
}

void TestRandomResponse::davenportPeakFactor_data()
{
    QTest::addColumn<double>("crossings"); // nu0 T
    QTest::addColumn<double>("factor");
    // sqrt(2 ln x) + 0.5772 / sqrt(2 ln x)
    QTest::newRow("1000") << 1000.0 << 3.7169 + 0.5772 / 3.7169;
    QTest::newRow("3") << 3.0 << 1.482313 + 0.5772 / 1.482313;
    QTest::newRow("below e takes e") << 1.0 << std::sqrt(2.0) + 0.5772 / std::sqrt(2.0);
}

void TestRandomResponse::davenportPeakFactor()
{
    QFETCH(double, crossings);
    QFETCH(double, factor);
    // A narrow band at 10 Hz: nu0 = 10 Hz.
    const std::vector<double> f{9.999, 10.0, 10.001};
    const std::vector<double> psd{0.0, 1.0, 0.0};
    const auto s = TRandomResponse::Stats(f, psd, crossings / 10.0);
    QVERIFY(std::abs(s.crossingRate - 10.0) < 1e-3);
    QVERIFY2(std::abs(s.peakFactor - factor) < 2e-4,
             qPrintable(QStringLiteral("%1 against %2").arg(s.peakFactor).arg(factor)));
    QCOMPARE(s.peakFactorValid, crossings > M_E);
}

QTEST_GUILESS_MAIN(TestRandomResponse)
#include "tst_randomresponse.moc"
