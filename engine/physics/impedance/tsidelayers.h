#pragma once

#include "physics/impedance/tfootingimpedance.h"
#include "physics/tprojectinput.h"

namespace tremola {
class TGridTable;
}

namespace trem3 {

// Adds the soil layers of `rows` (thickness, Vs, unit weight, Poisson's ratio, damping, weak
// zone ratio; from the ground surface down to the base) beside `footing`, each with Novak's
// plane-strain reactions and a weak zone 0.2 radii thick where the ratio is below 1. `label`
// names a row in messages and notes ("Side soil layer"). Returns the embedment, the sum of the
// thicknesses. Raises EInputError for rows it cannot analyse.
double AddSideLayers(TFootingImpedance &footing, const tremola::TGridTable &rows,
                     const TProjectUnits &units, const QString &label, TRunNotes &notes);

} // namespace trem3
