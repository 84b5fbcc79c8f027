#include "physics/continuum/tgausslegendre.h"
#include "physics/continuum/tlayereddisk.h"
#include "physics/continuum/tlayeredkernel.h"

#include "continuummodes.h"
#include "diskgalerkin.h"

#include <QTest>
#include <unsupported/Eigen/MatrixFunctions>

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

using trem3::TContinuumDisk;
using trem3::TContinuumNumerics;
using trem3::TGaussLegendre;
using trem3::TLayeredDisk;
using trem3::TLayeredKernel;
using trem3::TSoilProfile;
using Complex = std::complex<double>;

namespace {

// Unit radius, G = 1, rho = 1: a0 = omega.
TSoilProfile::Layer Soil(double thickness, double nu)
{
    return {thickness, 1.0, nu, 1.0, 0.0};
}

TSoilProfile Stratum(double depth, double nu)
{
    TSoilProfile profile;
    profile.layers.push_back(Soil(depth, nu));
    return profile;
}

// The shear and dilatational cut-offs of a stratum, Vs/4H and Vp/4H, as a0 for R = 1.
double ShearCutoff(double depth)
{
    return std::numbers::pi / (2 * depth);
}

double DilatationalCutoff(double depth, double nu)
{
    return ShearCutoff(depth) * std::sqrt(2 * (1 - nu) / (1 - 2 * nu));
}

// Static surface flexibility of a layer of thickness H bonded to rigid rock, over that of the
// half-space, at x = k H: normal displacement under normal traction (the classical layer
// solution; it tends to 1 for a deep layer and to oedometric compression for a thin one), and
// the antiplane one, tanh x.
double LayerFlexibility(int mode, double x, double nu)
{
    if (mode == Torsion)
        return std::tanh(x);
    if (x > 40)
        return 1;
    const double a = 3 - 4 * nu;
    return (a * std::sinh(2 * x) - 2 * x) /
           (a * std::cosh(2 * x) + 2 * x * x + 5 - 12 * nu + 8 * nu * nu);
}

// Lower bound of a stratum's static stiffness over the half-space's, by complementary energy:
// the half-space's own tractions carry the load on the stratum too, and no tractions carrying
// it store less energy than the true ones. With their transforms sin x / x (force) and
// 3 j1(x) (moment), x = k R, the compliance they give is
//   C / C_half-space = 1 + (2/pi) int (h - 1) (sin x / x)^2 dx   (vertical)
//                    = 1 + (6/pi) int (h - 1) j1(x)^2 dx         (rocking, torsion)
// The bound is tight: the stratum hardly changes the tractions' shape.
double StiffnessBound(int mode, double depth, double nu)
{
    const TGaussLegendre gauss(12);
    const double panel = 0.25;
    double sum = 0;
    for (double from = 0; from < 40 / depth; from += panel)
        for (int i = 0; i < gauss.Points(); ++i) {
            const double x = from + panel * (gauss.Node(i) + 1) / 2;
            const double force = std::sin(x) / x;
            const double moment = std::sin(x) / (x * x) - std::cos(x) / x;
            const double shape = mode == Vertical ? 2 / std::numbers::pi * force * force
                                                  : 6 / std::numbers::pi * moment * moment;
            sum +=
                panel / 2 * gauss.Weight(i) * (LayerFlexibility(mode, x * depth, nu) - 1) * shape;
        }
    return 1 / (1 + sum);
}

// First-order system of the plane-strain wave field, d/dz (u_x, u_z, tau_xz, sigma_zz) with z
// down, for a soil of complex modulus G* and inertia w^2 rho (R = 1).
Eigen::Matrix4cd InPlaneSystem(double k, Complex modulus, double nu, double inertia)
{
    const Complex lambda = modulus * 2.0 * nu / (1 - 2 * nu);
    const Complex p = lambda + 2.0 * modulus;
    const Complex ik(0, k);
    Eigen::Matrix4cd system = Eigen::Matrix4cd::Zero();
    system(0, 1) = ik;
    system(0, 2) = 1.0 / modulus;
    system(1, 0) = ik * lambda / p;
    system(1, 3) = 1.0 / p;
    system(2, 0) = k * k * (p - lambda * lambda / p) - inertia;
    system(2, 3) = ik * lambda / p;
    system(3, 1) = -inertia;
    system(3, 2) = ik;
    return system;
}

// The fields that the base below the layer admits at its top: u = 0 on rigid rock (base shear
// modulus 0 here), else the two that decay downwards in a half-space of that modulus, this
// Poisson's ratio and the given density.
Eigen::Matrix<Complex, 4, 2> InPlaneBase(double k, double nu, double a0, double beta,
                                         double baseModulus, double baseDensity)
{
    Eigen::Matrix<Complex, 4, 2> fields = Eigen::Matrix<Complex, 4, 2>::Zero();
    if (baseModulus == 0) {
        fields(2, 0) = 1;
        fields(3, 1) = 1;
        return fields;
    }
    const Eigen::ComplexEigenSolver<Eigen::Matrix4cd> solver(
        InPlaneSystem(k, baseModulus * Complex(1, 2 * beta), nu, a0 * a0 * baseDensity));
    int column = 0;
    for (int i = 0; i < 4 && column < 2; ++i)
        if (solver.eigenvalues()(i).real() < 0)
            fields.col(column++) = solver.eigenvectors().col(i);
    return fields;
}

// Exact surface flexibility of a damped layer of thickness H (G = 1, rho = 1) on rigid rock or
// on a half-space, the Galerkin solution's kernel: the displacement-stress vectors the base
// admits carried to the surface by the exponential of the layer's first-order system, in the
// plane of the wave and across it. Where the layer is many wavelengths of the field deep,
// Lamb's half-space of the layer.
diskgalerkin::SurfaceFlexibility Layered(double k, double depth, double nu, double a0, double beta,
                                         double baseModulus = 0, double baseDensity = 1)
{
    diskgalerkin::SurfaceFlexibility f = diskgalerkin::Lamb(k, nu, a0, beta);
    const Complex modulus(1, 2 * beta);
    const Complex nuS = std::sqrt(k * k - a0 * a0 / modulus);
    if ((nuS * depth).real() > 20)
        return f;
    const Eigen::Matrix<Complex, 4, 2> carried =
        (-InPlaneSystem(k, modulus, nu, a0 * a0) * depth).exp() *
        InPlaneBase(k, nu, a0, beta, baseModulus, baseDensity);
    // Applied tractions are minus the stresses on the surface (its normal points up).
    const Eigen::Matrix2cd flexibility = -carried.topRows<2>() * carried.bottomRows<2>().inverse();
    f.inPlane = flexibility(0, 0);
    f.normal = flexibility(1, 1);
    // Across the wave: d/dz (u_y, tau_yz) = (tau_yz / G*, G* nu_s^2 u_y).
    Eigen::Matrix2cd antiPlane;
    antiPlane << 0.0, 1.0 / modulus, modulus * nuS * nuS, 0.0;
    Eigen::Vector2cd base(0, 1);
    if (baseModulus > 0) {
        const Complex baseShear = baseModulus * Complex(1, 2 * beta);
        const Complex baseNuS = std::sqrt(k * k - a0 * a0 * baseDensity / baseShear);
        base << 1.0, -baseShear * baseNuS;
    }
    const Eigen::Vector2cd top = (-antiPlane * depth).exp() * base;
    f.antiPlane = -top(0) / top(1);
    return f;
}

} // namespace

class TestLayeredDisk : public QObject
{
    Q_OBJECT

private slots:
    void deepHomogeneousSoil_data();
    void deepHomogeneousSoil();
    void stiffBaseIsRock_data();
    void stiffBaseIsRock();
    void stratumStatic_data();
    void stratumStatic();
    void stratumStaticBound_data();
    void stratumStaticBound();
    void inMotion_data();
    void inMotion();
    void stratumCutoff_data();
    void stratumCutoff();
    void stratumModes_data();
    void stratumModes();
    void rejectsProfile_data();
    void rejectsProfile();
};

void TestLayeredDisk::deepHomogeneousSoil_data()
{
    QTest::addColumn<double>("nu");
    QTest::addColumn<double>("a0");
    for (double nu : {0.0, 1.0 / 3, 0.45})
        for (double a0 : {0.0, 0.25, 1.0, 2.5, 5.0})
            QTest::addRow("nu=%.3f a0=%.2f", nu, a0) << nu << a0;
}

// Three thin-layered strata of one soil over matched layers of the same soil: the half-space
// of the exact disk, within 1 %.
void TestLayeredDisk::deepHomogeneousSoil()
{
    QFETCH(double, nu);
    QFETCH(double, a0);
    TSoilProfile profile;
    for (int i = 0; i < 3; ++i)
        profile.layers.push_back(Soil(1, nu));
    profile.rigidBase = false;
    profile.halfSpace = Soil(0, nu);
    const auto layered = TLayeredDisk(profile, 1).At(a0);
    const auto exact = TContinuumDisk(nu, 0).At(a0);
    for (int mode = Vertical; mode <= Torsion; ++mode) {
        const Complex k = Pick(layered, mode);
        const Complex e = Pick(exact, mode);
        QVERIFY2(std::abs(k - e) < 0.01 * std::abs(e),
                 qPrintable(QStringLiteral("%1: %2 %3i against %4 %5i")
                                .arg(QLatin1String(ModeNames[mode]))
                                .arg(k.real())
                                .arg(k.imag())
                                .arg(e.real())
                                .arg(e.imag())));
    }
}

void TestLayeredDisk::stiffBaseIsRock_data()
{
    QTest::addColumn<double>("a0");
    QTest::newRow("static") << 0.0;
    QTest::newRow("a0=0.5") << 0.5;
}

// Two layers over a half-space a thousand times stiffer (and denser) behave as one stratum on
// rigid rock: an interface inside the soil, a half-space of other soil and its matched layers
// all take part.
void TestLayeredDisk::stiffBaseIsRock()
{
    QFETCH(double, a0);
    const double nu = 1.0 / 3;
    TSoilProfile layered;
    layered.layers = {Soil(0.5, nu), Soil(1.5, nu)};
    layered.rigidBase = false;
    layered.halfSpace = {0, 1000, nu, 1.2, 0};
    const auto k = TLayeredDisk(layered, 1).At(a0);
    const auto rock = TLayeredDisk(Stratum(2, nu), 1).At(a0);
    for (int mode = Vertical; mode <= Torsion; ++mode)
        QVERIFY2(std::abs(Pick(k, mode) - Pick(rock, mode)) < 0.003 * std::abs(Pick(rock, mode)),
                 ModeNames[mode]);
}

void TestLayeredDisk::stratumStatic_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("tolerance");
    // Kausel (1974) and Elsabee & Morray (1977): static stratum over rigid rock, surface disk,
    // K / K_half-space = 1 + 1.28 R/H, 1 + R/2H, 1 + R/6H, 1 + R/10H. They are fits to finite
    // element results, linear in R/H, while the exact corrections of the rotations fall as
    // (R/H)^3 (stratumStaticBound holds the continuum solution within 0.5 % of a rigorous
    // bound): the continuum solution meets the vertical at H/R = 2 and the horizontal within
    // 2 %, and the rest within 4 %.
    for (double h : {2.0, 4.0}) {
        QTest::addRow("vertical H/R=%.0f", h)
            << int(Vertical) << h << 1 + 1.28 / h << (h == 2 ? 0.02 : 0.04);
        QTest::addRow("horizontal H/R=%.0f", h) << int(Horizontal) << h << 1 + 0.5 / h << 0.02;
        QTest::addRow("rocking H/R=%.0f", h) << int(Rocking) << h << 1 + 1 / (6 * h) << 0.04;
        QTest::addRow("torsion H/R=%.0f", h) << int(Torsion) << h << 1 + 0.1 / h << 0.04;
    }
}

void TestLayeredDisk::stratumStatic()
{
    QFETCH(int, mode);
    QFETCH(double, depth);
    QFETCH(double, factor);
    QFETCH(double, tolerance);
    const double nu = 1.0 / 3;
    const Complex k = Pick(TLayeredDisk(Stratum(depth, nu), 1).At(0), mode);
    const double ratio = k.real() / Pick(TContinuumDisk::Static(nu), mode).real();
    QVERIFY2(std::abs(ratio / factor - 1) < tolerance, qPrintable(QString::number(ratio)));
    QVERIFY(std::abs(k.imag()) < 1e-6 * k.real());
}

void TestLayeredDisk::stratumStaticBound_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("nu");
    for (int mode : {Vertical, Rocking, Torsion})
        for (double depth : {2.0, 4.0, 8.0})
            QTest::addRow("%s H/R=%.0f", ModeNames[mode], depth) << mode << depth << 1.0 / 3;
    QTest::addRow("vertical H/R=2 nu=0.45") << int(Vertical) << 2.0 << 0.45;
    QTest::addRow("rocking H/R=2 nu=0") << int(Rocking) << 2.0 << 0.0;
}

// The static stratum against the complementary-energy bound, which needs neither thin layers
// nor the integral equations: never below it (thin layers only stiffen), and within 0.5 %.
void TestLayeredDisk::stratumStaticBound()
{
    QFETCH(int, mode);
    QFETCH(double, depth);
    QFETCH(double, nu);
    const Complex k = Pick(TLayeredDisk(Stratum(depth, nu), 1).At(0), mode);
    const double ratio = k.real() / Pick(TContinuumDisk::Static(nu), mode).real();
    const double bound = StiffnessBound(mode, depth, nu);
    QVERIFY2(ratio > bound * (1 - 1e-4) && ratio < bound * 1.005,
             qPrintable(QStringLiteral("%1 against the bound %2").arg(ratio).arg(bound)));
}

void TestLayeredDisk::inMotion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("baseModulus");
    QTest::addColumn<double>("a0");
    for (int mode = Vertical; mode <= Torsion; ++mode) {
        for (double depth : {2.0, 4.0})
            for (double a0 : {0.25, 0.5, 1.0, 2.0, 4.0, 6.0})
                QTest::addRow("%s stratum H/R=%.0f a0=%.2f", ModeNames[mode], depth, a0)
                    << mode << depth << 0.0 << a0;
        // A soft layer (H = R) on a half-space with twice its shear wave velocity: the
        // perfectly matched layers stand for the half-space.
        for (double a0 : {0.25, 1.0, 2.0, 4.0, 6.0})
            QTest::addRow("%s layer on half-space a0=%.2f", ModeNames[mode], a0)
                << mode << 1.0 << 4.0 << a0;
    }
}

// The thin layers in motion, damped, below and above the cut-offs, against the Galerkin
// solution on the layer's exact flexibility (on rigid rock where baseModulus is 0).
void TestLayeredDisk::inMotion()
{
    QFETCH(int, mode);
    QFETCH(double, depth);
    QFETCH(double, baseModulus);
    QFETCH(double, a0);
    const double nu = 1.0 / 3;
    const double beta = 0.05;
    TSoilProfile profile = Stratum(depth, nu);
    profile.layers[0].damping = beta;
    if (baseModulus > 0) {
        profile.rigidBase = false;
        profile.halfSpace = {0, baseModulus, nu, 1, beta};
    }
    const Complex k = Pick(TLayeredDisk(profile, 1).At(a0), mode);
    const Complex reference =
        diskgalerkin::GalerkinImpedance(mode, nu, a0, beta, [&](double wavenumber) {
            return Layered(wavenumber, depth, nu, a0, beta, baseModulus);
        });
    QVERIFY2(std::abs(k - reference) < 0.0075 * std::abs(reference),
             qPrintable(QStringLiteral("%1 %2i against %3 %4i")
                            .arg(k.real())
                            .arg(k.imag())
                            .arg(reference.real())
                            .arg(reference.imag())));
}

void TestLayeredDisk::stratumCutoff_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("nu");
    QTest::addColumn<double>("fraction");
    for (double depth : {2.0, 4.0})
        for (double fraction : {0.3, 0.9})
            QTest::addRow("H/R=%.0f %.1f cut-off", depth, fraction) << depth << 1.0 / 3 << fraction;
    QTest::addRow("nu=0.45") << 2.0 << 0.45 << 0.9;
}

// Below Vs/4H an undamped stratum radiates nothing in any mode; just above it the shear modes
// radiate, while the vertical and rocking motions radiate little until near Vp/4H.
void TestLayeredDisk::stratumCutoff()
{
    QFETCH(double, depth);
    QFETCH(double, nu);
    QFETCH(double, fraction);
    const TLayeredDisk disk(Stratum(depth, nu), 1);
    const auto below = disk.At(fraction * ShearCutoff(depth));
    for (int mode = Vertical; mode <= Torsion; ++mode) {
        const Complex k = Pick(below, mode);
        QVERIFY2(std::abs(k.imag()) < 1e-6 * std::abs(k),
                 qPrintable(QStringLiteral("%1: %2 %3i")
                                .arg(QLatin1String(ModeNames[mode]))
                                .arg(k.real())
                                .arg(k.imag())));
    }
    const auto above = disk.At(1.2 * ShearCutoff(depth));
    QVERIFY(above.horizontal.imag() > 0.05 * std::abs(above.horizontal));
    QVERIFY(above.torsion.imag() > 0.01 * std::abs(above.torsion));
    const double a0 = std::min(1.5 * ShearCutoff(depth), 0.9 * DilatationalCutoff(depth, nu));
    const auto between = disk.At(a0);
    const auto halfSpace = TContinuumDisk(nu, 0).At(a0);
    QVERIFY(between.vertical.imag() < 0.2 * halfSpace.vertical.imag());
    QVERIFY(between.rocking.imag() < 0.1 * halfSpace.rocking.imag());
}

void TestLayeredDisk::stratumModes_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("propagates");
    QTest::newRow("below") << 0.8 << false;
    QTest::newRow("above") << 1.2 << true;
}

// The thin-layer model's Rayleigh modes: all evanescent below the shear cut-off of an undamped
// stratum, at least one real wavenumber above it.
void TestLayeredDisk::stratumModes()
{
    QFETCH(double, fraction);
    QFETCH(bool, propagates);
    const double depth = 2;
    const double omega = fraction * ShearCutoff(depth);
    const TLayeredKernel kernel(Stratum(depth, 1.0 / 3), 1, omega, TContinuumNumerics{});
    double leastDecay = 1e300;
    for (const Complex &k : kernel.Model().RayleighWavenumbers())
        leastDecay = std::min(leastDecay, std::abs(k.imag()));
    QCOMPARE(leastDecay < 1e-6, propagates);
}

void TestLayeredDisk::rejectsProfile_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("no layer") << 0;
    QTest::newRow("zero thickness") << 1;
    QTest::newRow("incompressible layer") << 2;
    QTest::newRow("negative damping") << 3;
    QTest::newRow("half-space without stiffness") << 4;
    QTest::newRow("zero radius") << 5;
}

// Faulty soil must be refused before it divides by zero or reads past the layers.
void TestLayeredDisk::rejectsProfile()
{
    QFETCH(int, fault);
    TSoilProfile profile = Stratum(2, 0.3);
    profile.rigidBase = false;
    profile.halfSpace = Soil(0, 0.3);
    double radius = 1;
    switch (fault) {
    case 0:
        profile.layers.clear();
        break;
    case 1:
        profile.layers[0].thickness = 0;
        break;
    case 2:
        profile.layers[0].poisson = 0.5;
        break;
    case 3:
        profile.layers[0].damping = -0.01;
        break;
    case 4:
        profile.halfSpace.shearModulus = 0;
        break;
    default:
        radius = 0;
    }
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TLayeredDisk(profile, radius));
}

QTEST_GUILESS_MAIN(TestLayeredDisk)
#include "tst_layereddisk.moc"
