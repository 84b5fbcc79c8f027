#include "physics/tprojectinput.h"

#include "model/tprogramdata.h"
#include "physics/tbaseimpedance.h"
#include "physics/trunnotes.h"

#include <cmath>

namespace trem3 {

TProjectUnits ProjectUnits(const tremola::TProgramData &project)
{
    if (project.UnitSystem == 1)
        return {32.2, QStringLiteral("ft"), QStringLiteral("lbs/ft^2")};
    return {9.8, QStringLiteral("m"), QStringLiteral("kN/m^2")};
}

namespace {

constexpr double Pi = 3.14159265358979323846;

} // namespace

QString Num(double value)
{
    return QString::number(value, 'g', 6);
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

void CheckPositive(const QString &what, double value)
{
    if (!(value > 0) || !std::isfinite(value))
        throw EInputError(
            QStringLiteral("%1 must be positive (it is %2).").arg(what, Num(value)).toStdString());
}

// Equivalent radii of the footing per degree of freedom (ux, uy, uz, thx, thy, thz): a circle's
// radius, or for a rectangle Lx x Ly the radius of the circle of equal area (translation), of
// equal moment of inertia about the rocking axis, and of equal polar moment (torsion).
std::array<double, 6> FootingRadii(const tremola::TProgramData &project, const TProjectUnits &units,
                                   TRunNotes &notes)
{
    if (project.CircularShape != 0) {
        const double r = double(project.Radius);
        if (!(r > 0) || !std::isfinite(r))
            throw EInputError(QStringLiteral("The footing has no size: its radius must be "
                                             "positive (it is %1).")
                                  .arg(Num(r))
                                  .toStdString());
        notes.Choice(QStringLiteral("Circular footing of radius %1 %2.").arg(Num(r), units.Length));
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
                     .arg(Num(lx), Num(ly), units.Length, Num(translation), Num(aboutX),
                          Num(aboutY), Num(torsion)));
    return {translation, translation, translation, aboutX, aboutY, torsion};
}

TSoil SoilBelow(const tremola::TProgramData &project, const TProjectUnits &units,
                const QString &where)
{
    const double vs = double(project.TipShearWaveVelocity);
    const double weight = double(project.TipUnitWeight);
    const double nu = double(project.TipPoisson);
    const double beta = double(project.TipDamping);
    CheckSoil(where, vs, weight, nu, beta);
    return TSoil(vs, weight, nu, beta, units.Gravity);
}

} // namespace trem3
