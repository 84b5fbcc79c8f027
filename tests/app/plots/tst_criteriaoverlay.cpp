#include "plots/tgraphplot.h"
#include "plots/tplotcriteria.h"
#include "plots/tplotform.h"
#include "plots/tplotpainter.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <numbers>

using namespace tremola;

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// A response chart of three flat curves at zero over 0..xMax Hz, so nothing but the verdict
// colours the area above them.
void FillPlot(TGraphPlot &plot, double xMax)
{
    plot.Caption = QStringLiteral("Footing Response");
    plot.XCaption = QStringLiteral("Frequency");
    plot.XUnits = QStringLiteral("Hz");
    plot.YCaption = QStringLiteral("Translational Amplitude");
    plot.XOnTop = false;
    plot.SetLineCount(3);
    plot.SetPointCount(2);
    for (int c = 0; c < 3; ++c)
        plot.Points(c, 1) = {(long double)xMax, 0};
}

TPlotCriteria Speeds(std::vector<long double> natural, long double runningHz, long double margin)
{
    TPlotCriteria criteria;
    criteria.NaturalHz = std::move(natural);
    criteria.Data.RunningSpeeds = {{runningHz, TRunningSpeed::Unit::Hz}};
    criteria.Data.MarginPercent = margin;
    return criteria;
}

QImage Render(TPlotPainter &chart, int width = 800, int height = 600)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    chart.Draw(painter);
    return image;
}

void LayOut(TPlotPainter &chart, const TDataRange &range)
{
    chart.OutputRect = QRect(QPoint(0, 0), QPoint(800, 600));
    chart.PixelsPerInchX = chart.PixelsPerInchY = 96;
    chart.CanvasFont = TPlotPainter::BaseFont(96);
    chart.LayoutScreen();
    chart.DataRange = chart.FullRange = range;
}

} // namespace

// The verdict drawn with the curves: criteria zones where the published limits put them, in the
// chart's units; the resonance check's marks and statement; both on every output.
class tst_CriteriaOverlay : public QObject
{
    Q_OBJECT

private slots:
    void zonesWhereTheCriteriaSay_data();
    void zonesWhereTheCriteriaSay();
    void zonesOnlyBehindResponseAmplitudes();
    void resonanceStatement_data();
    void resonanceStatement();
    void zonesInExportedImages();
};

void tst_CriteriaOverlay::zonesWhereTheCriteriaSay_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("amplitude"); // single displacement amplitude, m
    QTest::addColumn<int>("motion");
    QTest::addColumn<bool>("engineering");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("zone");
    const int d = int(TPlotMotion::Displacement);
    const int v = int(TPlotMotion::Velocity);
    const int a = int(TPlotMotion::Acceleration);
    // The compressor block: 0.264 mm at 25 Hz is 1.63 in/s peak, beyond the 0.63 in/s line.
    QTest::newRow("machines, very rough, m")
        << "machines" << 25.0 << 0.264e-3 << d << false << 2 << 8;
    QTest::newRow("machines, very rough, ft")
        << "machines" << 25.0 << 0.264e-3 << d << false << 1 << 8;
    // 0.03 in/s peak lies between the 0.02 and 0.04 in/s lines: "Very good".
    QTest::newRow("machines, very good, mm/s")
        << "machines" << 25.0 << 0.03 * 0.0254 / (TwoPi * 25) << v << true << 2 << 3;
    // 2 mm/s RMS for class II (1.12 / 2.8 / 7.1 mm/s): zone B.
    QTest::newRow("severity class II, zone B")
        << "severity-2" << 50.0 << 2e-3 * std::sqrt(2.0) / (TwoPi * 50) << v << false << 2 << 1;
    // 10 mm/s RMS for class IV (2.8 / 7.1 / 18 mm/s): zone C.
    QTest::newRow("severity class IV, zone C, ft/s")
        << "severity-4" << 20.0 << 10e-3 * std::sqrt(2.0) / (TwoPi * 20) << v << false << 1 << 2;
    // 5 mm/s RMS for class I (0.71 / 1.8 / 4.5 mm/s): zone D.
    QTest::newRow("severity class I, zone D")
        << "severity-1" << 100.0 << 5e-3 * std::sqrt(2.0) / (TwoPi * 100) << d << false << 2 << 3;
    // 1 mm/s RMS for class III (1.8 / 4.5 / 11.2 mm/s): zone A.
    QTest::newRow("severity class III, zone A, mm/s")
        << "severity-3" << 30.0 << 1e-3 * std::sqrt(2.0) / (TwoPi * 30) << v << true << 1 << 0;
    // 3 times the vertical base curve (5e-3 m/s2 RMS from 4 to 8 Hz): offices (2 to 4).
    QTest::newRow("people vertical, offices, g")
        << "people-vertical" << 6.0 << 3 * 5e-3 * std::sqrt(2.0) / std::pow(TwoPi * 6, 2) << a
        << true << 2 << 3;
    // Half the horizontal base curve (3.6e-3 m/s2 RMS from 1 to 2 Hz): not perceptible.
    QTest::newRow("people horizontal, not perceptible")
        << "people-horizontal" << 1.5 << 0.5 * 3.6e-3 * std::sqrt(2.0) / std::pow(TwoPi * 1.5, 2)
        << d << false << 2 << 0;
}

void tst_CriteriaOverlay::zonesWhereTheCriteriaSay()
{
    QFETCH(QString, set);
    QFETCH(double, frequency);
    QFETCH(double, amplitude);
    QFETCH(int, motion);
    QFETCH(bool, engineering);
    QFETCH(int, units);
    QFETCH(int, zone);
    TGraphPlot plot;
    FillPlot(plot, 2 * frequency);
    plot.Motion = TPlotMotion(motion);
    plot.EngineeringUnits = engineering;
    plot.SetUnits(units);
    TPlotPainter chart(plot);
    chart.Criteria.Data.Criteria = {set};
    const long double y = TPlotCriteria::ToPlot(plot, amplitude, frequency);
    LayOut(chart, {0, 2 * frequency, 0, 3 * y});
    const QImage image = Render(chart);
    const QPoint at = chart.DataToPixel(frequency, y);
    const int zones = int(TVibrationCriteria::Find(set)->Boundaries.size()) + 1;
    QCOMPARE(chart.Zones.size(), zones);
    for (const TZoneShape &shape : std::as_const(chart.Zones)) {
        QCOMPARE(shape.Set, 0);
        QVERIFY2(shape.Outline.containsPoint(at, Qt::OddEvenFill) == (shape.Zone == zone),
                 qPrintable(QStringLiteral("zone %1").arg(shape.Zone)));
    }
    // The zone is shaded there; without the criteria the area stays white.
    const QRgb shaded = image.pixel(at);
    plot.ShowCriteria = false;
    const QImage plain = Render(chart);
    QVERIFY(chart.Zones.isEmpty());
    QVERIFY(shaded != plain.pixel(at));
    // The key above the plot area names the set's source.
    plot.ShowCriteria = true;
    Render(chart);
    QVERIFY(!chart.CriteriaKey.isEmpty());
    QVERIFY(chart.CriteriaKey.bottom() < chart.PlotArea.top());
}

void tst_CriteriaOverlay::zonesOnlyBehindResponseAmplitudes()
{
    // A stiffness chart with criteria and a running speed: no zones, but the resonance marks.
    TGraphPlot plot;
    FillPlot(plot, 50);
    TPlotCriteria criteria = Speeds({40}, 25, 20);
    criteria.Data.Criteria = {QStringLiteral("machines")};
    criteria.Data.LimitLines = {{TLimitLine::Quantity::Velocity, 5e-3L}};
    ScriptedPrompter prompter;
    TPlotForm::TContext context{nullptr, nullptr, &prompter};
    context.Criteria = [&] {
        return criteria;
    };
    TPlotForm form(plot, context);
    form.resize(800, 600);
    form.LayoutPlotArea(true);
    Render(form.Chart());
    QVERIFY(form.Chart().Zones.isEmpty());
    QVERIFY(!form.Chart().StatementBox.isEmpty());
    form.PlotMenuClick();
    QAction *zones = form.PlotMenu()->findChild<QAction *>(QStringLiteral("PlotCriteria"));
    QVERIFY(zones && !zones->isEnabled());
    // The same chart of displacements gets them, and its menu item turns them off.
    plot.Motion = TPlotMotion::Displacement;
    form.LayoutPlotArea(false);
    Render(form.Chart());
    QCOMPARE(form.Chart().Zones.size(), 9);
    form.PlotMenuClick();
    QVERIFY(zones->isEnabled() && zones->isChecked());
    // Turned off, the zones go and the key loses their lines: the plot area grows.
    const int top = form.Chart().PlotArea.top();
    zones->trigger();
    Render(form.Chart());
    QVERIFY(form.Chart().Zones.isEmpty());
    QVERIFY(!plot.ShowCriteria);
    QVERIFY(form.Chart().PlotArea.top() < top);
}

void tst_CriteriaOverlay::resonanceStatement_data()
{
    QTest::addColumn<double>("natural");
    QTest::addColumn<double>("running");
    QTest::addColumn<double>("margin");
    QTest::addColumn<QString>("begins");
    QTest::newRow("inside the band") << 22.0 << 25.0 << 20.0 << QStringLiteral("RESONANCE RISK");
    QTest::newRow("on the band's edge") << 20.0 << 25.0 << 20.0 << QStringLiteral("RESONANCE RISK");
    QTest::newRow("outside the band") << 19.0 << 25.0 << 20.0 << QStringLiteral("No natural");
    QTest::newRow("narrow margin") << 22.0 << 25.0 << 10.0 << QStringLiteral("No natural");
}

void tst_CriteriaOverlay::resonanceStatement()
{
    QFETCH(double, natural);
    QFETCH(double, running);
    QFETCH(double, margin);
    QFETCH(QString, begins);
    TGraphPlot plot;
    FillPlot(plot, 50);
    ScriptedPrompter prompter;
    TPlotForm::TContext context{nullptr, nullptr, &prompter};
    context.Criteria = [&] {
        return Speeds({natural}, running, margin);
    };
    TPlotForm form(plot, context);
    form.resize(800, 600);
    form.LayoutPlotArea(true);
    const bool risk = begins.startsWith(QStringLiteral("RESONANCE"));
    QCOMPARE(form.windowTitle().contains(QStringLiteral("RESONANCE RISK")), risk);
    const QRect area = form.Chart().PlotArea;
    Render(form.Chart());
    const QRect statement = form.Chart().StatementBox;
    QVERIFY(!statement.isEmpty());
    // The statement stands above the plot area, clear of it.
    QVERIFY(statement.bottom() < area.top());
    QVERIFY(form.Chart().Criteria.Statement().value(0).startsWith(begins));
    // Turned off, the statement goes and the plot area takes its room.
    form.PlotMenu()->findChild<QAction *>(QStringLiteral("PlotResonance"))->trigger();
    Render(form.Chart());
    QVERIFY(form.Chart().StatementBox.isEmpty());
    QVERIFY(form.Chart().PlotArea.top() < area.top());
    QVERIFY(!form.windowTitle().contains(QStringLiteral("RESONANCE")));
}

void tst_CriteriaOverlay::zonesInExportedImages()
{
    TGraphPlot plot;
    FillPlot(plot, 50);
    plot.Motion = TPlotMotion::Displacement;
    plot.SetUnits(2);
    plot.Points(0, 1) = {50, 1e-4L};
    TPlotCriteria criteria = Speeds({22}, 25, 20);
    criteria.Data.Criteria = {QStringLiteral("machines")};
    ScriptedPrompter prompter;
    TPlotForm::TContext context{nullptr, nullptr, &prompter};
    context.Criteria = [&] {
        return criteria;
    };
    TPlotForm form(plot, context);
    form.resize(800, 600);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zones.png"));
    QVERIFY(form.ExportTo(file, 8, 6, 100));
    // The export's own layout: the pixel of a point in the "Very rough" zone, left of the band.
    const QImage image(file);
    TPlotPainter &chart = form.Chart();
    chart.OutputTarget = TOutputTarget::Bitmap;
    chart.OutputRect = QRect(QPoint(0, 0), QPoint(800, 600));
    chart.PixelsPerInchX = chart.PixelsPerInchY = 100;
    chart.CanvasFont = TPlotPainter::BaseFont(100);
    chart.LayoutScreen();
    const QPoint zone = chart.DataToPixel(10, 6e-5L);
    const QPoint band = chart.DataToPixel(27, 1e-5L);
    const QRgb white = qRgb(255, 255, 255);
    QVERIFY(image.pixel(zone) != white);
    QVERIFY(image.pixel(band) != white);
    // A printed page is laid out by the print rules: the header above the plot area there too.
    chart.OutputTarget = TOutputTarget::Printer;
    chart.LayoutPrint();
    const QImage page = Render(chart);
    QVERIFY(!chart.StatementBox.isEmpty() && chart.StatementBox.bottom() < chart.PlotArea.top());
    QVERIFY(page.pixel(chart.DataToPixel(10, 6e-5L)) != white);
    plot.ShowCriteria = false;
    plot.ShowResonance = false;
    QVERIFY(form.ExportTo(file, 8, 6, 100));
    const QImage plain(file);
    QCOMPARE(plain.pixel(zone), white);
    QCOMPARE(plain.pixel(band), white);
}

QTEST_MAIN(tst_CriteriaOverlay)
#include "tst_criteriaoverlay.moc"
