#pragma once

#include <QString>

namespace tremola {
class TProgramData;
}

namespace trem3 {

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

} // namespace trem3
