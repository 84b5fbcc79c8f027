#pragma once

#include "physics/tbaseimpedance.h"

#include <Eigen/Dense>

namespace trem3 {

using RealMatrix6 = Eigen::Matrix<double, 6, 6>;

// The footing (or cap) with its equipment as one rigid body, in the engine's axes (x, y
// horizontal, z up). Degrees of freedom are taken at the centre of gravity.
class TRigidBody
{
public:
    // `inertia` is the inertia tensor at the centre of gravity (products of inertia with their
    // minus signs already in place); `baseFromCG` is the base centre relative to the C.G.
    TRigidBody(double mass, const Eigen::Matrix3d &inertia, const Eigen::Vector3d &baseFromCG);

    double Mass() const { return m_mass; }
    const Eigen::Matrix3d &Inertia() const { return m_inertia; }
    const Eigen::Vector3d &BaseFromCG() const { return m_baseFromCG; }

    // Mass matrix at the C.G.: m on the translations, the inertia tensor on the rotations.
    const RealMatrix6 &MassMatrix() const { return m_massMatrix; }

    // Maps motion at the C.G. to motion at the point `r` from it: u_P = u_G + theta x r.
    static RealMatrix6 Transfer(const Eigen::Vector3d &r);

    // The base impedance moved to the C.G.: T^T K T with T the transfer to the base centre.
    Matrix6 ToCentreOfGravity(const Matrix6 &baseImpedance) const;

    // Force `force` and moment `moment` applied at `point` (from the C.G.) as one load vector
    // at the C.G.
    static Vector6 LoadAtCG(const Eigen::Vector3cd &force, const Eigen::Vector3cd &moment,
                            const Eigen::Vector3d &point);

private:
    double m_mass;
    Eigen::Matrix3d m_inertia;
    Eigen::Vector3d m_baseFromCG;
    RealMatrix6 m_massMatrix;
    RealMatrix6 m_toBase;
};

} // namespace trem3
