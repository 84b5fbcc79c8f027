#include "shell/tfilecommands.h"

#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "shell/tcommandguard.h"
#include "shell/tdialogregistry.h"
#include "shell/tdocument.h"
#include "shell/tfilenames.h"
#include "shell/tprompter.h"
#include "shell/tusersettings.h"
#include "shell/tversioninfo.h"
#include "verdict/tdesignsummaryform.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QWidget>

namespace tremola {

namespace {

QString FileFilter()
{
    return TVersionInfo::ProgramTitle() + QStringLiteral(" (*.dnd);;All Files (*)");
}

// A menu caption shows '&' as typed rather than as a shortcut mark.
QString EscapeAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TFileCommands::TFileCommands(QMenu *menu, const TEditorContext &context, QSettings &store,
                             QWidget *window)
    : QObject(window), m_menu(menu), m_context(context), m_document(context.Document),
      m_prompter(context.Prompter), m_settings(context.Settings), m_store(store), m_window(window)
{
    AddAction(QStringLiteral("&New"), QStringLiteral("FileNewItem"), [this] {
        FileNewClick();
    })->setShortcut(QKeySequence::New);
    AddAction(QStringLiteral("&Open..."), QStringLiteral("FileOpenItem"), [this] {
        FileOpenClick();
    })->setShortcut(QKeySequence::Open);
    AddAction(QStringLiteral("&Save"), QStringLiteral("FileSaveItem"), [this] {
        FileSave();
    })->setShortcut(QKeySequence::Save);
    AddAction(QStringLiteral("Save &As..."), QStringLiteral("FileSaveAsItem"), [this] {
        FileSaveAs();
    })->setShortcut(QKeySequence::SaveAs);
    menu->addSeparator();
    for (int i = 0; i < TRecentFiles::MaxCount; ++i) {
        QAction *item =
            AddAction(QString(), QStringLiteral("RecentFileItem") + QString::number(i + 1),
                      [this, i] { RecentFileClick(i); });
        item->setVisible(false);
        m_recentItems << item;
    }
    m_recentSeparator = menu->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("RecentFileSeparator"));
    AddAction(QStringLiteral("Design S&ummary..."), QStringLiteral("DesignSummaryItem"),
              [this] { TDesignSummaryForm::ShowSummary(m_context); });
    menu->addSeparator();
    AddAction(QStringLiteral("E&xit"), QStringLiteral("FileExitItem"), [this] {
        m_window->close();
    })->setShortcut(QKeySequence::Quit);
    connect(menu, &QMenu::aboutToShow, this, [this] { Guarded([this] { FileMenuPopup(); }); });
}

QAction *TFileCommands::AddAction(const QString &text, const QString &name,
                                  const std::function<void()> &handler)
{
    QAction *action = m_menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, handler] { Guarded(handler); });
    return action;
}

void TFileCommands::Guarded(const std::function<void()> &command)
{
    TCommandGuard::Run(m_prompter, m_window, command);
}

void TFileCommands::Start(const QString &fileName)
{
    Guarded([&] {
        if (fileName.isEmpty() || !QFileInfo::exists(fileName))
            ReplaceByNewProject();
        else if (ReplaceByFile(fileName))
            UpdatePrevFile(QFileInfo(fileName).absoluteFilePath());
    });
    if (!m_document.HasProject())
        ReplaceByNewProject();
    FileMenuPopup();
}

// Project

void TFileCommands::ReplaceByNewProject()
{
    m_document.NewProject();
    m_incompleteRead = false;
    emit fileNameChanged();
}

bool TFileCommands::ReplaceByFile(const QString &path)
{
    QString error;
    const bool read =
        TCommandGuard::Run(m_prompter, m_window, [&] { error = m_document.OpenProject(path); });
    if (!m_document.HasProject())
        m_document.NewProject();
    m_incompleteRead = !read || !error.isEmpty();
    emit fileNameChanged();
    const QString plotFile = TDataFileWriter::ChangeExtension(path, QStringLiteral(".dnp"));
    if (QFileInfo::exists(plotFile) && LoadResults)
        LoadResults(plotFile);
    if (!error.isEmpty())
        m_prompter.Error(m_window, error);
    const QStringList problems = m_document.OperatingDataProblems();
    if (!problems.isEmpty())
        m_prompter.Information(
            m_window, QStringLiteral("Some of the operating data beside the project were not "
                                     "used; the defaults stand for them:\n") +
                          problems.join(QLatin1Char('\n')));
    return read && error.isEmpty();
}

bool TFileCommands::CheckSave()
{
    if (!m_document.IsModified())
        return true;
    switch (m_prompter.Confirm(m_window, QStringLiteral("Do you want to save any changes?"))) {
    case TPrompter::Yes:
        return FileSave();
    case TPrompter::No:
        return true;
    case TPrompter::Cancel:
        break;
    }
    return false;
}

void TFileCommands::OpenFileName(const QString &path)
{
    QDir::setCurrent(QFileInfo(path).absolutePath());
    if (ReplaceByFile(path))
        UpdatePrevFile(path);
}

void TFileCommands::OpenDroppedFile(const QString &path)
{
    if (!CheckSave())
        return;
    QDir::setCurrent(QFileInfo(path).absolutePath());
    ReplaceByFile(path);
}

bool TFileCommands::FileSave()
{
    if (m_document.Project().FileName == TFileNames::NewDataFileName() || m_incompleteRead)
        return FileSaveAs();
    return WriteProject();
}

bool TFileCommands::FileSaveAs()
{
    TProgramData &project = m_document.Project();
    const QString previous = project.FileName;
    const QString title =
        QStringLiteral("Save ") + TFileNames::DisplayName(previous) + QStringLiteral(" As");
    const QString path = m_prompter.SaveFileName(m_window, title, previous, FileFilter(),
                                                 TFileNames::DataFileSuffix());
    if (path.isEmpty())
        return false;
    project.FileName = path;
    emit fileNameChanged();
    if (!WriteProject()) {
        // The project stays what it was: its file was not written under the new name.
        project.FileName = previous;
        emit fileNameChanged();
        return false;
    }
    UpdatePrevFile(path);
    return true;
}

bool TFileCommands::WriteProject()
{
    // The operating data first: when their side file cannot be written, the data file is left
    // as it was.
    if (!TCommandGuard::Run(m_prompter, m_window, [this] {
            m_document.SaveOperatingData();
            m_document.Project().SaveToFile();
        }))
        return false;
    m_document.SetModified(false);
    m_incompleteRead = false;
    return true;
}

// Settings and recent files

void TFileCommands::UpdatePrevFile(const QString &path)
{
    m_settings.RecentFiles.UpdatePrevFile(path);
    UpdateRegistry();
}

void TFileCommands::UpdateRegistry()
{
    m_settings.Write(m_store);
}

// Menu commands

void TFileCommands::FileNewClick()
{
    if (CheckSave())
        ReplaceByNewProject();
}

void TFileCommands::FileOpenClick()
{
    if (!CheckSave())
        return;
    const QString path = m_prompter.OpenFileName(m_window, QStringLiteral("Open"),
                                                 QDir::currentPath(), FileFilter());
    if (!path.isEmpty())
        OpenFileName(path);
}

void TFileCommands::RecentFileClick(int index)
{
    // Taken before CheckSave: a Save As there puts its own file on top of the list.
    const QString path = m_settings.RecentFiles.Entry(index);
    if (path.isEmpty() || !CheckSave())
        return;
    OpenFileName(path);
}

void TFileCommands::FileMenuPopup()
{
    m_context.Dialogs.FlushActive();
    const TRecentFiles &recent = m_settings.RecentFiles;
    const QString currentDir = QDir::currentPath();
    for (int i = 0; i < m_recentItems.size(); ++i) {
        const bool used = i < recent.Count();
        m_recentItems[i]->setText(used ? EscapeAmpersands(recent.Caption(i, currentDir))
                                       : QString());
        m_recentItems[i]->setVisible(used);
    }
    m_recentSeparator->setVisible(recent.Count() > 0);
}

} // namespace tremola
