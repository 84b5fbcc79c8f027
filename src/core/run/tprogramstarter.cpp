#include "run/tprogramstarter.h"

#include <QFileInfo>
#include <QProcess>

namespace tremola {

TProgramStarter::Command TProgramStarter::SplitCommand(const QString &commandLine)
{
    const QString trimmed = commandLine.trimmed();
    const QFileInfo whole(trimmed);
    if (whole.isFile() && whole.isExecutable())
        return {trimmed, {}};
    QStringList parts = QProcess::splitCommand(trimmed);
    if (parts.isEmpty())
        return {};
    const QString program = parts.takeFirst();
    return {program, parts};
}

bool TProgramStarter::StartEditor(const QString &editor, const QString &filePath)
{
    Command command = SplitCommand(editor);
    if (command.Program.isEmpty())
        return false;
    command.Arguments << filePath;
    return QProcess::startDetached(command.Program, command.Arguments);
}

bool TProgramStarter::StartProgram(const QString &program, const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {}, workingFolder);
}

} // namespace tremola
