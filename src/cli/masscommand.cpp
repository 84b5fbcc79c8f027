#include "cliarguments.h"
#include "clicommands.h"

#include "editors/tmassproperties.h"
#include "entry/numberformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "terrors.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace tremola::cli {

namespace {

QByteArray jsonNumber(long double value)
{
    return std::isfinite(value) ? NumberFormat::G18(value).toLatin1() : QByteArray("null");
}

QByteArray massJson(const TMassProperties &mass)
{
    const std::pair<const char *, long double> values[] = {
        {"Mass", mass.Mass},           {"InertiaXX", mass.InertiaXX}, {"InertiaYY", mass.InertiaYY},
        {"InertiaZZ", mass.InertiaZZ}, {"InertiaXY", mass.InertiaXY}, {"InertiaXZ", mass.InertiaXZ},
        {"InertiaYZ", mass.InertiaYZ}, {"LocalCGX", mass.LocalCGX},   {"LocalCGY", mass.LocalCGY},
        {"LocalCGZ", mass.LocalCGZ},   {"CBOffsetX", mass.CBOffsetX}, {"CBOffsetY", mass.CBOffsetY},
        {"CBOffsetZ", mass.CBOffsetZ},
    };
    QByteArray json = "{\n";
    bool first = true;
    for (const auto &[name, value] : values) {
        if (!first)
            json += ",\n";
        first = false;
        json += "  \"" + QByteArray(name) + "\": " + jsonNumber(value);
    }
    json += "\n}\n";
    return json;
}

} // namespace

// mass IN.dnd [OUT.dnd]: the mass calculator on IN's mass blocks and local C.B.; with OUT, the
// results stored as the mass dialogs store them and the project written to OUT.
int RunMass(const CliArguments &args)
{
    const QStringList &files = args.Operands();
    TProjectSession session;
    QString error;
    try {
        error = session.OpenProject(files[0]);
    } catch (const ETremolaError &failure) {
        error = failure.Message;
    }
    if (!error.isEmpty() || !session.HasProject()) {
        PrintError(error.isEmpty() ? QStringLiteral("The file could not be read.") : error);
        return 1;
    }
    TProgramData &project = session.Project();
    TMassProperties mass;
    try {
        mass = ComputeMassProperties(session.MassCal(), project.LocalCBX, project.LocalCBY,
                                     project.LocalCBZ, project.LocalCGX, project.LocalCGY,
                                     project.LocalCGZ);
    } catch (const ETremolaError &failure) {
        PrintError(failure.Message);
        return 1;
    }
    const QByteArray json = massJson(mass);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    if (files.size() == 1)
        return 0;
    mass.StoreInto(project, project.LocalCBX, project.LocalCBY, project.LocalCBZ);
    project.FileName = files[1];
    try {
        project.SaveToFile();
    } catch (const ETremolaError &failure) {
        PrintError(failure.Message);
        return 1;
    }
    return 0;
}

} // namespace tremola::cli
