#include "shell/thelpcommands.h"

#include "shell/tprompter.h"

#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace tremola {

THelpCommands::THelpCommands(QWidget *window, TPrompter &prompter)
    : QObject(window), m_window(window), m_prompter(prompter), m_desktop(m_qtDesktop),
      m_paths(TProgramPaths::Running())
{}

THelpCommands::THelpCommands(QWidget *window, TPrompter &prompter, TDesktop &desktop,
                             const TProgramPaths &paths)
    : QObject(window), m_window(window), m_prompter(prompter), m_desktop(desktop), m_paths(paths)
{}

void THelpCommands::AddTo(QMenu *menu)
{
    QAction *contents = menu->addAction(QStringLiteral("&Contents"));
    contents->setObjectName(QStringLiteral("HelpContentsItem"));
    connect(contents, &QAction::triggered, this, [this] { Contents(); });
    QAction *manual = menu->addAction(QStringLiteral("&User's Manual"));
    manual->setObjectName(QStringLiteral("HelpManualItem"));
    connect(manual, &QAction::triggered, this, [this] { UserManual(); });
}

void THelpCommands::Contents()
{
    OpenManual(QStringLiteral("html"));
}

void THelpCommands::UserManual()
{
    OpenManual(QStringLiteral("pdf"));
}

QString THelpCommands::ManualFile(const TProgramPaths &paths, const QString &suffix)
{
    return paths.DataFile(QStringLiteral("manual/tremola-manual.") + suffix);
}

void THelpCommands::OpenManual(const QString &suffix)
{
    const QString path = ManualFile(m_paths, suffix);
    if (!QFileInfo::exists(path)) {
        m_prompter.Information(m_window, QStringLiteral("The file \"") + path +
                                             QStringLiteral("\" was not found."));
        return;
    }
    if (!m_desktop.OpenUrl(QUrl::fromLocalFile(path)))
        m_prompter.Information(m_window, QStringLiteral("The file \"") + path +
                                             QStringLiteral("\" could not be opened."));
}

} // namespace tremola
