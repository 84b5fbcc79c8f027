#pragma once

#include "physics/tbaseimpedance.h"

#include <Eigen/Dense>

#include <vector>

namespace trem3 {

using Matrix2 = Eigen::Matrix<Complex, 2, 2>;

// One segment of a pile or of an embedded column, from its top down, with the soil beside it
// already turned into reactions per unit length at the frequency of the computation.
struct TColumnSegment
{
    double Length = 0;       // along the axis
    double Area = 0;         // cross-section
    double InertiaX = 0;     // bending with deflection in the local x direction
    double InertiaY = 0;     // bending with deflection in the local y direction
    double Torsion = 0;      // torsion constant
    Complex Vertical = 0;    // soil reaction per unit length to axial motion
    Complex HorizontalX = 0; // ... to lateral motion in x
    Complex HorizontalY = 0; // ... to lateral motion in y
    Complex Twist = 0;       // ... to rotation about the axis (moment per unit length)
};

// The column's material: Young's modulus, shear modulus, mass density, hysteretic damping
// ratio and the shear factor of the Timoshenko beam, which multiplies V / (G A) in the shear
// strain (4/3 for a solid circle; 0 ignores shear deformation).
struct TColumnMaterial
{
    double Young = 0;
    double Shear = 0;
    double Density = 0;
    double Damping = 0;
    double ShearFactor = 0;
};

// What holds the column's lower end: a support with these impedances, or a fixed end.
struct TColumnBase
{
    bool Fixed = false;
    Complex Vertical = 0;
    Complex HorizontalX = 0;
    Complex HorizontalY = 0;
    Complex RockingX = 0; // rotation in the x-z plane
    Complex RockingY = 0; // rotation in the y-z plane
    Complex Torsion = 0;
};

// The impedance at the column's head, in its own axes: axial and torsional terms and, for each
// lateral plane, the 2 x 2 matrix of (deflection, slope) where the slope is the derivative of
// the deflection with depth below the head.
struct TColumnHead
{
    Complex Axial = 0;
    Complex Torsion = 0;
    Matrix2 LateralX = Matrix2::Zero();
    Matrix2 LateralY = Matrix2::Zero();

    // The head as a 6 x 6 impedance in the engine's axes (x, y, z up) for a vertical column
    // hanging below the head; a pinned head keeps only the condensed lateral terms.
    Matrix6 InEngineAxes(bool headFixed) const;
};

// Impedance of a column on its side reactions and its base at circular frequency `omega`:
// an exact rod for axial motion and torsion, a Timoshenko beam for bending, each carried from
// the base up segment by segment. Bending is carried through sub-segments short against the
// beam's decay length, so the recursion stays well conditioned for long piles.
TColumnHead ColumnHeadImpedance(const std::vector<TColumnSegment> &segments,
                                const TColumnMaterial &material, const TColumnBase &base,
                                double omega);

} // namespace trem3
