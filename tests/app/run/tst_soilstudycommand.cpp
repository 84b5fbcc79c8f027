#include "clirunner.h"
#include "model/tprogramdata.h"
#include "plots/tcomparison.h"
#include "plots/tgraphplot.h"
#include "plots/tplotdefinitions.h"
#include "plots/tplotform.h"
#include "run/tsoilstudycommand.h"
#include "scriptedprompter.h"
#include "shell/tdocument.h"
#include "shell/tmainform.h"
#include "verdict/toverlaysource.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>

using namespace tremola;

// Computation > Soil Bounds Study on the compressor example: the cases run by the command line
// program, their band on the plots, and the project's own files left as they were.
class tst_SoilStudyCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bandSpansTheCases_data();
    void bandSpansTheCases();
    void studyEndsWithoutBand_data();
    void studyEndsWithoutBand();
    void studyDropped_data();
    void studyDropped();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QAction *action(const QString &name) const;
    // Copies the compressor example to "job.dnd", runs it and opens it in a new main window.
    void openRunProject();
    std::map<QString, QByteArray> ownFiles() const;
    // The chart of `form` saved as a picture.
    QImage savedChart(TPlotForm &form) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMainForm> m_window;
    TSoilStudyCommand *m_study = nullptr;
};

namespace {

const QStringList OwnExtensions{QStringLiteral(".dnd"), QStringLiteral(".dno"),
                                QStringLiteral(".dnp"), QStringLiteral(".dnr"),
                                QStringLiteral(".dnc")};

QByteArray Contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_SoilStudyCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<QSettings>(path(QStringLiteral("settings/TREMOLA.conf")),
                                             QSettings::IniFormat);
    m_prompter.clear();
    openRunProject();
}

void tst_SoilStudyCommand::cleanup()
{
    QVERIFY2(m_prompter.fileNames.isEmpty(), "a scripted file name was not used");
    m_window.reset();
    m_settings.reset();
    m_dir.reset();
}

QAction *tst_SoilStudyCommand::action(const QString &name) const
{
    auto *found = m_window->findChild<QAction *>(name);
    if (!found)
        qFatal("no action %s", qPrintable(name));
    return found;
}

void tst_SoilStudyCommand::openRunProject()
{
    const QString project = path(QStringLiteral("job.dnd"));
    QVERIFY(QFile::copy(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/compressor-halfspace.dnd"),
                        project));
    const CliResult run = RunCli({QStringLiteral("run"), project});
    QVERIFY2(run.status == 0, run.err.constData());
    m_window = std::make_unique<TMainForm>(m_prompter, *m_settings);
    m_window->Start({project});
    QVERIFY(m_window->ResultsLoaded());
    m_study = m_window->findChild<TSoilStudyCommand *>();
    QVERIFY(m_study);
    m_study->SetRunner(QStringLiteral(TREMOLA_CLI));
}

std::map<QString, QByteArray> tst_SoilStudyCommand::ownFiles() const
{
    std::map<QString, QByteArray> files;
    for (const QString &extension : OwnExtensions)
        files[extension] = Contents(path(QStringLiteral("job") + extension));
    return files;
}

QImage tst_SoilStudyCommand::savedChart(TPlotForm &form) const
{
    const QString file = path(QStringLiteral("chart.png"));
    QString error;
    if (!form.ExportTo(file, 6, 4, 96, &error))
        qFatal("not saved: %s", qPrintable(error));
    return QImage(file);
}

void tst_SoilStudyCommand::bandSpansTheCases_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("plot");
    QTest::newRow("displacement") << QStringLiteral("ForceResponseAmplitude1")
                                  << QStringLiteral("pltDxyzR");
    QTest::newRow("rotation") << QStringLiteral("MomentResponseAmplitude1")
                              << QStringLiteral("pltMxyzR");
    QTest::newRow("stiffness") << QStringLiteral("mrealKxx") << QStringLiteral("pltRealKXX");
}

void tst_SoilStudyCommand::bandSpansTheCases()
{
    QFETCH(QString, item);
    QFETCH(QString, plot);
    const std::map<QString, QByteArray> before = ownFiles();
    for (const auto &[extension, bytes] : before)
        QVERIFY2(!bytes.isEmpty(), qPrintable(extension));

    action(QStringLiteral("SoilBoundsStudy1"))->trigger();
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.log.value(0).startsWith(QStringLiteral("info: The soil bounds study ran "
                                                               "3 cases")),
             qPrintable(m_prompter.log.join(QLatin1Char('\n'))));
    QVERIFY(m_prompter.log.value(0).contains(QStringLiteral("Worst case: soil x0.5.")));
    QVERIFY(ownFiles() == before);

    const TComparison &comparison = m_window->Document().Comparison();
    QCOMPARE(comparison.StudyCases().size(), size_t(3));
    QCOMPARE(comparison.BestEstimate(), size_t(1));

    emit m_window->findChild<QMenu *>(QStringLiteral("GraphicsMenu"))->aboutToShow();
    action(item)->trigger();
    TGraphPlot *graph = m_window->Plots().Find(plot);
    QVERIFY(graph);
    auto *form = qobject_cast<TPlotForm *>(graph->PlotWindow.data());
    QVERIFY(form);
    const TPlotLayers &layers = form->Chart().Layers;
    QCOMPARE(layers.BandName, QStringLiteral("Soil \u00d70.5\u20131.5, worst \u00d70.5"));
    QCOMPARE(int(layers.Bands.size()), graph->LineCount());

    // Each case's curves read afresh from its own folder.
    std::vector<std::vector<TOverlayCurve>> cases;
    for (int c = 0; c < 3; ++c) {
        TOverlaySource source;
        QString error;
        QVERIFY2(source.Load(QDir(TSoilStudyCommand::StudyFolder(path(QStringLiteral("job.dnd"))))
                                 .filePath(QStringLiteral("case-0%1/job.dnd").arg(c + 1)),
                             QString(), &error),
                 qPrintable(error));
        cases.push_back(source.Curves(plot, graph->Units(), &error));
        QCOMPARE(int(cases.back().size()), graph->LineCount());
    }
    bool spread = false;
    for (const TStudyBand &band : layers.Bands) {
        const size_t curve = size_t(band.Curve);
        QCOMPARE(band.Best.size(), cases[1][curve].Points.size());
        for (size_t i = 0; i < band.Best.size(); ++i) {
            long double low = cases[0][curve].Points[i].Y, high = low;
            for (const auto &c : cases) {
                QCOMPARE(double(c[curve].Points[i].X), double(band.Best[i].X));
                low = std::min(low, c[curve].Points[i].Y);
                high = std::max(high, c[curve].Points[i].Y);
            }
            QCOMPARE(double(band.Low[i].Y), double(low));
            QCOMPARE(double(band.High[i].Y), double(high));
            QCOMPARE(double(band.Best[i].Y), double(cases[1][curve].Points[i].Y));
            spread = spread || high > low * 1.01L;
        }
    }
    QVERIFY2(spread, "the soil factors should move the curves");

    // The band widens the chart to hold it and has its own legend entry, which hides it.
    const TDataRange &range = form->Chart().FullRange;
    for (const TStudyBand &band : layers.Bands)
        for (const TFloatPoint &p : band.High)
            QVERIFY(p.Y <= range.YMax && p.Y >= range.YMin);
    const QListWidget *legend = form->Legend();
    QCOMPARE(legend->count(), graph->LineCount() + 1);
    QCOMPARE(legend->item(legend->count() - 1)->text(), layers.BandName);
    // Hidden, the band leaves the window and the saved chart; shown again, it is back.
    const QImage shown = savedChart(*form);
    form->CurveItemClick(legend->count() - 1);
    QVERIFY(!form->Chart().IsShown(form->Chart().Legend.last()));
    QVERIFY(form->Chart().IsShown(form->Chart().Legend.first()));
    QVERIFY(savedChart(*form) != shown);
    form->CurveItemClick(legend->count() - 1);
    QCOMPARE(savedChart(*form), shown);
}

void tst_SoilStudyCommand::studyEndsWithoutBand_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("runner");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << true << QStringLiteral(TREMOLA_CLI)
                               << QStringLiteral("info: The soil bounds study was cancelled");
    QTest::newRow("runner missing") << false << QStringLiteral("/nonexistent/tremola-cli")
                                    << QStringLiteral("error: The soil bounds study failed");
}

void tst_SoilStudyCommand::studyEndsWithoutBand()
{
    QFETCH(bool, cancel);
    QFETCH(QString, runner);
    QFETCH(QString, message);
    // An earlier study stays when a new one does not end well.
    action(QStringLiteral("SoilBoundsStudy1"))->trigger();
    QVERIFY(m_window->Document().Comparison().HasStudy());
    const std::map<QString, QByteArray> before = ownFiles();
    m_prompter.clear();

    m_study->SetRunner(runner);
    bool running = false;
    m_study->onRunning = [&](QProgressDialog &progress) {
        running = true;
        QCOMPARE(progress.maximum(), 3);
        if (cancel)
            progress.findChild<QPushButton *>()->click();
    };
    QSignalSpy changes(&m_window->Document(), &TDocument::comparisonChanged);
    action(QStringLiteral("SoilBoundsStudy1"))->trigger();
    QVERIFY(running);
    QCOMPARE(m_prompter.log.size(), 1);
    QVERIFY2(m_prompter.log[0].startsWith(message), qPrintable(m_prompter.log[0]));
    QCOMPARE(changes.count(), 0);
    QVERIFY(m_window->Document().Comparison().HasStudy());
    QVERIFY(ownFiles() == before);
}

void tst_SoilStudyCommand::studyDropped_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("new project") << 0;
    // A run of the project reads its results anew; a run that fails drops them.
    QTest::newRow("results read anew") << 1;
    QTest::newRow("results dropped") << 2;
}

void tst_SoilStudyCommand::studyDropped()
{
    QFETCH(int, change);
    action(QStringLiteral("SoilBoundsStudy1"))->trigger();
    TDocument &document = m_window->Document();
    QVERIFY(document.Comparison().HasStudy());
    if (change == 0)
        document.NewProject();
    else
        document.SetResultsLoaded(change == 1);
    QVERIFY(!document.Comparison().HasStudy());
}

QTEST_MAIN(tst_SoilStudyCommand)
#include "tst_soilstudycommand.moc"
