#include "plots/tgraphplot.h"
#include "plots/tplotcsv.h"
#include "plots/tplotdefinitions.h"

#include <QtTest>

using namespace tremola;

class TstGraphPlot : public QObject
{
    Q_OBJECT

private slots:
    void lineAndPointCounts();
    void curvesKeepPointsAndNames();
    void setUnitsClamps_data();
    void setUnitsClamps();
    void plotUnitLabel_data();
    void plotUnitLabel();
    void lineNames();
    void definitionsTexts();
    void csvText();
};

void TstGraphPlot::lineAndPointCounts()
{
    TGraphPlot plot;
    plot.SetPointCount(5); // no curves: nothing happens
    QCOMPARE(plot.PointsPerLine(), 0);
    plot.SetLineCount(-3);
    QCOMPARE(plot.LineCount(), 0);
    QCOMPARE(plot.PointsPerLine(), 0);
    plot.SetLineCount(2);
    QCOMPARE(plot.LineCount(), 2);
    QCOMPARE(plot.PointsPerLine(), 0);
    plot.SetPointCount(4);
    QCOMPARE(plot.Line(1).Points.size(), size_t(4));
    // A new curve starts with as many points as the first one, all at (0, 0).
    plot.Points(0, 3) = {1, 2};
    plot.SetLineCount(3);
    QCOMPARE(plot.Line(2).Points.size(), size_t(4));
    QCOMPARE(double(plot.Points(2, 3).X), 0.0);
    QCOMPARE(double(plot.Line(2).Number), 3.0);
    plot.SetPointCount(-1);
    QCOMPARE(plot.PointsPerLine(), 0);
}

void TstGraphPlot::curvesKeepPointsAndNames()
{
    TGraphPlot plot;
    plot.SetLineCount(3);
    plot.SetPointCount(2);
    plot.Line(0).GivenName = QStringLiteral("first");
    plot.Points(0, 1) = {3, 4};
    plot.SetLineCount(1);
    plot.SetLineCount(2);
    QCOMPARE(plot.Line(0).GivenName, QStringLiteral("first"));
    QCOMPARE(double(plot.Points(0, 1).Y), 4.0);
    QVERIFY(plot.Line(1).GivenName.isEmpty());
    QVERIFY(plot.Line(1).Visible && plot.Line(1).Active);
    plot.SetPointCount(3);
    QCOMPARE(double(plot.Points(0, 1).X), 3.0);
    QCOMPARE(double(plot.Points(0, 2).X), 0.0);
}

void TstGraphPlot::setUnitsClamps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("7") << 7 << 3;
    QTest::newRow("-5") << -5 << 1;
}

void TstGraphPlot::setUnitsClamps()
{
    QFETCH(int, value);
    QFETCH(int, stored);
    TGraphPlot plot;
    plot.SetUnits(value);
    QCOMPARE(plot.Units(), stored);
}

void TstGraphPlot::plotUnitLabel_data()
{
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("label");
    QTest::newRow("F/L2 English") << "F/L2" << 1 << "lbs/ft";
    QTest::newRow("F/L2 SI") << "F/L2" << 2 << "kN/m";
    QTest::newRow("F/L2 symbolic") << "F/L2" << 3 << "F/L2";
    QTest::newRow("F-L2/Radian") << "F-L2/Radian" << 1 << "lbs-ft/Radian";
    QTest::newRow("L2 English") << "L2" << 1 << "ft";
    QTest::newRow("L2 SI") << "L2" << 2 << "m";
    QTest::newRow("F1/L1 SI") << "F1/L1" << 2 << "kN/mm";
    QTest::newRow("F1/L1 English") << "F1/L1" << 1 << "kips/in";
    QTest::newRow("F2 English") << "F2" << 1 << "tons";
    QTest::newRow("rad.") << "rad." << 1 << "rad.";
    QTest::newRow("Hz") << "Hz" << 2 << "Hz";
    QTest::newRow("one kind per text") << "F1/F/L" << 2 << "kN/F/m";
    QTest::newRow("damping") << "F-sec/L2-radian" << 2 << "kN-sec/m-radian";
}

void TstGraphPlot::plotUnitLabel()
{
    QFETCH(QString, placeholder);
    QFETCH(int, units);
    QFETCH(QString, label);
    QCOMPARE(TGraphPlot::PlotUnitLabel(placeholder, units), label);
}

void TstGraphPlot::lineNames()
{
    TPlotDefinitions plots;
    TGraphPlot &cww = plots.pltDampCWW();
    cww.SetLineCount(2);
    QCOMPARE(cww.Line(1).LineName(), QStringLiteral("#2"));
    TGraphPlot &kxx = plots.pltRealKXX();
    kxx.SetLineCount(3);
    QCOMPARE(kxx.Line(0).LineName(), QStringLiteral("Curve #1"));
    kxx.CurveNames = {QStringLiteral("default 0")};
    QCOMPARE(kxx.Line(0).LineName(), QStringLiteral("default 0"));
    QCOMPARE(kxx.Line(1).LineName(), QStringLiteral("Curve #2"));
    kxx.Line(0).GivenName = QStringLiteral("given");
    QCOMPARE(kxx.Line(0).LineName(), QStringLiteral("given"));
    // The number is fixed when the curve is created.
    kxx.SetLineCount(1);
    kxx.SetLineCount(3);
    QCOMPARE(kxx.Line(2).LineName(), QStringLiteral("Curve #3"));
}

void TstGraphPlot::definitionsTexts()
{
    TPlotDefinitions plots;
    QCOMPARE(plots.All().size(), 18);
    for (TGraphPlot *plot : plots.All()) {
        QVERIFY(!plot->XOnTop);
        QVERIFY(plot->ShowLegend && plot->ShowFontWidth);
        QCOMPARE(plot->Markers, 1);
        QCOMPARE(plot->SizeFont, 10);
        QCOMPARE(plot->LegendFont, 11);
        QCOMPARE(plot->WidthLine, 1);
        QCOMPARE(plot->Units(), 1);
        QCOMPARE(plots.Find(plot->Name), plot);
    }
    QCOMPARE(plots.pltRealKXX().Caption, QStringLiteral("Translational Stiffnesses  (Real Part)"));
    QCOMPARE(plots.pltDampCXX().XText(), QStringLiteral("Frequencies (Hz)"));
    QCOMPARE(plots.pltDampCXX().YText(),
             QStringLiteral("Translational Damping (lbs-sec/ft-radian)"));
    QCOMPARE(plots.pltMxyzR().YText(), QStringLiteral("Rotational Amplitude (rad.)"));
    QCOMPARE(plots.pltDxyzR().Name, QStringLiteral("pltDxyzR"));
    QCOMPARE(plots.pltDampCYP().Caption,
             QStringLiteral("Cross-damping Stiffness, CYP (Imaginary Part)"));
    QVERIFY(plots.Find(QStringLiteral("nothing")) == nullptr);
}

void TstGraphPlot::csvText()
{
    TPlotDefinitions plots;
    TGraphPlot &plot = plots.pltRealKXX();
    plot.SetUnits(2);
    plot.SetLineCount(2);
    plot.SetPointCount(2);
    plot.Line(0).GivenName = QStringLiteral("Kxx");
    plot.Line(1).GivenName = QStringLiteral("a, \"b\"");
    // 0.5 Hz as the reader converts it from the plot file's circular frequency.
    const long double half = 3.14159265359L / 6.2832L;
    plot.Points(0, 0) = {half, 1e-7L};
    plot.Points(1, 0) = {half, -2};
    plot.Points(0, 1) = {1, 1234567.125L};
    plot.Points(1, 1) = {1, 0.1L};
    QCOMPARE(TPlotCsv::Text(plot),
             QStringLiteral("Frequency (Hz),Kxx (kN/m),\"a, \"\"b\"\" (kN/m)\"\r\n"
                            "0.5,1E-7,-2\r\n"
                            "1,1234567.125,0.1\r\n"));
}

QTEST_GUILESS_MAIN(TstGraphPlot)
#include "tst_graphplot.moc"
