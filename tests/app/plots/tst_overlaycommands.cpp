#include "clirunner.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "plots/tgraphplot.h"
#include "plots/tplotdefinitions.h"
#include "plots/tplotform.h"
#include "scriptedprompter.h"
#include "shell/tdocument.h"
#include "shell/tmainform.h"
#include "verdict/tstudycase.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tremola;

// Graphics > Compare With... and Remove Comparisons: another run's curves over the plots of the
// compressor example, named in the legend, and the runs that cannot be drawn on its scale.
class tst_OverlayCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void otherRunNamedInLegend();
    void refused_data();
    void refused();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QAction *action(const QString &name) const;
    QStringList graphicsItems() const; // the enabled items of the Graphics menu
    // The compressor example as `name`, in `units`, its soil moduli times `soilFactor`, run
    // unless `run` is false.
    QString project(const QString &name, int units = 2, bool run = true,
                    long double soilFactor = 1) const;
    TPlotForm *openPlot(const QString &item, const QString &plot) const;
    // How many pixels of a chart saved from `form` have the colour `rgb`.
    int pixelsOf(TPlotForm &form, QRgb rgb) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMainForm> m_window;
};

void tst_OverlayCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<QSettings>(path(QStringLiteral("settings/TREMOLA.conf")),
                                             QSettings::IniFormat);
    m_prompter.clear();
    m_window = std::make_unique<TMainForm>(m_prompter, *m_settings);
    m_window->Start({project(QStringLiteral("job.dnd"))});
    QVERIFY(m_window->ResultsLoaded());
}

void tst_OverlayCommands::cleanup()
{
    QVERIFY2(m_prompter.fileNames.isEmpty(), "a scripted file name was not used");
    m_window.reset();
    m_settings.reset();
    m_dir.reset();
}

QAction *tst_OverlayCommands::action(const QString &name) const
{
    auto *found = m_window->findChild<QAction *>(name);
    if (!found)
        qFatal("no action %s", qPrintable(name));
    return found;
}

QStringList tst_OverlayCommands::graphicsItems() const
{
    auto *menu = m_window->findChild<QMenu *>(QStringLiteral("GraphicsMenu"));
    emit menu->aboutToShow();
    QStringList names;
    for (QAction *item : menu->actions())
        if (item->isEnabled() && !item->isSeparator())
            names << item->objectName();
    return names;
}

QString tst_OverlayCommands::project(const QString &name, int units, bool run,
                                     long double soilFactor) const
{
    const QString dataFile = path(name);
    QDir().mkpath(QFileInfo(dataFile).absolutePath());
    TProjectSession session;
    if (!session
             .OpenProject(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/compressor-halfspace.dnd"))
             .isEmpty())
        qFatal("cannot read the example");
    if (session.Project().UnitSystem != units)
        session.Project().SetUnitSystem(units);
    TStudyCase::Apply(session.Project(), {QString(), soilFactor, 1});
    session.Project().FileName = dataFile;
    session.Project().SaveToFile();
    if (run) {
        const CliResult result = RunCli({QStringLiteral("run"), dataFile});
        if (result.status != 0)
            qFatal("the run failed: %s", result.err.constData());
    }
    return dataFile;
}

TPlotForm *tst_OverlayCommands::openPlot(const QString &item, const QString &plot) const
{
    graphicsItems();
    action(item)->trigger();
    return qobject_cast<TPlotForm *>(m_window->Plots().Find(plot)->PlotWindow.data());
}

int tst_OverlayCommands::pixelsOf(TPlotForm &form, QRgb rgb) const
{
    const QString file = path(QStringLiteral("chart.png"));
    QString error;
    if (!form.ExportTo(file, 6, 4, 96, &error))
        qFatal("not saved: %s", qPrintable(error));
    const QImage image(file);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF) ? 1 : 0;
    return count;
}

void tst_OverlayCommands::otherRunNamedInLegend()
{
    QVERIFY(!graphicsItems().contains(QStringLiteral("RemoveComparisons1")));
    QVERIFY(graphicsItems().contains(QStringLiteral("CompareWith1")));
    TPlotForm *form =
        openPlot(QStringLiteral("ForceResponseAmplitude1"), QStringLiteral("pltDxyzR"));
    QVERIFY(form);
    const TGraphPlot &plot = form->Plot();
    const int own = form->Legend()->count();
    QCOMPARE(own, plot.LineCount());

    // The earlier run of another project, by its data file; an open window takes it at once.
    m_prompter.fileNames << project(QStringLiteral("earlier/other.dnd"), 2, true, 2);
    action(QStringLiteral("CompareWith1"))->trigger();
    QCOMPARE(m_prompter.log, QStringList{QStringLiteral("open: Compare With")});
    QCOMPARE(form->Legend()->count(), 2 * own);
    for (int i = 0; i < own; ++i) {
        QCOMPARE(form->Legend()->item(own + i)->text(),
                 QStringLiteral("other: ") + plot.Line(i).LineName());
        QCOMPARE(form->Chart().Layers.Overlays[size_t(i)].Points.size(),
                 plot.Line(i).Points.size());
    }
    // A second run of the same name is told apart by its folder, here by its plot file.
    m_prompter.fileNames << project(QStringLiteral("later/other.dnd"), 2, true, 0.5)
                                .replace(QStringLiteral(".dnd"), QStringLiteral(".dnp"));
    action(QStringLiteral("CompareWith1"))->trigger();
    QCOMPARE(form->Legend()->count(), 3 * own);
    QCOMPARE(form->Legend()->item(2 * own)->text(),
             QStringLiteral("other (later): ") + plot.Line(0).LineName());

    // The other runs are drawn into a saved chart in the colours after the project's curves.
    const QRgb firstOther = TPlotPainter::Palette(own).rgb();
    QVERIFY(pixelsOf(*form, firstOther) > 100);

    // A plot opened later draws them too.
    TPlotForm *rotation =
        openPlot(QStringLiteral("MomentResponseAmplitude1"), QStringLiteral("pltMxyzR"));
    QCOMPARE(rotation->Legend()->count(), 3 * rotation->Plot().LineCount());

    QVERIFY(graphicsItems().contains(QStringLiteral("RemoveComparisons1")));
    action(QStringLiteral("RemoveComparisons1"))->trigger();
    QCOMPARE(form->Legend()->count(), own);
    QVERIFY(form->Chart().Layers.Overlays.empty());
    QCOMPARE(pixelsOf(*form, firstOther), 0);
    QVERIFY(!graphicsItems().contains(QStringLiteral("RemoveComparisons1")));
}

void tst_OverlayCommands::refused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("run");
    QTest::addColumn<QString>("message"); // after "<file> cannot be compared: "; none: no box
    QTest::newRow("other units")
        << QStringLiteral("english.dnd") << 1 << true
        << QStringLiteral("english is in other units than this project; convert it first.");
    QTest::newRow("never run") << QStringLiteral("fresh.dnd") << 2 << false
                               << QStringLiteral("There are no results to compare with: %1 does "
                                                 "not exist.");
    QTest::newRow("dialog cancelled") << QString() << 2 << false << QString();
}

void tst_OverlayCommands::refused()
{
    QFETCH(QString, file);
    QFETCH(int, units);
    QFETCH(bool, run);
    QFETCH(QString, message);
    const QString chosen = file.isEmpty() ? QString() : project(file, units, run);
    m_prompter.fileNames << chosen;
    QSignalSpy changes(&m_window->Document(), &TDocument::comparisonChanged);
    action(QStringLiteral("CompareWith1"))->trigger();
    QStringList expected{QStringLiteral("open: Compare With")};
    const QString plotFile = QDir::toNativeSeparators(
        QString(chosen).replace(QStringLiteral(".dnd"), QStringLiteral(".dnp")));
    if (!message.isEmpty())
        expected << QStringLiteral("error: The results of %1 cannot be compared: ")
                            .arg(QDir::toNativeSeparators(chosen)) +
                        QString(message).replace(QStringLiteral("%1"), plotFile);
    QCOMPARE(m_prompter.log, expected);
    QCOMPARE(changes.count(), 0);
    QVERIFY(m_window->Document().Comparison().IsEmpty());
}

QTEST_MAIN(tst_OverlayCommands)
#include "tst_overlaycommands.moc"
