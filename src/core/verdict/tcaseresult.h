#pragma once

#include "plots/tamplitudetransfer.h"
#include "verdict/tenginereport.h"

#include <QString>

namespace tremola {

// What one run of a project gave, as the verdict needs it: the project's title, units and
// centre of gravity, the natural frequencies and static stiffness of the report and the
// response at the C.G. from the plot file (with phases when the complex response is there).
struct TCaseResult
{
    QString Name;
    QString DataFile;
    QString Title;
    int UnitSystem = 2;
    TAmplitudeTransfer::TPoint CentreOfGravity;
    TEngineReport Report;
    TResponseAtCG Response;
    // Why the case has no results; empty when it has.
    QString Failure;

    bool HasResponse() const { return Failure.isEmpty() && Response.PointCount() > 0; }

    // Reads the project `dataFile` and the result files beside it.
    static TCaseResult Load(const QString &dataFile, const QString &name);
};

} // namespace tremola
