#pragma once

#include "continuummodes.h"
#include "physics/continuum/tgausslegendre.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

// An independent solution of the relaxed rigid disk for the continuum tests.

namespace diskgalerkin {

using Complex = std::complex<double>;
using trem3::TGaussLegendre;

// Spherical Bessel functions j_0 .. j_n at x > 0: the upward recurrence where it is stable
// (x > n), else Miller's downward one scaled by j_0.
inline std::vector<double> SphericalBessel(int n, double x)
{
    std::vector<double> j(n + 1);
    j[0] = std::sin(x) / x;
    if (x > n) {
        if (n > 0)
            j[1] = j[0] / x - std::cos(x) / x;
        for (int i = 1; i < n; ++i)
            j[i + 1] = (2 * i + 1) / x * j[i] - j[i - 1];
        return j;
    }
    double above = 0;
    double at = 1e-30;
    for (int i = n + 30; i > 0; --i) {
        const double below = (2 * i + 1) / x * at - above;
        above = at;
        at = below;
        if (i - 1 <= n)
            j[i - 1] = at;
    }
    const double scale = (std::sin(x) / x) / j[0];
    for (double &value : j)
        value *= scale;
    return j;
}

// Surface flexibility in the wavenumber domain (e^{iwt}, R = 1, elastic G = 1): normal and
// in-plane horizontal displacement per traction along the wave, and antiplane.
struct SurfaceFlexibility
{
    Complex normal;
    Complex inPlane;
    Complex antiPlane;
};

// Lamb's half-space, written out again for these checks.
inline SurfaceFlexibility Lamb(double k, double nu, double a0, double beta)
{
    const Complex modulus(1, 2 * beta);
    const Complex ks2 = a0 * a0 / modulus;
    const Complex kp2 = ks2 * (1 - 2 * nu) / (2 * (1 - nu));
    const Complex nuS = std::sqrt(k * k - ks2);
    const Complex nuP = std::sqrt(k * k - kp2);
    const Complex rayleigh = (2 * k * k - ks2) * (2 * k * k - ks2) - 4 * k * k * nuP * nuS;
    return {-ks2 * nuP / (modulus * rayleigh), -ks2 * nuS / (modulus * rayleigh),
            1.0 / (modulus * nuS)};
}

// Hankel transforms of the trial tractions r^n (1 - r^2)^(m - 1/2) against J_n (R = 1):
// (2m - 1)!! j_(m+n)(k) / k^m, m < count.
inline Eigen::VectorXd TractionTransforms(int n, int count, const std::vector<double> &j, double k)
{
    Eigen::VectorXd shape(count);
    double factor = 1;
    for (int m = 0; m < count; ++m) {
        shape(m) = factor * j[m + n] / std::pow(k, m);
        factor *= 2 * m + 1;
    }
    return shape;
}

// The relaxed disk by another method, for comparison: Galerkin's method on the tractions above
// (n = 0 vertical, n = 1 rocking and torsion; horizontal: x-directed ones with n = 0 and
// (cos 2t, sin 2t) ones with n = 2, coupled through the difference of the in-plane and
// antiplane flexibility), the flexibility integrated along the real axis (material damping
// keeps the surface-wave poles off it) up to k = 500, the 1/k^2 tails of the first terms
// added in closed form: there the surface soil alone answers, G(1 + 2i beta) with Poisson's
// ratio nu. It shares no code with the continuum solver but the Gauss points.
template <class Flexibility>
Complex GalerkinImpedance(int mode, double nu, double a0, double beta, Flexibility flexibility)
{
    const int count = 10;
    const double kmax = 500;
    const int size = mode == Horizontal ? 2 * count : count;
    Eigen::MatrixXcd a = Eigen::MatrixXcd::Zero(size, size);
    const TGaussLegendre gauss(8);
    const auto addPanel = [&](double from, double to) {
        for (int i = 0; i < gauss.Points(); ++i) {
            const double k = from + (to - from) * (gauss.Node(i) + 1) / 2;
            const Complex weight = (to - from) / 2 * gauss.Weight(i) * k;
            const std::vector<double> j = SphericalBessel(count + 2, k);
            const SurfaceFlexibility f = flexibility(k);
            if (mode == Horizontal) {
                const Eigen::VectorXd x = TractionTransforms(0, count, j, k);
                const Eigen::VectorXd turning = TractionTransforms(2, count, j, k);
                const Complex sum = weight * (f.inPlane + f.antiPlane);
                const Complex difference = weight * (f.antiPlane - f.inPlane);
                a.topLeftCorner(count, count) += sum * x * x.transpose();
                a.topRightCorner(count, count) += difference * x * turning.transpose();
                a.bottomLeftCorner(count, count) += difference * turning * x.transpose();
                a.bottomRightCorner(count, count) += sum * turning * turning.transpose();
                continue;
            }
            const Eigen::VectorXd shape = TractionTransforms(mode == Vertical ? 0 : 1, count, j, k);
            a += weight * (mode == Torsion ? f.antiPlane : f.normal) * shape * shape.transpose();
        }
    };
    // Fine panels over the branch points and the pole, then a few per period of the Bessels.
    const double near = std::max(3 * a0, 1.0);
    for (double k = 0; k < near; k += 0.02)
        addPanel(k, std::min(k + 0.02, near));
    for (double k = near; k < kmax; k += 0.25)
        addPanel(k, std::min(k + 0.25, kmax));
    const Complex tail = 1.0 / (Complex(1, 2 * beta) * 2.0 * kmax);
    Eigen::VectorXcd work = Eigen::VectorXcd::Zero(size);
    for (int m = 0; m < count; ++m)
        work(m) = mode == Rocking || mode == Torsion ? 2.0 / ((2 * m + 1) * (2 * m + 3))
                                                     : 1.0 / (2 * m + 1);
    const double pi = std::numbers::pi;
    switch (mode) {
    case Vertical:
        a(0, 0) += (1 - nu) * tail;
        return 2 * pi * work.dot(a.partialPivLu().solve(work));
    case Horizontal:
        a(0, 0) += (2 - nu) * tail;
        a(count, count) += (2 - nu) * tail;
        a(0, count) -= nu * tail;
        a(count, 0) -= nu * tail;
        return 4 * pi * work.dot(a.partialPivLu().solve(work));
    case Rocking:
        a(0, 0) += (1 - nu) * tail;
        return pi * work.dot(a.partialPivLu().solve(work));
    default:
        a(0, 0) += tail;
        return 2 * pi * work.dot(a.partialPivLu().solve(work));
    }
}

// The relaxed disk on Lamb's half-space.
inline Complex HalfSpaceImpedance(int mode, double nu, double a0, double beta)
{
    return GalerkinImpedance(mode, nu, a0, beta, [&](double k) { return Lamb(k, nu, a0, beta); });
}

} // namespace diskgalerkin
