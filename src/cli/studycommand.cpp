#include "cliarguments.h"
#include "clicommands.h"

#include "terrors.h"
#include "verdict/tcaseresult.h"
#include "verdict/tdesignsummary.h"
#include "verdict/toperatingdatafile.h"
#include "verdict/tstudycase.h"
#include "verdict/tstudyrunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace tremola::cli {

namespace {

// A case's engine run may take long on a large pile group; a hung one must not hold the study.
constexpr int CaseTimeoutMs = 30 * 60 * 1000;

TOperatingData OperatingData(const QString &dataFile)
{
    const auto read = TOperatingDataFile::Read(TOperatingDataFile::FileName(dataFile));
    for (const QString &problem : read.Problems)
        PrintError(QDir::toNativeSeparators(TOperatingDataFile::FileName(dataFile)) +
                   QStringLiteral(": ") + problem);
    return read.Data;
}

bool WriteFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    PrintError(QStringLiteral("%1 could not be written: %2")
                   .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return false;
}

} // namespace

int RunStudy(const CliArguments &args)
{
    const QString dataFile = QFileInfo(args.Operands()[0]).absoluteFilePath();
    if (!QFileInfo(dataFile).isFile()) {
        PrintError(QStringLiteral("The data file ") + QDir::toNativeSeparators(dataFile) +
                   QStringLiteral(" does not exist."));
        return 1;
    }
    int jobs = QThread::idealThreadCount();
    if (args.IsSet(QStringLiteral("jobs"))) {
        bool ok = false;
        jobs = args.Value(QStringLiteral("jobs")).toInt(&ok);
        if (!ok || jobs < 1)
            return args.Usage(QStringLiteral("--jobs takes a whole number above 0."));
    }
    const QFileInfo info(dataFile);
    const QString folder =
        args.IsSet(QStringLiteral("folder"))
            ? QFileInfo(args.Value(QStringLiteral("folder"))).absoluteFilePath()
            : info.dir().filePath(info.completeBaseName() + QStringLiteral(".study"));
    const TOperatingData data = OperatingData(dataFile);
    const std::vector<TVariation> cases = data.StudyCases();

    const bool prepare = args.IsSet(QStringLiteral("prepare"));
    const bool collect = args.IsSet(QStringLiteral("collect"));
    if (prepare && collect)
        return args.Usage(QStringLiteral("--prepare and --collect exclude each other."));

    std::vector<TStudyRunner::TJob> runs;
    for (size_t i = 0; i < cases.size(); ++i)
        runs.push_back(
            {QDir(TStudyCase::Folder(folder, int(i))).filePath(info.fileName()), -1, {}});
    if (!collect) {
        try {
            for (size_t i = 0; i < cases.size(); ++i)
                TStudyCase::Write(dataFile, data, cases[i], TStudyCase::Folder(folder, int(i)));
        } catch (const ETremolaError &error) {
            PrintError(error.Message);
            return 1;
        }
    }
    if (prepare) {
        QByteArray list;
        for (const TStudyRunner::TJob &run : runs)
            list += QDir::toNativeSeparators(run.DataFile).toUtf8() + '\n';
        return WriteOut(list) ? 0 : 1;
    }
    if (!collect) {
        QStringList arguments{QStringLiteral("run")};
        if (args.IsSet(QStringLiteral("engine")))
            arguments << QStringLiteral("--engine")
                      << QFileInfo(args.Value(QStringLiteral("engine"))).absoluteFilePath();
        TStudyRunner::Run(QCoreApplication::applicationFilePath(), arguments, runs, jobs,
                          CaseTimeoutMs);
    }

    bool allRan = true;
    std::vector<TCaseResult> results;
    for (size_t i = 0; i < cases.size(); ++i) {
        if (!collect && runs[i].Status != 0) {
            allRan = false;
            PrintError(QStringLiteral("Case %1 (%2) failed: %3")
                           .arg(i + 1)
                           .arg(cases[i].Name, runs[i].Errors.trimmed()));
        }
        results.push_back(TCaseResult::Load(runs[i].DataFile, cases[i].Name));
        // Results of a case prepared before the project last changed are not this project's.
        if (collect && results.back().HasResponse() &&
            !TStudyCase::IsCurrent(dataFile, cases[i], runs[i].DataFile)) {
            TCaseResult stale;
            stale.Name = cases[i].Name;
            stale.DataFile = runs[i].DataFile;
            stale.Failure = QStringLiteral("the case was prepared from an earlier state of the "
                                           "project; prepare the study again");
            results.back() = stale;
        }
        if (collect && !results.back().HasResponse()) {
            allRan = false;
            PrintError(QStringLiteral("Case %1 (%2) has no results: %3")
                           .arg(i + 1)
                           .arg(cases[i].Name, results.back().Failure));
        }
    }
    const TDesignSummary summary(std::move(results), data);
    const QByteArray text = summary.Text().toUtf8();
    const bool written =
        WriteFile(QDir(folder).filePath(QStringLiteral("summary.txt")), text) &&
        WriteFile(QDir(folder).filePath(QStringLiteral("envelope.csv")), summary.EnvelopeCsv());
    return WriteOut(text) && written && allRan ? 0 : 1;
}

int RunSummary(const CliArguments &args)
{
    const QString dataFile = args.Operands()[0];
    if (!QFileInfo(dataFile).isFile()) {
        PrintError(QStringLiteral("The data file ") + QDir::toNativeSeparators(dataFile) +
                   QStringLiteral(" does not exist."));
        return 1;
    }
    const TOperatingData data = OperatingData(dataFile);
    std::vector<TCaseResult> results{TCaseResult::Load(dataFile, QStringLiteral("project"))};
    const TDesignSummary summary(std::move(results), data);
    return WriteOut(summary.Text().toUtf8()) ? 0 : 1;
}

} // namespace tremola::cli
