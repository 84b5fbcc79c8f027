/*
 * Tests TOperatingDataFile, which turns a side file's text into TOperatingData plus a list of
 * problems (Parse, Read) and turns data back into text (Text, Write). Each bad line adds one
 * problem naming its line and leaves that setting at its default. Lines it does not know are kept
 * in UnknownLines, so Text writes them back. Read treats a missing file as the defaults with no
 * problem, but reports folders and oversized files; Write throws EInOutError when it cannot write.
 * The last test saves a project with and without a side file and compares the data files byte for
 * byte.
 */
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "terrors.h"
#include "verdict/toperatingdatafile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tremola;

// The operating data's side file: read tolerantly, written back without loss, never in the
// data file.
class TstOperatingDataFile : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryKey();
    void badValues_data();
    void badValues();
    void roundTripKeepsUnknownLines();
    void missingFileGivesTheDefaults();
    void failedWriteIsReported();
    void dataFileUnchangedByOperatingData();
};

void TstOperatingDataFile::readsEveryKey()
{
    // Keys are matched without regard to case, spaces around '=' are allowed, and a line starting
    // with '#' is skipped without a problem.
    const auto read = TOperatingDataFile::Parse("# comment\n"
                                                "RunningSpeed=1500 rpm\n"
                                                "runningspeed = 50 Hz\n"
                                                "ResonanceMargin=15\n"
                                                "Criteria=machines, severity-2\n"
                                                "LimitLine=0.1 mm\n"
                                                "LimitLine=5 mm/s\n"
                                                "LimitLine=0.05 g\n"
                                                "SoilFactors=0.67, 1 1.5\n"
                                                "Variation=heavy; mass=1.1; soil=0.8\n"
                                                "Phase=Fy 90\n"
                                                "Point=corner 3 -2 0.5\n"
                                                "ImpedanceModel=rigorous\n");
    QVERIFY2(read.Problems.isEmpty(), qPrintable(read.Problems.join(QLatin1Char('\n'))));
    const TOperatingData &d = read.Data;
    // A repeated RunningSpeed adds a speed rather than replacing the first. Hz() gives 1500 rpm as
    // 1500 / 60 = 25 Hz.
    QCOMPARE(d.RunningSpeeds.size(), size_t(2));
    QCOMPARE(double(d.RunningSpeeds[0].Hz()), 25.0);
    QCOMPARE(double(d.RunningSpeeds[1].Hz()), 50.0);
    QCOMPARE(double(d.MarginPercent), 15.0);
    QCOMPARE(d.Criteria, QStringList({QStringLiteral("machines"), QStringLiteral("severity-2")}));
    // Limits are stored in SI base units: 0.1 mm is 1e-4 m, 5 mm/s is 5e-3 m/s and 0.05 g is 0.05
    // × 9.80665 m/s² with Kind Acceleration.
    QCOMPARE(d.LimitLines.size(), size_t(3));
    QCOMPARE(double(d.LimitLines[0].Value), 1e-4);
    QCOMPARE(double(d.LimitLines[1].Value), 5e-3);
    QCOMPARE(d.LimitLines[2].Kind, TLimitLine::Quantity::Acceleration);
    QCOMPARE(double(d.LimitLines[2].Value), 0.05 * 9.80665);
    // Soil factors may be separated by commas, spaces or both, as "0.67, 1 1.5" gives three.
    QCOMPARE(d.SoilFactors.size(), size_t(3));
    QCOMPARE(double(d.SoilFactors[0]), 0.67);
    // A variation is a name followed by semicolon-separated key=value pairs; mass and soil fill
    // MassFactor and SoilFactor.
    QCOMPARE(d.Variations.size(), size_t(1));
    QCOMPARE(d.Variations[0].Name, QStringLiteral("heavy"));
    QCOMPARE(double(d.Variations[0].MassFactor), 1.1);
    QCOMPARE(double(d.Variations[0].SoilFactor), 0.8);
    // The component name picks the PhaseDegrees index: Fy is index 1 here, Mz index 5 in the round
    // trip below.
    QCOMPARE(double(d.PhaseDegrees[1]), 90.0);
    QCOMPARE(d.Points.size(), size_t(1));
    QCOMPARE(double(d.Points[0].Y), -2.0);
    QCOMPARE(d.ImpedanceModel, TImpedanceModel::Rigorous);
    // The cases of a study: the soil factors, then the variations.
    QCOMPARE(d.StudyCases().size(), size_t(4));
    // Three soil factors plus one variation give four cases; case 1 takes its name from the second
    // factor, 1.
    QCOMPARE(d.StudyCases()[1].Name, QStringLiteral("soil x1"));
}

void TstOperatingDataFile::badValues_data()
{
    QTest::addColumn<QByteArray>("line");
    // Each row must give exactly one problem. Causes are a missing or unknown unit, an
    // out-of-range value (negative speed, 100 % margin, zero limit or factor, infinity), an
    // unnamed variation, an unknown variation key, phase component or impedance model, or a
    // non-numeric coordinate.
    QTest::newRow("speed without unit") << QByteArray("RunningSpeed=1500");
    QTest::newRow("speed in furlongs") << QByteArray("RunningSpeed=3 furlongs");
    QTest::newRow("negative speed") << QByteArray("RunningSpeed=-25 Hz");
    QTest::newRow("margin 100 %") << QByteArray("ResonanceMargin=100");
    QTest::newRow("margin not a number") << QByteArray("ResonanceMargin=twenty");
    QTest::newRow("limit unit") << QByteArray("LimitLine=5 km/h");
    QTest::newRow("zero limit") << QByteArray("LimitLine=0 mm");
    QTest::newRow("zero soil factor") << QByteArray("SoilFactors=0.5 0 1.5");
    QTest::newRow("soil factor inf") << QByteArray("SoilFactors=inf");
    QTest::newRow("variation without name") << QByteArray("Variation=; soil=2");
    QTest::newRow("variation key") << QByteArray("Variation=v; damping=2");
    QTest::newRow("phase component") << QByteArray("Phase=Fw 30");
    QTest::newRow("point coordinates") << QByteArray("Point=a 1 b 2");
    QTest::newRow("impedance model") << QByteArray("ImpedanceModel=exact");
}

void TstOperatingDataFile::badValues()
{
    QFETCH(QByteArray, line);
    const auto read = TOperatingDataFile::Parse("ResonanceMargin=10\n" + line + "\n");
    QCOMPARE(read.Problems.size(), 1);
    QVERIFY2(read.Problems[0].startsWith(QStringLiteral("Line 2: ")), qPrintable(read.Problems[0]));
    // The bad line leaves the defaults; the good one before it is taken.
    const TOperatingData &d = read.Data;
    QCOMPARE(double(d.MarginPercent), 10.0);
    // Every field a bad row could touch is checked against its default, so a partly read line such
    // as "SoilFactors=0.5 0 1.5" must not leave 0.5 behind.
    QVERIFY(d.RunningSpeeds.empty());
    QVERIFY(d.LimitLines.empty());
    QVERIFY(d.Variations.empty());
    QCOMPARE(d.SoilFactors, TOperatingData::DefaultSoilFactors());
    QCOMPARE(d.ImpedanceModel, TImpedanceModel::Classic);
}

void TstOperatingDataFile::roundTripKeepsUnknownLines()
{
    // Both the unknown key and the line with no '=' must land in UnknownLines as written, in file
    // order.
    const QByteArray text = "RunningSpeed=1500 rpm\n"
                            "NewerKey=kept as written\n"
                            "Criteria=people-vertical\n"
                            "LimitLine=2.5 mm/s\n"
                            "Variation=light; soil=1; mass=0.9\n"
                            "Phase=Mz -45\n"
                            "Point=edge 3 0 0\n"
                            "not a key at all\n";
    const auto first = TOperatingDataFile::Parse(text);
    QVERIFY(first.Problems.isEmpty());
    QCOMPARE(first.Data.UnknownLines, QStringList({QStringLiteral("NewerKey=kept as written"),
                                                   QStringLiteral("not a key at all")}));
    // Text, then Parse, then Text must give the same bytes. This also checks that a speed written
    // in rpm is read back in rpm, not Hz.
    const QByteArray written = TOperatingDataFile::Text(first.Data);
    const auto second = TOperatingDataFile::Parse(written);
    QVERIFY(second.Problems.isEmpty());
    QCOMPARE(TOperatingDataFile::Text(second.Data), written);
    QCOMPARE(second.Data.RunningSpeeds[0].In, TRunningSpeed::Unit::Rpm);
    // 2.5 mm/s comes back as 2.5e-3 m/s after a write and a read.
    QCOMPARE(double(second.Data.LimitLines[0].Value), 2.5e-3);
    QCOMPARE(double(second.Data.PhaseDegrees[5]), -45.0);
    QCOMPARE(second.Data.UnknownLines, first.Data.UnknownLines);
}

void TstOperatingDataFile::missingFileGivesTheDefaults()
{
    QTemporaryDir dir;
    // A file that does not exist is no problem: the defaults stand, and the default soil factors
    // alone give three study cases.
    const auto read = TOperatingDataFile::Read(dir.filePath(QStringLiteral("none.dnv")));
    QVERIFY(read.Problems.isEmpty());
    QCOMPARE(double(read.Data.MarginPercent), double(TOperatingData::DefaultMarginPercent));
    QCOMPARE(read.Data.SoilFactors, TOperatingData::DefaultSoilFactors());
    QCOMPARE(read.Data.StudyCases().size(), size_t(3));
    // A folder where the file should be cannot be read: reported, defaults kept.
    const auto folder = TOperatingDataFile::Read(dir.path());
    QCOMPARE(folder.Problems.size(), 1);
    // Nor is a file far larger than operating data ever are.
    QFile huge(dir.filePath(QStringLiteral("huge.dnv")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // One byte over MaxBytes is enough to refuse the file, whatever it holds.
    QVERIFY(huge.resize(TOperatingDataFile::MaxBytes + 1));
    huge.close();
    const auto large = TOperatingDataFile::Read(huge.fileName());
    QCOMPARE(large.Problems.size(), 1);
    QVERIFY(large.Problems[0].contains(QStringLiteral("larger than")));
    // A refused file leaves the data at their defaults.
    QCOMPARE(large.Data.SoilFactors, TOperatingData::DefaultSoilFactors());
}

void TstOperatingDataFile::failedWriteIsReported()
{
    // The file goes where a plain file stands in for its folder: the write fails, says which
    // file, and the file standing there is left as it was.
    QTemporaryDir dir;
    // A plain file named "job" takes the place of the folder the write needs, so ".../job/job.dnv"
    // cannot be created.
    const QString blocker = dir.filePath(QStringLiteral("job"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    try {
        TOperatingDataFile::Write(blocker + QStringLiteral("/job.dnv"), TOperatingData());
        // QFAIL is reached only if Write returns normally; the failure must come as EInOutError
        // with the target file in its message.
        QFAIL("the write did not fail");
    } catch (const EInOutError &error) {
        QVERIFY2(error.Message.contains(QStringLiteral("job.dnv")), qPrintable(error.Message));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Reading "keep" back shows the failed write neither replaced nor truncated the file in its
    // way.
    QCOMPARE(file.readAll(), QByteArray("keep"));
}

void TstOperatingDataFile::dataFileUnchangedByOperatingData()
{
    QTemporaryDir dir;
    const QString example = QStringLiteral(TREMOLA_SOURCE_DIR "/examples/compressor-halfspace.dnd");
    // Each save opens the example in a fresh TProjectSession, renames the project into the
    // temporary folder and saves it. A failed open records the failure and leaves only the lambda,
    // not the test.
    const auto save = [&](const QString &name) {
        TProjectSession session;
        QVERIFY(session.OpenProject(example).isEmpty());
        session.Project().FileName = dir.filePath(name);
        session.Project().SaveToFile();
    };
    // Returns the file's bytes, or an empty array when it cannot be opened; the non-empty check
    // below stops two missing files from comparing equal.
    const auto bytes = [&](const QString &name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    save(QStringLiteral("without.dnd"));
    TOperatingData data;
    data.RunningSpeeds.push_back({1500, TRunningSpeed::Unit::Rpm});
    data.Criteria << QStringLiteral("machines");
    data.ImpedanceModel = TImpedanceModel::Rigorous;
    // FileName gives the .dnv side file in the same folder as the .dnd data file.
    const QString side = TOperatingDataFile::FileName(dir.filePath(QStringLiteral("with.dnd")));
    QCOMPARE(side, dir.filePath(QStringLiteral("with.dnv")));
    // The side file exists before the second save, so that save runs with operating data next to
    // its target.
    TOperatingDataFile::Write(side, data);
    save(QStringLiteral("with.dnd"));
    QVERIFY(!bytes(QStringLiteral("without.dnd")).isEmpty());
    // Equal bytes show that none of the operating data reach the data file.
    QCOMPARE(bytes(QStringLiteral("with.dnd")), bytes(QStringLiteral("without.dnd")));
    // Saving the project leaves its operating data as it was.
    QCOMPARE(TOperatingDataFile::Read(side).Data.RunningSpeeds.size(), size_t(1));
}

QTEST_GUILESS_MAIN(TstOperatingDataFile)
#include "tst_operatingdatafile.moc"
