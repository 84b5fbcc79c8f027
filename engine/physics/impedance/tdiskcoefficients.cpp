#include "physics/impedance/tdiskcoefficients.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace trem3 {

namespace {

// One row of the Veletsos-Verbic table.
struct Row
{
    double nu, a1, b1, b2, b3, g1, g2, g3, g4;
};

constexpr std::array<Row, 4> Table{{
    {0.0, 0.775, 0.525, 0.8, 0.0, 0.25, 1.0, 0.0, 0.85},
    {1.0 / 3.0, 0.65, 0.50, 0.8, 0.0, 0.35, 0.8, 0.0, 0.75},
    {0.45, 0.60, 0.45, 0.8, 0.023, 0.0, 0.0, 0.17, 0.85},
    {0.5, 0.60, 0.40, 0.8, 0.027, 0.0, 0.0, 0.25, 1.0},
}};

Row Interpolated(double nu)
{
    nu = std::clamp(nu, 0.0, 0.5);
    std::size_t i = 0;
    while (i + 2 < Table.size() && nu > Table[i + 1].nu)
        ++i;
    const Row &lo = Table[i];
    const Row &hi = Table[i + 1];
    const double t = (nu - lo.nu) / (hi.nu - lo.nu);
    auto mix = [t](double a, double b) {
        return a + t * (b - a);
    };
    return {nu,
            mix(lo.a1, hi.a1),
            mix(lo.b1, hi.b1),
            mix(lo.b2, hi.b2),
            mix(lo.b3, hi.b3),
            mix(lo.g1, hi.g1),
            mix(lo.g2, hi.g2),
            mix(lo.g3, hi.g3),
            mix(lo.g4, hi.g4)};
}

// (b a0)^2 / (1 + (b a0)^2)
double Saturation(double b, double a0)
{
    const double ba = b * a0;
    return ba * ba / (1 + ba * ba);
}

} // namespace

TDiskCoefficients::Value TDiskCoefficients::Horizontal(double, double nu)
{
    return {1.0, Interpolated(nu).a1};
}

TDiskCoefficients::Value TDiskCoefficients::Rocking(double a0, double nu)
{
    const Row r = Interpolated(nu);
    const double x = Saturation(r.b2, a0);
    return {1 - r.b1 * x - r.b3 * a0 * a0, r.b1 * r.b2 * x};
}

TDiskCoefficients::Value TDiskCoefficients::Vertical(double a0, double nu)
{
    const Row r = Interpolated(nu);
    const double y = Saturation(r.g2, a0);
    return {1 - r.g1 * y - r.g3 * a0 * a0, r.g4 + r.g1 * r.g2 * y};
}

TDiskCoefficients::Value TDiskCoefficients::Torsion(double a0)
{
    const double b1 = 0.425;
    const double b2 = 0.687;
    const double x = Saturation(b2, a0);
    return {1 - b1 * x, b1 * b2 * x};
}

} // namespace trem3
