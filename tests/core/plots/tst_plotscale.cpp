#include "plots/tgraphplot.h"
#include "plots/tplotscale.h"

#include <QtTest>

using namespace tremola;

class TstPlotScale : public QObject
{
    Q_OBJECT

private slots:
    void niceStep_data();
    void niceStep();
    void dataRange_data();
    void dataRange();
    void ticks();
    void ticksReachTheLimits();
    void noTicksInSmallArea();
    void pixelMapping();
    void zoomIn();
    void zoomOut();
};

void TstPlotScale::niceStep_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("step");
    QTest::newRow("250") << 250.0 << 10.0;
    QTest::newRow("523") << 523.0 << 100.0;
    QTest::newRow("0.02") << 0.02 << 0.001;
    QTest::newRow("0.5") << 0.5 << 0.1;
    QTest::newRow("3") << 3.0 << 1.0;
}

void TstPlotScale::niceStep()
{
    QFETCH(double, span);
    QFETCH(double, step);
    QCOMPARE(double(TPlotScale::NiceStep(span)), step);
}

void TstPlotScale::dataRange_data()
{
    QTest::addColumn<QList<double>>("xy"); // pairs of one curve
    QTest::addColumn<QList<double>>("range");
    QTest::newRow("no points") << QList<double>{} << QList<double>{-0.01, 0.01, -0.01, 0.01};
    QTest::newRow("all zero") << QList<double>{0, 0, 0, 0}
                              << QList<double>{-0.01, 0.01, -0.01, 0.01};
    QTest::newRow("250 and 523") << QList<double>{5, 250, 523, 100}
                                 << QList<double>{0, 600, 0, 250};
    // Negative values: zero stays at the top of the range; frequencies from 5 Hz start at 0.
    QTest::newRow("negative") << QList<double>{5, -12, 40, -3} << QList<double>{0, 40, -12, 0};
}

void TstPlotScale::dataRange()
{
    QFETCH(QList<double>, xy);
    QFETCH(QList<double>, range);
    TGraphPlot plot;
    plot.SetLineCount(1);
    plot.SetPointCount(int(xy.size() / 2));
    for (int j = 0; j < xy.size() / 2; ++j)
        plot.Points(0, j) = {xy[2 * j], xy[2 * j + 1]};
    const TDataRange r = TPlotScale::ComputeDataRange(plot.Lines());
    QCOMPARE(double(r.XMin), range[0]);
    QCOMPARE(double(r.XMax), range[1]);
    QCOMPARE(double(r.YMin), range[2]);
    QCOMPARE(double(r.YMax), range[3]);
    TGraphPlot empty;
    const TDataRange e = TPlotScale::ComputeDataRange(empty.Lines());
    QCOMPARE(double(e.XMin), -0.01);
    QCOMPARE(double(e.YMax), 0.01);
}

void TstPlotScale::ticks()
{
    // 600 pixels wide with H = 14: n = 7; 600 / 7 = 85.7 -> step 5 × 10, minor ticks 10 apart.
    const QRect area(QPoint(50, 10), QPoint(650, 310));
    TTicks t;
    QVERIFY(TPlotScale::ComputeTicks(area, TDataRange{0, 600, -12, 0}, 14, t));
    QCOMPARE(double(t.StepX), 10.0);
    QCOMPARE(t.XLow, 0);
    QCOMPARE(t.XHigh, 60);
    // 300 / 84 = 3 ticks; 12 / 3 = 4 -> step 2 × 1, minor 0.4.
    QCOMPARE(double(t.StepY), 0.4);
    QCOMPARE(t.YLow, -30);
    QCOMPARE(t.YHigh, 0);
}

void TstPlotScale::ticksReachTheLimits()
{
    // 50 steps of 2E-7 add up to a little more than 1E-5: the limit keeps its tick all the same.
    const QRect area(QPoint(0, 0), QPoint(600, 560));
    TTicks t;
    QVERIFY(TPlotScale::ComputeTicks(area, TDataRange{-1e-5L, 1e-5L, 0, 1e-5L}, 14, t));
    QCOMPARE(double(t.StepY), 2e-7);
    QCOMPARE(t.YLow, 0);
    QCOMPARE(t.YHigh, 50);
    QCOMPARE(t.XLow, -t.XHigh);
}

void TstPlotScale::noTicksInSmallArea()
{
    TTicks t;
    QVERIFY(!TPlotScale::ComputeTicks(QRect(0, 0, 80, 400), TDataRange{0, 1, 0, 1}, 14, t));
    QVERIFY(TPlotScale::ComputeTicks(QRect(0, 0, 86, 400), TDataRange{0, 1, 0, 1}, 14, t));
}

void TstPlotScale::pixelMapping()
{
    const QRect area(QPoint(100, 50), QPoint(500, 250));
    const TDataRange r{0, 40, -10, 10};
    QCOMPARE(TPlotScale::DataToPixel(area, r, false, 0, -10), QPoint(100, 250));
    QCOMPARE(TPlotScale::DataToPixel(area, r, false, 40, 10), QPoint(500, 50));
    QCOMPARE(TPlotScale::DataToPixel(area, r, true, 10, 10), QPoint(200, 250));
    long double x, y;
    TPlotScale::PixelToData(area, r, false, QPoint(300, 150), x, y);
    QCOMPARE(double(x), 20.0);
    QCOMPARE(double(y), 0.0);
    // Values far beyond the range stay far outside the area instead of wrapping around.
    QCOMPARE(TPlotScale::DataToPixel(area, r, false, 1e4000L, -1e4000L),
             QPoint(10000000, 10000250));
    QCOMPARE(TPlotScale::DataToPixel(area, r, false, -1e4000L, 0).x(), -10000000);
    TPlotScale::PixelToData(area, r, false, QPoint(99, 150), x, y);
    QCOMPARE(double(x), 0.0);
    QCOMPARE(double(y), 0.0);
}

void TstPlotScale::zoomIn()
{
    const QRect area(QPoint(0, 0), QPoint(400, 200));
    const TDataRange full{0, 40, 0, 100};
    // A band from x 10..20 and y 25..50 (data).
    TDataRange r = TPlotScale::ZoomIn(area, full, full, false, QPoint(100, 150), QPoint(200, 100));
    QCOMPARE(r, (TDataRange{10, 20, 25, 50}));
    // A tiny band at the left edge: widened to a twentieth of the full span, kept inside.
    r = TPlotScale::ZoomIn(area, full, full, false, QPoint(0, 150), QPoint(2, 148));
    QCOMPARE(double(r.XMin), 0.0);
    QCOMPARE(double(r.XMax), 2.0);
    QCOMPARE(double(r.YMin), 23.0);
    QCOMPARE(double(r.YMax), 28.0);
}

void TstPlotScale::zoomOut()
{
    const QRect area(QPoint(0, 0), QPoint(400, 200));
    const TDataRange full{0, 40, 0, 100};
    const TDataRange zoomed{10, 20, 25, 50};
    // A click at the centre doubles both spans around the point.
    TDataRange r = TPlotScale::ZoomOut(area, zoomed, full, false, QPoint(200, 100));
    QCOMPARE(r, (TDataRange{5, 25, 12.5L, 62.5L}));
    // Repeated clicks stop at the full range.
    for (int i = 0; i < 4; ++i)
        r = TPlotScale::ZoomOut(area, r, full, false, QPoint(0, 0));
    QCOMPARE(r, full);
}

QTEST_GUILESS_MAIN(TstPlotScale)
#include "tst_plotscale.moc"
