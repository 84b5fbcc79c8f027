#pragma once

#include <QString>
#include <QStringList>

namespace tremola {

// What a finished run tells the user, read from the texts the engine leaves beside the
// project: a report (".dno") whose first line starts with "ERROR:" when the engine refused the
// input, and the "Warnings:" section of the run notes (".dnr").
class TRunReport
{
public:
    static QString ErrorPrefix() { return QStringLiteral("ERROR:"); }

    // The engine's message from the report's first line, without the prefix; empty when the
    // report is missing or does not start with ERROR:.
    static QString ReadError(const QString &reportFile);
    // The lines of the run notes' "Warnings:" section; empty when there are none (the notes
    // say "none") or the notes are missing.
    static QStringList ReadWarnings(const QString &notesFile);
};

} // namespace tremola
