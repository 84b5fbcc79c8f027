#include "physics/piles/tpilegroup.h"

#include "physics/tbaseimpedance.h"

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

// Displacements of head i (engine axes, translations) per displacement of head j.
Matrix3 Attenuation(const TGroupPile &i, const TGroupPile &j, const TInteractionSoil &soil,
                    double omega)
{
    const double dx = i.X - j.X, dy = i.Y - j.Y;
    const double spacing = std::hypot(dx, dy);
    const double vs = soil.ShearWaveVelocity;
    const double vla = 3.4 * vs / (M_PI * (1 - soil.Poisson));
    const Complex alongLine = AttenuationFactor(j.Radius, spacing, vla, soil.Damping, omega);
    const Complex across = AttenuationFactor(j.Radius, spacing, vs, soil.Damping, omega);
    const Eigen::Vector2d e(dx / spacing, dy / spacing);
    Matrix3 a = Matrix3::Zero();
    const Eigen::Matrix2cd line = (e * e.transpose()).cast<Complex>();
    a.block<2, 2>(0, 0) = alongLine * line + across * (Eigen::Matrix2cd::Identity() - line);
    a(2, 2) = across;
    return a;
}

} // namespace

Complex AttenuationFactor(double radius, double spacing, double velocity, double damping,
                          double omega)
{
    const double x = omega * spacing / velocity;
    return std::sqrt(radius / spacing) * std::exp(-damping * x) * std::exp(Complex(0, -x));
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

    Eigen::MatrixXcd x(total, 6);
    if (!soil) {
        for (size_t p = 0; p < piles.size(); ++p)
            x.block(Eigen::Index(p) * n, 0, n, 6) =
                stiffness[p] * t.block(Eigen::Index(p) * n, 0, n, 6);
    } else {
        // Flexibility of the group: own flexibility on the diagonal, attenuated translations of
        // the source pile's own displacement elsewhere, carried between the piles' axes.
        std::vector<Eigen::MatrixXcd> flexibility(piles.size());
        std::vector<Eigen::MatrixXcd> toEngine(piles.size());
        for (size_t p = 0; p < piles.size(); ++p) {
            flexibility[p] = stiffness[p].inverse();
            Eigen::MatrixXcd embed = Eigen::MatrixXcd::Zero(3, n);
            const Matrix3 q = BatterRotation(piles[p]).cast<Complex>();
            for (Eigen::Index k = 0; k < n; ++k) {
                if (active[size_t(k)] < 3)
                    embed.col(k) = q.col(active[size_t(k)]);
            }
            toEngine[p] = embed; // own translational dofs -> engine translations
        }
        Eigen::MatrixXcd f = Eigen::MatrixXcd::Zero(total, total);
        for (size_t i = 0; i < piles.size(); ++i) {
            for (size_t j = 0; j < piles.size(); ++j) {
                Eigen::MatrixXcd block;
                if (i == j) {
                    block = flexibility[i];
                } else {
                    const Matrix3 a = Attenuation(piles[i], piles[j], *soil, omega);
                    block = toEngine[i].transpose() * Eigen::MatrixXcd(a) * toEngine[j] *
                            flexibility[j];
                }
                f.block(Eigen::Index(i) * n, Eigen::Index(j) * n, n, n) = block;
            }
        }
        x = f.partialPivLu().solve(t);
    }
    TGroupImpedance result;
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
