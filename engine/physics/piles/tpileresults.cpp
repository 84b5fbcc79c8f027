#include "physics/piles/tpileresults.h"

#include "physics/impedance/tgroupplausibility.h"
#include "physics/piles/tcolumnfoundation.h"
#include "physics/tfrequencyloop.h"
#include "physics/trunnotes.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace trem3 {

namespace {

// The pile's own axes in the cap's: the columns are the pile's x, y and z (z along the pile,
// upwards). A positive batter moves the tip towards +x in the x-z plane or towards +y in the
// y-z plane, as the group places it.
Eigen::Matrix3d PileAxes(const TGroupPile &pile)
{
    const double a = pile.BatterDegrees * std::numbers::pi / 180.0;
    if (pile.BatterInYZ)
        return Eigen::AngleAxisd(a, Eigen::Vector3d::UnitX()).toRotationMatrix();
    return Eigen::AngleAxisd(-a, Eigen::Vector3d::UnitY()).toRotationMatrix();
}

double Norm3(const Vector6 &u, int from)
{
    return std::sqrt(std::norm(u[from]) + std::norm(u[from + 1]) + std::norm(u[from + 2]));
}

} // namespace

size_t TPileResults::PeakIndexOf(const std::vector<Vector6> &responses)
{
    for (int from : {0, 3}) {
        size_t best = responses.size();
        double peak = 0;
        for (size_t s = 0; s < responses.size(); ++s) {
            const double a = Norm3(responses[s], from);
            if (std::isfinite(a) && a > peak) {
                peak = a;
                best = s;
            }
        }
        if (best < responses.size())
            return best;
    }
    return responses.size();
}

TPileResults TPileResults::Compute(const TColumnFoundation &foundation, const TRigidBody &body,
                                   const std::vector<double> &omegas,
                                   const std::vector<Matrix6> &baseImpedances,
                                   const std::vector<Vector6> &responses, int threads,
                                   TRunNotes &notes)
{
    TPileResults result;
    result.HeadsFixed = foundation.HeadsFixed();
    if (omegas.empty())
        return result;

    // Each pile alone at the cap's centre gives its head stiffness in the cap's axes.
    result.FirstOmega = omegas.front();
    const TColumnHead head = foundation.ColumnHead(result.FirstOmega, notes);
    for (const TGroupPile &given : foundation.Piles()) {
        TGroupPile alone = given;
        alone.X = 0;
        alone.Y = 0;
        alone.Head = head;
        Pile pile;
        pile.X = given.X;
        pile.Y = given.Y;
        pile.BatterDegrees = given.BatterDegrees;
        pile.BatterInYZ = given.BatterInYZ;
        pile.Head =
            GroupImpedance({alone}, foundation.HeadsFixed(), std::nullopt, result.FirstOmega).Cap;
        result.Piles.push_back(pile);
    }

    // The group's own impedance is the run's less the soil beside the cap, so the interaction
    // is not solved a second time.
    result.Efficiency.resize(omegas.size());
    result.Implausible.resize(omegas.size());
    result.PassivityCut.resize(omegas.size());
    ForEachFrequency(
        int(omegas.size()), threads,
        [&](int i, TRunNotes &own) {
            const double omega = omegas[size_t(i)];
            const Matrix6 group = baseImpedances[size_t(i)] - foundation.CapSide(omega, own);
            const TColumnHead head = foundation.ColumnHead(omega, own);
            const Matrix6 alone = foundation.PilesAlone(head, omega);
            result.PassivityCut[size_t(i)] = foundation.PassivityCut(head, omega);
            double largest = 0;
            for (int d = 0; d < 6; ++d)
                largest = std::max(largest, std::abs(alone(d, d).real()));
            for (int m = 0; m < 6; ++m) {
                const int d = EfficiencyDofs[size_t(m)];
                const double reference = alone(d, d).real();
                result.Efficiency[size_t(i)][size_t(m)] =
                    std::abs(reference) > 1e-12 * largest
                        ? group(d, d).real() / reference
                        : std::numeric_limits<double>::quiet_NaN();
            }
            result.Implausible[size_t(i)] = TGroupPlausibility::Implausible(group, alone);
        },
        notes);

    // Forces at the heads under the cap's motion at the base centre at the peak.
    const size_t peak = PeakIndexOf(responses);
    if (peak < responses.size() && peak < omegas.size()) {
        result.HasForces = true;
        result.PeakIndex = peak;
        result.PeakOmega = omegas[peak];
        const TGroupImpedance group = foundation.Group(result.PeakOmega, notes);
        const Vector6 cap =
            TRigidBody::Transfer(body.BaseFromCG()).cast<Complex>() * responses[peak];
        const Eigen::VectorXcd forces = group.HeadForces * cap;
        for (size_t p = 0; p < result.Piles.size(); ++p) {
            const Eigen::Matrix3cd toPile =
                PileAxes(foundation.Piles()[p]).transpose().cast<Complex>();
            const Eigen::Index at = Eigen::Index(6 * p);
            Vector6 own;
            own.head<3>() = toPile * forces.segment<3>(at);
            own.tail<3>() = toPile * forces.segment<3>(at + 3);
            result.Piles[p].Forces = own;
        }
    }
    return result;
}

} // namespace trem3
