#include "physics/piles/tcolumnfoundation.h"

#include "physics/tnotetext.h"
#include "physics/trunnotes.h"

#include <cmath>

namespace trem3 {

namespace {

// The reaction per unit length of a segment at `omega` for a radius, held at low a0.
TSideReaction::Values Reactions(const TColumnFoundation::TSegment &s, double radius, double omega,
                                int parts, bool &held)
{
    const double a0 = omega * radius / s.Soil.Vs;
    held = held || a0 < TSideReaction::HoldA0;
    return s.Reaction.AtHeld(a0, parts);
}

} // namespace

TColumnFoundation::TColumnFoundation(std::vector<TSegment> segments,
                                     const TColumnMaterial &material,
                                     std::optional<TRigidDisk> base)
    : m_segments(std::move(segments)), m_material(material), m_base(std::move(base))
{}

void TColumnFoundation::SetGroup(std::vector<TGroupPile> piles, bool headsFixed,
                                 std::optional<TInteractionSoil> interaction)
{
    m_piles = std::move(piles);
    m_headsFixed = headsFixed;
    m_interaction = interaction;
}

void TColumnFoundation::SetCapSide(std::unique_ptr<TBaseImpedance> side)
{
    m_capSide = std::move(side);
}

TColumnHead TColumnFoundation::ColumnHead(double omega, TRunNotes &notes) const
{
    std::vector<TColumnSegment> segments;
    segments.reserve(m_segments.size());
    bool held = false;
    for (const TSegment &s : m_segments) {
        TColumnSegment g = s.Geometry;
        const double mean = std::sqrt(s.RadiusX * s.RadiusY);
        const auto v =
            Reactions(s, mean, omega, TSideReaction::Vertical | TSideReaction::Torsion, held);
        g.Vertical = s.Soil.G * v.vertical;
        g.Twist = s.Soil.G * mean * mean * v.torsion;
        g.HorizontalX =
            s.Soil.G * Reactions(s, s.RadiusX, omega, TSideReaction::Horizontal, held).horizontal;
        g.HorizontalY =
            s.Soil.G * Reactions(s, s.RadiusY, omega, TSideReaction::Horizontal, held).horizontal;
        segments.push_back(g);
    }
    if (held)
        notes.Warning(TNoteText::Format("Below a0 = w r0 / Vs = %1 the soil reactions along the "
                                        "columns, which have no static limit, keep the stiffness "
                                        "and radiation damping constants of a0 = %1 and their "
                                        "material damping.",
                                        TSideReaction::HoldA0));
    TColumnBase base;
    if (m_base) {
        const Matrix6 k = m_base->At(omega);
        base.Vertical = k(2, 2);
        base.HorizontalX = k(0, 0);
        base.HorizontalY = k(1, 1);
        base.RockingX = k(4, 4);
        base.RockingY = k(3, 3);
        base.Torsion = k(5, 5);
    } else {
        base.Fixed = true;
    }
    return ColumnHeadImpedance(segments, m_material, base, omega);
}

TGroupImpedance TColumnFoundation::Group(double omega, TRunNotes &notes) const
{
    const TColumnHead head = ColumnHead(omega, notes);
    std::vector<TGroupPile> piles = m_piles;
    for (TGroupPile &pile : piles)
        pile.Head = head;
    return GroupImpedance(piles, m_headsFixed, m_interaction, omega);
}

double TColumnFoundation::PassivityCut(const TColumnHead &head, double omega) const
{
    std::vector<TGroupPile> piles = m_piles;
    for (TGroupPile &pile : piles)
        pile.Head = head;
    return GroupPassivityCut(piles, m_headsFixed, m_interaction, omega);
}

Matrix6 TColumnFoundation::PilesAlone(const TColumnHead &head, double omega) const
{
    std::vector<TGroupPile> piles = m_piles;
    for (TGroupPile &pile : piles)
        pile.Head = head;
    return GroupImpedance(piles, m_headsFixed, std::nullopt, omega).Cap;
}

Matrix6 TColumnFoundation::CapSide(double omega, TRunNotes &notes) const
{
    return m_capSide ? m_capSide->At(omega, notes) : Matrix6::Zero();
}

Matrix6 TColumnFoundation::At(double omega, TRunNotes &notes) const
{
    Matrix6 k = IsGroup() ? Group(omega, notes).Cap : ColumnHead(omega, notes).InEngineAxes(true);
    if (m_capSide)
        k += m_capSide->At(omega, notes);
    return k;
}

} // namespace trem3
