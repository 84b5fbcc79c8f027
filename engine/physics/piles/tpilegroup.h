#pragma once

#include "physics/piles/tpilecolumn.h"

#include <optional>
#include <vector>

namespace trem3 {

// One pile of a group under a rigid cap: its head position relative to the cap's centre, its
// batter (angle in degrees; a positive angle moves the tip towards +x in the x-z plane or +y in
// the y-z plane) and its head impedance as a vertical pile.
struct TGroupPile
{
    double X = 0;
    double Y = 0;
    double BatterDegrees = 0;
    bool BatterInYZ = false;
    double Radius = 0;
    TColumnHead Head;
};

// The soil that carries pile-soil-pile interaction: shear-wave velocity, Poisson's ratio and
// hysteretic damping ratio of an equivalent homogeneous soil.
struct TInteractionSoil
{
    double ShearWaveVelocity = 0;
    double Poisson = 0;
    double Damping = 0;
};

struct TGroupImpedance
{
    // Impedance of the rigid cap at the centre of its underside (engine axes).
    Matrix6 Cap = Matrix6::Zero();
    // Forces on each pile head per unit cap motion: rows 6i..6i+5 are the forces and moments
    // on pile i in engine axes, columns the six cap motions.
    Eigen::MatrixXcd HeadForces;
    // Where the interaction's damping was cut to a passive one: the largest negative eigenvalue
    // raised to zero, relative to the sum of the eigenvalues' magnitudes of the translations'
    // damping (each degree of freedom scaled by its own flexibility); 0 where nothing was cut.
    double PassivityCut = 0;
};

// Impedance of the group at circular frequency `omega`. Each head moves with the cap,
// u_i = u_O + theta x r_i. Without `soil` the piles act alone. With it, the translation of a
// head under the load of another pile is the Dobry-Gazetas attenuation factor times the mean
// translational flexibility of the two heads, F_ij = alpha_ij (F_i + F_j) / 2 (for fixed heads
// with the rotation held), the same both ways so that the group stays reciprocal; rotations and
// torsion do not interact. Where the superposed factors would make the group feed energy into
// a motion (torsion at low frequencies), the dissipative part of F is cut to the nearest
// passive one. The group is solved as F X = T by dense complex LU.
TGroupImpedance GroupImpedance(const std::vector<TGroupPile> &piles, bool headsFixed,
                               const std::optional<TInteractionSoil> &soil, double omega);

// The group's TGroupImpedance::PassivityCut at `omega`, without solving the group.
double GroupPassivityCut(const std::vector<TGroupPile> &piles, bool headsFixed,
                         const std::optional<TInteractionSoil> &soil, double omega);

// The Dobry-Gazetas factor sqrt(r0/S) exp(-beta w S/V) exp(-i w S/V) for waves of velocity V.
Complex AttenuationFactor(double radius, double spacing, double velocity, double damping,
                          double omega);

} // namespace trem3
