#pragma once

#include "physics/impedance/tsoil.h"
#include "physics/tbaseimpedance.h"

#include <array>

namespace trem3 {

// The rigid footing's base: a massless disk on the soil below it, one radius per degree of
// freedom (a rectangle's equivalent radii), diagonal impedance at the base centre.
// Half-space: static stiffnesses of Richart, Hall & Woods (1970) with the dynamic coefficients
// of TDiskCoefficients. Stratum over rigid rock (Kausel 1974; Elsabee & Morray 1977): the
// static values grow with the radius over the depth to rock and with the embedment, and the
// radiation damping fades out below the stratum's cut-off frequencies. Material damping
// multiplies the elastic impedance by (1 + 2i beta).
class TRigidDisk
{
public:
    using Radii = std::array<double, 6>; // ux, uy, uz, thx, thy, thz

    TRigidDisk(const TSoil &soil, const Radii &radii);

    // Rock at depth `bedrockDepth` below the ground surface, base at `embedment`.
    void SetStratum(double bedrockDepth, double embedment);
    bool OnStratum() const { return m_bedrock > 0; }

    const TSoil &Soil() const { return m_soil; }
    const Radii &Radius() const { return m_radii; }
    // Static stiffness of one degree of freedom (stratum factors included).
    double Static(int dof) const { return m_static[dof]; }
    // Frequency (Hz) below which the stratum carries no radiation damping in this degree of
    // freedom; 0 on a half-space.
    double CutoffHz(int dof) const { return m_cutoff[dof]; }
    // Share of the radiation damping left at frequency f (Hz): 0 below 0.9 cut-off, 1 above
    // 1.1 cut-off, a smooth step between.
    static double Ramp(double f, double cutoff);

    Matrix6 At(double omega) const;

private:
    TSoil m_soil;
    Radii m_radii;
    std::array<double, 6> m_static{};
    std::array<double, 6> m_cutoff{};
    double m_bedrock = 0;
};

} // namespace trem3
