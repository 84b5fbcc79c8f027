#include "physics/response/tharmonicresponse.h"

#include "physics/tfrequencyloop.h"
#include "physics/trunnotes.h"

#include <Eigen/LU>

#include <cmath>

namespace trem3 {

std::vector<THarmonicResponse::Step> THarmonicResponse::Run(const TBaseImpedance &impedance,
                                                            const TRigidBody &body,
                                                            const std::vector<double> &omegas,
                                                            const Vector6 &load, bool quadratic,
                                                            TRunNotes &notes, int threads)
{
    std::vector<Step> steps(omegas.size());
    ForEachFrequency(
        int(omegas.size()), threads,
        [&](int i, TRunNotes &own) {
            Step &step = steps[size_t(i)];
            const double omega = omegas[size_t(i)];
            step.omega = omega;
            step.baseImpedance = impedance.At(omega, own);
            const Vector6 f = quadratic ? Vector6(load * (omega * omega)) : load;
            step.response =
                Solve(body.ToCentreOfGravity(step.baseImpedance), body.MassMatrix(), omega, f);
        },
        notes);
    return steps;
}

Vector6 THarmonicResponse::Solve(const Matrix6 &atCG, const RealMatrix6 &mass, double omega,
                                 const Vector6 &load)
{
    const Matrix6 dynamic = atCG - (omega * omega) * mass.cast<Complex>();
    return dynamic.partialPivLu().solve(load);
}

} // namespace trem3
