#pragma once

#include "model/tprojectsession.h"
#include "plots/tplotdefinitions.h"
#include "shell/tdialogregistry.h"
#include "shell/tusersettings.h"

#include <QList>
#include <QMainWindow>

#include <functional>

class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;

namespace tremola {

class TComputationCommands;
class TGraphicsMenu;
class TDlgAmpPlot;
class TPrompter;
class TProgramData;

// The main window: a frame whose child windows are the editors, table editors, views and plot
// windows. It owns the session (tables and current project) for the whole run, keeps the
// settings, and offers the File, Data, View Geometry, Computation, Graphics, Window and Help menus.
// Messages, questions and file dialogs go through the prompter; the settings are read from and
// written to `settings`.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    TMainForm(TPrompter &prompter, QSettings &settings, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Reads the settings, then builds the current project: from the data file the first
    // argument names when that file exists, otherwise a new one. Call once, before showing.
    void Start(const QStringList &arguments);

    TProjectSession &Session() { return m_session; }
    TProgramData &Project() const { return m_session.Project(); }
    QMdiArea *MdiArea() const { return m_mdiArea; }
    // Shows `widget` as a child window; the child window owns it and is freed when closed.
    QMdiSubWindow *AddChildWindow(QWidget *widget);

    bool IsModified() const { return m_session.IsModified(); }
    void SetModified(bool value) { m_session.SetModified(value); }

    // Asks to save a modified project; returns whether the caller may go on (the project was
    // saved, or the user chose not to save it).
    bool CheckSave();
    // Replaces the current project by the data file `path` and records it as the newest
    // recent file when it was read without error.
    void OpenFileName(const QString &path);
    void UpdatePrevFile(const QString &path);
    void UpdateRegistry();

    // Child windows: store pending edits of the active one, close all, reload all.
    void FlushActiveChild();
    void CloseChildWindows();
    void RefreshOpenEditors();

    // The single instance of each dialog class (the per-class flags).
    TDialogRegistry &Dialogs() { return m_dialogs; }
    TPrompter &Prompter() const { return m_prompter; }

    // Data menu state: the pile commands follow the foundation system; the loading commands
    // follow the loading type, and the dialogs of the other loading types close when the
    // dialog of the current one is open.
    void UpdateDataMenu();
    void UpdateLoadingMenu();

    // Reads the plot file `path` into the plot definitions after a project was opened or an
    // analysis ran; returns whether results are loaded. Errors are shown when `reportErrors`.
    bool LoadResults(const QString &path, bool reportErrors);
    // The eighteen plot definitions and whether results are loaded.
    TPlotDefinitions &Plots() { return m_plots; }
    bool ResultsLoaded() const { return m_plots.ResultsLoaded; }
    TGraphicsMenu *GraphicsMenu() const { return m_graphics; }

    QString EditorPath() const { return m_settings.EditorPath; }
    void SetEditorPath(const QString &path) { m_settings.EditorPath = path; }
    const TRecentFiles &RecentFiles() const { return m_settings.RecentFiles; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CreateFileMenu();
    void CreateDataMenu();
    void CreateViewGeometryMenu();
    void CreateComputationMenu();
    void CreateGraphicsMenu();
    void ShowAmplitudeWindow();
    void CreateWindowMenu();
    void CreateHelpMenu();
    QAction *AddAction(QMenu *menu, const QString &text, const QString &name,
                       void (TMainForm::*handler)());

    // Runs a command; an error that reaches here is shown and the program goes on.
    bool Guarded(const std::function<void()> &command);
    void ShowError(const QString &text);

    void UpdateTitle();
    // Replaces the current project by a new one or by the data file `path`; returns false
    // when the reader reported an error (shown). There is a current project afterwards.
    void ReplaceByNewProject();
    bool ReplaceByFile(const QString &path);
    void OpenDroppedFile(const QString &path);
    // Save and Save As; return whether the project was written.
    bool FileSave();
    bool FileSaveAs();
    bool WriteProject();

    // Menu commands
    void FileNewClick();
    void FileOpenClick();
    void FileSaveClick() { FileSave(); }
    void FileSaveAsClick() { FileSaveAs(); }
    void FileExitClick();
    void RecentFileClick(int index);
    void FileMenuPopup();
    void UnitsMenuPopup();
    void UnitsClick(int units);
    void DataMenuPopup();
    void LoadingTypeClick(int loadingType);
    void HarmonicMenuPopup();
    void HarmonicKindClick(int quadratic);
    void FoundationDimensionClick();
    void SoilLayerClick();
    void SideSoilClick();
    QAction *DataItem(const QString &name) const;
    void HelpAboutClick();
    void WindowMenuPopup();
    void WindowCascadeClick();
    void WindowArrangeClick();
    void WindowListClick(int index);

    QList<QMdiSubWindow *> ChildWindows() const;

    TPrompter &m_prompter;
    QSettings &m_store;
    TUserSettings m_settings;
    TProjectSession m_session;
    TPlotDefinitions m_plots;
    QMdiArea *m_mdiArea = nullptr;
    TDialogRegistry m_dialogs{nullptr};
    // The current project came from a file that was read only in part: a plain Save would
    // overwrite that file with less than it held, so Save asks for a name first.
    bool m_incompleteRead = false;

    QMenu *m_fileMenu = nullptr;
    QList<QAction *> m_recentItems;
    QAction *m_recentSeparator = nullptr;
    QMenu *m_dataMenu = nullptr;
    QMenu *m_unitsMenu = nullptr;
    QActionGroup *m_unitsGroup = nullptr;
    QMenu *m_viewGeometryMenu = nullptr;
    QMenu *m_computationMenu = nullptr;
    TComputationCommands *m_computation = nullptr;
    QMenu *m_graphicsMenu = nullptr;
    TGraphicsMenu *m_graphics = nullptr;
    TDlgAmpPlot *m_ampPlot = nullptr;
    QMenu *m_windowMenu = nullptr;
    QAction *m_windowSeparator = nullptr;
    QList<QAction *> m_windowItems;
};

} // namespace tremola
