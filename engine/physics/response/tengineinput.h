#pragma once

#include "physics/response/trandomresponse.h"
#include "physics/response/trigidbody.h"
#include "physics/response/ttransientresponse.h"

#include <array>
#include <optional>
#include <vector>

namespace trem3 {

// What the response needs, checked by the input layer: the rigid body in the engine's axes and
// the loading with its frequencies.
struct TEngineInput
{
    enum class Loading { Harmonic = 1, Transient = 2, Random = 3 };

    Loading loading = Loading::Harmonic;
    bool generateMatrix = true;
    std::optional<TRigidBody> body;

    // Harmonic: circular frequencies (rad/s), the load at its point and moved to the C.G.
    bool quadratic = false;
    std::vector<double> omegas;
    Eigen::Vector3d force = Eigen::Vector3d::Zero();
    Eigen::Vector3d moment = Eigen::Vector3d::Zero();
    Eigen::Vector3d loadPointFromBase = Eigen::Vector3d::Zero();
    // Phase angles (degrees) by which Fx, Fy, Fz, Mx, My, Mz lead: all zero, in phase.
    std::array<double, 6> phaseDegrees{};
    Vector6 loadAtCG = Vector6::Zero();

    // Transient: histories at the C.G.
    double timeStep = 0;
    TTransientResponse::Histories histories;

    // Random: the spectra's frequency grid (Hz) and ordinates.
    std::vector<double> frequenciesHz;
    TRandomResponse::Spectra spectra;
    double observationPeriod = 0;
};

} // namespace trem3
