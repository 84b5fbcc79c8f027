#include "model/tprogramdata.h"
#include "run/tanalysisrun.h"
#include "run/tcomputationcommands.h"
#include "run/tdlgrunanalysis.h"
#include "run/treportwindow.h"
#include "scriptedprompter.h"
#include "shell/tmainform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using tremola::TComputationCommands;
using tremola::TMainForm;

// The Computation menu and 3D View in the main window, with the test engine copied into a
// program folder of the test's own and a stand-in viewer script.
class tst_ComputationCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuItems();
    void neverSavedProjectStartsNothing_data();
    void neverSavedProjectStartsNothing();
    void runAndEnabling_data();
    void runAndEnabling();
    void runWindowWhileEngineWorks();
    void runOutcomes_data();
    void runOutcomes();
    void loadFailures_data();
    void loadFailures();
    void failedSaveStopsRun();
    void resultsReadOnlyWhenPlotFileExists_data();
    void resultsReadOnlyWhenPlotFileExists();
    void editorGetsPathAsOneArgument_data();
    void editorGetsPathAsOneArgument();
    void editorCannotStart();
    void reportWindowWithoutEditor_data();
    void reportWindowWithoutEditor();
    void view3D();
    void view3DWithoutViewer();
    void runWindowTimer_data();
    void runWindowTimer();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString programFolder() const { return path(QStringLiteral("program")); }
    void installEngine(const char *variant = "");
    void makeWindow();
    QAction *action(const QString &name) const;
    void openMenu(const QString &name) const;
    // Saves the new project under `name` through Run Analysis or 3D View's Save As.
    void saveAsThrough(const QString &item, const QString &name);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMainForm> m_window;
    TComputationCommands *m_commands = nullptr;
    QString m_startDir;
};

namespace {

const QString Completed = QStringLiteral(
    "Computations are completed. Please, check output file for results or error messages.");

QStringList recorded(const QString &outputFile, const QString &key)
{
    QFile file(outputFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList values;
    const QString prefix = key + QStringLiteral(": ");
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            values << line.mid(prefix.size());
    }
    return values;
}

void touch(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(fileName));
    file.write("text\n");
}

const char *const EngineVariables[] = {"TREM3_TEST_ENGINE_SKIP",    "TREM3_TEST_ENGINE_WAIT",
                                       "TREM3_TEST_ENGINE_STARTED", "TREM3_TEST_VIEWER_RECORD",
                                       "TREM3_TEST_ENGINE_OUTCOME", "TREM3_TEST_ENGINE_REPORT",
                                       "TREM3_TEST_ENGINE_NOTES"};

} // namespace

void tst_ComputationCommands::init()
{
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(programFolder()));
    m_settings = std::make_unique<QSettings>(path(QStringLiteral("settings/TREMOLA.conf")),
                                             QSettings::IniFormat);
    m_prompter.clear();
    for (const char *name : EngineVariables)
        qunsetenv(name);
    installEngine();
    makeWindow();
}

void tst_ComputationCommands::cleanup()
{
    QVERIFY2(m_prompter.answers.isEmpty(), "a scripted answer was not used");
    QVERIFY2(m_prompter.fileNames.isEmpty(), "a scripted file name was not used");
    m_window.reset();
    m_settings.reset();
    QDir::setCurrent(m_startDir);
    m_dir.reset();
    for (const char *name : EngineVariables)
        qunsetenv(name);
}

void tst_ComputationCommands::installEngine(const char *variant)
{
    const QString target = QDir(programFolder()).filePath(QStringLiteral("libtrem3-comp.so"));
    QFile::remove(target);
    QVERIFY(QFile::copy(QStringLiteral(TREMOLA_TEST_ENGINE_DIR "/libtrem-testengine") +
                            QLatin1String(variant) + QStringLiteral(".so"),
                        target));
}

void tst_ComputationCommands::makeWindow()
{
    m_window = std::make_unique<TMainForm>(m_prompter, *m_settings);
    m_window->Start({});
    m_commands = m_window->findChild<TComputationCommands *>();
    QVERIFY(m_commands);
    m_commands->SetProgramFolder(programFolder());
}

QAction *tst_ComputationCommands::action(const QString &name) const
{
    auto *found = m_window->findChild<QAction *>(name);
    if (!found)
        qFatal("no action %s", qPrintable(name));
    return found;
}

void tst_ComputationCommands::openMenu(const QString &name) const
{
    auto *menu = m_window->findChild<QMenu *>(name);
    if (!menu)
        qFatal("no menu %s", qPrintable(name));
    emit menu->aboutToShow();
}

void tst_ComputationCommands::saveAsThrough(const QString &item, const QString &name)
{
    m_prompter.fileNames << path(name);
    action(item)->trigger();
}

void tst_ComputationCommands::menuItems()
{
    QStringList texts;
    for (QAction *item : m_window->findChild<QMenu *>(QStringLiteral("ComputationMenu"))->actions())
        texts << item->text();
    QCOMPARE(
        texts,
        (QStringList{QStringLiteral("&Run Analysis"), QStringLiteral("Edit I&nput Text"),
                     QStringLiteral("Edit &Processor-Run Notes"),
                     QStringLiteral("Edit &Output Text"), QStringLiteral("Soil &Bounds Study")}));
    const QList<QAction *> geometry =
        m_window->findChild<QMenu *>(QStringLiteral("ViewGeometryMenu"))->actions();
    QVERIFY(!geometry.isEmpty());
    QCOMPARE(geometry.last()->text(), QStringLiteral("3D View"));
}

void tst_ComputationCommands::neverSavedProjectStartsNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("run") << QStringLiteral("RunAnalysis1");
    QTest::newRow("3D view") << QStringLiteral("N3DView1");
}

void tst_ComputationCommands::neverSavedProjectStartsNothing()
{
    QFETCH(QString, item);
    touch(QDir(programFolder()).filePath(QStringLiteral("trem3-viewer")));
    m_prompter.fileNames << QString(); // Save As cancelled
    action(item)->trigger();
    QCOMPARE(m_prompter.log, QStringList{QStringLiteral("save: Save NewData As")});
    QCOMPARE(m_window->Project().FileName, QStringLiteral("NewData.dnd"));
    QVERIFY(m_commands->ViewerPath().isEmpty());
    QVERIFY(!m_commands->IsRunning());
    QVERIFY(!QFile::exists(QDir(programFolder()).filePath(QStringLiteral("names.dat"))));
}

void tst_ComputationCommands::runAndEnabling_data()
{
    QTest::addColumn<QByteArray>("skip"); // result files the engine does not write
    QTest::addColumn<bool>("notes");
    QTest::addColumn<bool>("output");
    QTest::newRow("all written") << QByteArray() << true << true;
    QTest::newRow("no run notes") << QByteArray("dnr") << false << true;
    QTest::newRow("nothing written") << QByteArray("dno,dnp,dnr") << false << false;
}

void tst_ComputationCommands::runAndEnabling()
{
    QFETCH(QByteArray, skip);
    QFETCH(bool, notes);
    QFETCH(bool, output);
    if (!skip.isEmpty())
        qputenv("TREM3_TEST_ENGINE_SKIP", skip);
    QAction *input = action(QStringLiteral("EditInputText1"));
    QAction *notesItem = action(QStringLiteral("EditProcessorRunNotes1"));
    QAction *outputItem = action(QStringLiteral("EditOutputText1"));

    openMenu(QStringLiteral("ComputationMenu"));
    QVERIFY(action(QStringLiteral("RunAnalysis1"))->isEnabled());
    QVERIFY(!input->isEnabled());
    QVERIFY(!notesItem->isEnabled());
    QVERIFY(!outputItem->isEnabled());

    QDir::setCurrent(m_dir->path());
    saveAsThrough(QStringLiteral("RunAnalysis1"), QStringLiteral("my job.dnd"));
    QCOMPARE(m_prompter.messages(), QStringList{Completed});
    QCOMPARE(QDir::currentPath(), m_dir->path());
    QVERIFY(!m_commands->RunWindow()->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!m_commands->IsRunning());

    openMenu(QStringLiteral("ComputationMenu"));
    QVERIFY(input->isEnabled());
    QCOMPARE(notesItem->isEnabled(), notes);
    QCOMPARE(outputItem->isEnabled(), output);

    if (output) {
        const QString record = path(QStringLiteral("my job.dno"));
        QCOMPARE(recorded(record, QStringLiteral("argument")), QStringList{QStringLiteral("13")});
        const QStringList names = recorded(record, QStringLiteral("name"));
        QCOMPARE(names.size(), 7);
        QCOMPARE(names.value(1), path(QStringLiteral("my job.dnd")));
        const QString folder = recorded(record, QStringLiteral("folder")).value(0);
        QVERIFY(folder != programFolder() && folder != m_dir->path());
        QVERIFY(!QFileInfo::exists(folder));
    }
    QVERIFY(!QFile::exists(QDir(programFolder()).filePath(QStringLiteral("names.dat"))));
}

void tst_ComputationCommands::runWindowWhileEngineWorks()
{
    const QString release = path(QStringLiteral("release"));
    const QString marks = path(QStringLiteral("marks"));
    QDir().mkpath(marks);
    qputenv("TREM3_TEST_ENGINE_WAIT", release.toLocal8Bit());
    qputenv("TREM3_TEST_ENGINE_STARTED", marks.toLocal8Bit());
    tremola::TDlgRunAnalysis *window = m_commands->RunWindow();

    bool checked = false;
    QTimer::singleShot(0, this, [&] {
        // The engine is in its call; the program still handles events.
        QTRY_COMPARE(QDir(marks).entryList(QDir::Files).size(), 1);
        QVERIFY(window->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tremola, Run Analysis"));
        QVERIFY(QApplication::overrideCursor());
        const int before = window->ProgressBarRun->value();
        QTRY_VERIFY(window->ProgressBarRun->value() != before);
        // The window cannot be closed by the user while the engine works.
        window->close();
        QVERIFY(window->isVisible());
        // A second run while this one works is refused and saves nothing.
        m_window->Project().Title = QStringLiteral("changed during the run");
        action(QStringLiteral("RunAnalysis1"))->trigger();
        checked = true;
        touch(release);
    });
    saveAsThrough(QStringLiteral("RunAnalysis1"), QStringLiteral("job.dnd"));
    if (!checked)
        touch(release);
    QVERIFY(checked);
    QCOMPARE(m_prompter.messages(),
             (QStringList{QStringLiteral("Attempt to reinitialize DLL"), Completed}));
    QCOMPARE(recorded(path(QStringLiteral("job.dno")), QStringLiteral("calls")),
             QStringList{QStringLiteral("1")});
    QFile data(path(QStringLiteral("job.dnd")));
    QVERIFY(data.open(QIODevice::ReadOnly));
    QVERIFY(!data.readAll().contains("changed during the run"));
    QVERIFY(!window->isVisible());
}

void tst_ComputationCommands::runOutcomes_data()
{
    QTest::addColumn<QByteArray>("outcome"); // as the engine leaves it
    QTest::addColumn<QByteArray>("report");  // the output text; the engine's record when null
    QTest::addColumn<QByteArray>("notes");   // the run notes; the engine's default when null
    QTest::addColumn<QString>("message");
    const QString failed = QStringLiteral("The analysis failed: the engine refused the data.\n\n"
                                          "%1\n\nNo results were computed. Correct the data and "
                                          "run the analysis again.");
    const QByteArray refusal("ERROR: Soil layer 2: Poisson's ratio 0.6 is not below 0.5.\n\n"
                             "The analysis stopped while reading the data file. No results were "
                             "written. Data file: /p/job.dnd\n");
    QTest::newRow("results") << QByteArray("results\n\n") << QByteArray() << QByteArray()
                             << Completed;
    QTest::newRow("error report") << QByteArray("error report\nThe mass is zero.\n") << QByteArray()
                                  << QByteArray()
                                  << failed.arg(QStringLiteral("The mass is zero."));
    QTest::newRow("engine refuses the data")
        << QByteArray("error report\nSoil layer 2: Poisson's ratio 0.6 is not below 0.5.\n")
        << refusal << QByteArray()
        << failed.arg(QStringLiteral("Soil layer 2: Poisson's ratio 0.6 is not below 0.5."));
    // An engine that leaves no outcome is still believed by its report.
    QTest::newRow("refusal without outcome")
        << QByteArray() << refusal << QByteArray()
        << failed.arg(QStringLiteral("Soil layer 2: Poisson's ratio 0.6 is not below 0.5."));
    QTest::newRow("warnings")
        << QByteArray("results\n\n") << QByteArray()
        << QByteArray("Modelling choices:\n  - Disk functions.\n\nWarnings:\n"
                      "  - Footing base: above 22.5 Hz a0 exceeds 1.5; extrapolated.\n"
                      "  - Side layer 1: the reaction is held below a0 = 0.2.\n")
        << Completed + QStringLiteral("\n\nWarnings of the run (see the Processor-Run Notes):\n"
                                      "- Footing base: above 22.5 Hz a0 exceeds 1.5; "
                                      "extrapolated.\n"
                                      "- Side layer 1: the reaction is held below a0 = 0.2.");
    QTest::newRow("no warnings") << QByteArray("results\n\n") << QByteArray()
                                 << QByteArray("Warnings:\n  none\n") << Completed;
    QTest::newRow("not written")
        << QByteArray("not written\nThe file /p/job.dnp could not be written: No space left\n")
        << QByteArray() << QByteArray()
        << QStringLiteral("The results of the analysis could not be written.\nThe file "
                          "/p/job.dnp could not be written: No space left");
}

// The user learns how the run ended: a refusal with the engine's own words, the warnings of a
// run that computed. Results the engine could not write are not presented as this run's: the
// files beside the project are an earlier run's.
void tst_ComputationCommands::runOutcomes()
{
    QFETCH(QByteArray, outcome);
    QFETCH(QByteArray, report);
    QFETCH(QByteArray, notes);
    QFETCH(QString, message);
    if (!outcome.isNull())
        qputenv("TREM3_TEST_ENGINE_OUTCOME", outcome);
    if (!report.isNull())
        qputenv("TREM3_TEST_ENGINE_REPORT", report);
    if (!notes.isNull())
        qputenv("TREM3_TEST_ENGINE_NOTES", notes);
    QDir::setCurrent(m_dir->path());
    // Curves of an earlier run on other data.
    m_window->Document().SetResultsLoaded(true);
    saveAsThrough(QStringLiteral("RunAnalysis1"), QStringLiteral("job.dnd"));
    QCOMPARE(m_prompter.messages(), QStringList{message});
    const bool refused = message.startsWith(QLatin1String("The analysis failed"));
    QCOMPARE(m_prompter.log.last().startsWith(QLatin1String("error: ")), refused);
    if (refused) {
        QVERIFY(!m_window->Document().ResultsLoaded());
        // The project outline tells the refusal when the report holds one.
        auto *outline = m_window->findChild<QTreeWidget *>(QStringLiteral("ProjectOutline"));
        const auto lastRun = outline->findItems(QStringLiteral("Last run"), Qt::MatchExactly);
        QCOMPARE(lastRun.size(), 1);
        QCOMPARE(lastRun[0]->text(1).startsWith(QLatin1String("refused: ")), !report.isNull());
    }
    QVERIFY(!m_commands->IsRunning());
    QVERIFY(!QFile::exists(tremola::TAnalysisRun::LockFile(path(QStringLiteral("job.dnd")))));
}

void tst_ComputationCommands::loadFailures_data()
{
    QTest::addColumn<QByteArray>("variant"); // "none": no engine library
    QTest::addColumn<QString>("reason");
    QTest::newRow("no library") << QByteArray("none")
                                << QStringLiteral("Library could not be located");
    QTest::newRow("no entry point")
        << QByteArray("-noentry") << QStringLiteral("has no entry point");
    QTest::newRow("cannot initialise")
        << QByteArray("-unresolved") << QStringLiteral("Library failed to properly initialize");
}

void tst_ComputationCommands::loadFailures()
{
    QFETCH(QByteArray, variant);
    QFETCH(QString, reason);
    if (variant == "none")
        QVERIFY(QFile::remove(QDir(programFolder()).filePath(QStringLiteral("libtrem3-comp.so"))));
    else
        installEngine(variant.constData());

    saveAsThrough(QStringLiteral("RunAnalysis1"), QStringLiteral("job.dnd"));
    QCOMPARE(m_prompter.messages(),
             QStringList{QStringLiteral("Attempt to initialize DLL failed")});
    QVERIFY(!m_commands->IsRunning());
    QVERIFY(!QFile::exists(path(QStringLiteral("job.dno"))));
    // The loader's reason is kept in the run notes, which the menu then offers.
    QFile notes(path(QStringLiteral("job.dnr")));
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(notes.readAll()).contains(reason));
    openMenu(QStringLiteral("ComputationMenu"));
    QVERIFY(action(QStringLiteral("EditProcessorRunNotes1"))->isEnabled());

    // Nothing of the failed run is left behind: with the engine in place the next run works.
    installEngine();
    m_prompter.clear();
    action(QStringLiteral("RunAnalysis1"))->trigger();
    QCOMPARE(m_prompter.messages(), QStringList{Completed});
}

void tst_ComputationCommands::failedSaveStopsRun()
{
    const QString fileName = path(QStringLiteral("no such folder/job.dnd"));
    m_window->Project().FileName = fileName;
    action(QStringLiteral("RunAnalysis1"))->trigger();
    QCOMPARE(m_prompter.log.size(), 1);
    QVERIFY(m_prompter.log.first().startsWith(QStringLiteral("error: ")));
    QVERIFY(!QFile::exists(path(QStringLiteral("no such folder/job.dno"))));
    QVERIFY(!m_commands->IsRunning());
}

void tst_ComputationCommands::resultsReadOnlyWhenPlotFileExists_data()
{
    QTest::addColumn<QByteArray>("skip");
    QTest::addColumn<bool>("read");
    QTest::newRow("plot file written") << QByteArray() << true;
    QTest::newRow("no plot file") << QByteArray("dnp") << false;
}

void tst_ComputationCommands::resultsReadOnlyWhenPlotFileExists()
{
    QFETCH(QByteArray, skip);
    QFETCH(bool, read);
    if (!skip.isEmpty())
        qputenv("TREM3_TEST_ENGINE_SKIP", skip);
    const QString dataFile = path(QStringLiteral("job.dnd"));
    touch(dataFile);
    QStringList plotFiles;
    int saves = 0;
    tremola::TComputationHost host;
    host.Save = [&] {
        return ++saves > 0;
    };
    host.FileName = [&] {
        return dataFile;
    };
    host.EditorPath = [] {
        return QString();
    };
    host.LoadResults = [&](const QString &plotFile) {
        plotFiles << plotFile;
        return true;
    };
    QWidget window;
    TComputationCommands commands(host, m_prompter, &window);
    commands.SetProgramFolder(programFolder());
    commands.RunAnalysisClick();
    QCOMPARE(saves, 1);
    QCOMPARE(m_prompter.messages(), QStringList{Completed});
    QCOMPARE(plotFiles, read ? QStringList{path(QStringLiteral("job.dnp"))} : QStringList());
}

void tst_ComputationCommands::editorGetsPathAsOneArgument_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("extension");
    QTest::newRow("input") << QStringLiteral("EditInputText1") << QStringLiteral(".dnd");
    QTest::newRow("run notes") << QStringLiteral("EditProcessorRunNotes1")
                               << QStringLiteral(".dnr");
    QTest::newRow("output") << QStringLiteral("EditOutputText1") << QStringLiteral(".dno");
}

void tst_ComputationCommands::editorGetsPathAsOneArgument()
{
    QFETCH(QString, item);
    QFETCH(QString, extension);
    // Blanks, quotes and shell characters in both the folder and the name.
    const QString folder = path(QStringLiteral("odd \"quoted\" 'dir'"));
    QVERIFY(QDir().mkpath(folder));
    const QString base = QStringLiteral("job $(touch pwned); `touch pwned2` & b");
    const QString dataFile = QDir(folder).filePath(base + QStringLiteral(".dnd"));
    for (const char *ext : {".dnd", ".dno", ".dnr"})
        touch(QDir(folder).filePath(base + QLatin1String(ext)));
    m_window->Project().FileName = dataFile;

    // The "editor" copies the file it is given into a folder whose name has a blank, too.
    const QString copies = path(QStringLiteral("the copies"));
    QVERIFY(QDir().mkpath(copies));
    m_window->SetEditorPath(QStringLiteral("cp -t \"") + copies + QLatin1Char('"'));
    QDir::setCurrent(m_dir->path());
    action(item)->trigger();
    QVERIFY(m_prompter.log.isEmpty());
    QTRY_VERIFY(QFile::exists(QDir(copies).filePath(base + extension)));
    QCOMPARE(QDir(copies).entryList(QDir::Files).size(), 1);
    QVERIFY(!QFile::exists(path(QStringLiteral("pwned"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("pwned2"))));
}

void tst_ComputationCommands::editorCannotStart()
{
    const QString dataFile = path(QStringLiteral("job.dnd"));
    touch(dataFile);
    m_window->Project().FileName = dataFile;
    const QString editor = path(QStringLiteral("no such editor"));
    m_window->SetEditorPath(editor);
    action(QStringLiteral("EditInputText1"))->trigger();
    QCOMPARE(m_prompter.messages(),
             QStringList{QStringLiteral("The text editor could not be started with the command "
                                        "\"%1\".\n\nSet the editor command in Data > Control "
                                        "Options, or clear it there to read the texts in the "
                                        "program's own window.")
                             .arg(editor)});
    QVERIFY(m_window->findChildren<tremola::TReportWindow *>().isEmpty());
}

void tst_ComputationCommands::reportWindowWithoutEditor_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("title");
    QTest::newRow("input") << QStringLiteral("EditInputText1") << QStringLiteral(".dnd")
                           << QStringLiteral("Input Text - job.dnd");
    QTest::newRow("notes") << QStringLiteral("EditProcessorRunNotes1") << QStringLiteral(".dnr")
                           << QStringLiteral("Processor-Run Notes - job.dnr");
    QTest::newRow("output") << QStringLiteral("EditOutputText1") << QStringLiteral(".dno")
                            << QStringLiteral("Output Text - job.dno");
}

// Without an editor command the texts open in the program's own window, one window per file,
// read afresh when asked for again (a new run rewrites them).
void tst_ComputationCommands::reportWindowWithoutEditor()
{
    QFETCH(QString, item);
    QFETCH(QString, extension);
    QFETCH(QString, title);
    m_window->SetEditorPath(QStringLiteral("  "));
    m_window->Project().FileName = path(QStringLiteral("job.dnd"));
    const QString file = path(QStringLiteral("job") + extension);
    for (const char *ext : {".dnd", ".dnr", ".dno"})
        touch(path(QStringLiteral("job") + QLatin1String(ext)));
    QFile text(file);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("first text of " + extension.toLatin1() + "\n");
    text.close();

    action(item)->trigger();
    QVERIFY(m_prompter.log.isEmpty());
    auto windows = m_window->findChildren<tremola::TReportWindow *>();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows[0]->FileName(), file);
    QCOMPARE(windows[0]->windowTitle(), title);
    auto *shown = windows[0]->findChild<QPlainTextEdit *>();
    QCOMPARE(shown->toPlainText(),
             QStringLiteral("first text of ") + extension + QLatin1Char('\n'));

    QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    text.write("second text\n");
    text.close();
    action(item)->trigger();
    QCOMPARE(m_window->findChildren<tremola::TReportWindow *>().size(), 1);
    QCOMPARE(shown->toPlainText(), QStringLiteral("second text\n"));

    // A file gone since the menu opened is reported, not shown as an empty text.
    windows[0]->parentWidget()->close();
    QTRY_VERIFY(m_window->findChildren<tremola::TReportWindow *>().isEmpty());
    QVERIFY(QFile::remove(file));
    action(item)->trigger();
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages()[0].startsWith(QStringLiteral("The file ")));
    QVERIFY(m_window->findChildren<tremola::TReportWindow *>().isEmpty());
}

void tst_ComputationCommands::view3D()
{
    // A stand-in viewer that records its folder and the list it finds there.
    const QString viewer = QDir(programFolder()).filePath(QStringLiteral("trem3-viewer"));
    QFile script(viewer);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n{ pwd; cat names.dat; } > \"$TREM3_TEST_VIEWER_RECORD.part\"\n"
                 "mv \"$TREM3_TEST_VIEWER_RECORD.part\" \"$TREM3_TEST_VIEWER_RECORD\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QString record = path(QStringLiteral("viewer record"));
    qputenv("TREM3_TEST_VIEWER_RECORD", record.toLocal8Bit());

    saveAsThrough(QStringLiteral("N3DView1"), QStringLiteral("my view.dnd"));
    QVERIFY(m_prompter.messages().isEmpty());
    QCOMPARE(m_commands->ViewerPath(), viewer);
    QTRY_VERIFY(QFile::exists(record));
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString base = path(QStringLiteral("my view"));
    QCOMPARE(lines.mid(1),
             (QStringList{base + QStringLiteral(".dnd"), base + QStringLiteral(".dno"),
                          base + QStringLiteral(".dnp"), base + QStringLiteral(".dnr"),
                          base + QStringLiteral(".dnt"), base + QStringLiteral(".dnt")}));
    QVERIFY(QFile::exists(base + QStringLiteral(".dnt")));
    const QString folder = lines.value(0);
    QVERIFY(folder != programFolder());
    QVERIFY(!QFile::exists(QDir(programFolder()).filePath(QStringLiteral("names.dat"))));
    // The list stays for the viewer while the program runs.
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("names.dat"))));
    m_window.reset();
    QVERIFY(!QFileInfo::exists(folder));
}

void tst_ComputationCommands::view3DWithoutViewer()
{
    saveAsThrough(QStringLiteral("N3DView1"), QStringLiteral("job.dnd"));
    QCOMPARE(m_prompter.messages(),
             QStringList{QStringLiteral("An error occurred in running the Graphics Processor")});
}

void tst_ComputationCommands::runWindowTimer_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("next");
    QTest::newRow("start") << 50 << 60;
    QTest::newRow("to the end") << 90 << 100;
    QTest::newRow("past the end") << 95 << 0;
    QTest::newRow("at the end") << 100 << 0;
    QTest::newRow("from zero") << 0 << 10;
}

void tst_ComputationCommands::runWindowTimer()
{
    QFETCH(int, position);
    QFETCH(int, next);
    tremola::TDlgRunAnalysis *window = m_commands->RunWindow();
    QCOMPARE(window->TimerRun->interval(), 100);
    window->ProgressBarRun->setValue(position);
    window->TimerRunTimer();
    QCOMPARE(window->ProgressBarRun->value(), next);
}

QTEST_MAIN(tst_ComputationCommands)
#include "tst_computationcommands.moc"
