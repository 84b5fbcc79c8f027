#pragma once

#include "physics/response/trigidbody.h"

#include <array>
#include <vector>

namespace trem3 {

class TRunNotes;

// Response of the rigid body to stationary random loads given by their power spectral
// densities: S_U = H S_F H^H with H = (K_G - w^2 M)^-1, the load components taken as
// uncorrelated. RMS values from the spectral moments; the expected largest peak over the
// observation period with Davenport's peak factor.
class TRandomResponse
{
public:
    // One-sided PSD ordinates of Fx, Fy, Fz, Mx, My, Mz at the C.G. (force^2/Hz), one per
    // frequency of the grid; an empty vector is no load.
    using Spectra = std::array<std::vector<double>, 6>;

    struct Statistics
    {
        double rms = 0;
        double crossingRate = 0; // nu0, Hz
        double peakFactor = 0;
        double expectedPeak = 0;
        bool peakFactorValid = true; // nu0 T >= e
    };

    struct Component
    {
        std::vector<double> psd; // displacement PSD, (unit)^2/Hz
        Statistics displacement;
        Statistics velocity;
        Statistics acceleration;
    };

    struct Result
    {
        std::vector<double> frequenciesHz;
        std::vector<Matrix6> baseImpedances;
        std::array<Component, 6> response; // ux, uy, uz, thx, thy, thz at the C.G.
    };

    // The frequencies are computed on `threads` threads (0: one per core).
    static Result Run(const TBaseImpedance &impedance, const TRigidBody &body,
                      const std::vector<double> &frequenciesHz, const Spectra &loads,
                      double observationPeriod, TRunNotes &notes, int threads = 0);

    // RMS, zero up-crossing rate and expected largest peak of a process with one-sided PSD
    // `psd` over `frequenciesHz` (trapezoidal moments) in `period` seconds.
    static Statistics Stats(const std::vector<double> &frequenciesHz,
                            const std::vector<double> &psd, double period);
};

} // namespace trem3
