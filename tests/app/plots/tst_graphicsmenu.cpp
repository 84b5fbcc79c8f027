#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "plots/tgraphicsmenu.h"
#include "plots/tplotdefinitions.h"
#include "plots/tplotform.h"
#include "scriptedprompter.h"
#include "shell/tdocument.h"
#include "shell/tmainform.h"
#include "verdict/toperatingdata.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tremola;

// The main window's Graphics menu, reading the plot file with a project and the plot windows
// it opens.
class tst_GraphicsMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enabling_data();
    void enabling();
    void openingReadsResults();
    void plotWindowMenuAndRestore();
    void newResultsCloseOpenWindows();
    void damagedFileReported();
    void motionChartsAndTheVerdict();

private:
    QString writeProject(int generateMatrix, int loadingType);
    void writePlotFile(const QByteArray &text);
    QByteArray goodPlotFile() const;
    void start(const QString &project);
    QStringList enabledItems();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMainForm> m_window;
    QString m_project;
    QString m_startDir;
};

void tst_GraphicsMenu::init()
{
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("s.conf")),
                                             QSettings::IniFormat);
    m_prompter.clear();
}

void tst_GraphicsMenu::cleanup()
{
    m_window.reset();
    m_settings.reset();
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

QString tst_GraphicsMenu::writeProject(int generateMatrix, int loadingType)
{
    TProjectSession session;
    session.NewProject();
    m_project = m_dir->filePath(QStringLiteral("demo.dnd"));
    session.Project().FileName = m_project;
    session.Project().GenerateMatrix = generateMatrix;
    session.Project().LoadingType = loadingType;
    session.Project().SaveToFile();
    return m_project;
}

void tst_GraphicsMenu::writePlotFile(const QByteArray &text)
{
    QFile file(m_dir->filePath(QStringLiteral("demo.dnp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray tst_GraphicsMenu::goodPlotFile() const
{
    QByteArray text = "2\n";
    for (int j = 1; j <= 2; ++j) {
        text += QByteArray::number(62.832 * j) + " 1 2 3 4 5 6 7 8\n";
        text += QByteArray::number(62.832 * j) + " 11 12 13 14 15 16 17 18\n";
    }
    for (int j = 1; j <= 2; ++j)
        text += QByteArray::number(62.832 * j) + " 1 2 3 4 5 6\n";
    return text;
}

void tst_GraphicsMenu::start(const QString &project)
{
    m_window = std::make_unique<TMainForm>(m_prompter, *m_settings);
    m_window->Start({project});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

QStringList tst_GraphicsMenu::enabledItems()
{
    QMenu *menu = m_window->findChild<QMenu *>(QStringLiteral("GraphicsMenu"));
    emit menu->aboutToShow();
    QStringList names;
    for (QAction *action : menu->actions())
        if (action->isEnabled() && !action->isSeparator())
            names << action->objectName();
    return names;
}

void tst_GraphicsMenu::enabling_data()
{
    QTest::addColumn<int>("generateMatrix");
    QTest::addColumn<int>("loadingType");
    QTest::addColumn<bool>("removeFile");
    QTest::addColumn<QString>("enabled");
    // The status tip of the amplitude window's item: why it is disabled. The menu shows it as
    // the item's tool tip, as it shows no status tip for a disabled item.
    QTest::addColumn<QString>("amplitudeTip");
    const QString all = QStringLiteral("mrealKxx mRealKppx mdampCXX mDampCppx "
                                       "ForceResponseAmplitude1 MomentResponseAmplitude1 "
                                       "VelocityResponseAmplitude1 "
                                       "AccelerationResponseAmplitude1 "
                                       "FootingResponseAmplitudeDisplacement1 CompareWith1");
    QTest::newRow("harmonic with matrix") << 1 << 1 << false << all << QString();
    QTest::newRow("transient")
        << 1 << 2 << false << QStringLiteral("mrealKxx mRealKppx mdampCXX mDampCppx CompareWith1")
        << QStringLiteral("Response amplitudes are computed for harmonic loading only.");
    QTest::newRow("no matrix") << 0 << 1 << false
                               << QStringLiteral(
                                      "FootingResponseAmplitudeDisplacement1 CompareWith1")
                               << QString();
    QTest::newRow("plot file gone")
        << 1 << 1 << true << QString()
        << QStringLiteral("The results file \"demo.dnp\" is missing: run the analysis again.");
}

void tst_GraphicsMenu::enabling()
{
    QFETCH(int, generateMatrix);
    QFETCH(int, loadingType);
    QFETCH(bool, removeFile);
    QFETCH(QString, enabled);
    QFETCH(QString, amplitudeTip);
    const QString project = writeProject(generateMatrix, loadingType);
    QByteArray text = goodPlotFile();
    if (generateMatrix == 0)
        text = "2\n62.832 1 2 3 4 5 6\n125.664 1 2 3 4 5 6\n";
    writePlotFile(text);
    start(project);
    QVERIFY(m_window->ResultsLoaded());
    if (removeFile)
        QFile::remove(m_dir->filePath(QStringLiteral("demo.dnp")));
    QCOMPARE(enabledItems().join(QLatin1Char(' ')), enabled);
    QMenu *menu = m_window->findChild<QMenu *>(QStringLiteral("GraphicsMenu"));
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        QCOMPARE(action->statusTip().isEmpty(), action->isEnabled());
        if (!action->isEnabled())
            QCOMPARE(action->toolTip(), action->statusTip());
    }
    QCOMPARE(m_window->GraphicsMenu()
                 ->Item(QStringLiteral("FootingResponseAmplitudeDisplacement1"))
                 ->statusTip(),
             amplitudeTip);
}

void tst_GraphicsMenu::openingReadsResults()
{
    // Without a plot file nothing is loaded and every item is disabled.
    const QString project = writeProject(1, 1);
    start(project);
    QVERIFY(!m_window->ResultsLoaded());
    QVERIFY(enabledItems().isEmpty());
    // Opening the project again with a plot file beside it reads it.
    writePlotFile(goodPlotFile());
    m_window->OpenFileName(project);
    QVERIFY(m_window->ResultsLoaded());
    const TPlotDefinitions &plots = m_window->Plots();
    QCOMPARE(plots.pltRealKXX().LineCount(), 3);
    QCOMPARE(double(plots.pltRealKXX().Points(2, 1).X), 20.0);
    QCOMPARE(plots.pltMxyzR().Line(0).LineName(), QStringLiteral("About X-Dir."));
    QCOMPARE(plots.pltRealKXX().Units(), 2);
}

void tst_GraphicsMenu::plotWindowMenuAndRestore()
{
    writePlotFile(goodPlotFile());
    start(writeProject(1, 1));
    QMenu *graphics = m_window->findChild<QMenu *>(QStringLiteral("GraphicsMenu"));
    emit graphics->aboutToShow();
    m_window->GraphicsMenu()->Item(QStringLiteral("mdampCXX"))->trigger();
    TGraphPlot &plot = m_window->Plots().pltDampCXX();
    QVERIFY(plot.WindowCreated());
    auto *form = qobject_cast<TPlotForm *>(plot.PlotWindow.data());
    QVERIFY(form->SubWindow()->isMaximized());
    QCOMPARE(form->Legend()->count(), 3);
    // The plot menu stands before the Window menu while the window is active.
    const auto menuTitles = [this] {
        QStringList titles;
        for (QAction *action : m_window->menuBar()->actions())
            titles << action->text();
        return titles;
    };
    QStringList titles = menuTitles();
    QCOMPARE(titles.indexOf(QStringLiteral("&Plot")) + 1,
             titles.indexOf(QStringLiteral("&Window")));
    // Showing it again brings a minimised window back, without a second window.
    form->SubWindow()->showMinimized();
    m_window->GraphicsMenu()->Item(QStringLiteral("mdampCXX"))->trigger();
    QCOMPARE(plot.PlotWindow.data(), form);
    QVERIFY(!form->SubWindow()->isMinimized());
    QCOMPARE(m_window->MdiArea()->subWindowList().size(), 1);
    // Closing frees the window; the definition keeps the display options.
    plot.Line(1).Visible = false;
    form->SubWindow()->close();
    QTRY_VERIFY(!plot.WindowCreated());
    QVERIFY(!menuTitles().contains(QStringLiteral("&Plot")));
    TPlotForm *again =
        TPlotForm::ShowPlot(plot, {m_window->MdiArea(), m_window->menuBar(), &m_prompter});
    QVERIFY(again);
    QVERIFY(!plot.Line(1).Visible);
}

void tst_GraphicsMenu::newResultsCloseOpenWindows()
{
    writePlotFile(goodPlotFile());
    start(writeProject(1, 1));
    TGraphPlot &plot = m_window->Plots().pltRealKXX();
    QPointer<TPlotForm> form =
        TPlotForm::ShowPlot(plot, {m_window->MdiArea(), m_window->menuBar(), &m_prompter});
    QVERIFY(form);
    // A new read (after a run) replaces the curves the window shows: the window goes first.
    QVERIFY(m_window->LoadResults(m_dir->filePath(QStringLiteral("demo.dnp")), false));
    QVERIFY(form.isNull());
    QVERIFY(!plot.WindowCreated());
    // The window opened afterwards shows the new curves.
    form = TPlotForm::ShowPlot(plot, {m_window->MdiArea(), m_window->menuBar(), &m_prompter});
    QCOMPARE(form->Legend()->count(), 3);
}

void tst_GraphicsMenu::damagedFileReported()
{
    writePlotFile("2\n62.832 1 2 x\n");
    start(writeProject(1, 1));
    // Opening is silent.
    QVERIFY(!m_window->ResultsLoaded());
    QVERIFY(m_prompter.messages().isEmpty());
    QVERIFY(!m_window->LoadResults(m_dir->filePath(QStringLiteral("demo.dnp")), true));
    QCOMPARE(m_prompter.messages(),
             QStringList{QStringLiteral("An error occured in running the main program.")});
    QVERIFY(enabledItems().isEmpty());
}

void tst_GraphicsMenu::motionChartsAndTheVerdict()
{
    writePlotFile(goodPlotFile());
    const auto write = [this](const char *name, const QByteArray &text) {
        QFile file(m_dir->filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("demo.dnv", "RunningSpeed=20 Hz\nCriteria=machines\n");
    write("demo.dno", "NATURAL FREQUENCIES OF THE UNDAMPED SYSTEM\n  1  18.5  0.05\n\n");
    start(writeProject(1, 1));
    QMenu *graphics = m_window->findChild<QMenu *>(QStringLiteral("GraphicsMenu"));
    emit graphics->aboutToShow();
    m_window->GraphicsMenu()->Item(QStringLiteral("VelocityResponseAmplitude1"))->trigger();
    const TPlotDefinitions &plots = m_window->Plots();
    TGraphPlot &plot = plots.pltVxyzR();
    auto *form = qobject_cast<TPlotForm *>(plot.PlotWindow.data());
    QVERIFY(form);
    // w |u| at the C.G., in m/s for this SI project.
    const TFloatPoint &u = plots.pltDxyzR().Points(1, 1);
    QCOMPARE(double(plot.Points(1, 1).X), 20.0);
    QCOMPARE(double(plot.Points(1, 1).Y), double(2 * 3.14159265358979323846L * u.X * u.Y));
    QCOMPARE(plot.YText(), QStringLiteral("Velocity Amplitude (m/s)"));
    // The verdict read beside the project: 18.5 Hz lies within 20 Hz ± 20 %.
    QCOMPARE(form->Chart().Criteria.Sets().size(), size_t(1));
    QVERIFY(form->windowTitle().endsWith(QStringLiteral("RESONANCE RISK")));
    // In mm/s: the curves and the full range follow.
    const long double top = form->Chart().FullRange.YMax;
    form->PlotMenu()->findChild<QAction *>(QStringLiteral("PlotEngineeringUnits"))->trigger();
    QCOMPARE(plot.YText(), QStringLiteral("Velocity Amplitude (mm/s)"));
    QCOMPARE(double(plot.Points(1, 1).Y), double(2e3L * 3.14159265358979323846L * u.X * u.Y));
    QVERIFY(form->Chart().FullRange.YMax > 100 * top);
    // Operating data edited while another window was active are read when it is active again.
    m_window->GraphicsMenu()->Item(QStringLiteral("mdampCXX"))->trigger();
    write("demo.dnv", "RunningSpeed=40 Hz\nCriteria=machines\n");
    m_window->GraphicsMenu()->Item(QStringLiteral("VelocityResponseAmplitude1"))->trigger();
    QCOMPARE(double(form->Chart().Criteria.Data.RunningSpeeds.at(0).Hz()), 40.0);
    QVERIFY(!form->windowTitle().contains(QStringLiteral("RESONANCE RISK")));
    // Operating data set through the program reach the active chart at once.
    TOperatingData data = m_window->Document().OperatingData();
    data.RunningSpeeds = {TRunningSpeed{1110, TRunningSpeed::Unit::Rpm}};
    m_window->Document().SetOperatingData(data);
    QCOMPARE(double(form->Chart().Criteria.Data.RunningSpeeds.at(0).Hz()), 18.5);
    QVERIFY(form->windowTitle().endsWith(QStringLiteral("RESONANCE RISK")));
}

QTEST_MAIN(tst_GraphicsMenu)
#include "tst_graphicsmenu.moc"
