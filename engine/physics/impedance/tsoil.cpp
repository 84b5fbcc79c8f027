#include "physics/impedance/tsoil.h"

namespace trem3 {

TSoil::TSoil(double shearWaveVelocity, double unitWeight, double poisson, double damping,
             double gravity)
    : Vs(shearWaveVelocity), Density(unitWeight / gravity),
      G(unitWeight / gravity * shearWaveVelocity * shearWaveVelocity), Nu(poisson), Beta(damping)
{}

} // namespace trem3
