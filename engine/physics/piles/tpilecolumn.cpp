#include "physics/piles/tpilecolumn.h"

#include <unsupported/Eigen/MatrixFunctions>

#include <algorithm>
#include <cmath>

namespace trem3 {

namespace {

using Matrix4 = Eigen::Matrix<Complex, 4, 4>;

// Largest product of decay rate and sub-segment length in the bending recursion.
constexpr double MaxStep = 0.5;

// tanh(lambda h) / lambda, which tends to h as lambda vanishes.
Complex TanhOverLambda(Complex lambda, double h)
{
    const Complex x = lambda * h;
    if (std::abs(x) < 1e-6)
        return h * (1.0 - x * x / 3.0);
    return std::tanh(x) / lambda;
}

// Head impedance of a rod segment of stiffness `ea` (EA or GJ, complex) on the reaction
// `reaction` per unit length (inertia included), above a support of impedance `bottom`.
Complex RodHead(Complex ea, Complex reaction, double h, Complex bottom, bool fixed)
{
    const Complex lambda = std::sqrt(reaction / ea);
    const Complex tau = TanhOverLambda(lambda, h);
    if (fixed)
        return ea / tau;
    return (bottom + reaction * tau) / (1.0 + bottom * tau / ea);
}

// Transfer matrix of a Timoshenko beam piece of length h for the state (w, psi, M, Q) with
// depth: w' = psi + Q/(kGA), psi' = M/EI, M' = -Q - rho I w^2 psi, Q' = k w. The state is
// scaled to comparable magnitudes before the exponential.
Matrix4 BeamTransfer(Complex ei, Complex kga, Complex rotaryInertia, Complex reaction, double h)
{
    const double scale = std::abs(ei);
    Eigen::Vector4d e(1.0, h, h * h / scale, h * h * h / scale);
    Matrix4 a = Matrix4::Zero();
    a(0, 1) = 1.0;
    if (kga != Complex(0))
        a(0, 3) = 1.0 / kga;
    a(1, 2) = 1.0 / ei;
    a(2, 1) = -rotaryInertia;
    a(2, 3) = -1.0;
    a(3, 0) = reaction;
    Matrix4 scaled;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            scaled(i, j) = e(i) * a(i, j) / e(j) * h;
    const Matrix4 t = scaled.exp();
    Matrix4 result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            result(i, j) = t(i, j) * e(j) / e(i);
    return result;
}

// The relation (M, Q) = S (w, psi) carried from the bottom of a piece to its top.
Matrix2 CarryUp(const Matrix4 &t, const Matrix2 &bottom)
{
    const Matrix2 t11 = t.block<2, 2>(0, 0), t12 = t.block<2, 2>(0, 2);
    const Matrix2 t21 = t.block<2, 2>(2, 0), t22 = t.block<2, 2>(2, 2);
    return (t22 - bottom * t12).partialPivLu().solve(bottom * t11 - t21);
}

Matrix2 CarryUpFixed(const Matrix4 &t)
{
    const Matrix2 t11 = t.block<2, 2>(0, 0), t12 = t.block<2, 2>(0, 2);
    return -t12.partialPivLu().solve(t11);
}

// Applied head forces (H, M) from the internal relation (M, Q) = S (w, psi), and back.
Matrix2 HeadFromInternal(const Matrix2 &s)
{
    Matrix2 swap;
    swap << 0, 1, 1, 0;
    return -swap * s;
}

Matrix2 InternalFromSupport(Complex horizontal, Complex rocking)
{
    Matrix2 s;
    s << 0, -rocking, -horizontal, 0;
    return s;
}

// Rate of decay or of oscillation of the beam equations, to choose the sub-segment length.
double BeamRate(Complex ei, Complex kga, Complex reaction, double rotaryPerEi)
{
    double rate = std::pow(std::abs(reaction) / std::abs(ei), 0.25);
    if (kga != Complex(0))
        rate = std::max(rate, std::sqrt(std::abs(reaction) / std::abs(kga)));
    return std::max(rate, std::sqrt(rotaryPerEi));
}

Matrix2 LateralHead(const std::vector<TColumnSegment> &segments, const TColumnMaterial &m,
                    Complex baseHorizontal, Complex baseRocking, bool fixed, double omega, bool inX)
{
    const Complex young = m.Young * Complex(1.0, 2.0 * m.Damping);
    const Complex shear = m.Shear * Complex(1.0, 2.0 * m.Damping);
    const double w2 = omega * omega;
    Matrix2 s = InternalFromSupport(baseHorizontal, baseRocking);
    bool fixedBelow = fixed;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        const double inertia = inX ? it->InertiaX : it->InertiaY;
        const Complex ei = young * inertia;
        const Complex kga = m.ShearFactor > 0 ? shear * it->Area / m.ShearFactor : Complex(0);
        const Complex rotary = m.Density * inertia * w2;
        const Complex reaction =
            (inX ? it->HorizontalX : it->HorizontalY) - m.Density * it->Area * w2;
        const double rate = BeamRate(ei, kga, reaction, m.Density * w2 / m.Young);
        const int pieces = std::max(1, int(std::ceil(it->Length * rate / MaxStep)));
        const double h = it->Length / pieces;
        const Matrix4 t = BeamTransfer(ei, kga, rotary, reaction, h);
        for (int p = 0; p < pieces; ++p) {
            s = fixedBelow ? CarryUpFixed(t) : CarryUp(t, s);
            fixedBelow = false;
        }
    }
    return HeadFromInternal(s);
}

} // namespace

TColumnHead ColumnHeadImpedance(const std::vector<TColumnSegment> &segments,
                                const TColumnMaterial &material, const TColumnBase &base,
                                double omega)
{
    const Complex dampingFactor(1.0, 2.0 * material.Damping);
    const double w2 = omega * omega;
    TColumnHead head;
    Complex axial = base.Vertical, torsion = base.Torsion;
    bool fixedBelow = base.Fixed;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        const Complex ea = material.Young * dampingFactor * it->Area;
        const Complex gj = material.Shear * dampingFactor * it->Torsion;
        axial = RodHead(ea, it->Vertical - material.Density * it->Area * w2, it->Length, axial,
                        fixedBelow);
        torsion = RodHead(gj, it->Twist - material.Density * it->Torsion * w2, it->Length, torsion,
                          fixedBelow);
        fixedBelow = false;
    }
    head.Axial = axial;
    head.Torsion = torsion;
    head.LateralX =
        LateralHead(segments, material, base.HorizontalX, base.RockingX, base.Fixed, omega, true);
    head.LateralY =
        LateralHead(segments, material, base.HorizontalY, base.RockingY, base.Fixed, omega, false);
    return head;
}

Matrix6 TColumnHead::InEngineAxes(bool headFixed) const
{
    Matrix6 k = Matrix6::Zero();
    k(2, 2) = Axial;
    k(5, 5) = Torsion;
    if (!headFixed) {
        k(0, 0) = LateralX(0, 0) - LateralX(0, 1) * LateralX(1, 0) / LateralX(1, 1);
        k(1, 1) = LateralY(0, 0) - LateralY(0, 1) * LateralY(1, 0) / LateralY(1, 1);
        return k;
    }
    // Below the head a rotation about y moves the pile by -theta_y per unit depth in x, a
    // rotation about x by +theta_x per unit depth in y.
    k(0, 0) = LateralX(0, 0);
    k(4, 4) = LateralX(1, 1);
    k(0, 4) = -LateralX(0, 1);
    k(4, 0) = -LateralX(1, 0);
    k(1, 1) = LateralY(0, 0);
    k(3, 3) = LateralY(1, 1);
    k(1, 3) = LateralY(0, 1);
    k(3, 1) = LateralY(1, 0);
    return k;
}

} // namespace trem3
