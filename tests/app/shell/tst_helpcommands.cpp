#include "scriptedprompter.h"
#include "shell/tdesktop.h"
#include "shell/thelpcommands.h"
#include "shell/tprogrampaths.h"

#include "tremolaconfig.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>

using tremola::THelpCommands;
using tremola::TProgramPaths;

namespace {

// Records what the program asks the desktop to open and accepts or refuses it.
class RecordingDesktop : public tremola::TDesktop
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        urls << url;
        return accepts;
    }
    bool accepts = true;
    QList<QUrl> urls;
};

bool touch(const QString &path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly);
}

QAction *menuItem(const QMenu &menu, const QString &name)
{
    return menu.findChild<QAction *>(name);
}

} // namespace

// The Help menu's manual commands: which file each opens, in the build folder and in an
// installed tree, and what the user is told when the manual is missing or cannot be opened.
class tst_HelpCommands : public QObject
{
    Q_OBJECT

private slots:
    void menu();
    void opens_data();
    void opens();
    void builtManual_data();
    void builtManual();
};

void tst_HelpCommands::menu()
{
    QWidget window;
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    THelpCommands help(&window, prompter, desktop, TProgramPaths(QDir::tempPath()));
    QMenu menu;
    help.AddTo(&menu);
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("&Contents"), QStringLiteral("&User's Manual")}));
}

void tst_HelpCommands::opens_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dataFolder"); // relative to the program folder; empty: no manual
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message"); // how the message to the user ends; empty: none

    const QString installed = QStringLiteral(TREMOLA_DATA_FROM_PROGRAM);
    const QString html = QStringLiteral("manual/tremola-manual.html");
    const QString pdf = QStringLiteral("manual/tremola-manual.pdf");
    QTest::newRow("contents, build folder") << "HelpContentsItem"
                                            << "." << true << html << "";
    QTest::newRow("manual, build folder") << "HelpManualItem"
                                          << "." << true << pdf << "";
    QTest::newRow("contents, installed") << "HelpContentsItem" << installed << true << html << "";
    QTest::newRow("manual, installed") << "HelpManualItem" << installed << true << pdf << "";
    QTest::newRow("contents missing")
        << "HelpContentsItem"
        << "" << true << html << "tremola-manual.html\" was not found.";
    QTest::newRow("manual missing") << "HelpManualItem"
                                    << "" << true << pdf << "tremola-manual.pdf\" was not found.";
    QTest::newRow("desktop refuses")
        << "HelpManualItem"
        << "." << false << pdf << "tremola-manual.pdf\" could not be opened.";
}

void tst_HelpCommands::opens()
{
    QFETCH(QString, item);
    QFETCH(QString, dataFolder);
    QFETCH(bool, accepts);
    QFETCH(QString, file);
    QFETCH(QString, message);

    QTemporaryDir root;
    const QDir program(root.filePath(QStringLiteral("bin")));
    QVERIFY(program.mkpath(QStringLiteral(".")));
    const QString path = QDir::cleanPath(program.filePath(dataFolder + QLatin1Char('/') + file));
    if (!dataFolder.isEmpty()) {
        // Both manuals, so each command must pick its own.
        QVERIFY(touch(QDir::cleanPath(
            program.filePath(dataFolder + QStringLiteral("/manual/tremola-manual.html")))));
        QVERIFY(touch(QDir::cleanPath(
            program.filePath(dataFolder + QStringLiteral("/manual/tremola-manual.pdf")))));
    }

    QWidget window;
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    desktop.accepts = accepts;
    THelpCommands help(&window, prompter, desktop, TProgramPaths(program.path()));
    QMenu menu;
    help.AddTo(&menu);
    menuItem(menu, item)->trigger();

    if (dataFolder.isEmpty())
        QVERIFY(desktop.urls.isEmpty());
    else
        QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    const QStringList messages = prompter.messages();
    if (message.isEmpty()) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        return;
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].endsWith(message), qPrintable(messages[0]));
    QVERIFY2(messages[0].contains(path), qPrintable(messages[0]));
}

void tst_HelpCommands::builtManual_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("contents") << "HelpContentsItem"
                              << "html";
    QTest::newRow("user's manual") << "HelpManualItem"
                                   << "pdf";
}

// The manual the build made beside the program is what the commands hand to the desktop.
void tst_HelpCommands::builtManual()
{
    QFETCH(QString, item);
    QFETCH(QString, suffix);

    QWidget window;
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    const TProgramPaths paths(QStringLiteral(TREMOLA_PROGRAM_DIR));
    THelpCommands help(&window, prompter, desktop, paths);
    QMenu menu;
    help.AddTo(&menu);
    menuItem(menu, item)->trigger();

    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(desktop.urls.size(), 1);
    const QUrl url = desktop.urls.first();
    QCOMPARE(url.scheme(), QStringLiteral("file"));
    QVERIFY2(url.toLocalFile().endsWith(QStringLiteral("/manual/tremola-manual.") + suffix),
             qPrintable(url.toString()));
    QVERIFY2(QFileInfo(url.toLocalFile()).size() > 0, qPrintable(url.toString()));
}

QTEST_MAIN(tst_HelpCommands)
#include "tst_helpcommands.moc"
