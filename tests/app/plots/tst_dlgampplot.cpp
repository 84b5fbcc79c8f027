#include "entry/tdataedit.h"
#include "plots/tdlgampplot.h"
#include "plots/tdlgformat.h"
#include "plots/tplotcanvas.h"
#include "plots/tplotcriteria.h"
#include "scriptedprompter.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <numbers>

using namespace tremola;

namespace {

// Three frequencies of an SI project whose C.G. lies 1 m from the origin in X.
TDlgAmpPlot::TInput Input()
{
    TDlgAmpPlot::TInput input;
    input.UnitSystem = 2;
    input.CentreOfGravity = {1, 0, 0};
    input.Response.Frequency = {1, 2, 3};
    input.Response.Translation = {{{1e-3L, 2e-3L, 3e-3L}, {0, 0, 0}, {4e-4L, 5e-4L, 6e-4L}}};
    input.Response.Rotation = {{{0, 0, 0}, {0, 0, 0}, {1e-4L, 1e-4L, 1e-4L}}};
    return input;
}

template <class T> T *Child(QWidget *parent, const char *name)
{
    T *child = parent->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_DlgAmpPlot : public QObject
{
    Q_OBJECT

private slots:
    void showingStartsAtTheCentreOfGravity();
    void unitsSwitchConvertsTheEntries();
    void uncheckingEverySeriesEmptiesTheChartButNotTheExport();
    void exportAsksBeforeOverwriting_data();
    void exportAsksBeforeOverwriting();
    void chartDrawnLikeTheGraphicsCharts();
    void readOutAndClickedPoint();
    void printAndExportNameTheProject();
    void saveChart_data();
    void saveChart();
    void motionSeries_data();
    void motionSeries();
    void verdictOnTheChart();
};

void tst_DlgAmpPlot::showingStartsAtTheCentreOfGravity()
{
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, Input);
    dialog.show();
    QVERIFY(Child<QRadioButton>(&dialog, "RadioButton2")->isChecked());
    QCOMPARE(double(Child<TDataEdit>(&dialog, "DataEdit1")->Number()), 1.0);
    // At the C.G. the displacement series are the reported amplitudes.
    QCOMPARE(double(dialog.Series().Amplitude[0][2]), 3e-3);
    QCOMPARE(dialog.Line(0).Points.size(), size_t(3));
    QVERIFY(dialog.Plot().GraphTitle.contains(QStringLiteral("without phases")));
}

void tst_DlgAmpPlot::unitsSwitchConvertsTheEntries()
{
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, Input);
    dialog.show();
    auto *edit = Child<TDataEdit>(&dialog, "DataEdit1");
    Child<QRadioButton>(&dialog, "RadioButton1")->click();
    QCOMPARE(double(edit->Number()), double(1 / 0.3048L));
    QVERIFY(edit->EditLabel()->text().contains(QStringLiteral("ft")));
    // Still at the C.G., now in feet.
    QCOMPARE(double(dialog.Series().Amplitude[0][0]), double(1e-3L / 0.3048L));
    Child<QRadioButton>(&dialog, "RadioButton2")->click();
    QVERIFY(qAbs(double(edit->Number()) - 1.0) < 1e-15);
    // The next showing starts over in the project's units.
    Child<QRadioButton>(&dialog, "RadioButton1")->click();
    dialog.hide();
    dialog.show();
    QVERIFY(Child<QRadioButton>(&dialog, "RadioButton2")->isChecked());
    QCOMPARE(double(edit->Number()), 1.0);
}

void tst_DlgAmpPlot::uncheckingEverySeriesEmptiesTheChartButNotTheExport()
{
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, Input);
    dialog.show();
    Child<QPushButton>(&dialog, "Button7")->click(); // only X
    QVERIFY(dialog.Line(0).Visible);
    QVERIFY(!dialog.Line(1).Visible);
    Child<QCheckBox>(&dialog, "CheckBox1")->setChecked(false);
    for (int direction = 0; direction < 3; ++direction)
        QVERIFY(!dialog.Line(direction).Visible);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("amp.txt"));
    prompter.fileNames.enqueue(path);
    dialog.ExportData();
    const QList<QByteArray> lines = ReadAll(path).split('\n');
    QCOMPARE(lines.size(), 4 + 3 + 1);
    QVERIFY(lines[6].startsWith("3, 3.00000000000000E+0000,"));
}

void tst_DlgAmpPlot::exportAsksBeforeOverwriting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("overwritten");
    QTest::newRow("yes") << int(TPrompter::Yes) << true;
    QTest::newRow("no") << int(TPrompter::No) << false;
}

void tst_DlgAmpPlot::exportAsksBeforeOverwriting()
{
    QFETCH(int, answer);
    QFETCH(bool, overwritten);
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, Input);
    dialog.show();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("amp.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    prompter.fileNames.enqueue(path);
    prompter.answers.enqueue(TPrompter::Answer(answer));
    dialog.ExportData();
    QVERIFY(prompter.log.contains(
        QStringLiteral("confirm: File already exists, do you want to overwrite it?")));
    QCOMPARE(ReadAll(path).startsWith("Reference Point"), overwritten);
}

void tst_DlgAmpPlot::chartDrawnLikeTheGraphicsCharts()
{
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, Input);
    dialog.show();
    const QImage image = dialog.Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto count = [&](QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    };
    // Z in the third colour of the Graphics charts (red), not a colour of its own.
    QVERIFY(count(0xFF0000) > 20);
    QCOMPARE(count(0x0080C0), 0);
    const TPlotPainter &chart = dialog.Canvas()->Chart();
    QCOMPARE(chart.Plot().YText(), QStringLiteral("Translational Amplitude (m)"));
    QCOMPARE(chart.Plot().XText(), QStringLiteral("Frequency (Hz)"));
    // The legend is drawn into the chart, clear of the curves.
    QVERIFY(!chart.LegendBox.isEmpty());
    QCOMPARE(chart.CurveCrossings(chart.LegendBox), 0);
}

void tst_DlgAmpPlot::readOutAndClickedPoint()
{
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, Input);
    dialog.show();
    auto *readOut = Child<QLabel>(&dialog, "ReadOut");
    QVERIFY(!readOut->text().contains(QStringLiteral("Label4")));
    const TPlotPainter &chart = dialog.Canvas()->Chart();
    const QPoint inside = chart.PlotArea.center();
    long double x, y;
    chart.PixelToData(inside, x, y);
    dialog.ShowReadOut(inside);
    QCOMPARE(readOut->text(), QStringLiteral("(%1,%2)").arg(QString::number(double(x), 'G', 6),
                                                            QString::number(double(y), 'G', 6)));
    dialog.ShowReadOut(chart.PlotArea.topLeft() - QPoint(5, 5));
    QVERIFY(readOut->text().isEmpty());
    // A click on the second point of the Z series reports that point.
    dialog.ChartClicked(chart.DataToPixel(2, 5e-4L) + QPoint(1, -1));
    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY(prompter.messages()[0].startsWith(QStringLiteral("Z-dir\nPoint: 1\nFreq: 2\n")));
    // Away from every point nothing is reported.
    dialog.ChartClicked(chart.DataToPixel(1.5L, 2.5e-3L));
    QCOMPARE(prompter.messages().size(), 1);
}

void tst_DlgAmpPlot::printAndExportNameTheProject()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("demo.dnd"));
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, [&] {
        TDlgAmpPlot::TInput input = Input();
        input.ProjectFileName = project;
        input.ProjectTitle = QStringLiteral("Pump P-101");
        return input;
    });
    dialog.show();
    QCOMPARE(dialog.PrintTitle(),
             QStringLiteral("Pump P-101 - Reference Point X= 1 m, Y= 0 m, Z= 0 m "
                            "(amplitudes without phases)"));
    prompter.fileNames.enqueue(dir.filePath(QStringLiteral("amp.txt")));
    dialog.ExportData();
    QCOMPARE(prompter.proposedNames.value(0),
             dir.filePath(QStringLiteral("demo Footing Amplitude.txt")));
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed: the page goes to it, not to a file");
    const QString pdf = dir.filePath(QStringLiteral("amp.pdf"));
    prompter.fileNames.enqueue(pdf);
    Child<QPushButton>(&dialog, "Button10")->click();
    QCOMPARE(prompter.proposedNames.value(1),
             dir.filePath(QStringLiteral("demo Footing Amplitude.pdf")));
    QVERIFY(ReadAll(pdf).startsWith("%PDF"));
}

void tst_DlgAmpPlot::saveChart_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("image") << QString() << QStringLiteral("chart.png") << QByteArray("\x89PNG");
    QTest::newRow("numbers") << QStringLiteral("Comma-separated values (*.csv)")
                             << QStringLiteral("chart.csv")
                             << QByteArray("Frequency (Hz),X-Dir,Y-Dir,Z-dir\r\n1,");
    QTest::newRow("page") << QStringLiteral("PDF document (*.pdf)") << QStringLiteral("chart.pdf")
                          << QByteArray("%PDF");
}

void tst_DlgAmpPlot::saveChart()
{
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, Input);
    dialog.show();
    dialog.RunDialog = [](QDialog &d) {
        auto &format = static_cast<TdlgFormat &>(d);
        format.btnOKClick();
        return format.result();
    };
    prompter.fileNames.enqueue(dir.filePath(QStringLiteral("chart")));
    if (!filter.isEmpty())
        prompter.filters.enqueue(filter);
    Child<QPushButton>(&dialog, "SaveChart")->click();
    QVERIFY(ReadAll(dir.filePath(written)).startsWith(start));
    // The window's chart keeps its own layout.
    QCOMPARE(dialog.Canvas()->Chart().OutputTarget, TOutputTarget::Screen);
}

void tst_DlgAmpPlot::motionSeries_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("engineering");
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("power");   // of the circular frequency
    QTest::addColumn<double>("unit"); // SI value of the axis unit
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QByteArray>("columns");
    const QString v = QStringLiteral("VelocityButton");
    const QString a = QStringLiteral("AccelerationButton");
    QTest::newRow("velocity, m/s")
        << v << false << false << 1 << 1.0 << QStringLiteral("Velocity Amplitude (m/s)")
        << QByteArray("n,Frequency,Vel_x,Vel_y,Vel_z\n,Hz,m/s,m/s,m/s");
    QTest::newRow("velocity, ft/s")
        << v << false << true << 1 << 0.3048 << QStringLiteral("Velocity Amplitude (ft/s)")
        << QByteArray("n,Frequency,Vel_x,Vel_y,Vel_z\n,Hz,ft/s,ft/s,ft/s");
    QTest::newRow("velocity, mm/s")
        << v << true << false << 1 << 1e-3 << QStringLiteral("Velocity Amplitude (mm/s)")
        << QByteArray("n,Frequency,Vel_x,Vel_y,Vel_z\n,Hz,mm/s,mm/s,mm/s");
    QTest::newRow("acceleration, m/s2")
        << a << false << false << 2 << 1.0 << QStringLiteral("Acceleration Amplitude (m/s2)")
        << QByteArray("n,Frequency,Acc_x,Acc_y,Acc_z\n,Hz,m/s2,m/s2,m/s2");
    // g whatever the lengths of the reference point.
    QTest::newRow("acceleration, g")
        << a << true << true << 2 << 9.80665 << QStringLiteral("Acceleration Amplitude (g)")
        << QByteArray("n,Frequency,Acc_x,Acc_y,Acc_z\n,Hz,g,g,g");
    QTest::newRow("displacement, mm")
        << QStringLiteral("RadioButton5") << true << false << 0 << 1e-3
        << QStringLiteral("Translational Amplitude (mm)")
        << QByteArray("n,Frequency,Disp_x,Disp_y,Disp_z\n,Hz,mm,mm,mm");
}

void tst_DlgAmpPlot::motionSeries()
{
    QFETCH(QString, button);
    QFETCH(bool, engineering);
    QFETCH(bool, english);
    QFETCH(int, power);
    QFETCH(double, unit);
    QFETCH(QString, axis);
    QFETCH(QByteArray, columns);
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, Input);
    dialog.show();
    if (english)
        Child<QRadioButton>(&dialog, "RadioButton1")->click();
    Child<QCheckBox>(&dialog, "EngineeringUnits")->setChecked(engineering);
    Child<QRadioButton>(&dialog, qPrintable(button))->click();
    // At the C.G.: the reported amplitudes (m) times w^power, in the axis unit.
    const TDlgAmpPlot::TInput input = Input();
    for (int c = 0; c < 3; ++c) {
        for (size_t i = 0; i < 3; ++i) {
            const double omega = 2 * std::numbers::pi * double(input.Response.Frequency[i]);
            const double expected =
                std::pow(omega, power) * double(input.Response.Translation[size_t(c)][i]) / unit;
            const double shown = double(dialog.Series().Amplitude[size_t(c)][i]);
            QVERIFY2(
                qAbs(shown - expected) <= 1e-12 * qMax(1.0, qAbs(expected)),
                qPrintable(
                    QStringLiteral("%1 %2: %3 against %4").arg(c).arg(i).arg(shown).arg(expected)));
            QCOMPARE(double(dialog.Line(c).Points[i].Y), shown);
        }
    }
    QCOMPARE(dialog.Plot().YCaption, axis);
    QVERIFY(TPlotCriteria::SIPerUnit(dialog.Plot()) > 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("motion.txt"));
    prompter.fileNames.enqueue(path);
    dialog.ExportData();
    QVERIFY(ReadAll(path).contains(columns));
}

void tst_DlgAmpPlot::verdictOnTheChart()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("demo.dnd"));
    QFile side(dir.filePath(QStringLiteral("demo.dnv")));
    QVERIFY(side.open(QIODevice::WriteOnly));
    side.write("RunningSpeed=2 Hz\nCriteria=machines\n");
    side.close();
    QFile report(dir.filePath(QStringLiteral("demo.dno")));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.write("NATURAL FREQUENCIES OF THE UNDAMPED SYSTEM\n  1  1.9  0.5\n\n");
    report.close();
    ScriptedPrompter prompter;
    TDlgAmpPlot dialog(prompter, [&] {
        TDlgAmpPlot::TInput input = Input();
        input.ProjectFileName = project;
        return input;
    });
    dialog.show();
    QVERIFY(Child<QLabel>(&dialog, "ResonanceStatement")
                ->text()
                .startsWith(QStringLiteral("RESONANCE RISK: natural frequency 1.9 Hz (mode 1)")));
    TPlotCanvas *canvas = dialog.Canvas();
    canvas->resize(600, 400);
    canvas->grab();
    QCOMPARE(canvas->Chart().Zones.size(), 9);
    QVERIFY(canvas->Chart().StatementBox.bottom() < canvas->Chart().PlotArea.top());
    // Rotations get the resonance marks but no zones.
    Child<QRadioButton>(&dialog, "RadioButton6")->click();
    canvas->grab();
    QVERIFY(canvas->Chart().Zones.isEmpty());
    QVERIFY(!canvas->Chart().StatementBox.isEmpty());
}

QTEST_MAIN(tst_DlgAmpPlot)
#include "tst_dlgampplot.moc"
