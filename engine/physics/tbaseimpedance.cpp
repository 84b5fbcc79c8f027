#include "physics/tbaseimpedance.h"

#include "model/tdatafileformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "physics/impedance/tfootingimpedance.h"
#include "physics/impedance/tsidelayers.h"
#include "physics/piles/tcolumnproject.h"
#include "physics/trunnotes.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"

#include <cmath>

namespace trem3 {

namespace {

using tremola::TDataFileFormat;
using tremola::TProgramData;

constexpr double Pi = 3.14159265358979323846;

void NoteCommonChoices(const TSoil &soil, const TProjectUnits &units, const QString &where,
                       TRunNotes &notes)
{
    notes.Choice(QStringLiteral("Soil densities are unit weights divided by g = %1 %2/s^2; shear "
                                "modulus G = density x Vs^2.")
                     .arg(Num(units.Gravity), units.Length));
    notes.Choice(QStringLiteral("%1: Vs = %2 %3/s, G = %4 %5, Poisson's ratio %6, material "
                                "damping %7.")
                     .arg(where, Num(soil.Vs), units.Length, Num(soil.G), units.Modulus,
                          Num(soil.Nu), Num(soil.Beta)));
    notes.Choice(QStringLiteral(
        "Footing base: rigid massless disk; static stiffnesses of Richart, Hall & Woods (1970); "
        "dynamic coefficients of Veletsos & Verbic (1973) for the horizontal, vertical and "
        "rocking modes, interpolated linearly in Poisson's ratio between the tabulated rows, and "
        "of Veletsos & Nair (1974) for torsion. The coefficient table was recalled, not read "
        "from the papers; its high-frequency limits agree with the closed forms within 2 %."));
    notes.Choice(QStringLiteral(
        "Material damping is hysteretic, G* = G (1 + 2i beta): the fitted disk functions are "
        "multiplied by (1 + 2i beta); the plane-strain side reactions use the correspondence "
        "principle exactly (complex G and a0* = a0 / sqrt(1 + 2i beta)). The two rules differ by "
        "up to 6 % at a0 = 1."));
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

std::unique_ptr<TBaseImpedance> HalfSpace(const TProgramData &project, TRunNotes &notes)
{
    const TProjectUnits units = ProjectUnits(project);
    const TRigidDisk::Radii radii = FootingRadii(project, units, notes);
    const QString below = QStringLiteral("the soil below the footing");
    const TSoil soil = SoilBelow(project, units, below);
    notes.Choice(QStringLiteral("Foundation system HALF-SPACE: rigid footing on an elastic "
                                "half-space, embedded by side soil layers."));
    NoteCommonChoices(soil, units, QStringLiteral("Soil below the footing"), notes);
    auto footing = std::make_unique<TFootingImpedance>(CheckedDisk(TRigidDisk(soil, radii)));

    AddSideLayers(*footing, project.Session().D1(), units, QStringLiteral("Side soil layer"),
                  notes);
    return footing;
}

std::unique_ptr<TBaseImpedance> Stratum(const TProgramData &project, TRunNotes &notes)
{
    const TProjectUnits units = ProjectUnits(project);
    const TRigidDisk::Radii radii = FootingRadii(project, units, notes);
    const QString where = QStringLiteral("the stratum");
    const TSoil soil = SoilBelow(project, units, where);
    const double d = double(project.FoundationDepth);
    const double h = double(project.BedrockDepth);
    if (!std::isfinite(d) || d < 0)
        throw EInputError(QStringLiteral("The depth of the foundation base must not be negative "
                                         "(it is %1).")
                              .arg(Num(d))
                              .toStdString());
    if (!std::isfinite(h) || !(h > d))
        throw EInputError(QStringLiteral("The rock lies above the base of the foundation: depth "
                                         "to bed rock %1 %3, depth of the base %2 %3. The rock "
                                         "must lie below the base.")
                              .arg(Num(h), Num(d), units.Length)
                              .toStdString());
    notes.Choice(QStringLiteral("Foundation system STRATUM: rigid footing with its base %1 %3 "
                                "below the ground surface in a soil stratum over rigid rock at "
                                "depth %2 %3.")
                     .arg(Num(d), Num(h), units.Length));
    NoteCommonChoices(soil, units, QStringLiteral("Stratum"), notes);
    TRigidDisk disk(soil, radii);
    disk.SetStratum(h, d);
    notes.Choice(
        QStringLiteral(
            "Stratum: static stiffnesses of the half-space disk with the depth-to-rock and "
            "embedment factors of Kausel (1974) and Elsabee & Morray (1977) (recalled formulas), "
            "times the half-space dynamic coefficients; radiation damping removed below the "
            "cut-off frequencies Vs / 4H = %1 Hz (horizontal, torsion) and V_La / 4H = %2 Hz "
            "(vertical, rocking; V_La = 3.4 Vs / (pi (1 - nu))), with a smooth step between 0.9 "
            "and 1.1 of the cut-off.")
            .arg(Num(disk.CutoffHz(0)), Num(disk.CutoffHz(2))));
    const double r = radii[0];
    if (d / r > 2 || d / h > 0.5 || h / r < 1)
        notes.Warning(QStringLiteral("Stratum geometry outside the range of the static formulas "
                                     "(embedment up to 2 radii, up to half the depth to rock, "
                                     "rock at least one radius deep): D / R = %1, D / H = %2, "
                                     "H / R = %3.")
                          .arg(Num(d / r), Num(d / h), Num(h / r)));
    auto footing = std::make_unique<TFootingImpedance>(CheckedDisk(disk));
    if (d > 0) {
        // The part of the horizontal stiffness that embedment adds is carried by the side
        // walls; it acts at their mid-height.
        const double embedmentFactor = (1 + 2 * d / (3 * radii[0])) * (1 + 5 * d / (4 * h));
        footing->SetCoupling(1 - 1 / embedmentFactor, d / 2);
        notes.Choice(QStringLiteral(
            "Stratum: coupling of horizontal motion and rocking at the base centre from the part "
            "of the horizontal impedance that embedment adds (side walls), acting at mid-height "
            "of the embedment; derived here from the static formulas, not from a published "
            "coupling term."));
    }
    return footing;
}

} // namespace

std::unique_ptr<TBaseImpedance> TBaseImpedance::FromProject(const TProgramData &project,
                                                            TRunNotes &notes)
{
    const QString type = project.FoundationType.trimmed().toUpper();
    if (type == TDataFileFormat::HalfSpace)
        return HalfSpace(project, notes);
    if (type == TDataFileFormat::Stratum)
        return Stratum(project, notes);
    if (type == TDataFileFormat::Pile)
        return PileGroupFromProject(project, notes);
    if (type == TDataFileFormat::MultiLayer)
        return MultilayerFromProject(project, notes);
    throw EInputError(QStringLiteral("Unknown foundation system \"%1\".")
                          .arg(project.FoundationType)
                          .toStdString());
}

} // namespace trem3
