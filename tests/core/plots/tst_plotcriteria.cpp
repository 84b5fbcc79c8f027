#include "plots/tplotcriteria.h"
#include "plots/tplotdefinitions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <numbers>

using namespace tremola;

namespace {

constexpr long double TwoPi = 2 * std::numbers::pi_v<long double>;

void Write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The section of the engine's report that gives the natural frequencies.
const QByteArray Report = "NATURAL FREQUENCIES OF THE UNDAMPED SYSTEM\n"
                          "  1   12.5   0.08\n"
                          "  2   22.0   0.045\n"
                          "\n";

} // namespace

// The verdict in a chart's own units, read from the files beside the project.
class tst_PlotCriteria : public QObject
{
    Q_OBJECT

private slots:
    void toChartUnits_data();
    void toChartUnits();
    void loadReadsTheSideFileAndTheReport();
    void motionChartsFromTheDisplacements_data();
    void motionChartsFromTheDisplacements();
};

void tst_PlotCriteria::toChartUnits_data()
{
    QTest::addColumn<int>("motion");
    QTest::addColumn<bool>("engineering");
    QTest::addColumn<int>("units");
    QTest::addColumn<double>("expected"); // 1 mm at 10 Hz on that axis
    const double omega = double(TwoPi * 10);
    const int d = int(TPlotMotion::Displacement);
    const int v = int(TPlotMotion::Velocity);
    const int a = int(TPlotMotion::Acceleration);
    QTest::newRow("displacement, m") << d << false << 2 << 1e-3;
    QTest::newRow("displacement, ft") << d << false << 1 << 1e-3 / 0.3048;
    QTest::newRow("displacement, mm") << d << true << 1 << 1.0;
    QTest::newRow("velocity, m/s") << v << false << 2 << 1e-3 * omega;
    QTest::newRow("velocity, ft/s") << v << false << 1 << 1e-3 * omega / 0.3048;
    QTest::newRow("velocity, mm/s") << v << true << 2 << omega;
    QTest::newRow("acceleration, m/s2") << a << false << 2 << 1e-3 * omega * omega;
    QTest::newRow("acceleration, g") << a << true << 1 << 1e-3 * omega * omega / 9.80665;
    QTest::newRow("not a response") << int(TPlotMotion::None) << false << 2 << 0.0;
}

void tst_PlotCriteria::toChartUnits()
{
    QFETCH(int, motion);
    QFETCH(bool, engineering);
    QFETCH(int, units);
    QFETCH(double, expected);
    TGraphPlot plot;
    plot.Motion = TPlotMotion(motion);
    plot.EngineeringUnits = engineering;
    plot.SetUnits(units);
    QCOMPARE(double(TPlotCriteria::ToPlot(plot, 1e-3L, 10)), expected);
    QCOMPARE(TPlotCriteria::SIPerUnit(plot) > 0, motion != int(TPlotMotion::None));
}

void tst_PlotCriteria::loadReadsTheSideFileAndTheReport()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("pump.dnd"));
    // Without the files: nothing to draw.
    TPlotCriteria none = TPlotCriteria::Load(project);
    QVERIFY(!none.HasZones() && !none.HasResonanceMarks());
    QVERIFY(none.Statement().isEmpty());

    Write(dir.filePath(QStringLiteral("pump.dnv")),
          "RunningSpeed=1500 rpm\nResonanceMargin=20\nCriteria=machines, nonsense, severity-2\n"
          "LimitLine=5 mm/s\n");
    Write(dir.filePath(QStringLiteral("pump.dno")), Report);
    const TPlotCriteria criteria = TPlotCriteria::Load(project);
    QCOMPARE(criteria.NaturalHz.size(), size_t(2));
    QCOMPARE(double(criteria.NaturalHz[1]), 22.0);
    // An unknown set is left out; the others keep their order.
    QCOMPARE(criteria.Sets().size(), size_t(2));
    QCOMPARE(criteria.Sets()[1]->Id, QStringLiteral("severity-2"));
    QVERIFY(criteria.HasZones());
    // 22 Hz lies within 25 Hz ± 20 %; 12.5 Hz does not.
    QVERIFY(criteria.ResonanceRisk());
    QCOMPARE(criteria.Statement().size(), 1);
    QVERIFY(criteria.Statement()[0].startsWith(QStringLiteral("RESONANCE RISK")));
    QVERIFY(criteria.Statement()[0].contains(QStringLiteral("(mode 2)")));
    QCOMPARE(criteria.SpeedLegend(criteria.Data.RunningSpeeds[0]),
             QStringLiteral("Running speed 1500 rpm = 25 Hz ±20 %"));
    QCOMPARE(TPlotCriteria::LimitLegend(criteria.Data.LimitLines[0]),
             QStringLiteral("Limit 5 mm/s"));

    // A project never saved has no side file to read, whatever lies in the folder.
    Write(dir.filePath(QStringLiteral("NewData.dnv")), "RunningSpeed=25 Hz\n");
    QVERIFY(!TPlotCriteria::Load(dir.filePath(QStringLiteral("NewData.dnd"))).HasResonanceMarks());
}

void tst_PlotCriteria::motionChartsFromTheDisplacements_data()
{
    QTest::addColumn<bool>("velocity");
    QTest::addColumn<bool>("engineering");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("unitText");
    QTest::newRow("velocity, SI") << true << false << 2 << QStringLiteral("m/s");
    QTest::newRow("velocity, English") << true << false << 1 << QStringLiteral("ft/s");
    QTest::newRow("velocity, mm/s") << true << true << 1 << QStringLiteral("mm/s");
    QTest::newRow("acceleration, SI") << false << false << 2 << QStringLiteral("m/s2");
    QTest::newRow("acceleration, g") << false << true << 2 << QStringLiteral("g");
}

void tst_PlotCriteria::motionChartsFromTheDisplacements()
{
    QFETCH(bool, velocity);
    QFETCH(bool, engineering);
    QFETCH(int, units);
    QFETCH(QString, unitText);
    TPlotDefinitions plots;
    TGraphPlot &d = plots.pltDxyzR();
    d.SetLineCount(3);
    d.SetPointCount(2);
    for (int c = 0; c < 3; ++c) {
        d.Line(c).GivenName = QStringLiteral("dir %1").arg(c);
        for (int i = 0; i < 2; ++i)
            d.Points(c, i) = {(long double)(5 * (i + 1)), 1e-4L * (c + 1) * (i + 1)};
    }
    d.SetUnits(units);
    TGraphPlot &plot = velocity ? plots.pltVxyzR() : plots.pltAxyzR();
    plot.EngineeringUnits = engineering;
    plots.DeriveMotion(plot);
    QCOMPARE(plot.LineCount(), 3);
    QCOMPARE(plot.Line(2).GivenName, QStringLiteral("dir 2"));
    QVERIFY(plot.YText().endsWith(QLatin1Char('(') + unitText + QLatin1Char(')')));
    const long double metres = units == 1 ? 0.3048L : 1;
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 2; ++i) {
            const long double f = d.Points(c, i).X;
            const long double omega = TwoPi * f;
            const long double u = d.Points(c, i).Y;
            long double expected = velocity ? omega * u : omega * omega * u;
            if (engineering)
                expected *= metres * (velocity ? 1e3L : 1 / 9.80665L);
            QCOMPARE(double(plot.Points(c, i).X), double(f));
            QVERIFY(qAbs(double(plot.Points(c, i).Y / expected) - 1) < 1e-12);
        }
    }
}

QTEST_GUILESS_MAIN(tst_PlotCriteria)
#include "tst_plotcriteria.moc"
