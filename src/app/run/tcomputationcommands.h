#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTemporaryDir;
class QWidget;

namespace tremola {

class TAnalysisRun;
class TDlgRunAnalysis;
class TPrompter;
class TReportWindow;
class TRunOutcome;

// What the computation commands need from the main window.
struct TComputationHost
{
    // File Save (Save As for a project never saved); returns whether the data file was written.
    std::function<bool()> Save;
    // The current project's data file.
    std::function<QString()> FileName;
    // The configured text editor command.
    std::function<QString()> EditorPath;
    // Stores the values being edited in the active child window.
    std::function<void()> FlushActiveChild;
    // Reads the engine's plot file into the plot definitions.
    std::function<bool(const QString &)> LoadResults;
    // Forgets the results read from an earlier run (their plot windows close).
    std::function<void()> DropResults;
    // Shows a new child window in the main window's frame.
    std::function<void(QWidget *)> ShowChild;
};

// The Computation menu (run the analysis; open the input, the run notes and the output in the
// external text editor when one is set, else in the program's own report window) and the 3D
// View command. The viewer is looked for in the program's folder, the
// engine library in the library folder that belongs to it; the run window is made once and kept.
class TComputationCommands : public QObject
{
    Q_OBJECT

public:
    TComputationCommands(TComputationHost host, TPrompter &prompter, QWidget *window);
    ~TComputationCommands() override;

    static QString ViewerProgramName() { return QStringLiteral("trem3-viewer"); }

    // The program folder the viewer and (through TProgramPaths) the engine library are taken
    // from; the running program's folder unless set.
    QString ProgramFolder() const { return m_programFolder; }
    void SetProgramFolder(const QString &folder) { m_programFolder = folder; }
    // The command line the last 3D View started (the viewer's path).
    QString ViewerPath() const { return m_viewerPath; }

    // Adds "&Run Analysis" and the three Edit items to `menu` and sets their enabling each time
    // it opens.
    void FillComputationMenu(QMenu *menu);
    TDlgRunAnalysis *RunWindow() const { return m_runWindow; }
    // Whether an engine library is loaded for a run.
    bool IsRunning() const { return m_run != nullptr; }

    void ComputationMenuPopup();
    void RunAnalysisClick();
    void EditInputTextClick();
    void EditProcessorRunNotesClick();
    void EditOutputTextClick();
    void View3DClick();

private:
    // Runs a command; an error that reaches here is shown and the program goes on.
    void Guarded(const std::function<void()> &command);
    QAction *AddItem(QMenu *menu, const QString &text, const QString &name,
                     void (TComputationCommands::*handler)());
    // Saves the project; false when it was not written or is still a project never saved.
    bool SaveProject();
    void RunEngine(TAnalysisRun &run);
    // Tells how the run ended: the engine's refusal, or completion with the run's warnings.
    // Returns whether the run computed results.
    bool ReportOutcome(const TRunOutcome &outcome);
    void EditFile(const QString &extension, const QString &title);
    void ShowReport(const QString &path, const QString &title);
    // The report windows open, reloaded after a run so that none shows an earlier run's text.
    QList<TReportWindow *> ReportWindows() const;
    QString ProjectFile(const QString &extension) const;

    TComputationHost m_host;
    TPrompter &m_prompter;
    QWidget *m_window;
    QString m_programFolder;
    QString m_viewerPath;
    TDlgRunAnalysis *m_runWindow = nullptr;
    // Exists from loading the engine library to the end of the run.
    std::unique_ptr<TAnalysisRun> m_run;
    // The folders of the viewers started, each with its own "names.dat"; removed at exit.
    QList<std::shared_ptr<QTemporaryDir>> m_viewerFolders;

    QAction *m_runItem = nullptr;
    QAction *m_inputItem = nullptr;
    QAction *m_notesItem = nullptr;
    QAction *m_outputItem = nullptr;
};

} // namespace tremola
