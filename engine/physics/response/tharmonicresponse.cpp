#include "physics/response/tharmonicresponse.h"

#include "physics/trunnotes.h"

#include <Eigen/LU>

#include <cmath>

namespace trem3 {

std::vector<THarmonicResponse::Step> THarmonicResponse::Run(const TBaseImpedance &impedance,
                                                            const TRigidBody &body,
                                                            const std::vector<double> &omegas,
                                                            const Vector6 &load, bool quadratic,
                                                            TRunNotes &notes)
{
    std::vector<Step> steps;
    steps.reserve(omegas.size());
    for (double omega : omegas) {
        Step step;
        step.omega = omega;
        step.baseImpedance = impedance.At(omega, notes);
        const Vector6 f = quadratic ? Vector6(load * (omega * omega)) : load;
        step.response =
            Solve(body.ToCentreOfGravity(step.baseImpedance), body.MassMatrix(), omega, f);
        steps.push_back(std::move(step));
    }
    return steps;
}

Vector6 THarmonicResponse::Solve(const Matrix6 &atCG, const RealMatrix6 &mass, double omega,
                                 const Vector6 &load)
{
    const Matrix6 dynamic = atCG - (omega * omega) * mass.cast<Complex>();
    return dynamic.partialPivLu().solve(load);
}

} // namespace trem3
