#pragma once

#include <QString>

namespace tremola {

// The program's name and version as they appear in window titles, file filters, the settings
// location and the update query.
class TVersionInfo
{
public:
    static QString ProgramName() { return QStringLiteral("TREMOLA"); }
    static QString Version() { return QStringLiteral("3.0.7"); }
    // "TREMOLA 3.0.7"
    static QString ProgramTitle() { return ProgramName() + QLatin1Char(' ') + Version(); }
};

} // namespace tremola
