#pragma once

#include <QDate>
#include <QString>

namespace tremola {

// The program's name and version as they appear in window titles, file filters and the settings
// location.
class TVersionInfo
{
public:
    static QString ProgramName() { return QStringLiteral("TREMOLA"); }
    // From project(VERSION) of the build.
    static QString Version();
    // "TREMOLA 3.0.7"
    static QString ProgramTitle() { return ProgramName() + QLatin1Char(' ') + Version(); }
    static QDate ReleaseDate();
};

} // namespace tremola
