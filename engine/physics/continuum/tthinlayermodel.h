#pragma once

#include "physics/continuum/tcontinuumnumerics.h"
#include "physics/continuum/tsoilprofile.h"

#include <complex>
#include <vector>

namespace trem3 {

// A layered soil as thin layers at one frequency (Kausel & Roesset 1981, BSSA 71(6)): the
// displacements vary linearly through each sublayer, so in the wavenumber domain the soil is a
// chain of small stiffness matrices K(k) = k^2 A + i k B + G - w^2 M. Sublayers are fine enough
// for the frequency (a fixed part of the shear wavelength) and graded near the surface, where the
// short waves live. The bottom is rigid rock, or perfectly matched layers standing for a
// half-space: sublayers of its material with complex thickness h (1 - i) that absorb the
// downgoing waves (real at zero frequency), growing geometrically so that the static field
// also decays in them.
//
// Units: lengths in the disk radius R, moduli in the top layer's complex modulus G*, so the
// flexibilities compare directly with the half-space kernels.
class TThinLayerModel
{
public:
    using Complex = std::complex<double>;

    struct Sublayer
    {
        Complex thickness;
        Complex shear;   // G* / G*_top
        Complex lambda;  // Lame's first constant, same units
        Complex inertia; // w^2 rho R^2 / G*_top
    };

    struct Flexibility
    {
        Complex vertical;   // normal displacement per normal traction
        Complex horizontal; // in-plane horizontal displacement per traction along the wave
        Complex shear;      // horizontal displacement per traction across the wave
    };

    // `switchWavenumber`: the largest k R at which the model will be asked (grading).
    TThinLayerModel(const TSoilProfile &profile, double radius, double omega,
                    double switchWavenumber, const TContinuumNumerics &numerics);

    const std::vector<Sublayer> &Sublayers() const { return m_sublayers; }
    // Surface flexibility for the time factor e^{i(wt - kx)}, x the wave's direction.
    Flexibility At(Complex k) const;
    // Wavenumbers of the generalized Rayleigh modes (Re k >= 0), from the model's quadratic
    // eigenvalue problem.
    std::vector<Complex> RayleighWavenumbers() const;

private:
    void AddLayer(const TSoilProfile::Layer &layer, double depth, double radius, double omega,
                  double h0, const TContinuumNumerics &numerics);
    void AddMatchedLayers(const TSoilProfile::Layer &halfSpace, double omega,
                          const TContinuumNumerics &numerics);
    Sublayer Material(const TSoilProfile::Layer &layer, Complex thickness, double omega) const;

    std::vector<Sublayer> m_sublayers;
    Complex m_topModulus;
    double m_radius = 1;
};

} // namespace trem3
