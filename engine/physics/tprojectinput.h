#pragma once

#include "physics/impedance/tsoil.h"

#include <QString>

#include <array>

namespace tremola {
class TProgramData;
}

namespace trem3 {

class TRunNotes;

// The project's unit system as the engine needs it: the acceleration of gravity that turns unit
// weights into densities, and the unit names the run notes use.
struct TProjectUnits
{
    double Gravity = 9.8;
    QString Length;
    QString Modulus;
};

TProjectUnits ProjectUnits(const tremola::TProgramData &project);

// A number as the run notes and messages show it (6 significant digits).
QString Num(double value);

// Raises EInputError naming `where` when a soil's values cannot be analysed: shear-wave
// velocity and unit weight must be positive, Poisson's ratio in [0, 0.5), damping not negative.
void CheckSoil(const QString &where, double vs, double unitWeight, double nu, double beta);

// Raises EInputError "`what` must be positive (it is x)." unless value > 0 and finite.
void CheckPositive(const QString &what, double value);

// Equivalent radii of the footing or pile cap per degree of freedom (ux, uy, uz, thx, thy,
// thz): a circle's radius, or for a rectangle the radii of the circles of equal area
// (translation), equal moment of inertia about the rocking axis and equal polar moment
// (torsion). Raises EInputError for a footing without size; notes the radii.
std::array<double, 6> FootingRadii(const tremola::TProgramData &project, const TProjectUnits &units,
                                   TRunNotes &notes);

// The soil below the footing, the pile tips or the column; raises EInputError naming `where`.
TSoil SoilBelow(const tremola::TProgramData &project, const TProjectUnits &units,
                const QString &where);

} // namespace trem3
