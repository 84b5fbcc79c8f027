#include "physics/continuum/tcontinuumdisk.h"
#include "physics/continuum/thalfspacekernel.h"
#include "physics/continuum/twavenumberpath.h"

#include "continuummodes.h"
#include "diskgalerkin.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

using trem3::TContinuumDisk;
using trem3::TContinuumNumerics;
using trem3::THalfSpaceKernel;
using trem3::TWavenumberPath;
using Complex = std::complex<double>;

namespace {

// Richart, Hall & Woods (1970), in G R and G R^3.
double StaticStiffness(int mode, double nu)
{
    switch (mode) {
    case Vertical:
        return 4 / (1 - nu);
    case Horizontal:
        return 8 / (2 - nu);
    case Rocking:
        return 8 / (3 * (1 - nu));
    default:
        return 16.0 / 3;
    }
}

// Low-frequency damping from the power the static tractions radiate. To first order in a0 the
// tractions keep their static shape, whose transform is 1 at small k for a force and k R / 3
// for a moment, so the compliance's imaginary part is Lamb's flexibility integrated over the
// radiating wavenumbers (k <= |ks| and the Rayleigh pole, passed above the real axis; the
// kernels give h - 1, whose real 1 changes nothing):
//   forces:  c(0) = -(2/pi) Im int (h - 1) dq,    moments: c / a0^2 -> -(2/(3 pi)) Im int h q^2 dq
// with q = k / ks; the horizontal force weighs the P-SV and SH parts by (1 - nu) and 1. For
// torsion the SH integral is -2/3 in closed form: c / a0^2 -> 4 / (9 pi).
double RadiationLimit(int mode, double nu)
{
    if (mode == Torsion)
        return 4 / (9 * std::numbers::pi);
    const THalfSpaceKernel kernel(nu, 1, 0);
    const TWavenumberPath path(1, TContinuumNumerics{});
    Complex sum = 0;
    for (int i = 0; i < path.Points(); ++i) {
        const Complex q = path.Node(i);
        const auto h = kernel.At(q);
        switch (mode) {
        case Vertical:
            sum += path.Weight(i) * h.vertical;
            break;
        case Horizontal:
            sum += path.Weight(i) * ((1 - nu) * h.horizontal + h.shear) / (2 - nu);
            break;
        default:
            sum += path.Weight(i) * h.vertical * q * q;
        }
    }
    const double pi = std::numbers::pi;
    return mode == Rocking ? -2 / (3 * pi) * sum.imag() : -2 / pi * sum.imag();
}

} // namespace

class TestContinuumDisk : public QObject
{
    Q_OBJECT

private slots:
    void staticLimits_data();
    void staticLimits();
    void lowFrequencyDamping_data();
    void lowFrequencyDamping();
    void highFrequencyDamping_data();
    void highFrequencyDamping();
    void againstGalerkin_data();
    void againstGalerkin();
    void converged_data();
    void converged();
    void rejectsInput();
};

void TestContinuumDisk::staticLimits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("nu");
    for (int mode = Vertical; mode <= Torsion; ++mode)
        for (double nu : {0.0, 1.0 / 3, 0.45, 0.49, 0.5})
            QTest::addRow("%s nu=%.3f", ModeNames[mode], nu) << mode << nu;
}

// Near a0 = 0 the whole wavenumber machinery runs (path, kernels, subtracted tail) and must
// give back the closed forms of the relaxed disk.
void TestContinuumDisk::staticLimits()
{
    QFETCH(int, mode);
    QFETCH(double, nu);
    const Complex k = Pick(TContinuumDisk(nu, 0).At(1e-3), mode);
    QVERIFY2(std::abs(k.real() / StaticStiffness(mode, nu) - 1) < 0.005,
             qPrintable(QString::number(k.real())));
}

void TestContinuumDisk::lowFrequencyDamping_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("nu");
    for (int mode = Vertical; mode <= Torsion; ++mode)
        for (double nu : {0.0, 1.0 / 3, 0.45})
            QTest::addRow("%s nu=%.3f", ModeNames[mode], nu) << mode << nu;
}

// The Fredholm solution near a0 = 0 against the radiated power of the static tractions, which
// needs neither the integral equations nor their discretisation: c for the forces, c / a0^2
// for the moments (whose damping starts with a0^3).
void TestContinuumDisk::lowFrequencyDamping()
{
    QFETCH(int, mode);
    QFETCH(double, nu);
    const double a0 = 0.02;
    const double c = Pick(TContinuumDisk(nu, 0).Normalized(a0), mode).imag() / a0;
    const double slope = mode == Vertical || mode == Horizontal ? c : c / (a0 * a0);
    const double limit = RadiationLimit(mode, nu);
    QVERIFY2(std::abs(slope / limit - 1) < 0.002,
             qPrintable(QStringLiteral("%1 against %2").arg(slope).arg(limit)));
}

void TestContinuumDisk::highFrequencyDamping_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("nu");
    QTest::addColumn<double>("limit");
    // As a0 grows the disk radiates plane waves: the dashpot tends to rho V A for the
    // translations and rho V J for the rotations (V = Vp for normal, Vs for shear traction),
    // c = Im K / (a0 K_static).
    const double pi = std::numbers::pi;
    for (double nu : {0.0, 1.0 / 3}) {
        const double vpvs = std::sqrt(2 * (1 - nu) / (1 - 2 * nu));
        QTest::addRow("vertical nu=%.3f", nu) << int(Vertical) << nu << pi * vpvs * (1 - nu) / 4;
        QTest::addRow("rocking nu=%.3f", nu) << int(Rocking) << nu << 3 * pi * vpvs * (1 - nu) / 32;
    }
    for (double nu : {0.0, 1.0 / 3, 0.45, 0.5})
        QTest::addRow("horizontal nu=%.3f", nu) << int(Horizontal) << nu << pi * (2 - nu) / 8;
    QTest::addRow("torsion") << int(Torsion) << 0.25 << 3 * pi / 32;
}

void TestContinuumDisk::highFrequencyDamping()
{
    QFETCH(int, mode);
    QFETCH(double, nu);
    QFETCH(double, limit);
    const double a0 = 20;
    const double c = Pick(TContinuumDisk(nu, 0).Normalized(a0), mode).imag() / a0;
    QVERIFY2(std::abs(c / limit - 1) < 0.01, qPrintable(QString::number(c)));
}

void TestContinuumDisk::againstGalerkin_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("nu");
    QTest::addColumn<double>("a0");
    for (double a0 : {0.5, 1.0, 2.0, 4.0, 6.0}) {
        for (double nu : {0.0, 1.0 / 3, 0.45}) {
            for (int mode : {Vertical, Horizontal, Rocking})
                QTest::addRow("%s nu=%.3f a0=%.1f", ModeNames[mode], nu, a0) << mode << nu << a0;
        }
        QTest::addRow("torsion a0=%.1f", a0) << int(Torsion) << 0.25 << a0;
    }
}

// No exact table of the relaxed disk could be read, so the Fredholm solution is held against
// an independent one over the range machines run in: within 0.1 %, damped soil.
void TestContinuumDisk::againstGalerkin()
{
    QFETCH(int, mode);
    QFETCH(double, nu);
    QFETCH(double, a0);
    const double beta = 0.05;
    const Complex k = Pick(TContinuumDisk(nu, beta).At(a0), mode);
    const Complex reference = diskgalerkin::HalfSpaceImpedance(mode, nu, a0, beta);
    QVERIFY2(std::abs(k - reference) < 1e-3 * std::abs(reference),
             qPrintable(QStringLiteral("%1 %2i against %3 %4i")
                            .arg(k.real())
                            .arg(k.imag())
                            .arg(reference.real())
                            .arg(reference.imag())));
}

void TestContinuumDisk::converged_data()
{
    QTest::addColumn<double>("nu");
    QTest::addColumn<double>("a0");
    QTest::addColumn<double>("beta");
    for (double nu : {0.0, 1.0 / 3, 0.45, 0.5})
        for (double a0 : {0.3, 1.5, 4.0, 8.0})
            QTest::addRow("nu=%.3f a0=%.1f", nu, a0) << nu << a0 << 0.0;
    QTest::addRow("damped") << 1.0 / 3 << 2.0 << 0.05;
}

// Twice the radial nodes, denser and longer wavenumber integrals: every impedance stays within
// 0.2 %, and each dissipates (Im K > 0).
void TestContinuumDisk::converged()
{
    QFETCH(double, nu);
    QFETCH(double, a0);
    QFETCH(double, beta);
    TContinuumNumerics fine;
    fine.radialNodes *= 2;
    fine.nodesPerA0 *= 2;
    fine.arcPointsPerPanel *= 2;
    fine.axisPointsPerPanel += 4;
    fine.maxWavenumber *= 2;
    const auto coarse = TContinuumDisk(nu, beta).At(a0);
    const auto reference = TContinuumDisk(nu, beta, fine).At(a0);
    for (int mode = Vertical; mode <= Torsion; ++mode) {
        const Complex k = Pick(coarse, mode);
        const Complex r = Pick(reference, mode);
        QVERIFY2(std::abs(k - r) < 0.002 * std::abs(r),
                 qPrintable(QStringLiteral("%1: %2 %3i against %4 %5i")
                                .arg(QLatin1String(ModeNames[mode]))
                                .arg(k.real())
                                .arg(k.imag())
                                .arg(r.real())
                                .arg(r.imag())));
        QVERIFY(k.imag() > 0);
    }
}

void TestContinuumDisk::rejectsInput()
{
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TContinuumDisk(0.6, 0));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TContinuumDisk(0.3, -0.01));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TContinuumDisk(0.3, 0).At(-1));
}

QTEST_GUILESS_MAIN(TestContinuumDisk)
#include "tst_continuumdisk.moc"
