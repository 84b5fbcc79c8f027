#pragma once

#include "physics/impedance/trigiddisk.h"
#include "physics/impedance/tsidereaction.h"
#include "physics/impedance/tsoil.h"
#include "physics/piles/tpilegroup.h"

#include <memory>
#include <optional>
#include <vector>

namespace trem3 {

// Foundations whose impedance comes from columns in layered soil: a group of piles under a
// rigid cap (reported at the cap's underside) or one embedded multi-layer column (reported at
// its top). The column's segments each carry Novak's plane-strain reactions of the soil beside
// them at every frequency.
class TColumnFoundation : public TBaseImpedance
{
public:
    struct TSegment
    {
        TColumnSegment Geometry; // length and section; the reactions are filled per frequency
        double RadiusX = 0;
        double RadiusY = 0;
        TSoil Soil;
        TSideReaction Reaction{0, 0};
    };

    // `base` is the support below the lowest segment; without one the lower end is fixed.
    TColumnFoundation(std::vector<TSegment> segments, const TColumnMaterial &material,
                      std::optional<TRigidDisk> base);

    // Piles under a cap (without them the column itself is the foundation, head fixed).
    void SetGroup(std::vector<TGroupPile> piles, bool headsFixed,
                  std::optional<TInteractionSoil> interaction);
    // Soil beside the cap, added at the cap's underside.
    void SetCapSide(std::unique_ptr<TBaseImpedance> side);

    Matrix6 At(double omega, TRunNotes &notes) const override;

    // The head of one column and the group's solution at `omega`, for the report.
    TColumnHead ColumnHead(double omega, TRunNotes &notes) const;
    TGroupImpedance Group(double omega, TRunNotes &notes) const;
    // How much of the interaction's damping the group's solution cuts at `omega` to stay
    // passive (TGroupImpedance::PassivityCut), every pile's head `head` (the column head at
    // `omega`).
    double PassivityCut(const TColumnHead &head, double omega) const;
    bool IsGroup() const { return !m_piles.empty(); }
    int PileCount() const { return int(m_piles.size()); }
    // The piles as placed under the cap (their heads are filled in per frequency).
    const std::vector<TGroupPile> &Piles() const { return m_piles; }
    bool HeadsFixed() const { return m_headsFixed; }
    // The cap impedance of the same piles acting alone, each with the head `head` (the column
    // head at `omega`): no pile-soil-pile interaction and no soil beside the cap. The group
    // efficiency is measured against it.
    Matrix6 PilesAlone(const TColumnHead &head, double omega) const;
    // The soil beside the cap at the cap's underside; zero without it.
    Matrix6 CapSide(double omega, TRunNotes &notes) const;

private:
    std::vector<TSegment> m_segments;
    TColumnMaterial m_material;
    std::optional<TRigidDisk> m_base;
    std::vector<TGroupPile> m_piles;
    bool m_headsFixed = true;
    std::optional<TInteractionSoil> m_interaction;
    std::unique_ptr<TBaseImpedance> m_capSide;
};

} // namespace trem3
