#pragma once

namespace trem3 {

// An elastic soil with hysteretic material damping: G* = G (1 + 2i beta).
class TSoil
{
public:
    TSoil() = default;
    // From the project's values: unit weight over the acceleration of gravity gives the
    // density, G = density Vs^2.
    TSoil(double shearWaveVelocity, double unitWeight, double poisson, double damping,
          double gravity);

    double Vs = 0;
    double Density = 0;
    double G = 0;
    double Nu = 0;
    double Beta = 0;
};

} // namespace trem3
