#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "scriptedprompter.h"
#include "shell/tchildform.h"
#include "shell/tmainform.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "tables/ttableform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

using tremola::TMainForm;
using tremola::TPrompter;

namespace {

// A child window that counts how often the main window asked it to store or reload values.
class CountingChild : public QWidget, public tremola::TChildForm
{
public:
    void FormActivate() override { ++activations; }
    void FormDeactivate() override { ++deactivations; }
    int activations = 0;
    int deactivations = 0;
};

const QString NewTitle = QStringLiteral("TREMOLA 3.0.7 - NewData");

} // namespace

class tst_MainForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void start_data();
    void start();
    void startWithUnreadableFile();
    void settingsAtStart();
    void checkSave_data();
    void checkSave();
    void failedSaveKeepsProject();
    void openAndSave();
    void openUnreadableFile();
    void saveAfterIncompleteRead();
    void recentList();
    void recentEntryAfterSaveAs();
    void droppedFile_data();
    void droppedFile();
    void unitSwitch();
    void undoAndModifiedMark();
    void outlineStatusAndToolbar();
    void childWindows();
    void tableEditorWindow();
    void closing();
    void help();

private:
    // Data files written by the program's own writer, before the window exists.
    QString writeProject(const QString &name, const QString &title);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void makeWindow(const QStringList &arguments = {});
    QAction *action(const QString &name) const;
    void openMenu(const QString &name) const;
    QStringList visibleTexts(const QString &menuName) const;
    void modify(const QString &title);
    // The title without the place of the modified mark.
    QString shownTitle() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMainForm> m_window;
    QString m_startDir;
};

void tst_MainForm::init()
{
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<QSettings>(path(QStringLiteral("settings/TREMOLA.conf")),
                                             QSettings::IniFormat);
    m_prompter.clear();
}

void tst_MainForm::cleanup()
{
    // Every scripted answer must have been asked for.
    QVERIFY2(m_prompter.answers.isEmpty(), "a scripted answer was not used");
    QVERIFY2(m_prompter.fileNames.isEmpty(), "a scripted file name was not used");
    m_window.reset();
    m_settings.reset();
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

QString tst_MainForm::writeProject(const QString &name, const QString &title)
{
    tremola::TProjectSession session;
    session.NewProject();
    session.Project().FileName = path(name);
    session.Project().Title = title;
    session.Project().SaveToFile();
    return path(name);
}

void tst_MainForm::makeWindow(const QStringList &arguments)
{
    m_window = std::make_unique<TMainForm>(m_prompter, *m_settings);
    m_window->Start(arguments);
}

QAction *tst_MainForm::action(const QString &name) const
{
    auto *found = m_window->findChild<QAction *>(name);
    if (!found)
        qFatal("no action %s", qPrintable(name));
    return found;
}

void tst_MainForm::openMenu(const QString &name) const
{
    auto *menu = m_window->findChild<QMenu *>(name);
    if (!menu)
        qFatal("no menu %s", qPrintable(name));
    emit menu->aboutToShow();
}

QStringList tst_MainForm::visibleTexts(const QString &menuName) const
{
    QStringList texts;
    for (QAction *item : m_window->findChild<QMenu *>(menuName)->actions()) {
        if (item->isVisible())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    return texts;
}

void tst_MainForm::modify(const QString &title)
{
    m_window->Project().Title = title;
    m_window->SetModified(true);
}

QString tst_MainForm::shownTitle() const
{
    return m_window->windowTitle().remove(QStringLiteral("[*]"));
}

void tst_MainForm::start_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fileName"); // empty: a new project
    QTest::addColumn<QString>("title");

    QTest::newRow("no argument") << QStringList() << QString() << NewTitle;
    QTest::newRow("name without extension")
        << QStringList{QStringLiteral("@/bridge")} << "bridge.dnd"
        << "TREMOLA 3.0.7 - Bridge";
    QTest::newRow("relative name") << QStringList{QStringLiteral("bridge")} << "bridge.dnd"
                                   << "TREMOLA 3.0.7 - Bridge";
    QTest::newRow("name with extension") << QStringList{QStringLiteral("@/b.dnd")} << "b.dnd"
                                         << "TREMOLA 3.0.7 - b";
    QTest::newRow("only the first argument counts")
        << QStringList{QStringLiteral("@/b.dnd"), QStringLiteral("@/bridge.dnd")} << "b.dnd"
        << "TREMOLA 3.0.7 - b";
    QTest::newRow("missing file") << QStringList{QStringLiteral("@/missing")} << QString()
                                  << NewTitle;
}

void tst_MainForm::start()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, fileName);
    QFETCH(QString, title);

    writeProject(QStringLiteral("bridge.dnd"), QStringLiteral("Bridge over the river"));
    writeProject(QStringLiteral("b.dnd"), QStringLiteral("Building B"));
    QDir::setCurrent(m_dir->path());
    arguments.replaceInStrings(QStringLiteral("@"), m_dir->path());
    makeWindow(arguments);

    QCOMPARE(shownTitle(), title);
    QCOMPARE(m_prompter.log, QStringList());
    QVERIFY(!m_window->IsModified());
    if (fileName.isEmpty()) {
        QCOMPARE(m_window->Project().FileName, QStringLiteral("NewData.dnd"));
        QCOMPARE(m_window->Project().Title, QStringLiteral("New Pile"));
    } else {
        QCOMPARE(m_window->Project().FileName, path(fileName));
        QVERIFY(m_window->Project().Title != QStringLiteral("New Pile"));
    }
    // A file named on the command line and read enters the recent list, by its full path.
    const auto &recent = m_window->RecentFiles();
    QCOMPARE(recent.Count(), fileName.isEmpty() ? 0 : 1);
    if (!fileName.isEmpty())
        QCOMPARE(recent.Entry(0), path(fileName));
}

void tst_MainForm::startWithUnreadableFile()
{
    QFile garbage(path(QStringLiteral("garbage.dnd")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("\x01\x02 this is no data file\n\xff\xfe");
    garbage.close();

    makeWindow({garbage.fileName()});
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_window->Session().HasProject());
    QVERIFY(shownTitle().startsWith(QStringLiteral("TREMOLA 3.0.7 - ")));
    // A file that could not be read does not enter the recent list.
    QCOMPARE(m_window->RecentFiles().Count(), 0);
}

void tst_MainForm::settingsAtStart()
{
    m_settings->setValue(QStringLiteral("3.0.7/Word Processor"), QStringLiteral("kate"));
    m_settings->setValue(QStringLiteral("3.0.7/File1"), path(QStringLiteral("one.dnd")));
    m_settings->setValue(QStringLiteral("3.0.7/File2"), QStringLiteral("/elsewhere/two.dnd"));
    m_settings->sync();
    QDir::setCurrent(m_dir->path());
    makeWindow();

    QCOMPARE(m_window->EditorPath(), QStringLiteral("kate"));
    openMenu(QStringLiteral("FileMenu"));
    QCOMPARE(
        visibleTexts(QStringLiteral("FileMenu")),
        (QStringList{QStringLiteral("&New"), QStringLiteral("&Open..."), QStringLiteral("&Save"),
                     QStringLiteral("Save &As..."), QStringLiteral("-"),
                     QStringLiteral("1 one.dnd"), QStringLiteral("2 /elsewhere/two.dnd"),
                     QStringLiteral("-"), QStringLiteral("Design S&ummary..."), QStringLiteral("-"),
                     QStringLiteral("E&xit")}));

    // Without settings: no recent files, no separator after them, the default editor.
    m_window.reset();
    m_settings->clear();
    makeWindow();
    QCOMPARE(m_window->EditorPath(), QString());
    openMenu(QStringLiteral("FileMenu"));
    QCOMPARE(visibleTexts(QStringLiteral("FileMenu")).mid(4),
             (QStringList{QStringLiteral("-"), QStringLiteral("Design S&ummary..."),
                          QStringLiteral("-"), QStringLiteral("E&xit")}));
}

void tst_MainForm::checkSave_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("saved");     // the project has a file already
    QTest::addColumn<int>("answer");     // -1: no question expected
    QTest::addColumn<QString>("saveAs"); // scripted Save As answer, "-" for none asked
    QTest::addColumn<bool>("replaced");

    QTest::newRow("unchanged") << false << false << -1 << "-" << true;
    QTest::newRow("cancel") << true << false << int(TPrompter::Cancel) << "-" << false;
    QTest::newRow("do not save") << true << false << int(TPrompter::No) << "-" << true;
    QTest::newRow("save, Save As cancelled") << true << false << int(TPrompter::Yes) << "" << false;
    QTest::newRow("save through Save As")
        << true << false << int(TPrompter::Yes) << "@/first.dnd" << true;
    QTest::newRow("save to its file") << true << true << int(TPrompter::Yes) << "-" << true;
}

// The File New command with every answer to the save question.
void tst_MainForm::checkSave()
{
    QFETCH(bool, modified);
    QFETCH(bool, saved);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, replaced);

    const QString existing = writeProject(QStringLiteral("existing.dnd"), QStringLiteral("Old"));
    makeWindow(saved ? QStringList{existing} : QStringList());
    if (modified)
        modify(QStringLiteral("Edited"));
    if (answer >= 0)
        m_prompter.answers << TPrompter::Answer(answer);
    saveAs.replace(QStringLiteral("@"), m_dir->path());
    if (saveAs != QStringLiteral("-"))
        m_prompter.fileNames << saveAs;

    action(QStringLiteral("FileNewItem"))->trigger();

    QCOMPARE(m_window->Project().Title,
             replaced ? QStringLiteral("New Pile") : QStringLiteral("Edited"));
    if (replaced)
        QCOMPARE(shownTitle(), NewTitle);
    QCOMPARE(m_window->IsModified(), !replaced);
    if (answer >= 0)
        QCOMPARE(m_prompter.log.value(0),
                 QStringLiteral("confirm: Do you want to save any changes?"));
    if (saveAs != QStringLiteral("-"))
        QCOMPARE(m_prompter.log.value(1), QStringLiteral("save: Save NewData As"));
    if (!saveAs.isEmpty() && saveAs != QStringLiteral("-")) {
        QVERIFY(QFile::exists(saveAs));
        QCOMPARE(m_window->RecentFiles().Entry(0), saveAs);
    }
    QCOMPARE(m_prompter.messages(), QStringList());
}

// A save that fails is reported, and the question's caller does not go on to discard the
// project that could not be written.
void tst_MainForm::failedSaveKeepsProject()
{
    makeWindow();
    modify(QStringLiteral("Edited"));
    const QString unwritable = path(QStringLiteral("no-such-folder/pump.dnd"));
    m_prompter.answers << TPrompter::Yes;
    m_prompter.fileNames << unwritable;

    action(QStringLiteral("FileNewItem"))->trigger();

    QCOMPARE(m_prompter.messages().size(), 1);
    QCOMPARE(m_window->Project().Title, QStringLiteral("Edited"));
    QCOMPARE(m_window->Project().FileName, QStringLiteral("NewData.dnd"));
    QCOMPARE(shownTitle(), NewTitle);
    QVERIFY(m_window->IsModified());
    QCOMPARE(m_window->RecentFiles().Count(), 0);

    // The same through Save As directly.
    m_prompter.clear();
    m_prompter.fileNames << unwritable;
    action(QStringLiteral("FileSaveAsItem"))->trigger();
    QCOMPARE(m_prompter.messages().size(), 1);
    QCOMPARE(m_window->Project().FileName, QStringLiteral("NewData.dnd"));
    QCOMPARE(m_window->RecentFiles().Count(), 0);
}

void tst_MainForm::openAndSave()
{
    const QString bridge = writeProject(QStringLiteral("bridge.dnd"), QStringLiteral("Bridge"));
    makeWindow();

    // Open, cancelled in the dialog: nothing changes.
    m_prompter.fileNames << QString();
    action(QStringLiteral("FileOpenItem"))->trigger();
    QCOMPARE(m_prompter.log, QStringList{QStringLiteral("open: Open")});
    QCOMPARE(shownTitle(), NewTitle);

    // Open a file: it becomes the project, its folder the current directory.
    m_prompter.clear();
    m_prompter.fileNames << bridge;
    action(QStringLiteral("FileOpenItem"))->trigger();
    QCOMPARE(m_window->Project().FileName, bridge);
    QCOMPARE(m_window->Project().Title, QStringLiteral("Bridge"));
    QCOMPARE(shownTitle(), QStringLiteral("TREMOLA 3.0.7 - Bridge"));
    QCOMPARE(QDir::currentPath(), m_dir->path());
    QCOMPARE(m_window->RecentFiles().Entry(0), bridge);
    QVERIFY(!m_window->IsModified());

    // Save writes the project's own file without a dialog.
    m_prompter.clear();
    modify(QStringLiteral("Bridge, second design"));
    QFile::remove(bridge);
    action(QStringLiteral("FileSaveItem"))->trigger();
    QCOMPARE(m_prompter.log, QStringList());
    QVERIFY(QFile::exists(bridge));
    QVERIFY(!m_window->IsModified());

    // Save As asks under the project's name and takes the new name.
    const QString copy = path(QStringLiteral("copy.dnd"));
    m_prompter.fileNames << copy;
    action(QStringLiteral("FileSaveAsItem"))->trigger();
    QCOMPARE(m_prompter.log, QStringList{QStringLiteral("save: Save Bridge As")});
    QVERIFY(QFile::exists(copy));
    QCOMPARE(m_window->Project().FileName, copy);
    QCOMPARE(shownTitle(), QStringLiteral("TREMOLA 3.0.7 - Copy"));
    QCOMPARE(m_window->RecentFiles().Entries().mid(0, 2), (QStringList{copy, bridge}));

    // A new project's Save is a Save As.
    m_prompter.clear();
    action(QStringLiteral("FileNewItem"))->trigger();
    m_prompter.fileNames << QString();
    action(QStringLiteral("FileSaveItem"))->trigger();
    QCOMPARE(m_prompter.log, QStringList{QStringLiteral("save: Save NewData As")});
}

void tst_MainForm::openUnreadableFile()
{
    const QString bridge = writeProject(QStringLiteral("bridge.dnd"), QStringLiteral("Bridge"));
    QFile garbage(path(QStringLiteral("garbage.dnd")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("FOUNDATION\nnot a number here 1.2.3.4 ##\n");
    garbage.close();
    makeWindow({bridge});

    m_prompter.fileNames << garbage.fileName();
    action(QStringLiteral("FileOpenItem"))->trigger();

    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(!m_prompter.messages().first().isEmpty());
    QVERIFY(m_prompter.log.first().startsWith(QStringLiteral("open: ")));
    QVERIFY(m_window->Session().HasProject());
    QVERIFY(shownTitle().startsWith(QStringLiteral("TREMOLA 3.0.7 - ")));
    // Only the file named on the command line is in the recent list.
    QCOMPARE(m_window->RecentFiles().Count(), 1);
    QCOMPARE(m_window->RecentFiles().Entry(0), bridge);

    // The window goes on working with the project it holds.
    m_prompter.clear();
    m_prompter.answers << TPrompter::No;
    m_window->SetModified(true);
    action(QStringLiteral("FileNewItem"))->trigger();
    QCOMPARE(shownTitle(), NewTitle);
}

void tst_MainForm::saveAfterIncompleteRead()
{
    const QString cut = writeProject(QStringLiteral("cut.dnd"), QStringLiteral("Cut short"));
    QFile file(cut);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.readAll().left(60);
    file.close();
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(head);
    file.close();

    makeWindow();
    m_prompter.fileNames << cut;
    action(QStringLiteral("FileOpenItem"))->trigger();
    QCOMPARE(m_prompter.messages().size(), 1);
    QCOMPARE(m_window->Project().Title, QStringLiteral("Cut short"));

    // Save must not overwrite the file it could read only in part without asking for a name.
    m_prompter.clear();
    m_prompter.fileNames << QString();
    action(QStringLiteral("FileSaveItem"))->trigger();
    QCOMPARE(m_prompter.log, QStringList{QStringLiteral("save: Save Cut As")});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), head);
    file.close();

    // Once saved under a name the user chose, Save writes directly again.
    m_prompter.clear();
    const QString whole = path(QStringLiteral("whole.dnd"));
    m_prompter.fileNames << whole;
    action(QStringLiteral("FileSaveItem"))->trigger();
    QVERIFY(QFile::exists(whole));
    m_prompter.clear();
    action(QStringLiteral("FileSaveItem"))->trigger();
    QCOMPARE(m_prompter.log, QStringList());
}

void tst_MainForm::recentList()
{
    QStringList files;
    for (int i = 0; i < 11; ++i)
        files << writeProject(QStringLiteral("f%1.dnd").arg(i), QStringLiteral("File %1").arg(i));
    makeWindow();
    for (int i = 0; i < 10; ++i)
        m_window->OpenFileName(files[i]);

    const auto captions = [this] {
        openMenu(QStringLiteral("FileMenu"));
        return visibleTexts(QStringLiteral("FileMenu")).mid(5, 10);
    };
    const auto expected = [](const QList<int> &numbers) {
        QStringList texts;
        for (int i = 0; i < numbers.size(); ++i)
            texts << QStringLiteral("%1 f%2.dnd").arg(i + 1).arg(numbers[i]);
        return texts;
    };
    QCOMPARE(captions(), expected({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    // Entry 0 again: no change.
    action(QStringLiteral("RecentFileItem1"))->trigger();
    QCOMPARE(m_window->Project().FileName, files[9]);
    QCOMPARE(captions(), expected({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    // Entry 5 moves to the top, entries 0 to 4 move down.
    action(QStringLiteral("RecentFileItem6"))->trigger();
    QCOMPARE(m_window->Project().FileName, files[4]);
    QCOMPARE(shownTitle(), QStringLiteral("TREMOLA 3.0.7 - F4"));
    QCOMPARE(captions(), expected({4, 9, 8, 7, 6, 5, 3, 2, 1, 0}));

    // An eleventh file drops the oldest.
    m_window->OpenFileName(files[10]);
    QCOMPARE(captions(), expected({10, 4, 9, 8, 7, 6, 5, 3, 2, 1}));

    // The list is stored at once.
    QSettings stored(m_settings->fileName(), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("3.0.7/File1")).toString(), files[10]);
    QCOMPARE(stored.value(QStringLiteral("3.0.7/File10")).toString(), files[1]);

    // Captions keep the folder of files outside the current directory.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    QDir::setCurrent(path(QStringLiteral("sub")));
    QCOMPARE(captions().first(), QStringLiteral("1 ") + files[10]);
}

// Saving during the question before a recent file opens puts the saved file on top of the
// list; the file chosen from the menu is still the one that opens.
void tst_MainForm::recentEntryAfterSaveAs()
{
    const QString one = writeProject(QStringLiteral("one.dnd"), QStringLiteral("One"));
    const QString two = writeProject(QStringLiteral("two.dnd"), QStringLiteral("Two"));
    makeWindow();
    m_window->OpenFileName(one);
    m_window->OpenFileName(two);
    action(QStringLiteral("FileNewItem"))->trigger();
    modify(QStringLiteral("Edited"));

    const QString saved = path(QStringLiteral("saved.dnd"));
    m_prompter.answers << TPrompter::Yes;
    m_prompter.fileNames << saved;
    action(QStringLiteral("RecentFileItem2"))->trigger();

    QCOMPARE(m_window->Project().FileName, one);
    QCOMPARE(m_window->RecentFiles().Entries().mid(0, 3), (QStringList{one, saved, two}));
}

void tst_MainForm::droppedFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");

    QTest::newRow("unchanged project") << -1 << true;
    QTest::newRow("do not save") << int(TPrompter::No) << true;
    QTest::newRow("cancel") << int(TPrompter::Cancel) << false;
}

void tst_MainForm::droppedFile()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);

    const QString pump = writeProject(QStringLiteral("pump.dnd"), QStringLiteral("Pump"));
    makeWindow();
    m_window->show();
    if (answer >= 0) {
        modify(QStringLiteral("Edited"));
        m_prompter.answers << TPrompter::Answer(answer);
    }

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(pump), QUrl::fromLocalFile(path(QStringLiteral("x.dnd")))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);
    QVERIFY(drop.isAccepted());

    QCOMPARE(m_window->Project().FileName, opened ? pump : QStringLiteral("NewData.dnd"));
    QCOMPARE(shownTitle(), opened ? QStringLiteral("TREMOLA 3.0.7 - Pump") : NewTitle);
    QCOMPARE(m_window->RecentFiles().Count(), 0);
    if (opened)
        QCOMPARE(QDir::currentPath(), m_dir->path());
}

void tst_MainForm::unitSwitch()
{
    makeWindow();
    auto *editor = new CountingChild;
    m_window->AddChildWindow(editor);
    tremola::TProgramData &project = m_window->Project();
    project.Radius = 2;
    project.Mass = 1;
    tremola::TGridTable &soil = m_window->Session().D();
    soil.Cell(0, 0).SetAsFloat(100); // shear wave velocity, m/s

    openMenu(QStringLiteral("OptionsUnits"));
    QVERIFY(action(QStringLiteral("SIUnitsItem"))->isChecked());
    QVERIFY(!action(QStringLiteral("EnglishUnitsItem"))->isChecked());

    // The system in force: nothing changes.
    action(QStringLiteral("SIUnitsItem"))->trigger();
    QCOMPARE(double(project.Radius), 2.0);
    QCOMPARE(double(soil.Cell(0, 0).AsFloat()), 100.0);

    action(QStringLiteral("EnglishUnitsItem"))->trigger();
    QCOMPARE(project.UnitSystem, 1);
    QCOMPARE(double(project.Radius), 2 * 3.280839895);
    QCOMPARE(double(project.Mass), 68.364249);
    QCOMPARE(soil.Units(), 1);
    QCOMPARE(double(soil.Cell(0, 0).AsFloat()), 328.0839895);
    QVERIFY(editor->activations > 0);
    openMenu(QStringLiteral("OptionsUnits"));
    QVERIFY(action(QStringLiteral("EnglishUnitsItem"))->isChecked());
    QVERIFY(!action(QStringLiteral("SIUnitsItem"))->isChecked());

    action(QStringLiteral("SIUnitsItem"))->trigger();
    QCOMPARE(project.UnitSystem, 2);
    QCOMPARE(double(project.Radius), 2.0);
    QCOMPARE(double(soil.Cell(0, 0).AsFloat()), 100.0);
    QCOMPARE(m_prompter.log, QStringList());
}

// The Edit menu undoes and redoes a change of the project; the title's mark follows the
// modified state.
void tst_MainForm::undoAndModifiedMark()
{
    makeWindow();
    QAction *undo = action(QStringLiteral("EditUndoItem"));
    QAction *redo = action(QStringLiteral("EditRedoItem"));
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(redo->shortcut(), QKeySequence(QKeySequence::Redo));
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("[*]")));
    QVERIFY(!m_window->isWindowModified());
    QVERIFY(!undo->isEnabled());

    action(QStringLiteral("TransientLoading1"))->trigger();
    QCOMPARE(m_window->Project().LoadingType, 2);
    QVERIFY(m_window->isWindowModified());
    QVERIFY(undo->isEnabled());

    undo->trigger();
    QCOMPARE(m_window->Project().LoadingType, 1);
    QVERIFY(!m_window->IsModified());
    QVERIFY(!m_window->isWindowModified());
    QVERIFY(action(QStringLiteral("HarmonicLoading1"))->isChecked());
    QVERIFY(redo->isEnabled());

    redo->trigger();
    QCOMPARE(m_window->Project().LoadingType, 2);
    QVERIFY(m_window->isWindowModified());
    QVERIFY(action(QStringLiteral("TransientLoading1"))->isChecked());
    QCOMPARE(m_prompter.log, QStringList());
}

void tst_MainForm::outlineStatusAndToolbar()
{
    const QString bridge = writeProject(QStringLiteral("bridge.dnd"), QStringLiteral("Bridge"));
    makeWindow({bridge});
    auto *outline = m_window->findChild<QTreeWidget *>(QStringLiteral("ProjectOutline"));
    QVERIFY(outline);
    QStringList parts;
    for (int i = 0; i < outline->topLevelItemCount(); ++i)
        parts << outline->topLevelItem(i)->text(0);
    QCOMPARE(parts,
             (QStringList{QStringLiteral("Foundation system"), QStringLiteral("Foundation"),
                          QStringLiteral("Mass"), QStringLiteral("Soil"), QStringLiteral("Loading"),
                          QStringLiteral("Results"), QStringLiteral("Last run")}));
    QCOMPARE(outline->topLevelItem(0)->text(1), QStringLiteral("HALF-SPACE"));
    QCOMPARE(outline->topLevelItem(5)->text(1), QStringLiteral("none"));

    const auto status = [this](const char *name) {
        return m_window->findChild<QLabel *>(QLatin1String(name))->text();
    };
    QCOMPARE(status("FileStatus"), bridge);
    QCOMPARE(status("UnitsStatus"), QStringLiteral("SI units"));
    QCOMPARE(status("ResultsStatus"), QStringLiteral("No results"));
    action(QStringLiteral("EnglishUnitsItem"))->trigger();
    QCOMPARE(status("UnitsStatus"), QStringLiteral("English units"));

    // Activating an entry opens the editor of that part of the project.
    emit outline->itemActivated(outline->topLevelItem(0), 0);
    QVERIFY(m_window->Dialogs().Exists(QStringLiteral("TfrmLayout")));
    emit outline->itemActivated(outline->topLevelItem(2), 0);
    QVERIFY(m_window->Dialogs().Exists(QStringLiteral("TfrmMassdata")));

    QStringList commands;
    for (QAction *item : m_window->findChild<QToolBar *>(QStringLiteral("CommandBar"))->actions()) {
        if (!item->isSeparator())
            commands << (item->menu() ? item->menu()->objectName() : item->objectName());
    }
    QCOMPARE(commands,
             (QStringList{QStringLiteral("FileNewItem"), QStringLiteral("FileOpenItem"),
                          QStringLiteral("FileSaveItem"), QStringLiteral("EditUndoItem"),
                          QStringLiteral("EditRedoItem"), QStringLiteral("RunAnalysis1"),
                          QStringLiteral("GraphicsMenu"), QStringLiteral("ViewGeometryMenu")}));
}

void tst_MainForm::childWindows()
{
    makeWindow();
    openMenu(QStringLiteral("WindowMenu"));
    QCOMPARE(visibleTexts(QStringLiteral("WindowMenu")),
             (QStringList{QStringLiteral("&Cascade"), QStringLiteral("&Arrange Icons")}));

    QList<QPointer<CountingChild>> children;
    for (const char *title : {"Top View", "Soil & Rock"}) {
        auto *child = new CountingChild;
        child->setWindowTitle(QString::fromLatin1(title));
        m_window->AddChildWindow(child);
        children << child;
    }
    openMenu(QStringLiteral("WindowMenu"));
    QCOMPARE(visibleTexts(QStringLiteral("WindowMenu")),
             (QStringList{QStringLiteral("&Cascade"), QStringLiteral("&Arrange Icons"),
                          QStringLiteral("-"), QStringLiteral("Top View"),
                          QStringLiteral("Soil && Rock")}));

    // Choosing an item makes that child window the current one.
    action(QStringLiteral("WindowListItem1"))->trigger();
    QCOMPARE(m_window->MdiArea()->currentSubWindow()->widget(), children[0].data());

    // Opening the File menu lets the current child store its values.
    openMenu(QStringLiteral("FileMenu"));
    QCOMPARE(children[0]->deactivations, 1);
    QCOMPARE(children[1]->deactivations, 0);

    // Replacing the project closes every child window first.
    action(QStringLiteral("FileNewItem"))->trigger();
    QVERIFY(m_window->MdiArea()->subWindowList().isEmpty());
    openMenu(QStringLiteral("WindowMenu"));
    QCOMPARE(visibleTexts(QStringLiteral("WindowMenu")).size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(children[0].isNull());
    QVERIFY(children[1].isNull());
}

void tst_MainForm::tableEditorWindow()
{
    makeWindow();
    tremola::TGridTable &soil = m_window->Session().D();
    soil.ShowEditor();
    const QList<QMdiSubWindow *> children = m_window->MdiArea()->subWindowList();
    QCOMPARE(children.size(), 1);
    QVERIFY(qobject_cast<tremola::TTableForm *>(children.first()->widget()));
    openMenu(QStringLiteral("WindowMenu"));
    QVERIFY(
        visibleTexts(QStringLiteral("WindowMenu")).contains(QStringLiteral("Soil Properties ")));

    // A project replaced under an open table editor closes it; the table keeps no window.
    action(QStringLiteral("FileNewItem"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window->MdiArea()->subWindowList().isEmpty());
    QVERIFY(!soil.EditorOpen());

    // The main window may go while an editor is still open.
    soil.ShowEditor();
    QVERIFY(soil.EditorOpen());
}

void tst_MainForm::closing()
{
    makeWindow();
    m_window->show();
    m_window->AddChildWindow(new CountingChild);
    modify(QStringLiteral("Edited"));

    m_prompter.answers << TPrompter::Cancel;
    action(QStringLiteral("FileExitItem"))->trigger();
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->MdiArea()->subWindowList().size(), 1);

    m_prompter.answers << TPrompter::No;
    m_window->SetEditorPath(QStringLiteral("gedit"));
    QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_window->MdiArea()->subWindowList().isEmpty());
    QCOMPARE(m_prompter.log,
             (QStringList{QStringLiteral("confirm: Do you want to save any changes?"),
                          QStringLiteral("confirm: Do you want to save any changes?")}));
    QSettings stored(m_settings->fileName(), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("3.0.7/Word Processor")).toString(),
             QStringLiteral("gedit"));
}

void tst_MainForm::help()
{
    makeWindow();
    QStringList texts;
    for (const QAction *item : m_window->findChild<QMenu *>(QStringLiteral("HelpMenu"))->actions())
        texts << item->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("&Contents"), QStringLiteral("&User's Manual"),
                                 QString(), QStringLiteral("&About...")}));

    // The tests' folder holds no manual, so each command names the file it looked for.
    action(QStringLiteral("HelpContentsItem"))->trigger();
    action(QStringLiteral("HelpManualItem"))->trigger();
    const QStringList messages = m_prompter.messages();
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].contains(QStringLiteral("manual/tremola-manual.html")),
             qPrintable(messages[0]));
    QVERIFY2(messages[1].contains(QStringLiteral("manual/tremola-manual.pdf")),
             qPrintable(messages[1]));
}

QTEST_MAIN(tst_MainForm)
#include "tst_mainform.moc"
