#include "physics/impedance/tdiskcoefficients.h"

#include <QTest>

#include <cmath>

using trem3::TDiskCoefficients;

namespace {

enum Mode { Horizontal, Rocking, Vertical, Torsion };

TDiskCoefficients::Value Coefficients(int mode, double a0, double nu)
{
    switch (mode) {
    case Horizontal:
        return TDiskCoefficients::Horizontal(a0, nu);
    case Rocking:
        return TDiskCoefficients::Rocking(a0, nu);
    case Vertical:
        return TDiskCoefficients::Vertical(a0, nu);
    default:
        return TDiskCoefficients::Torsion(a0);
    }
}

} // namespace

class TestDiskCoefficients : public QObject
{
    Q_OBJECT

private slots:
    void publishedFits_data();
    void publishedFits();
    void highFrequencyLimits_data();
    void highFrequencyLimits();
};

// k and c of Veletsos & Verbic (nu = 1/3) and Veletsos & Nair, worked out by hand from their
// expressions; the nu = 0.39 rows lie between the tabulated 1/3 and 0.45.
void TestDiskCoefficients::publishedFits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("nu");
    QTest::addColumn<double>("a0");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("c");
    const double third = 1.0 / 3.0;
    QTest::newRow("horizontal 0.5") << int(Horizontal) << third << 0.5 << 1.0 << 0.65;
    QTest::newRow("horizontal 1.5") << int(Horizontal) << third << 1.5 << 1.0 << 0.65;
    QTest::newRow("rocking 0.5") << int(Rocking) << third << 0.5 << 0.931034 << 0.0551724;
    QTest::newRow("rocking 1") << int(Rocking) << third << 1.0 << 0.804878 << 0.156098;
    QTest::newRow("rocking 1.5") << int(Rocking) << third << 1.5 << 0.704918 << 0.236066;
    QTest::newRow("vertical 0.5") << int(Vertical) << third << 0.5 << 0.951724 << 0.788621;
    QTest::newRow("vertical 1") << int(Vertical) << third << 1.0 << 0.863415 << 0.859268;
    QTest::newRow("vertical 1.5") << int(Vertical) << third << 1.5 << 0.793443 << 0.915246;
    QTest::newRow("torsion 0.5") << int(Torsion) << third << 0.5 << 0.955146 << 0.0308149;
    QTest::newRow("torsion 1") << int(Torsion) << third << 1.0 << 0.863729 << 0.0936182;
    QTest::newRow("torsion 1.5") << int(Torsion) << third << 1.5 << 0.781118 << 0.150372;
    // nu = 0.39: half way from 1/3 to 0.45 in nu (t = 0.485714).
    QTest::newRow("horizontal 1, nu 0.39") << int(Horizontal) << 0.39 << 1.0 << 1.0 << 0.625714;
    QTest::newRow("vertical 1, nu 0.39") << int(Vertical) << 0.39 << 1.0 << 0.891370 << 0.809293;
}

void TestDiskCoefficients::publishedFits()
{
    QFETCH(int, mode);
    QFETCH(double, nu);
    QFETCH(double, a0);
    QFETCH(double, k);
    QFETCH(double, c);
    const TDiskCoefficients::Value v = Coefficients(mode, a0, nu);
    QVERIFY2(std::abs(v.k - k) < 5e-5 * std::abs(k), qPrintable(QString::number(v.k, 'g', 8)));
    QVERIFY2(std::abs(v.c - c) < 5e-5 * std::abs(c), qPrintable(QString::number(v.c, 'g', 8)));
}

// At high frequency the damping of the vertical and rocking disk tends to the closed forms
// pi (Vp/Vs) (1 - nu) / 4 and 3 pi (Vp/Vs) (1 - nu) / 32; the fits meet them within 2 %.
void TestDiskCoefficients::highFrequencyLimits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("nu");
    QTest::newRow("vertical, nu 0") << int(Vertical) << 0.0;
    QTest::newRow("vertical, nu 1/3") << int(Vertical) << 1.0 / 3.0;
    QTest::newRow("rocking, nu 0") << int(Rocking) << 0.0;
    QTest::newRow("rocking, nu 1/3") << int(Rocking) << 1.0 / 3.0;
}

void TestDiskCoefficients::highFrequencyLimits()
{
    QFETCH(int, mode);
    QFETCH(double, nu);
    const double pi = 3.14159265358979323846;
    const double ratio = std::sqrt(2 * (1 - nu) / (1 - 2 * nu));
    const double limit =
        mode == Vertical ? pi * ratio * (1 - nu) / 4 : 3 * pi * ratio * (1 - nu) / 32;
    const double c = Coefficients(mode, 1e4, nu).c;
    QVERIFY2(std::abs(c / limit - 1) < 0.02, qPrintable(QString::number(c / limit)));
}

QTEST_GUILESS_MAIN(TestDiskCoefficients)
#include "tst_diskcoefficients.moc"
