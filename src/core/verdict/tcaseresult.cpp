/*
 * Builds a case result by opening the project in its own session, then reading the report, plot
 * file and complex response that share the project's base name. Each failure is stored in Failure
 * and stops loading at that point. A failed result therefore keeps whatever fields were filled
 * before the failure.
 */
#include "verdict/tcaseresult.h"

#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "plots/tplotdefinitions.h"
#include "plots/tplotfilereader.h"
#include "terrors.h"

#include <QDir>
#include <QFileInfo>

namespace tremola {

TCaseResult TCaseResult::Load(const QString &dataFile, const QString &name)
{
    TCaseResult result;
    result.Name = name;
    result.DataFile = dataFile;
    TProjectSession session;
    // OpenProject can report a problem either by returning a message or by throwing; both end up
    // in Failure.
    try {
        const QString error = session.OpenProject(dataFile);
        if (!error.isEmpty())
            result.Failure = error;
    } catch (const ETremolaError &error) {
        result.Failure = error.Message;
    }
    if (!result.Failure.isEmpty())
        return result;
    const TProgramData &project = session.Project();
    result.Title = project.Title;
    result.UnitSystem = project.UnitSystem;
    result.CentreOfGravity = {project.LocalCGX, project.LocalCGY, project.LocalCGZ};
    result.Report =
        TEngineReport::Read(TDataFileWriter::ChangeExtension(dataFile, QStringLiteral(".dno")));

    // The plot file's existence is checked first so that a missing file gets its own message,
    // naming the native path.
    const QString plotFile = TDataFileWriter::ChangeExtension(dataFile, QStringLiteral(".dnp"));
    if (!QFileInfo::exists(plotFile)) {
        result.Failure = QStringLiteral("The run left no plot file ") +
                         QDir::toNativeSeparators(plotFile) + QLatin1Char('.');
        return result;
    }
    TPlotDefinitions plots;
    QString error;
    if (!TPlotFileReader::LoadPlotFile(plots, project, plotFile, &error)) {
        result.Failure = error;
        return result;
    }
    result.Response = TAmplitudeTransfer::Response(
        plots, TDataFileWriter::ChangeExtension(dataFile, QStringLiteral(".dnc")));
    return result;
}

} // namespace tremola
