#pragma once

#include "shell/tprogrampaths.h"
#include "shell/tqtdesktop.h"

#include <QObject>

class QMenu;
class QWidget;

namespace tremola {

class TPrompter;

// The Help menu's manual commands: "&Contents" opens the user's manual as an HTML page in the
// desktop's browser, "&User's Manual" opens it as a PDF file. Both are built with the program
// and lie in its data folder ("manual/tremola-manual.html" and ".pdf"). A manual that is
// missing or that the desktop cannot open is reported through the prompter.
class THelpCommands : public QObject
{
    Q_OBJECT

public:
    // The running program's manual, opened with Qt's desktop services.
    THelpCommands(QWidget *window, TPrompter &prompter);
    THelpCommands(QWidget *window, TPrompter &prompter, TDesktop &desktop,
                  const TProgramPaths &paths);

    // Adds the two commands to `menu`.
    void AddTo(QMenu *menu);

    void Contents();
    void UserManual();

    // The manual's file with `suffix` ("html", "pdf") in the data folder of `paths`.
    static QString ManualFile(const TProgramPaths &paths, const QString &suffix);

private:
    void OpenManual(const QString &suffix);

    QWidget *m_window;
    TPrompter &m_prompter;
    TQtDesktop m_qtDesktop;
    TDesktop &m_desktop;
    TProgramPaths m_paths;
};

} // namespace tremola
