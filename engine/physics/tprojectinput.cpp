#include "physics/tprojectinput.h"

#include "model/tprogramdata.h"
#include "physics/tbaseimpedance.h"

#include <cmath>

namespace trem3 {

TProjectUnits ProjectUnits(const tremola::TProgramData &project)
{
    if (project.UnitSystem == 1)
        return {32.2, QStringLiteral("ft"), QStringLiteral("lbs/ft^2")};
    return {9.8, QStringLiteral("m"), QStringLiteral("kN/m^2")};
}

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

} // namespace trem3
