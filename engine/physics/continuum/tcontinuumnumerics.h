#pragma once

#include <string>
#include <vector>

namespace trem3 {

// The continuum solver's numerical choices, with the lines the run notes print about them.
// The defaults hold the rigid disk's impedances to about 0.1 % up to a0 = 20 (checked by
// refinement).
struct TContinuumNumerics
{
    int radialNodes = 16;       // Gauss-Legendre nodes of the Fredholm equations on [0, R],
    double nodesPerA0 = 2;      // plus this many per unit of a0 (the tractions oscillate)
    double arcLift = 0.3;       // crest of the lifted arc, in |ks| ...
    double maxArcLift = 1;      // ... but at most this many 1/R
    double arcEnd = 1.6;        // the arc ends on the real axis at this many |ks|
    int arcPointsPerPanel = 12; // Gauss points per panel of the arc (about one per 1/R)
    int axisPointsPerPanel = 8; // Gauss points per panel on the real axis ...
    double axisPanelWidth = 2;  // ... of this many 1/R (cos(k(t + s)) has period pi)
    double maxWavenumber = 200; // k R where the integrals stop (at least 10 |ks| R); the
                                // tail is subtracted
    double asymptoteWidth = 3;  // b R of the subtracted c/(k^2 + b^2), above the arc

    // Thin layers of a layered soil.
    double wavelengthFraction = 0.02; // sublayers at most this part of the shear wavelength
    double maxSublayer = 0.125;       // ... and at most this many R thick
    double surfaceGrowth = 0.075;     // near the surface a sublayer is h0 + this x its depth
    double switchDepths = 6;          // beyond k = 1.6 max|ks| + this / (top layer's thickness)
                                      // the top layer alone answers, as a half-space
    int pmlLayers = 30;               // perfectly matched layers over a half-space below
    double pmlGrowth = 1.3;           // each this much thicker than the one above it

    int NodesAt(double a0) const;
    double CutoffAt(double shearWavenumber) const;

    std::vector<std::string> Describe() const;
};

} // namespace trem3
