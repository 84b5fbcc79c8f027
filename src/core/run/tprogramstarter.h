#pragma once

#include <QString>
#include <QStringList>

namespace tremola {

// Starts the package's outside programs (the text editor, the 3D viewer) without a shell and
// without waiting for them: a file path is always one argument of its own, so blanks, quotes
// or shell characters in it can neither split it nor run anything.
class TProgramStarter
{
public:
    struct Command
    {
        QString Program;
        QStringList Arguments;
    };

    // The program and arguments of a configured command line such as `kate -n` or
    // `"/opt/My Editor/edit" --new`. A command line that names an existing program as a whole
    // (a path with blanks, unquoted) is that program without arguments.
    static Command SplitCommand(const QString &commandLine);

    // Starts the editor command `editor` on `filePath`; returns whether it started.
    static bool StartEditor(const QString &editor, const QString &filePath);
    // Starts `program` without arguments in `workingFolder`; returns whether it started.
    static bool StartProgram(const QString &program, const QString &workingFolder);
};

} // namespace tremola
