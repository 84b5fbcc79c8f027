#pragma once

#include "physics/piles/tpilegroup.h"
#include "physics/response/trigidbody.h"

#include <array>
#include <vector>

namespace trem3 {

class TColumnFoundation;
class TRunNotes;

// What the report says about the piles of a group under a rigid cap: each pile's head
// stiffness, the group efficiency and, for harmonic loading, the forces at the pile heads.
struct TPileResults
{
    struct Pile
    {
        double X = 0;
        double Y = 0;
        double BatterDegrees = 0;
        bool BatterInYZ = false;
        // The pile alone at its head, in the cap's axes (a battered pile turned into them), at
        // the first frequency.
        Matrix6 Head = Matrix6::Zero();
        // Harmonic loading: complex amplitudes at the head at the frequency of peak response,
        // in the pile's own axes (z along the pile, upwards at the head; x, y the cap's axes
        // for a vertical pile): shears Vx, Vy, axial force N, moments Mx, My, torque T.
        Vector6 Forces = Vector6::Zero();
    };

    bool HeadsFixed = true;
    double FirstOmega = 0; // rad/s
    std::vector<Pile> Piles;

    // Per frequency of the run: Re K of the group (piles only, with their interaction) over
    // Re K of the same piles acting alone, for Kxx, Kyy, Kww, Kppx, Kppy, Kzt. NaN where the
    // piles alone have no stiffness in that mode (rocking of one pinned pile).
    std::vector<std::array<double, 6>> Efficiency;
    // Per frequency of the run: the degrees of freedom in which the group is implausible
    // against its piles alone (TGroupPlausibility), 0 where it is plausible.
    std::vector<unsigned> Implausible;
    // Per frequency of the run: how much of the interaction's damping was cut to keep the group
    // passive (TGroupImpedance::PassivityCut), 0 where nothing was cut.
    std::vector<double> PassivityCut;

    // Harmonic loading: whether head forces were computed, and where.
    bool HasForces = false;
    size_t PeakIndex = 0;
    double PeakOmega = 0;

    // From the foundation's impedances at the base centre on the run's frequencies `omegas`
    // (`baseImpedances`, as the run computed them) and, for harmonic loading, the responses at
    // the C.G. (`responses`, empty otherwise). The frequency of peak response is the one of the
    // largest translation of the C.G. (of the largest rotation when nothing translates).
    // Frequencies are computed on `threads` threads (0: one per core).
    static TPileResults Compute(const TColumnFoundation &foundation, const TRigidBody &body,
                                const std::vector<double> &omegas,
                                const std::vector<Matrix6> &baseImpedances,
                                const std::vector<Vector6> &responses, int threads,
                                TRunNotes &notes);

    // Index of the frequency of peak response in `responses`, or responses.size() when no
    // response is finite and nonzero.
    static size_t PeakIndexOf(const std::vector<Vector6> &responses);

    // The six modes of the efficiency as (row, column) of the 6 x 6 impedance.
    static constexpr std::array<int, 6> EfficiencyDofs = {0, 1, 2, 4, 3, 5};
};

} // namespace trem3
