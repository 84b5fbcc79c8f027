#include "run/tsoilstudycommand.h"

#include "entry/numberformat.h"
#include "model/tprogramdata.h"
#include "plots/tcomparison.h"
#include "shell/tcommandguard.h"
#include "shell/tdocument.h"
#include "shell/tfilenames.h"
#include "shell/tprogrampaths.h"
#include "shell/tprompter.h"
#include "terrors.h"
#include "verdict/tcaseresult.h"
#include "verdict/tdesignsummary.h"
#include "verdict/toperatingdatafile.h"
#include "verdict/toverlaysource.h"
#include "verdict/tstudycase.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>

namespace tremola {

namespace {

// A case's engine run may take long on a large pile group; a hung one must not hold the study.
constexpr int CaseTimeoutMs = 30 * 60 * 1000;

} // namespace

TSoilStudyCommand::TSoilStudyCommand(TDocument &document, TPrompter &prompter, THost host,
                                     QWidget *window)
    : QObject(window), m_document(document), m_prompter(prompter), m_host(std::move(host)),
      m_window(window), m_runner(TProgramPaths::Running().Program(RunnerName()))
{
    setObjectName(QStringLiteral("SoilStudyCommand"));
}

QString TSoilStudyCommand::StudyFolder(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".study"));
}

void TSoilStudyCommand::AddTo(QMenu *menu)
{
    QAction *item = menu->addAction(QStringLiteral("Soil &Bounds Study"));
    item->setObjectName(QStringLiteral("SoilBoundsStudy1"));
    connect(item, &QAction::triggered, this, [this] {
        TCommandGuard::Run(m_prompter, m_window, [this] { SoilBoundsStudyClick(); });
    });
}

void TSoilStudyCommand::SoilBoundsStudyClick()
{
    if (m_host.FlushActiveChild)
        m_host.FlushActiveChild();
    if (!m_host.Save() || m_document.Project().FileName == TFileNames::NewDataFileName())
        return;
    const QString dataFile = QFileInfo(m_document.Project().FileName).absoluteFilePath();
    const QString sideFile = TOperatingDataFile::FileName(dataFile);
    const auto read = TOperatingDataFile::Read(sideFile);
    if (!read.Problems.isEmpty())
        m_prompter.Information(m_window, QDir::toNativeSeparators(sideFile) +
                                             QStringLiteral(":\n") +
                                             read.Problems.join(QLatin1Char('\n')));
    // The soil factors' cases come first among the study's cases; the named variations of
    // the command line's study are not soil bounds.
    std::vector<TVariation> cases = read.Data.StudyCases();
    cases.resize(read.Data.SoilFactors.size());
    if (cases.empty()) {
        m_prompter.Information(m_window,
                               QStringLiteral("The operating data give no soil factors to study."));
        return;
    }

    const QString folder = StudyFolder(dataFile);
    std::vector<TStudyRunner::TJob> runs;
    for (size_t i = 0; i < cases.size(); ++i)
        runs.push_back(
            {TStudyCase::Write(dataFile, read.Data, cases[i], TStudyCase::Folder(folder, int(i))),
             -1,
             {}});
    if (!RunCases(runs)) {
        m_prompter.Information(m_window, QStringLiteral("The soil bounds study was cancelled; "
                                                        "the plots show what they showed."));
        return;
    }
    QStringList failures;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].Status != 0)
            failures << QStringLiteral("Case %1 (%2): %3")
                            .arg(i + 1)
                            .arg(cases[i].Name, runs[i].Errors.trimmed());
    }
    if (!failures.isEmpty()) {
        m_prompter.Error(m_window, QStringLiteral("The soil bounds study failed; no band is "
                                                  "drawn.\n\n") +
                                       failures.join(QLatin1Char('\n')));
        return;
    }
    const QString worst = TakeResults(runs, cases, read.Data);
    QStringList factors;
    for (const TVariation &c : cases)
        factors << NumberFormat::General(c.SoilFactor, 6);
    QString message =
        QStringLiteral("The soil bounds study ran %1 cases, the soil shear moduli times %2, in "
                       "%3.\n\nWorst case: %4.\n\nThe frequency plots show the cases as a band "
                       "around the best estimate.")
            .arg(cases.size())
            .arg(factors.join(QStringLiteral(", ")), QDir::toNativeSeparators(folder), worst);
    if (!m_document.ResultsLoaded())
        message += QStringLiteral(" Run the analysis of the project to open them.");
    m_prompter.Information(m_window, message);
}

bool TSoilStudyCommand::RunCases(std::vector<TStudyRunner::TJob> &runs)
{
    const int count = int(runs.size());
    QProgressDialog progress(QStringLiteral("Running the soil bounds study..."),
                             QStringLiteral("Cancel"), 0, count, m_window);
    progress.setObjectName(QStringLiteral("StudyProgress"));
    progress.setWindowTitle(QStringLiteral("Soil Bounds Study"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setValue(0);

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    const QString runner = m_runner;
    // Each worker takes the next case and runs it as a process of its own; the window's
    // thread only waits for the workers in its event loop.
    const auto work = [&] {
        for (int i = next++; i < count && !stop; i = next++) {
            std::vector<TStudyRunner::TJob> job{runs[size_t(i)]};
            TStudyRunner::Run(runner, {QStringLiteral("run")}, job, 1, CaseTimeoutMs);
            runs[size_t(i)] = job[0];
            const int finished = ++done;
            QMetaObject::invokeMethod(
                &progress, [&progress, finished] { progress.setValue(finished); },
                Qt::QueuedConnection);
        }
    };
    const int workers = std::clamp(QThread::idealThreadCount(), 1, count);
    QEventLoop loop;
    int ended = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back(QThread::create(work));
        connect(threads.back().get(), &QThread::finished, &loop, [&] {
            if (++ended == workers)
                loop.quit();
        });
    }
    connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        // A case under way runs to its end; no new one starts.
        stop = true;
        progress.setLabelText(QStringLiteral("Cancelling: waiting for the cases under way..."));
    });
    for (const auto &thread : threads)
        thread->start();
    if (onRunning)
        onRunning(progress);
    if (ended < workers)
        loop.exec();
    for (const auto &thread : threads)
        thread->wait();
    return !stop;
}

QString TSoilStudyCommand::TakeResults(const std::vector<TStudyRunner::TJob> &runs,
                                       const std::vector<TVariation> &cases,
                                       const TOperatingData &data)
{
    std::vector<TComparison::TStudyCase> study;
    std::vector<TCaseResult> results;
    for (size_t i = 0; i < runs.size(); ++i) {
        auto source = std::make_shared<TOverlaySource>();
        QString error;
        if (!source->Load(runs[i].DataFile, cases[i].Name, &error))
            throw EInOutError(QStringLiteral("Case %1 (%2) has no results: %3")
                                  .arg(i + 1)
                                  .arg(cases[i].Name, error));
        study.push_back({cases[i].SoilFactor, std::move(source)});
        results.push_back(TCaseResult::Load(runs[i].DataFile, cases[i].Name));
    }
    const int worst = TDesignSummary(std::move(results), data).WorstCase();
    TComparison comparison = m_document.Comparison();
    comparison.SetStudy(std::move(study), worst);
    m_document.SetComparison(std::move(comparison));
    return worst < 0 ? QStringLiteral("none (no case has a response)") : cases[size_t(worst)].Name;
}

} // namespace tremola
