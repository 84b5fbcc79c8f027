#include "physics/tbaseimpedance.h"

#include "model/tdatafileformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "physics/impedance/tfootingimpedance.h"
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

QString Num(double value)
{
    return QString::number(value, 'g', 6);
}

// Side soil rows write a weak zone of 0.2 radii unless the ratio is (nearly) 1 or above.
constexpr double SideZoneThickness = 0.2;
constexpr double NoZoneRatio = 0.999999;
// Below it the zone's waves are so short that the two-medium solution loses all precision.
constexpr double SmallestZoneRatio = 1e-6;

struct Units
{
    double gravity;
    QString length;
    QString modulus;
};

Units UnitsOf(const TProgramData &project)
{
    if (project.UnitSystem == 1)
        return {32.2, QStringLiteral("ft"), QStringLiteral("lbs/ft^2")};
    return {9.8, QStringLiteral("m"), QStringLiteral("kN/m^2")};
}

void CheckSoil(const QString &where, double vs, double unitWeight, double nu, double beta)
{
    if (!(vs > 0) || !std::isfinite(vs))
        throw EInputError(
            QStringLiteral("The shear wave velocity of %1 must be positive (it is %2).")
                .arg(where, Num(vs))
                .toStdString());
    if (!(unitWeight > 0) || !std::isfinite(unitWeight))
        throw EInputError(QStringLiteral("The unit weight of %1 must be positive (it is %2).")
                              .arg(where, Num(unitWeight))
                              .toStdString());
    if (!(nu >= 0 && nu < 0.5))
        throw EInputError(QStringLiteral("Poisson's ratio of %1 must be at least 0 and below 0.5 "
                                         "(it is %2).")
                              .arg(where, Num(nu))
                              .toStdString());
    const double modulus = unitWeight * vs * vs;
    if (!std::isfinite(modulus) || !(modulus > 0))
        throw EInputError(QStringLiteral("The shear modulus of %1 is out of range (shear wave "
                                         "velocity %2, unit weight %3).")
                              .arg(where, Num(vs), Num(unitWeight))
                              .toStdString());
    if (!(beta >= 0) || !std::isfinite(beta))
        throw EInputError(
            QStringLiteral("The material damping of %1 must not be negative (it is %2).")
                .arg(where, Num(beta))
                .toStdString());
}

// Equivalent radii of the footing per degree of freedom (ux, uy, uz, thx, thy, thz): a circle's
// radius, or for a rectangle Lx x Ly the radius of the circle of equal area (translation), of
// equal moment of inertia about the rocking axis, and of equal polar moment (torsion).
TRigidDisk::Radii FootingRadii(const TProgramData &project, const Units &units, TRunNotes &notes)
{
    if (project.CircularShape != 0) {
        const double r = double(project.Radius);
        if (!(r > 0) || !std::isfinite(r))
            throw EInputError(QStringLiteral("The footing has no size: its radius must be "
                                             "positive (it is %1).")
                                  .arg(Num(r))
                                  .toStdString());
        notes.Choice(QStringLiteral("Circular footing of radius %1 %2.").arg(Num(r), units.length));
        return {r, r, r, r, r, r};
    }
    const double lx = double(project.LengthX);
    const double ly = double(project.WidthY);
    if (!(lx > 0) || !(ly > 0) || !std::isfinite(lx) || !std::isfinite(ly))
        throw EInputError(QStringLiteral("The footing has no size: its length in x and width in y "
                                         "must be positive (they are %1 and %2).")
                              .arg(Num(lx), Num(ly))
                              .toStdString());
    const double translation = std::sqrt(lx * ly / Pi);
    const double aboutX = std::pow(lx * ly * ly * ly / (3 * Pi), 0.25);
    const double aboutY = std::pow(ly * lx * lx * lx / (3 * Pi), 0.25);
    const double torsion = std::pow(lx * ly * (lx * lx + ly * ly) / (6 * Pi), 0.25);
    notes.Choice(QStringLiteral("Rectangular footing %1 %3 x %2 %3 replaced by equivalent circles: "
                                "radius %4 %3 for translation (equal area), %5 %3 for rocking "
                                "about x and %6 %3 about y (equal moment of inertia), %7 %3 for "
                                "torsion (equal polar moment).")
                     .arg(Num(lx), Num(ly), units.length, Num(translation), Num(aboutX),
                          Num(aboutY), Num(torsion)));
    return {translation, translation, translation, aboutX, aboutY, torsion};
}

TSoil SoilBelow(const TProgramData &project, const Units &units, const QString &where)
{
    const double vs = double(project.TipShearWaveVelocity);
    const double weight = double(project.TipUnitWeight);
    const double nu = double(project.TipPoisson);
    const double beta = double(project.TipDamping);
    CheckSoil(where, vs, weight, nu, beta);
    return TSoil(vs, weight, nu, beta, units.gravity);
}

void NoteCommonChoices(const TSoil &soil, const Units &units, const QString &where,
                       TRunNotes &notes)
{
    notes.Choice(QStringLiteral("Soil densities are unit weights divided by g = %1 %2/s^2; shear "
                                "modulus G = density x Vs^2.")
                     .arg(Num(units.gravity), units.length));
    notes.Choice(QStringLiteral("%1: Vs = %2 %3/s, G = %4 %5, Poisson's ratio %6, material "
                                "damping %7.")
                     .arg(where, Num(soil.Vs), units.length, Num(soil.G), units.modulus,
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
    const Units units = UnitsOf(project);
    const TRigidDisk::Radii radii = FootingRadii(project, units, notes);
    const QString below = QStringLiteral("the soil below the footing");
    const TSoil soil = SoilBelow(project, units, below);
    notes.Choice(QStringLiteral("Foundation system HALF-SPACE: rigid footing on an elastic "
                                "half-space, embedded by side soil layers."));
    NoteCommonChoices(soil, units, QStringLiteral("Soil below the footing"), notes);
    auto footing = std::make_unique<TFootingImpedance>(CheckedDisk(TRigidDisk(soil, radii)));

    // Rows run from the ground surface down to the footing base.
    const tremola::TGridTable &rows = project.Session().D1();
    struct Row
    {
        int number;
        double thickness;
        TSoil soil;
        TSideReaction reaction;
        QString zone;
    };
    std::vector<Row> layers;
    double embedment = 0;
    for (int i = 0; i < rows.RowCount(); ++i) {
        const QString name = QStringLiteral("Side soil layer %1").arg(i + 1);
        const double thickness = double(rows.Cell(0, i).AsFloat());
        if (!std::isfinite(thickness) || thickness < 0)
            throw EInputError(QStringLiteral("The thickness of side soil layer %1 must not be "
                                             "negative (it is %2).")
                                  .arg(i + 1)
                                  .arg(Num(thickness))
                                  .toStdString());
        if (thickness == 0) {
            notes.Choice(QStringLiteral("%1 has no thickness and is left out.").arg(name));
            continue;
        }
        const double vs = double(rows.Cell(1, i).AsFloat());
        const double weight = double(rows.Cell(2, i).AsFloat());
        const double nu = double(rows.Cell(3, i).AsFloat());
        const double beta = double(rows.Cell(4, i).AsFloat());
        const double ratio = double(rows.Cell(5, i).AsFloat());
        CheckSoil(QStringLiteral("side soil layer %1").arg(i + 1), vs, weight, nu, beta);
        if (!std::isfinite(ratio) || ratio < 0)
            throw EInputError(QStringLiteral("The weak zone shear modulus ratio of side soil "
                                             "layer %1 must not be negative (it is %2).")
                                  .arg(i + 1)
                                  .arg(Num(ratio))
                                  .toStdString());
        if (ratio > 0 && ratio < SmallestZoneRatio)
            throw EInputError(QStringLiteral("The weak zone shear modulus ratio of side soil "
                                             "layer %1 is too small to analyse (it is %2; the "
                                             "least is %3).")
                                  .arg(i + 1)
                                  .arg(Num(ratio), Num(SmallestZoneRatio))
                                  .toStdString());
        const TSoil layerSoil(vs, weight, nu, beta, units.gravity);
        QString zone;
        if (ratio == 0) {
            zone = QStringLiteral("no weak zone (a shear modulus ratio of 0 is read as none)");
            layers.push_back({i + 1, thickness, layerSoil, TSideReaction(nu, beta), zone});
        } else if (ratio > NoZoneRatio) {
            zone = QStringLiteral("no weak zone");
            layers.push_back({i + 1, thickness, layerSoil, TSideReaction(nu, beta), zone});
        } else {
            zone = QStringLiteral("weak zone %1 radii thick with %2 x G and damping %3")
                       .arg(Num(SideZoneThickness), Num(ratio), Num(2 * beta));
            layers.push_back({i + 1, thickness, layerSoil,
                              TSideReaction(nu, beta, ratio, 2 * beta, SideZoneThickness), zone});
        }
        embedment += thickness;
        if (!std::isfinite(embedment * embedment * embedment * layerSoil.G))
            throw EInputError(QStringLiteral("The side soil layers are too thick: %1 %2 in all.")
                                  .arg(Num(embedment), units.length)
                                  .toStdString());
    }
    if (layers.empty()) {
        notes.Choice(QStringLiteral("Surface footing: no side soil layers."));
        return footing;
    }
    notes.Choice(
        QStringLiteral(
            "Embedment %1 %2 by %3 side soil layers (Novak's embedded footing model; Beredugo & "
            "Novak 1972): plane-strain reactions of Novak (1974) and Novak, Nogami & Aboul-Ella "
            "(1978) evaluated exactly at every frequency; weak zones solved exactly as two-medium "
            "problems (displacement and traction continuous at the zone's outer edge).")
            .arg(Num(embedment), units.length)
            .arg(layers.size()));
    notes.Choice(QStringLiteral("Below a0 = %1 the side reactions keep the stiffness and damping "
                                "constants of a0 = %1 (they have no static limit).")
                     .arg(TFootingImpedance::HoldA0));
    double depth = 0;
    for (const Row &row : layers) {
        const double top = embedment - depth;
        depth += row.thickness;
        const double bottom = embedment - depth;
        const QString name = QStringLiteral("Side soil layer %1").arg(row.number);
        notes.Choice(QStringLiteral("%1: %2 to %3 %4 above the base, Vs = %5 %4/s, G = %6 %7, "
                                    "Poisson's ratio %8, damping %9, %10.")
                         .arg(name, Num(bottom), Num(top), units.length, Num(row.soil.Vs),
                              Num(row.soil.G), units.modulus, Num(row.soil.Nu))
                         .arg(Num(row.soil.Beta), row.zone));
        footing->AddSideLayer(bottom, top, row.soil, row.reaction, name);
    }
    return footing;
}

std::unique_ptr<TBaseImpedance> Stratum(const TProgramData &project, TRunNotes &notes)
{
    const Units units = UnitsOf(project);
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
                              .arg(Num(h), Num(d), units.length)
                              .toStdString());
    notes.Choice(QStringLiteral("Foundation system STRATUM: rigid footing with its base %1 %3 "
                                "below the ground surface in a soil stratum over rigid rock at "
                                "depth %2 %3.")
                     .arg(Num(d), Num(h), units.length));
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
