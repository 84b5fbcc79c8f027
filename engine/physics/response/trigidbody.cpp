#include "physics/response/trigidbody.h"

namespace trem3 {

namespace {

// S(r) v = r x v
Eigen::Matrix3d CrossMatrix(const Eigen::Vector3d &r)
{
    Eigen::Matrix3d s;
    s << 0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0;
    return s;
}

} // namespace

TRigidBody::TRigidBody(double mass, const Eigen::Matrix3d &inertia,
                       const Eigen::Vector3d &baseFromCG)
    : m_mass(mass), m_inertia(inertia), m_baseFromCG(baseFromCG)
{
    m_massMatrix.setZero();
    m_massMatrix.topLeftCorner<3, 3>() = mass * Eigen::Matrix3d::Identity();
    m_massMatrix.bottomRightCorner<3, 3>() = inertia;
    m_toBase = Transfer(baseFromCG);
}

RealMatrix6 TRigidBody::Transfer(const Eigen::Vector3d &r)
{
    // theta x r = -r x theta
    RealMatrix6 t = RealMatrix6::Identity();
    t.topRightCorner<3, 3>() = -CrossMatrix(r);
    return t;
}

Matrix6 TRigidBody::ToCentreOfGravity(const Matrix6 &baseImpedance) const
{
    const Matrix6 t = m_toBase.cast<Complex>();
    return t.transpose() * baseImpedance * t;
}

Vector6 TRigidBody::LoadAtCG(const Eigen::Vector3cd &force, const Eigen::Vector3cd &moment,
                             const Eigen::Vector3d &point)
{
    Vector6 load;
    load.head<3>() = force;
    // Eigen's cross product conjugates complex results, so the parts are crossed separately.
    const Eigen::Vector3d re = point.cross(Eigen::Vector3d(force.real()));
    const Eigen::Vector3d im = point.cross(Eigen::Vector3d(force.imag()));
    load.tail<3>() = moment + re.cast<Complex>() + Complex(0, 1) * im.cast<Complex>();
    return load;
}

} // namespace trem3
