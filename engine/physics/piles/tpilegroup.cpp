#include "physics/piles/tpilegroup.h"

#include "physics/tbaseimpedance.h"

#include <Eigen/Eigenvalues>

#include <cmath>

namespace trem3 {

namespace {

using Matrix3 = Eigen::Matrix<Complex, 3, 3>;
using Matrix3d = Eigen::Matrix3d;

// Rotation from the pile's own axes to the engine's: the pile's axis, down along -z when
// vertical, turned by the batter angle in its plane.
Matrix3d BatterRotation(const TGroupPile &pile)
{
    const double a = pile.BatterDegrees * M_PI / 180.0;
    if (pile.BatterInYZ)
        return Eigen::AngleAxisd(a, Eigen::Vector3d::UnitX()).toRotationMatrix();
    return Eigen::AngleAxisd(-a, Eigen::Vector3d::UnitY()).toRotationMatrix();
}

// The pile's own degrees of freedom that carry load: all six for a fixed head; the three
// translations and the twist for a pinned one.
std::vector<int> ActiveDofs(bool headsFixed)
{
    if (headsFixed)
        return {0, 1, 2, 3, 4, 5};
    return {0, 1, 2, 5};
}

Eigen::MatrixXcd Select(const Matrix6 &m, const std::vector<int> &rows,
                        const std::vector<int> &cols)
{
    Eigen::MatrixXcd out(rows.size(), cols.size());
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < cols.size(); ++j)
            out(Eigen::Index(i), Eigen::Index(j)) = m(rows[i], cols[j]);
    return out;
}

// Head motion in the pile's own axes per unit cap motion (rows: the pile's active dofs).
Eigen::MatrixXcd Kinematics(const TGroupPile &pile, const std::vector<int> &active)
{
    Matrix6 t = Matrix6::Identity();
    // theta x r = -r x theta
    const Eigen::Vector3d r(pile.X, pile.Y, 0);
    Matrix3 skew = Matrix3::Zero();
    skew(0, 1) = -r.z();
    skew(0, 2) = r.y();
    skew(1, 0) = r.z();
    skew(1, 2) = -r.x();
    skew(2, 0) = -r.y();
    skew(2, 1) = r.x();
    t.block<3, 3>(0, 3) = -skew;
    Matrix6 rotation = Matrix6::Zero();
    const Matrix3 q = BatterRotation(pile).cast<Complex>();
    rotation.block<3, 3>(0, 0) = q.transpose();
    rotation.block<3, 3>(3, 3) = q.transpose();
    std::vector<int> all = {0, 1, 2, 3, 4, 5};
    return Select(rotation * t, active, all);
}

// Interaction factors between the heads of two piles for translations in engine axes, the same
// both ways: horizontal motion along the line between them attenuates with V_La, across it and
// vertical motion with Vs. Piles of different radii share the mean radius.
Matrix3 Attenuation(const TGroupPile &i, const TGroupPile &j, const TInteractionSoil &soil,
                    double omega)
{
    const double dx = i.X - j.X, dy = i.Y - j.Y;
    const double spacing = std::hypot(dx, dy);
    const double radius = 0.5 * (i.Radius + j.Radius);
    const double vs = soil.ShearWaveVelocity;
    const double vla = 3.4 * vs / (M_PI * (1 - soil.Poisson));
    const Complex alongLine = AttenuationFactor(radius, spacing, vla, soil.Damping, omega);
    const Complex across = AttenuationFactor(radius, spacing, vs, soil.Damping, omega);
    const Eigen::Vector2d e(dx / spacing, dy / spacing);
    Matrix3 a = Matrix3::Zero();
    const Eigen::Matrix2cd line = (e * e.transpose()).cast<Complex>();
    a.block<2, 2>(0, 0) = alongLine * line + across * (Eigen::Matrix2cd::Identity() - line);
    a(2, 2) = across;
    return a;
}

// Translational flexibility of a head in engine axes: the inverse of the translation block of
// the head stiffness the group uses (for fixed heads with the rotation held by the cap), turned
// from the pile's axes into the cap's.
Matrix3 TranslationFlexibility(const TGroupPile &pile, bool headsFixed)
{
    const Matrix3 q = BatterRotation(pile).cast<Complex>();
    const Matrix3 own = pile.Head.InEngineAxes(headsFixed).topLeftCorner<3, 3>().inverse();
    return q * own * q.transpose();
}

// Superposed interaction factors carry a phase that can give two heads moving against each
// other, as in torsion of the group, more damping from the neighbour's wave than the piles
// dissipate themselves (at low frequencies, where a pile's own damping is small): the group
// would feed energy into that motion. The dissipation of the flexibility, -Im F, must be
// positive semi-definite. Measured with each degree of freedom scaled by its own flexibility
// (translations and rotations weigh alike), the heads' rotations only dissipate through their
// own pile, so -Im F is positive semi-definite exactly when the Schur complement S of the
// rotations is, over the translations alone. Where S is not, its negative eigenvalues are
// raised to zero and the change is added to the translations, where the interaction acts. F
// stays symmetric, and a passive symmetric flexibility gives a passive impedance
// (Im K = K (-Im F) K^H). `n` is the number of degrees of freedom of each pile, its
// translations first. Returns the largest eigenvalue raised relative to the sum of the
// eigenvalues' magnitudes of S, 0 where S is passive.
double KeepPassive(Eigen::MatrixXcd &f, Eigen::Index n)
{
    const Eigen::Index total = f.rows();
    const Eigen::Index piles = total / n;
    const Eigen::Index rotations = n - 3;
    Eigen::VectorXd scale(total);
    for (Eigen::Index i = 0; i < total; ++i)
        scale(i) = std::abs(f(i, i)) > 0 ? 1 / std::sqrt(std::abs(f(i, i))) : 1;
    Eigen::MatrixXd loss = -(scale.asDiagonal() * f.imag() * scale.asDiagonal());
    if (!loss.allFinite())
        return 0;
    Eigen::MatrixXd schur(3 * piles, 3 * piles);
    for (Eigen::Index i = 0; i < piles; ++i)
        for (Eigen::Index j = 0; j < piles; ++j)
            schur.block<3, 3>(3 * i, 3 * j) = loss.block<3, 3>(n * i, n * j);
    for (Eigen::Index p = 0; p < piles; ++p) {
        const Eigen::MatrixXd own = loss.block(n * p + 3, n * p + 3, rotations, rotations);
        const Eigen::MatrixXd coupling = loss.block(n * p, n * p + 3, 3, rotations);
        schur.block<3, 3>(3 * p, 3 * p) -=
            coupling * own.completeOrthogonalDecomposition().pseudoInverse() * coupling.transpose();
    }
    schur = 0.5 * (schur + schur.transpose()).eval();
    // A Cholesky factorisation costs a tenth of the eigenvalues: most groups pass it.
    const Eigen::MatrixXd shifted = schur + 1e-12 * Eigen::MatrixXd::Identity(3 * piles, 3 * piles);
    if (shifted.llt().info() == Eigen::Success)
        return 0;
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(schur);
    if (eigen.info() != Eigen::Success)
        return 0;
    const Eigen::VectorXd raise = (-eigen.eigenvalues()).cwiseMax(0.0);
    const Eigen::MatrixXd added =
        eigen.eigenvectors() * raise.asDiagonal() * eigen.eigenvectors().transpose();
    for (Eigen::Index i = 0; i < piles; ++i) {
        for (Eigen::Index j = 0; j < piles; ++j) {
            const Eigen::Matrix3d unscaled =
                added.block<3, 3>(3 * i, 3 * j)
                    .cwiseQuotient(scale.segment<3>(n * i) * scale.segment<3>(n * j).transpose());
            f.block<3, 3>(n * i, n * j).imag() -= unscaled;
        }
    }
    const double magnitudes = eigen.eigenvalues().cwiseAbs().sum();
    return magnitudes > 0 ? raise.maxCoeff() / magnitudes : 0;
}

// Flexibility of the group over the piles' active degrees of freedom (translations first, in
// each pile's own axes). Each pile's own flexibility stands on the diagonal. A head's
// translation under the load of another pile is the interaction factor times the mean of the
// two translational flexibilities, symmetrised, so the matrix is symmetric (Maxwell-Betti);
// rotations and torsion do not interact. `cut` takes what KeepPassive removed.
Eigen::MatrixXcd GroupFlexibility(const std::vector<TGroupPile> &piles,
                                  const std::vector<Eigen::MatrixXcd> &stiffness, bool headsFixed,
                                  const TInteractionSoil &soil, double omega, double &cut)
{
    const Eigen::Index n = stiffness.front().rows();
    const Eigen::Index total = n * Eigen::Index(piles.size());
    Eigen::MatrixXcd f = Eigen::MatrixXcd::Zero(total, total);
    std::vector<Matrix3> translation(piles.size());
    for (size_t p = 0; p < piles.size(); ++p) {
        f.block(Eigen::Index(p) * n, Eigen::Index(p) * n, n, n) = stiffness[p].inverse();
        translation[p] = TranslationFlexibility(piles[p], headsFixed);
    }
    for (size_t i = 0; i < piles.size(); ++i) {
        const Matrix3 qi = BatterRotation(piles[i]).cast<Complex>();
        for (size_t j = i + 1; j < piles.size(); ++j) {
            const Matrix3 a = Attenuation(piles[i], piles[j], soil, omega);
            const Matrix3 mean = 0.5 * (translation[i] + translation[j]);
            const Matrix3 cross = 0.5 * (a * mean + mean * a);
            const Matrix3 block = qi.transpose() * cross * BatterRotation(piles[j]).cast<Complex>();
            f.block<3, 3>(Eigen::Index(i) * n, Eigen::Index(j) * n) = block;
            f.block<3, 3>(Eigen::Index(j) * n, Eigen::Index(i) * n) = block.transpose();
        }
    }
    cut = KeepPassive(f, n);
    return f;
}

} // namespace

Complex AttenuationFactor(double radius, double spacing, double velocity, double damping,
                          double omega)
{
    const double x = omega * spacing / velocity;
    return std::sqrt(radius / spacing) * std::exp(-damping * x) * std::exp(Complex(0, -x));
}

double GroupPassivityCut(const std::vector<TGroupPile> &piles, bool headsFixed,
                         const std::optional<TInteractionSoil> &soil, double omega)
{
    if (!soil || piles.size() < 2)
        return 0;
    const std::vector<int> active = ActiveDofs(headsFixed);
    std::vector<Eigen::MatrixXcd> stiffness(piles.size());
    for (size_t p = 0; p < piles.size(); ++p)
        stiffness[p] = Select(piles[p].Head.InEngineAxes(headsFixed), active, active);
    double cut = 0;
    GroupFlexibility(piles, stiffness, headsFixed, *soil, omega, cut);
    return cut;
}

TGroupImpedance GroupImpedance(const std::vector<TGroupPile> &piles, bool headsFixed,
                               const std::optional<TInteractionSoil> &soil, double omega)
{
    const std::vector<int> active = ActiveDofs(headsFixed);
    const Eigen::Index n = Eigen::Index(active.size());
    const Eigen::Index total = n * Eigen::Index(piles.size());

    Eigen::MatrixXcd t(total, 6);
    std::vector<Eigen::MatrixXcd> stiffness(piles.size());
    for (size_t p = 0; p < piles.size(); ++p) {
        t.block(Eigen::Index(p) * n, 0, n, 6) = Kinematics(piles[p], active);
        stiffness[p] = Select(piles[p].Head.InEngineAxes(headsFixed), active, active);
    }

    TGroupImpedance result;
    Eigen::MatrixXcd x(total, 6);
    if (soil && piles.size() > 1) {
        x = GroupFlexibility(piles, stiffness, headsFixed, *soil, omega, result.PassivityCut)
                .partialPivLu()
                .solve(t);
    } else {
        for (size_t p = 0; p < piles.size(); ++p)
            x.block(Eigen::Index(p) * n, 0, n, 6) =
                stiffness[p] * t.block(Eigen::Index(p) * n, 0, n, 6);
    }
    result.Cap = t.transpose() * x;
    result.HeadForces = Eigen::MatrixXcd::Zero(6 * Eigen::Index(piles.size()), 6);
    for (size_t p = 0; p < piles.size(); ++p) {
        const Matrix3 q = BatterRotation(piles[p]).cast<Complex>();
        Eigen::MatrixXcd own = Eigen::MatrixXcd::Zero(6, 6);
        for (Eigen::Index k = 0; k < n; ++k)
            own.row(active[size_t(k)]) = x.row(Eigen::Index(p) * n + k);
        result.HeadForces.block(Eigen::Index(p) * 6, 0, 3, 6) = q * own.topRows(3);
        result.HeadForces.block(Eigen::Index(p) * 6 + 3, 0, 3, 6) = q * own.bottomRows(3);
    }
    return result;
}

} // namespace trem3
