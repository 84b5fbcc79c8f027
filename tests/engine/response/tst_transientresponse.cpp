#include "physics/response/ttransientresponse.h"
#include "physics/trunnotes.h"

#include "tspringdashpot.h"

#include <QtTest>

#include <cmath>

using namespace trem3;
using trem3::test::TSpringDashpot;

class TestTransientResponse : public QObject
{
    Q_OBJECT

private slots:
    void halfSineAgainstNewmark_data();
    void halfSineAgainstNewmark();
};

namespace {

// Average-acceleration Newmark integration of m u'' + c u' + k u = f, from rest.
std::vector<double> Newmark(double m, double c, double k, const std::vector<double> &f, double dt)
{
    std::vector<double> u(f.size());
    double d = 0;
    double v = 0;
    double a = f[0] / m;
    const double keff = k + 2 * c / dt + 4 * m / (dt * dt);
    for (size_t i = 1; i < f.size(); ++i) {
        const double rhs = f[i] + m * (4 * d / (dt * dt) + 4 * v / dt + a) + c * (2 * d / dt + v);
        const double dn = rhs / keff;
        const double vn = 2 * (dn - d) / dt - v;
        const double an = 4 * (dn - d) / (dt * dt) - 4 * v / dt - a;
        d = dn;
        v = vn;
        a = an;
        u[i] = d;
    }
    return u;
}

} // namespace

void TestTransientResponse::halfSineAgainstNewmark_data()
{
    QTest::addColumn<double>("damping");    // fraction of critical
    QTest::addColumn<double>("pulseRatio"); // pulse duration / natural period
    QTest::addColumn<int>("component");     // loaded and compared degree of freedom
    QTest::newRow("short pulse, 5 %") << 0.05 << 0.2 << 2;
    QTest::newRow("pulse near resonance, 2 %") << 0.02 << 0.5 << 2;
    QTest::newRow("long pulse, 10 %") << 0.10 << 3.0 << 2;
    QTest::newRow("horizontal, 5 %") << 0.05 << 0.8 << 0;
    QTest::newRow("torsion, 20 %") << 0.20 << 1.0 << 5;
}

void TestTransientResponse::halfSineAgainstNewmark()
{
    QFETCH(double, damping);
    QFETCH(double, pulseRatio);
    QFETCH(int, component);

    const double m = 50;
    const double k = 2e5;
    const double c = 2 * damping * std::sqrt(k * m);
    const double period = 2 * M_PI / std::sqrt(k / m);
    std::array<double, 6> ks{5e6, 5e6, 5e6, 5e6, 5e6, 5e6};
    std::array<double, 6> cs{1e3, 1e3, 1e3, 1e3, 1e3, 1e3};
    ks[component] = k;
    cs[component] = c;
    const TSpringDashpot impedance(ks, cs);
    // Centred body: every degree of freedom stands alone; the rotary inertia equals m.
    const TRigidBody body(m, m * Eigen::Matrix3d::Identity(), Eigen::Vector3d::Zero());

    const double td = pulseRatio * period;
    const double dt = std::min(td, period) / 400;
    const int points = int(std::ceil(td / dt)) + 1;
    TTransientResponse::Histories loads;
    loads[component].resize(points);
    for (int i = 0; i < points; ++i)
        loads[component][i] = i * dt <= td ? 1000 * std::sin(M_PI * i * dt / td) : 0;

    TRunNotes notes;
    const auto result = TTransientResponse::Run(impedance, body, loads, dt, notes);
    const std::vector<double> &u = result.response[component];
    QVERIFY(u.size() >= size_t(points));

    std::vector<double> f(u.size(), 0.0);
    std::copy(loads[component].begin(), loads[component].end(), f.begin());
    const std::vector<double> expected = Newmark(m, c, k, f, dt);
    double peak = 0;
    double enginePeak = 0;
    double worst = 0;
    for (size_t i = 0; i < u.size(); ++i) {
        peak = std::max(peak, std::abs(expected[i]));
        enginePeak = std::max(enginePeak, std::abs(u[i]));
    }
    for (size_t i = 0; i < u.size(); ++i)
        worst = std::max(worst, std::abs(u[i] - expected[i]));
    QVERIFY2(std::abs(enginePeak - peak) <= 0.01 * peak,
             qPrintable(QStringLiteral("peak %1 against %2").arg(enginePeak).arg(peak)));
    QVERIFY2(worst <= 0.01 * peak,
             qPrintable(QStringLiteral("largest difference %1 of peak %2").arg(worst).arg(peak)));
    // The other degrees of freedom stay at rest.
    for (int other = 0; other < 6; ++other) {
        if (other == component)
            continue;
        for (double x : result.response[other])
            QVERIFY(std::abs(x) <= 1e-9 * peak);
    }
    // The free vibration after the pulse is part of the history.
    QVERIFY(u.size() * dt >= td + 2 * period);
}

QTEST_GUILESS_MAIN(TestTransientResponse)
#include "tst_transientresponse.moc"
