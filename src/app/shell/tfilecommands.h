#pragma once

#include "shell/teditorcontext.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QSettings;
class QWidget;

namespace tremola {

// The File menu: new, open, save, save as, the recent files and exit, with the question to save
// a modified project before it is replaced. The recent files and the editor path are written
// to the settings store.
class TFileCommands : public QObject
{
    Q_OBJECT

public:
    TFileCommands(QMenu *menu, const TEditorContext &context, QSettings &store, QWidget *window);

    // Reads the plot file beside an opened data file; set by the main window.
    std::function<void(const QString &plotFile)> LoadResults;

    // Builds the first project: from the data file `fileName` when it exists (it enters the
    // recent files when it was read without error), otherwise a new one.
    void Start(const QString &fileName);

    // Asks to save a modified project; returns whether the caller may go on (the project was
    // saved, or the user chose not to save it).
    bool CheckSave();
    // Replaces the current project by the data file `path` and records it as the newest recent
    // file when it was read without error.
    void OpenFileName(const QString &path);
    void OpenDroppedFile(const QString &path);
    // Save and Save As; return whether the project was written.
    bool FileSave();
    bool FileSaveAs();
    void UpdatePrevFile(const QString &path);
    void UpdateRegistry();

signals:
    // The project's file name changed (opened, built anew, saved under another name).
    void fileNameChanged();

private:
    QAction *AddAction(const QString &text, const QString &name,
                       const std::function<void()> &handler);
    void Guarded(const std::function<void()> &command);
    void ReplaceByNewProject();
    bool ReplaceByFile(const QString &path);
    bool WriteProject();

    void FileNewClick();
    void FileOpenClick();
    void RecentFileClick(int index);
    void FileMenuPopup();

    QMenu *m_menu;
    TEditorContext m_context;
    TDocument &m_document;
    TPrompter &m_prompter;
    TUserSettings &m_settings;
    QSettings &m_store;
    QWidget *m_window;
    QList<QAction *> m_recentItems;
    QAction *m_recentSeparator = nullptr;
    // The current project came from a file that was read only in part: a plain Save would
    // overwrite that file with less than it held, so Save asks for a name first.
    bool m_incompleteRead = false;
};

} // namespace tremola
