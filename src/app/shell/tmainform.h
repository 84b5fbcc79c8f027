#pragma once

#include "shell/tdialogregistry.h"
#include "shell/tdocument.h"
#include "shell/teditorcontext.h"
#include "shell/tusersettings.h"

#include <QMainWindow>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;

namespace tremola {

class TComputationCommands;
class TDlgAmpPlot;
class TEditorsMenu;
class TFileCommands;
class TGraphicsMenu;
class TPrompter;
class TProgramData;
class TProjectOutline;
class TStatusLine;

// The main window: a frame whose child windows are the editors, table editors, views and plot
// windows, around the open document. It assembles the menus each subsystem builds (File, Edit,
// Data, View Geometry, Computation, Graphics, Window, Help), a toolbar of the common commands,
// the project's outline in a dock and a status bar with the units, the file and the results.
// Messages, questions and file dialogs go through the prompter; the settings are read from and
// written to `settings`.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    TMainForm(TPrompter &prompter, QSettings &settings, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Room for the largest editor (the mass dialogs, 943 x 782) beside the outline, below the
    // menus and the toolbar and above the status bar; the window starts at this size when the
    // screen has room for it.
    static constexpr QSize DefaultSize() { return {1280, 960}; }

    // Reads the settings, then builds the current project: from the data file the first
    // argument names when that file exists (it enters the recent files), otherwise a new one.
    // Call once, before showing.
    void Start(const QStringList &arguments);

    TDocument &Document() { return m_document; }
    const TEditorContext &Context() const { return m_context; }
    TProjectSession &Session() { return m_document.Session(); }
    TProgramData &Project() const { return m_document.Project(); }
    QMdiArea *MdiArea() const { return m_mdiArea; }
    // Shows `widget` as a child window; the child window owns it and is freed when closed.
    QMdiSubWindow *AddChildWindow(QWidget *widget) { return m_dialogs.AddChild(widget); }

    bool IsModified() const { return m_document.IsModified(); }
    void SetModified(bool value) { m_document.SetModified(value); }

    // Replaces the current project by the data file `path` and records it as the newest
    // recent file when it was read without error.
    void OpenFileName(const QString &path);

    // The single instance of each dialog class (the per-class flags).
    TDialogRegistry &Dialogs() { return m_dialogs; }

    // The loading commands follow the loading type (see TEditorsMenu).
    void UpdateLoadingMenu();

    // Reads the plot file `path` into the plot definitions after a project was opened or an
    // analysis ran; returns whether results are loaded. Errors are shown when `reportErrors`.
    bool LoadResults(const QString &path, bool reportErrors);
    TPlotDefinitions &Plots() { return m_document.Plots(); }
    bool ResultsLoaded() const { return m_document.ResultsLoaded(); }
    TGraphicsMenu *GraphicsMenu() const { return m_graphics; }

    QString EditorPath() const { return m_settings.EditorPath; }
    void SetEditorPath(const QString &path) { m_settings.EditorPath = path; }
    const TRecentFiles &RecentFiles() const { return m_settings.RecentFiles; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QMenu *AddMenu(const QString &text, const QString &name);
    void CreateEditMenu();
    void CreateComputationMenu();
    void CreateGraphicsMenu();
    void ShowAmplitudeWindow();
    void CreateHelpMenu();
    void CreateOutline();
    void ObserveDocument();

    // Runs a command; an error that reaches here is shown and the program goes on.
    bool Guarded(const std::function<void()> &command);

    void UpdateTitle();
    // After undo or a unit switch: every open editor and table editor shows the project anew.
    void RefreshOpenEditors();

    void HelpAboutClick();

    TPrompter &m_prompter;
    QSettings &m_store;
    TUserSettings m_settings;
    TDocument m_document;
    QMdiArea *m_mdiArea = nullptr;
    TDialogRegistry m_dialogs{nullptr};
    TEditorContext m_context{m_document, m_prompter, m_dialogs, m_settings};

    TFileCommands *m_file = nullptr;
    TEditorsMenu *m_editors = nullptr;
    TComputationCommands *m_computation = nullptr;
    TGraphicsMenu *m_graphics = nullptr;
    TDlgAmpPlot *m_ampPlot = nullptr;
    TProjectOutline *m_outline = nullptr;
    TStatusLine *m_status = nullptr;
};

} // namespace tremola
