#pragma once

#include "physics/continuum/tcontinuumdisk.h"
#include "physics/continuum/tlayereddisk.h"
#include "physics/impedance/tfootingimpedance.h"
#include "physics/impedance/trigiddisk.h"

#include <memory>
#include <optional>
#include <vector>

namespace trem3 {

// A rigid footing whose base impedance comes from the continuum itself instead of the fitted
// disk functions: the exact relaxed disk on the half-space (TContinuumDisk), or on a stratum
// over rigid rock by the thin-layer method (TLayeredDisk), one disk per equivalent radius. The
// side layers and any coupling stay those of the classic footing: its impedance minus its
// base's plus the continuum base's.
class TRigorousFooting : public TBaseImpedance
{
public:
    // `classic` is the footing as the classic model builds it on `base`; `stratumDepth` > 0 puts
    // rigid rock that far below the base (a surface footing on the stratum).
    TRigorousFooting(std::unique_ptr<TFootingImpedance> classic, const TRigidDisk &base,
                     double stratumDepth);

    Matrix6 At(double omega, TRunNotes &notes) const override;
    // The continuum base alone (diagonal, at the base centre).
    Matrix6 Base(double omega) const;
    // The classic footing's impedance, for comparison.
    Matrix6 Classic(double omega, TRunNotes &notes) const;

    // Writes into `notes` the stiffness k = Re K and damping C = Im K / w of both models and
    // their difference at the frequencies of a0 = 0.5, 1, 1.5 and 2 (translation radius).
    void NoteComparison(TRunNotes &notes) const;

private:
    std::unique_ptr<TFootingImpedance> m_classic;
    TRigidDisk m_base;
    TContinuumDisk m_halfSpace;
    // On a stratum: one layered disk per distinct radius, and the index of each degree of
    // freedom's disk.
    std::vector<TLayeredDisk> m_layered;
    std::array<int, 6> m_layeredOf{};
};

} // namespace trem3
