#pragma once

#include "verdict/toperatingdata.h"

#include <QString>

namespace tremola {

class TProgramData;

// One case of a study: the project with a variation applied, written as a data file of its
// own in a folder of its own, so that it can be run like any project (by the study, or by a
// job scheduler on another machine).
class TStudyCase
{
public:
    // Multiplies every soil shear modulus by the variation's soil factor (at unchanged density,
    // the shear wave velocities by its square root) and the mass and mass moments of inertia by
    // its mass factor.
    static void Apply(TProgramData &project, const TVariation &variation);

    // The folder of case `index` (0-based) of a study in `studyFolder`: "case-01", "case-02" ...
    static QString Folder(const QString &studyFolder, int index);

    // Reads `dataFile`, applies the variation and writes the case's data file (with the base's
    // name) and its operating data into `folder`, which is created. Returns the case's data file;
    // raises EInOutError when the base cannot be read or the case cannot be written.
    static QString Write(const QString &dataFile, const TOperatingData &data,
                         const TVariation &variation, const QString &folder);

    // Whether `caseFile` holds what Write would write for the project `dataFile` as it is now:
    // false when the project changed since the case was written, or either cannot be read.
    static bool IsCurrent(const QString &dataFile, const TVariation &variation,
                          const QString &caseFile);
};

} // namespace tremola
