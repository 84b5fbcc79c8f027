#include "entry/numberformat.h"
#include "plots/tgraphicsmenu.h"
#include "plots/tgraphplot.h"
#include "plots/tplotform.h"
#include "scriptedprompter.h"
#include "shell/tmainform.h"
#include "verdict/treportcharts.h"
#include "verdict/treportseries.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tremola;

namespace {

QByteArray expectedOutput(const QString &example, const char *extension)
{
    QFile file(QStringLiteral(TREMOLA_SOURCE_DIR "/tests/engine/expected/") + example +
               QLatin1String(extension));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The curve's points against a report column.
void compareCurve(const TLine &line, const std::vector<long double> &x,
                  const std::vector<long double> &y)
{
    QCOMPARE(line.Points.size(), x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        QCOMPARE(line.Points[i].X, x[i]);
        QCOMPARE(line.Points[i].Y, y[i]);
    }
}

bool close(long double a, long double b)
{
    return std::fabs(double(a - b)) <= 1e-12 * std::max(1.0, std::fabs(double(b)));
}

} // namespace

// The transient and random charts: their curves are the report's series, the point histories a
// rigid body's motion, and the Graphics menu offers each only when the output holds it.
class tst_ReportCharts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void historyAtCentreOfGravity();
    void historyAtPoints();
    void spectralDensities();
    void menuEnabling_data();
    void menuEnabling();
    void runClosesTheCharts();

private:
    void start(const QString &example, const QByteArray &operatingData, bool withReport);
    QMenu *graphicsMenu() const;
    QAction *item(const QString &name) const;
    TReportCharts *charts() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMainForm> m_window;
    QString m_startDir;
};

void tst_ReportCharts::init()
{
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("s.conf")),
                                             QSettings::IniFormat);
    m_prompter.clear();
}

void tst_ReportCharts::cleanup()
{
    m_window.reset();
    m_settings.reset();
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

void tst_ReportCharts::start(const QString &example, const QByteArray &operatingData,
                             bool withReport)
{
    const QString base = m_dir->filePath(example);
    QVERIFY(QFile::copy(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/") + example +
                            QStringLiteral(".dnd"),
                        base + QStringLiteral(".dnd")));
    QStringList extensions{QStringLiteral(".dnp")};
    if (withReport)
        extensions << QStringLiteral(".dno");
    for (const QString &extension : extensions) {
        QFile file(base + extension);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(expectedOutput(example, qPrintable(extension)));
    }
    if (!operatingData.isEmpty()) {
        QFile file(base + QStringLiteral(".dnv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(operatingData);
    }
    m_window = std::make_unique<TMainForm>(m_prompter, *m_settings);
    m_window->Start({base + QStringLiteral(".dnd")});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->ResultsLoaded());
}

QMenu *tst_ReportCharts::graphicsMenu() const
{
    return m_window->findChild<QMenu *>(QStringLiteral("GraphicsMenu"));
}

QAction *tst_ReportCharts::item(const QString &name) const
{
    return m_window->GraphicsMenu()->Item(name);
}

TReportCharts *tst_ReportCharts::charts() const
{
    return m_window->GraphicsMenu()->findChild<TReportCharts *>();
}

void tst_ReportCharts::historyAtCentreOfGravity()
{
    const TReportTable history =
        TReportSeries::TimeHistory(expectedOutput(QStringLiteral("hammer-pilegroup"), ".dno"));
    QVERIFY(history.X.size() > 100);
    TGraphPlot plot;
    TReportCharts::FillHistory(plot, history);
    QCOMPARE(plot.LineCount(), 3);
    for (int k = 0; k < 3; ++k)
        compareCurve(plot.Line(k), history.X, history.Component[size_t(k)]);
    QCOMPARE(plot.Line(2).LineName(), QStringLiteral("uz"));
    QCOMPARE(plot.XText(), QStringLiteral("Time (s)"));
    QCOMPARE(plot.YText(), QStringLiteral("Displacement (ft)"));
}

void tst_ReportCharts::historyAtPoints()
{
    const TReportTable history =
        TReportSeries::TimeHistory(expectedOutput(QStringLiteral("hammer-pilegroup"), ".dno"));
    const TOperatingData::TPoint cg{QString(), 1, 2, -3};
    // One point at the C.G., one 0.5 project lengths beside it in X, one below it in Z; the
    // report's lengths are twice the project's.
    const std::vector<TOperatingData::TPoint> points{{QStringLiteral("C"), 1, 2, -3},
                                                     {QStringLiteral("E"), 1.5L, 2, -3},
                                                     {QStringLiteral("B"), 1, 2, -2}};
    TGraphPlot plot;
    TReportCharts::FillPointHistories(plot, history, points, cg, 2);
    QCOMPARE(plot.LineCount(), 9);
    QCOMPARE(plot.Line(4).LineName(), QStringLiteral("E uy"));
    for (int k = 0; k < 3; ++k)
        compareCurve(plot.Line(k), history.X, history.Component[size_t(k)]);
    const auto &c = history.Component;
    for (size_t i = 0; i < history.X.size(); ++i) {
        // Beside it in X by r = 1: uy + thz r, uz - thy r; ux unchanged.
        QVERIFY(close(plot.Line(3).Points[i].Y, c[0][i]));
        QVERIFY(close(plot.Line(4).Points[i].Y, c[1][i] + c[5][i]));
        QVERIFY(close(plot.Line(5).Points[i].Y, c[2][i] - c[4][i]));
        // Above it in Z by r = 2: ux + thy r, uy - thx r; uz unchanged.
        QVERIFY(close(plot.Line(6).Points[i].Y, c[0][i] + 2 * c[4][i]));
        QVERIFY(close(plot.Line(7).Points[i].Y, c[1][i] - 2 * c[3][i]));
        QVERIFY(close(plot.Line(8).Points[i].Y, c[2][i]));
    }
}

void tst_ReportCharts::spectralDensities()
{
    const QByteArray report = expectedOutput(QStringLiteral("pier-multilayer"), ".dno");
    const TReportTable densities = TReportSeries::SpectralDensities(report);
    const std::vector<TRandomStatistics> statistics = TReportSeries::RandomStatistics(report);
    QVERIFY(!densities.IsEmpty());
    QCOMPARE(statistics.size(), size_t(6));
    TGraphPlot plot;
    TReportCharts::FillSpectralDensities(plot, densities, statistics);
    QCOMPARE(plot.LineCount(), 3);
    QCOMPARE(plot.XText(), QStringLiteral("Frequency (Hz)"));
    QCOMPARE(plot.YText(), QStringLiteral("Displacement Spectral Density (m^2/Hz)"));
    // Each legend name gives the component's RMS and expected peak from the report.
    static const QRegularExpression name(
        QStringLiteral("^(u[xyz]): RMS (\\S+) m, expected peak (\\S+) m$"));
    for (int k = 0; k < 3; ++k) {
        compareCurve(plot.Line(k), densities.X, densities.Component[size_t(k)]);
        const QRegularExpressionMatch match = name.match(plot.Line(k).LineName());
        QVERIFY2(match.hasMatch(), qPrintable(plot.Line(k).LineName()));
        QCOMPARE(match.captured(1), statistics[size_t(k)].Component);
        long double rms = 0, peak = 0;
        QVERIFY(NumberFormat::ParseFloat(match.captured(2), rms));
        QVERIFY(NumberFormat::ParseFloat(match.captured(3), peak));
        QCOMPARE(NumberFormat::General(rms, 4),
                 NumberFormat::General(statistics[size_t(k)].Rms, 4));
        QCOMPARE(NumberFormat::General(peak, 4),
                 NumberFormat::General(statistics[size_t(k)].ExpectedPeak, 4));
    }
}

void tst_ReportCharts::menuEnabling_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QByteArray>("operatingData");
    QTest::addColumn<bool>("withReport");
    // Per item (C.G. history, point histories, spectral densities): why it is disabled, or
    // empty when it is enabled.
    QTest::addColumn<QStringList>("reasons");
    const QString noHistory = QStringLiteral(
        "The output holds no transient time history: it comes from transient loading.");
    const QString noDensities = QStringLiteral(
        "The output holds no response spectral densities: they come from random loading.");
    const QString noPoints =
        QStringLiteral("No points are given: add them under Data, Operating Data.");
    QTest::newRow("transient with a point")
        << QStringLiteral("hammer-pilegroup") << QByteArray("Point=Edge 1.5 0 0\n") << true
        << QStringList{QString(), QString(), noDensities};
    QTest::newRow("transient without points")
        << QStringLiteral("hammer-pilegroup") << QByteArray() << true
        << QStringList{QString(), noPoints, noDensities};
    QTest::newRow("random") << QStringLiteral("pier-multilayer") << QByteArray() << true
                            << QStringList{noHistory, noHistory, QString()};
    QTest::newRow("harmonic") << QStringLiteral("compressor-halfspace")
                              << QByteArray("Point=Edge 1.5 0 0\n") << true
                              << QStringList{noHistory, noHistory, noDensities};
    QTest::newRow("output missing")
        << QStringLiteral("hammer-pilegroup") << QByteArray("Point=Edge 1.5 0 0\n") << false
        << QStringList{noHistory, noHistory, noDensities};
}

void tst_ReportCharts::menuEnabling()
{
    QFETCH(QString, example);
    QFETCH(QByteArray, operatingData);
    QFETCH(bool, withReport);
    QFETCH(QStringList, reasons);
    start(example, operatingData, withReport);
    emit graphicsMenu()->aboutToShow();
    const QStringList names{QStringLiteral("TransientHistoryCG1"),
                            QStringLiteral("TransientHistoryPoints1"),
                            QStringLiteral("RandomResponsePSD1")};
    const QList<TGraphPlot *> plots{&charts()->HistoryPlot(), &charts()->PointHistoryPlot(),
                                    &charts()->SpectralDensityPlot()};
    for (int i = 0; i < names.size(); ++i) {
        QAction *action = item(names[i]);
        QVERIFY(action);
        QCOMPARE(action->statusTip(), reasons[i]);
        QCOMPARE(action->isEnabled(), reasons[i].isEmpty());
        // Menus show no status tip for a disabled item: the tool tip says it.
        if (!action->isEnabled()) {
            QCOMPARE(action->toolTip(), reasons[i]);
            continue;
        }
        // An enabled item opens its chart with the report's curves.
        action->trigger();
        QVERIFY(plots[i]->WindowCreated());
        QVERIFY(plots[i]->LineCount() >= 3);
        QVERIFY(plots[i]->PointsPerLine() > 10);
    }
    QCOMPARE(m_prompter.log, QStringList());
}

void tst_ReportCharts::runClosesTheCharts()
{
    start(QStringLiteral("hammer-pilegroup"), QByteArray(), true);
    emit graphicsMenu()->aboutToShow();
    item(QStringLiteral("TransientHistoryCG1"))->trigger();
    TGraphPlot &plot = charts()->HistoryPlot();
    QVERIFY(plot.WindowCreated());
    // Chosen again, the chart is filled anew in one window.
    item(QStringLiteral("TransientHistoryCG1"))->trigger();
    QVERIFY(plot.WindowCreated());
    QCOMPARE(plot.LineCount(), 3);
    // Before a run replaces the results, every chart window goes.
    m_window->GraphicsMenu()->ClosePlotWindows();
    QVERIFY(!plot.WindowCreated());
}

QTEST_MAIN(tst_ReportCharts)
#include "tst_reportcharts.moc"
