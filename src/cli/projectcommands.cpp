#include "clicommands.h"

#include "model/tprogramdata.h"
#include "model/tprojectjson.h"
#include "model/tprojectsession.h"
#include "terrors.h"

#include <cstdio>

namespace tremola::cli {

namespace {

// Reads a project; a reader message is printed, and the partly read project is still used.
bool open(TProjectSession &session, const QString &fileName)
{
    const QString error = session.OpenProject(fileName);
    if (error.isEmpty())
        return true;
    PrintError(error);
    return false;
}

bool saveAs(TProjectSession &session, const QString &fileName)
{
    session.Project().FileName = fileName;
    try {
        session.Project().SaveToFile();
    } catch (const ETremolaError &error) {
        PrintError(error.Message);
        return false;
    }
    return true;
}

int unitSystem(const QString &name)
{
    if (name.compare(QLatin1String("english"), Qt::CaseInsensitive) == 0)
        return 1;
    if (name.compare(QLatin1String("si"), Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

} // namespace

int RunNew(const QStringList &args)
{
    if (args.size() != 1)
        return Usage();
    TProjectSession session;
    session.NewProject();
    return saveAs(session, args[0]) ? 0 : 1;
}

int RunResave(const QStringList &args)
{
    if (args.size() != 2)
        return Usage();
    TProjectSession session;
    const bool read = open(session, args[0]);
    const bool written = saveAs(session, args[1]);
    return read && written ? 0 : 1;
}

int RunConvert(const QStringList &args)
{
    if (args.size() != 4 || args[2] != QLatin1String("--units"))
        return Usage();
    const int units = unitSystem(args[3]);
    if (units == 0)
        return Usage();
    TProjectSession session;
    const bool read = open(session, args[0]);
    try {
        session.Project().SetUnitSystem(units);
    } catch (const ETremolaError &error) {
        PrintError(error.Message);
        return 1;
    }
    const bool written = saveAs(session, args[1]);
    return read && written ? 0 : 1;
}

int RunDump(const QStringList &args)
{
    if (args.size() != 1)
        return Usage();
    TProjectSession session;
    const bool read = open(session, args[0]);
    const QByteArray json = TProjectJson::ToJson(session.Project());
    const bool written = WriteOut(json);
    return read && written ? 0 : 1;
}

} // namespace tremola::cli
