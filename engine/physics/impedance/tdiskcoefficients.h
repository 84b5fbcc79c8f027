#pragma once

namespace trem3 {

// Dynamic coefficients of a rigid massless disk on an elastic half-space: the impedance is
// K = Ks (k + i a0 c) with Ks the static stiffness and a0 = w R / Vs. Horizontal, rocking and
// vertical from Veletsos & Verbic (1973), whose coefficients are tabulated against Poisson's
// ratio and interpolated linearly between the rows; torsion from Veletsos & Nair (1974).
class TDiskCoefficients
{
public:
    struct Value
    {
        double k = 1; // stiffness factor
        double c = 0; // damping factor (multiplies i a0)
    };

    // a0 up to which the fits were made; beyond it the run notes warn.
    static constexpr double FitLimit = 1.5;

    static Value Horizontal(double a0, double nu);
    static Value Rocking(double a0, double nu);
    static Value Vertical(double a0, double nu);
    static Value Torsion(double a0);
};

} // namespace trem3
