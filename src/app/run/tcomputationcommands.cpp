#include "run/tcomputationcommands.h"

#include "run/tanalysisrun.h"
#include "run/tdlgrunanalysis.h"
#include "run/tnamesfile.h"
#include "run/tprogramstarter.h"
#include "run/treportwindow.h"
#include "run/trunreport.h"
#include "shell/tfilenames.h"
#include "shell/tprogrampaths.h"
#include "shell/tprompter.h"
#include "terrors.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>

#include <exception>

namespace tremola {

namespace {

const QString CompletedMessage = QStringLiteral(
    "Computations are completed. Please, check output file for results or error messages.");

// Keeps the wait cursor up for as long as it lives.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

} // namespace

TComputationCommands::TComputationCommands(TComputationHost host, TPrompter &prompter,
                                           QWidget *window)
    : QObject(window), m_host(std::move(host)), m_prompter(prompter), m_window(window),
      m_programFolder(TProgramPaths::Running().ProgramFolder())
{
    setObjectName(QStringLiteral("ComputationCommands"));
    m_runWindow = new TDlgRunAnalysis(window);
}

TComputationCommands::~TComputationCommands() = default;

QAction *TComputationCommands::AddItem(QMenu *menu, const QString &text, const QString &name,
                                       void (TComputationCommands::*handler)())
{
    QAction *item = menu->addAction(text);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this,
            [this, handler] { Guarded([=, this] { (this->*handler)(); }); });
    return item;
}

void TComputationCommands::FillComputationMenu(QMenu *menu)
{
    m_runItem = AddItem(menu, QStringLiteral("&Run Analysis"), QStringLiteral("RunAnalysis1"),
                        &TComputationCommands::RunAnalysisClick);
    m_inputItem =
        AddItem(menu, QStringLiteral("Edit I&nput Text"), QStringLiteral("EditInputText1"),
                &TComputationCommands::EditInputTextClick);
    m_notesItem = AddItem(menu, QStringLiteral("Edit &Processor-Run Notes"),
                          QStringLiteral("EditProcessorRunNotes1"),
                          &TComputationCommands::EditProcessorRunNotesClick);
    m_outputItem =
        AddItem(menu, QStringLiteral("Edit &Output Text"), QStringLiteral("EditOutputText1"),
                &TComputationCommands::EditOutputTextClick);
    connect(menu, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { ComputationMenuPopup(); }); });
}

void TComputationCommands::Guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const ETremolaError &error) {
        m_prompter.Error(m_window, error.Message);
    } catch (const std::exception &error) {
        m_prompter.Error(m_window, QString::fromLocal8Bit(error.what()));
    }
}

QString TComputationCommands::ProjectFile(const QString &extension) const
{
    return TNamesFile::ProjectFile(m_host.FileName(), extension);
}

void TComputationCommands::ComputationMenuPopup()
{
    if (m_host.FlushActiveChild)
        m_host.FlushActiveChild();
    const QString fileName = m_host.FileName();
    if (m_runItem)
        m_runItem->setEnabled(true);
    if (m_inputItem)
        m_inputItem->setEnabled(QFileInfo(fileName).isFile());
    if (m_notesItem)
        m_notesItem->setEnabled(QFileInfo(ProjectFile(QStringLiteral(".dnr"))).isFile());
    if (m_outputItem)
        m_outputItem->setEnabled(QFileInfo(ProjectFile(QStringLiteral(".dno"))).isFile());
}

bool TComputationCommands::SaveProject()
{
    if (!m_host.Save())
        return false;
    return m_host.FileName() != TFileNames::NewDataFileName();
}

void TComputationCommands::RunAnalysisClick()
{
    // A run is under way: saving now would rewrite the data file the engine is reading.
    if (m_run) {
        m_prompter.Information(m_window, QStringLiteral("Attempt to reinitialize DLL"));
        return;
    }
    if (!SaveProject())
        return;

    auto run = std::make_unique<TAnalysisRun>(
        m_host.FileName(),
        TAnalysisRun::EngineLibrary(TProgramPaths(m_programFolder).LibraryFolder()));
    run->WriteNames();
    if (!run->LoadEngine()) {
        run->WriteFailureNotes();
        m_prompter.Information(m_window, QStringLiteral("Attempt to initialize DLL failed"));
        return;
    }
    m_run = std::move(run);
    try {
        RunEngine(*m_run);
    } catch (...) {
        m_run.reset();
        throw;
    }
    // The project stays locked while the outcome is shown and the results are read, and is
    // released however that ends.
    const std::unique_ptr<TAnalysisRun> finished = std::move(m_run);
    const TRunOutcome outcome = finished->Outcome();
    if (outcome.Result == TRunOutcome::Kind::NotWritten) {
        // The files beside the project are an earlier run's: they are not shown as this one's.
        m_prompter.Information(m_window, QStringLiteral("The results of the analysis could not be "
                                                        "written.\n") +
                                             outcome.Reason);
        return;
    }
    for (TReportWindow *report : ReportWindows())
        report->Reload();
    if (!ReportOutcome(outcome))
        return;
    const QString plotFile = ProjectFile(QStringLiteral(".dnp"));
    if (QFileInfo::exists(plotFile) && m_host.LoadResults)
        m_host.LoadResults(plotFile);
}

bool TComputationCommands::ReportOutcome(const TRunOutcome &outcome)
{
    QString refusal = TRunReport::ReadError(ProjectFile(QStringLiteral(".dno")));
    if (refusal.isEmpty() && outcome.Result == TRunOutcome::Kind::ErrorReport)
        refusal = outcome.Reason.isEmpty() ? QStringLiteral("The engine gave no reason.")
                                           : outcome.Reason;
    if (!refusal.isEmpty()) {
        // The curves of an earlier run belong to other data: they are not shown as this one's,
        // and the windows behind the message already show the refused run.
        if (m_host.DropResults)
            m_host.DropResults();
        m_prompter.Error(m_window,
                         QStringLiteral("The analysis failed: the engine refused the data.\n\n") +
                             refusal +
                             QStringLiteral("\n\nNo results were computed. Correct the data "
                                            "and run the analysis again."));
        return false;
    }
    QString message = CompletedMessage;
    const QStringList warnings = TRunReport::ReadWarnings(ProjectFile(QStringLiteral(".dnr")));
    if (!warnings.isEmpty())
        message += QStringLiteral("\n\nWarnings of the run (see the Processor-Run Notes):\n- ") +
                   warnings.join(QStringLiteral("\n- "));
    m_prompter.Information(m_window, message);
    return true;
}

void TComputationCommands::RunEngine(TAnalysisRun &run)
{
    std::exception_ptr failure;
    {
        TWaitCursor cursor;
        m_runWindow->Execute([&run, &failure] {
            try {
                run.Call();
            } catch (...) {
                failure = std::current_exception();
            }
        });
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TComputationCommands::EditFile(const QString &extension, const QString &title)
{
    const QString path = extension == QLatin1String(".dnd")
                             ? QFileInfo(m_host.FileName()).absoluteFilePath()
                             : ProjectFile(extension);
    const QString editor = m_host.EditorPath().trimmed();
    if (editor.isEmpty()) {
        ShowReport(path, title);
        return;
    }
    if (!TProgramStarter::StartEditor(editor, path))
        m_prompter.Error(
            m_window,
            QStringLiteral("The text editor could not be started with the command \"%1\".\n\n"
                           "Set the editor command in Data > Control Options, or clear it there "
                           "to read the texts in the program's own window.")
                .arg(editor));
}

QList<TReportWindow *> TComputationCommands::ReportWindows() const
{
    return m_window->findChildren<TReportWindow *>();
}

void TComputationCommands::ShowReport(const QString &path, const QString &title)
{
    // One window per file: asking again brings it forward with the file read afresh.
    for (TReportWindow *report : ReportWindows()) {
        if (report->FileName() != path)
            continue;
        if (!report->Reload())
            m_prompter.Error(m_window, report->ReadFailure());
        if (auto *child = qobject_cast<QMdiSubWindow *>(report->parentWidget()))
            child->mdiArea()->setActiveSubWindow(child);
        return;
    }
    auto report = std::make_unique<TReportWindow>(m_prompter);
    if (!report->Open(path, title)) {
        m_prompter.Error(m_window, report->ReadFailure());
        return;
    }
    if (m_host.ShowChild) {
        m_host.ShowChild(report.release());
        return;
    }
    report->setParent(m_window, Qt::Window);
    report.release()->show();
}

void TComputationCommands::EditInputTextClick()
{
    EditFile(QStringLiteral(".dnd"), QStringLiteral("Input Text"));
}

void TComputationCommands::EditProcessorRunNotesClick()
{
    EditFile(QStringLiteral(".dnr"), QStringLiteral("Processor-Run Notes"));
}

void TComputationCommands::EditOutputTextClick()
{
    EditFile(QStringLiteral(".dno"), QStringLiteral("Output Text"));
}

void TComputationCommands::View3DClick()
{
    if (!SaveProject())
        return;
    m_viewerPath = TProgramPaths(m_programFolder).Program(ViewerProgramName());
    auto folder = std::make_shared<QTemporaryDir>(
        QDir::temp().filePath(QStringLiteral("tremola-view-XXXXXX")));
    if (!folder->isValid())
        throw EInOutError(QStringLiteral("Could not make a folder for the 3D viewer in ") +
                          QDir::toNativeSeparators(QDir::tempPath()) + QStringLiteral(": ") +
                          folder->errorString());
    TNamesFile::Write(folder->path(), TNamesFile::ViewerLines(m_host.FileName()));
    if (!TProgramStarter::StartProgram(m_viewerPath, folder->path())) {
        m_prompter.Information(
            m_window, QStringLiteral("An error occurred in running the Graphics Processor"));
        return;
    }
    // The viewer reads its list when it likes; the folder stays until the program ends.
    m_viewerFolders << folder;
}

} // namespace tremola
