#pragma once

#include "physics/response/trigidbody.h"

#include <vector>

namespace trem3 {

class TRunNotes;

// Steady-state response of the rigid body on its foundation to loads varying as e^{iwt}:
// (K_G(w) - w^2 M) U = F at the centre of gravity, one 6 x 6 complex solve per frequency.
class THarmonicResponse
{
public:
    struct Step
    {
        double omega = 0;      // rad/s
        Matrix6 baseImpedance; // at the base centre
        Vector6 response;      // at the C.G.: ux, uy, uz, thx, thy, thz
    };

    // `load` is the load vector at the C.G.; when `quadratic`, it holds coefficients that the
    // frequency squared multiplies (a rotating unbalance). The frequencies are computed on
    // `threads` threads (0: one per core); the steps are in the order of `omegas`.
    static std::vector<Step> Run(const TBaseImpedance &impedance, const TRigidBody &body,
                                 const std::vector<double> &omegas, const Vector6 &load,
                                 bool quadratic, TRunNotes &notes, int threads = 0);

    // The response to `load` at one frequency with the impedance `atCG` already at the C.G.
    static Vector6 Solve(const Matrix6 &atCG, const RealMatrix6 &mass, double omega,
                         const Vector6 &load);
};

} // namespace trem3
