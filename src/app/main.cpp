#include "shell/tmainform.h"
#include "shell/tprogramicon.h"
#include "shell/tqtprompter.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TREMOLA"));
    QApplication::setOrganizationName(QStringLiteral("Orvatek"));
    QApplication::setWindowIcon(tremola::TProgramIcon::Icon());

    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvatek"),
                       QStringLiteral("TREMOLA"));
    tremola::TQtPrompter prompter;
    tremola::TMainForm window(prompter, settings);
    window.Start(QApplication::arguments().mid(1));
    window.show();
    return app.exec();
}
