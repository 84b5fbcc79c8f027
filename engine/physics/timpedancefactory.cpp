#include "physics/timpedancefactory.h"

#include "physics/impedance/tfootingimpedance.h"
#include "physics/impedance/tfootingradii.h"
#include "physics/impedance/trigorousfooting.h"
#include "physics/impedance/tsidelayers.h"
#include "physics/piles/tcolumnbuilder.h"
#include "physics/tnotetext.h"
#include "physics/trunnotes.h"

#include <cmath>

namespace trem3 {

namespace {

void NoteCommonChoices(const TSoil &soil, const TModelUnits &units, const std::string &where,
                       TRunNotes &notes)
{
    notes.Choice(TNoteText::Format("Soil densities are unit weights divided by g = %1 %2/s^2; "
                                   "shear modulus G = density x Vs^2.",
                                   units.Gravity, units.Length));
    notes.Choice(TNoteText::Format("%1: Vs = %2 %3/s, G = %4 %5, Poisson's ratio %6, material "
                                   "damping %7.",
                                   where, soil.Vs, units.Length, soil.G, units.Modulus, soil.Nu,
                                   soil.Beta));
    notes.Choice(
        "Footing base: rigid massless disk; static stiffnesses of Richart, Hall & Woods (1970); "
        "dynamic coefficients of Veletsos & Verbic (1973) for the horizontal, vertical and "
        "rocking modes, interpolated linearly in Poisson's ratio between the tabulated rows, and "
        "of Veletsos & Nair (1974) for torsion. The coefficient table was recalled, not read "
        "from the papers; its high-frequency limits agree with the closed forms within 2 %.");
    notes.Choice(
        "Material damping is hysteretic, G* = G (1 + 2i beta): the fitted disk functions are "
        "multiplied by (1 + 2i beta); the plane-strain side reactions use the correspondence "
        "principle exactly (complex G and a0* = a0 / sqrt(1 + 2i beta)). The two rules differ by "
        "up to 6 % at a0 = 1.");
}

// Sizes and moduli so large that the stiffnesses leave the range of numbers.
TRigidDisk CheckedDisk(const TRigidDisk &disk)
{
    for (int dof = 0; dof < 6; ++dof) {
        if (!std::isfinite(disk.Static(dof)))
            throw EInputError("The footing's size and the soil's stiffness give stiffnesses "
                              "beyond the range of numbers.");
    }
    return disk;
}

// The footing with its base from the continuum, the two models compared in the notes.
std::unique_ptr<TBaseImpedance> Rigorous(std::unique_ptr<TFootingImpedance> classic,
                                         const TRigidDisk &disk, double stratumDepth,
                                         TRunNotes &notes)
{
    auto rigorous = std::make_unique<TRigorousFooting>(std::move(classic), disk, stratumDepth);
    for (const std::string &line : TContinuumNumerics().Describe())
        notes.Choice(line);
    rigorous->NoteComparison(notes);
    return rigorous;
}

std::unique_ptr<TBaseImpedance> HalfSpace(const TFoundationModel &model, TRunNotes &notes)
{
    const TRigidDisk::Radii radii = TFootingRadii::Of(model, notes);
    const TSoil soil = TFootingRadii::Soil(model.Below, model.Units);
    notes.Choice("Foundation system HALF-SPACE: rigid footing on an elastic half-space, embedded "
                 "by side soil layers.");
    NoteCommonChoices(soil, model.Units, "Soil below the footing", notes);
    const TRigidDisk disk = CheckedDisk(TRigidDisk(soil, radii));
    auto footing = std::make_unique<TFootingImpedance>(disk);
    TSideLayers::Add(*footing, model.SideLayers, model.Units, "Side soil layer", notes);
    if (!model.RigorousImpedance)
        return footing;
    notes.Choice("Impedance model \"rigorous\": the footing base is the exact relaxed rigid disk "
                 "on the visco-elastic half-space (Luco & Westmann 1971, solved numerically), on "
                 "each equivalent radius, in place of the fitted disk functions; the side layers "
                 "stay as above.");
    return Rigorous(std::move(footing), disk, 0, notes);
}

std::unique_ptr<TBaseImpedance> Stratum(const TFoundationModel &model, TRunNotes &notes)
{
    const TRigidDisk::Radii radii = TFootingRadii::Of(model, notes);
    const TSoil soil = TFootingRadii::Soil(model.Below, model.Units);
    const double d = model.FoundationDepth;
    const double h = model.BedrockDepth;
    const std::string &unit = model.Units.Length;
    notes.Choice(TNoteText::Format("Foundation system STRATUM: rigid footing with its base %1 %3 "
                                   "below the ground surface in a soil stratum over rigid rock "
                                   "at depth %2 %3.",
                                   d, h, unit));
    NoteCommonChoices(soil, model.Units, "Stratum", notes);
    TRigidDisk disk(soil, radii);
    disk.SetStratum(h, d);
    notes.Choice(TNoteText::Format(
        "Stratum: static stiffnesses of the half-space disk with the depth-to-rock and "
        "embedment factors of Kausel (1974) and Elsabee & Morray (1977) (recalled formulas), "
        "times the half-space dynamic coefficients; radiation damping removed below the "
        "cut-off frequencies Vs / 4H = %1 Hz (horizontal, torsion) and V_La / 4H = %2 Hz "
        "(vertical, rocking; V_La = 3.4 Vs / (pi (1 - nu))), with a smooth step between 0.9 "
        "and 1.1 of the cut-off.",
        disk.CutoffHz(0), disk.CutoffHz(2)));
    const double r = radii[0];
    if (d / r > 2 || d / h > 0.5 || h / r < 1)
        notes.Warning(TNoteText::Format("Stratum geometry outside the range of the static "
                                        "formulas (embedment up to 2 radii, up to half the depth "
                                        "to rock, rock at least one radius deep): D / R = %1, "
                                        "D / H = %2, H / R = %3.",
                                        d / r, d / h, h / r));
    auto footing = std::make_unique<TFootingImpedance>(CheckedDisk(disk));
    if (model.RigorousImpedance && d > 0)
        notes.Warning("Impedance model \"rigorous\" is given for surface footings on a stratum "
                      "only; this embedded footing keeps the classic formulas.");
    if (model.RigorousImpedance && d <= 0) {
        notes.Choice(TNoteText::Format(
            "Impedance model \"rigorous\": the footing base is the relaxed rigid disk on the "
            "stratum over rigid rock at %1 %2, solved by the thin-layer method (Kausel & Roesset "
            "1981) on each equivalent radius, in place of the stratum formulas.",
            h, unit));
        return Rigorous(std::move(footing), disk, h, notes);
    }
    if (d > 0) {
        // The part of the horizontal stiffness that embedment adds is carried by the side
        // walls; it acts at their mid-height.
        const double embedmentFactor = (1 + 2 * d / (3 * radii[0])) * (1 + 5 * d / (4 * h));
        footing->SetCoupling(1 - 1 / embedmentFactor, d / 2);
        notes.Choice(
            "Stratum: coupling of horizontal motion and rocking at the base centre from the part "
            "of the horizontal impedance that embedment adds (side walls), acting at mid-height "
            "of the embedment; derived here from the static formulas, not from a published "
            "coupling term.");
    }
    return footing;
}

} // namespace

std::unique_ptr<TBaseImpedance> TImpedanceFactory::FromModel(const TFoundationModel &foundation,
                                                             TRunNotes &notes)
{
    const bool footing = foundation.System == TFoundationSystem::HalfSpace ||
                         foundation.System == TFoundationSystem::Stratum;
    if (foundation.RigorousImpedance && !footing)
        notes.Warning("Impedance model \"rigorous\" is given for footings only; the piles and "
                      "the multi-layer column keep the classic reactions.");
    switch (foundation.System) {
    case TFoundationSystem::HalfSpace:
        return HalfSpace(foundation, notes);
    case TFoundationSystem::Stratum:
        return Stratum(foundation, notes);
    case TFoundationSystem::Pile:
        return TColumnBuilder::PileGroup(foundation, notes);
    case TFoundationSystem::MultiLayer:
        return TColumnBuilder::Multilayer(foundation, notes);
    }
    throw EInputError("The foundation system cannot be analysed.");
}

} // namespace trem3
