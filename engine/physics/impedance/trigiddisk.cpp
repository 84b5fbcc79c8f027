#include "physics/impedance/trigiddisk.h"

#include "physics/impedance/tdiskcoefficients.h"

#include <cmath>

namespace trem3 {

namespace {

constexpr double Pi = 3.14159265358979323846;

double HorizontalStatic(double g, double r, double nu)
{
    return 8 * g * r / (2 - nu);
}

double VerticalStatic(double g, double r, double nu)
{
    return 4 * g * r / (1 - nu);
}

double RockingStatic(double g, double r, double nu)
{
    return 8 * g * r * r * r / (3 * (1 - nu));
}

double TorsionStatic(double g, double r)
{
    return 16 * g * r * r * r / 3;
}

} // namespace

TRigidDisk::TRigidDisk(const TSoil &soil, const Radii &radii) : m_soil(soil), m_radii(radii)
{
    const double g = soil.G;
    const double nu = soil.Nu;
    m_static = {HorizontalStatic(g, radii[0], nu), HorizontalStatic(g, radii[1], nu),
                VerticalStatic(g, radii[2], nu),   RockingStatic(g, radii[3], nu),
                RockingStatic(g, radii[4], nu),    TorsionStatic(g, radii[5])};
}

void TRigidDisk::SetStratum(double bedrockDepth, double embedment)
{
    const double h = bedrockDepth;
    const double d = embedment;
    m_bedrock = h;
    for (int dof = 0; dof < 6; ++dof) {
        const double r = m_radii[dof];
        double factor = 1;
        switch (dof) {
        case 0:
        case 1:
            factor = (1 + r / (2 * h)) * (1 + 2 * d / (3 * r)) * (1 + 5 * d / (4 * h));
            break;
        case 2:
            factor = (1 + 1.28 * r / h) * (1 + d / (2 * r)) *
                     (1 + (0.85 - 0.28 * d / r) * (d / h) / (1 - d / h));
            break;
        case 3:
        case 4:
            factor = (1 + r / (6 * h)) * (1 + 2 * d / r) * (1 + 0.7 * d / h);
            break;
        default:
            factor = 1 + r / (10 * h);
            break;
        }
        m_static[dof] *= factor;
    }
    // Shear waves for the horizontal and torsional modes, Lysmer's analogue velocity
    // 3.4 Vs / (pi (1 - nu)) for the vertical and rocking modes.
    const double shear = m_soil.Vs / (4 * h);
    const double lysmer = 3.4 * m_soil.Vs / (Pi * (1 - m_soil.Nu)) / (4 * h);
    m_cutoff = {shear, shear, lysmer, lysmer, lysmer, shear};
}

double TRigidDisk::Ramp(double f, double cutoff)
{
    if (cutoff <= 0)
        return 1;
    const double t = (f / cutoff - 0.9) / 0.2;
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return t * t * (3 - 2 * t);
}

Matrix6 TRigidDisk::At(double omega) const
{
    Matrix6 k = Matrix6::Zero();
    const Complex material(1.0, 2 * m_soil.Beta);
    const double f = omega / (2 * Pi);
    for (int dof = 0; dof < 6; ++dof) {
        const double a0 = omega * m_radii[dof] / m_soil.Vs;
        TDiskCoefficients::Value v;
        switch (dof) {
        case 0:
        case 1:
            v = TDiskCoefficients::Horizontal(a0, m_soil.Nu);
            break;
        case 2:
            v = TDiskCoefficients::Vertical(a0, m_soil.Nu);
            break;
        case 3:
        case 4:
            v = TDiskCoefficients::Rocking(a0, m_soil.Nu);
            break;
        default:
            v = TDiskCoefficients::Torsion(a0);
            break;
        }
        const double radiation = a0 * v.c * Ramp(f, m_cutoff[dof]);
        k(dof, dof) = m_static[dof] * Complex(v.k, radiation) * material;
    }
    return k;
}

} // namespace trem3
