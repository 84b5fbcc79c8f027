#pragma once

#include "physics/response/trandomresponse.h"
#include "physics/response/trigidbody.h"
#include "physics/response/ttransientresponse.h"

#include <QString>

#include <optional>
#include <vector>

namespace tremola {
class TProgramData;
}

namespace trem3 {

// What the response needs from a project, checked: the rigid body in the engine's axes and the
// loading with its frequencies. Raises EInputError with the report's message for input the
// engine cannot analyse.
class TEngineInput
{
public:
    static TEngineInput FromProject(const tremola::TProgramData &project);

    enum class Loading { Harmonic = 1, Transient = 2, Random = 3 };

    int unitSystem = 2; // 1 English, 2 SI
    Loading loading = Loading::Harmonic;
    bool generateMatrix = true;
    std::optional<TRigidBody> body;

    // Harmonic: circular frequencies (rad/s), the load at its point and moved to the C.G.
    bool quadratic = false;
    std::vector<double> omegas;
    Eigen::Vector3d force = Eigen::Vector3d::Zero();
    Eigen::Vector3d moment = Eigen::Vector3d::Zero();
    Eigen::Vector3d loadPointFromBase = Eigen::Vector3d::Zero();
    Vector6 loadAtCG = Vector6::Zero();

    // Transient: histories at the C.G.
    double timeStep = 0;
    TTransientResponse::Histories histories;

    // Random: the spectra's frequency grid (Hz) and ordinates.
    std::vector<double> frequenciesHz;
    TRandomResponse::Spectra spectra;
    double observationPeriod = 0;

    // Unit names of the project's system.
    QString Length() const;
    QString Force() const;
    QString Mass() const;

    // The largest numbers of frequencies and load points accepted.
    static constexpr int MaxFrequencies = 100000;
    static constexpr int MaxPoints = 1 << 21;
};

} // namespace trem3
