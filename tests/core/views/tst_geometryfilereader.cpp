#include "datafilefixtures.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "terrors.h"
#include "views/tgeometryfilereader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace tremola;

class TestGeometryFileReader : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryExample_data();
    void readsEveryExample();
    void readsBatterPlanes();
    void readsWhatTheWriterWrites_data();
    void readsWhatTheWriterWrites();
    void namesFileAndLineOfAFault_data();
    void namesFileAndLineOfAFault();
    void namesAMissingFile();
};

static QString Example(const char *name)
{
    return QStringLiteral(TREMOLA_SOURCE_DIR "/examples/") + QLatin1String(name);
}

void TestGeometryFileReader::readsEveryExample_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("circular");
    QTest::addColumn<double>("sizeX");
    QTest::addColumn<double>("sizeY");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QString>("system");
    QTest::addColumn<int>("piles");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QList<double>>("layers");
    QTest::addColumn<double>("tip");
    QTest::addColumn<double>("below");

    QTest::newRow("half-space") << Example("compressor-halfspace.dnt") << false << 6.0 << 4.0 << 1.0
                                << "HALF-SPACE" << 0 << 0 << QList<double>{1.0} << 12.0 << 2.4;
    QTest::newRow("stratum, footing on the surface")
        << Example("fan-stratum.dnt") << true << 3.0 << 3.0 << 0.45 << "STRATUM" << 0 << 0
        << QList<double>{} << 9.0 << 1.8;
    QTest::newRow("pile group") << Example("hammer-pilegroup.dnt") << false << 20.0 << 15.0 << 4.0
                                << "PILE" << 9 << 3 << QList<double>{4.0} << 40.0 << 8.0;
    QTest::newRow("multi-layer") << Example("pier-multilayer.dnt") << true << 2.0 << 2.0 << 4.0
                                 << "MULTILAYER" << 0 << 0 << QList<double>{2.0, 2.0} << 6.0 << 1.2;
}

void TestGeometryFileReader::readsEveryExample()
{
    QFETCH(QString, file);
    const TGeometryFile g = TGeometryFileReader::ReadFile(file);
    QTEST(g.Circular, "circular");
    QTEST(g.SizeX, "sizeX");
    QTEST(g.SizeY, "sizeY");
    QTEST(g.Depth, "depth");
    QTEST(g.FoundationType, "system");
    QTEST(int(g.Piles.size()), "piles");
    QTEST(int(g.Elements.size()), "elements");
    QTEST(g.LayerThicknesses, "layers");
    QTEST(g.TipThickness, "tip");
    QTEST(g.BelowThickness, "below");
}

void TestGeometryFileReader::readsBatterPlanes()
{
    const TGeometryFile g = TGeometryFileReader::ReadFile(Example("hammer-pilegroup.dnt"));
    QCOMPARE(g.PileLength, 40.0);
    QCOMPARE(g.Piles.at(0).X, -7.0);
    QCOMPARE(g.Piles.at(0).Y, -5.0);
    QCOMPARE(g.Piles.at(0).BatterPlane, TGeometryPile::PlaneXZ);
    QCOMPARE(g.Piles.at(0).BatterAngle, 10.0);
    QCOMPARE(g.Piles.at(8).BatterPlane, TGeometryPile::PlaneYZ);
    QCOMPARE(g.Piles.at(8).BatterAngle, 10.0);
    QCOMPARE(g.Piles.at(4).BatterAngle, 0.0);
    QCOMPARE(g.Elements.at(2).Depth, 20.0);
    QCOMPARE(g.Elements.at(2).RadiusX, 0.5);

    // A pile whose plane was never chosen has only its number and angle; LF line ends.
    const TGeometryFile loose = TGeometryFileReader::ReadBytes(
        "RECTANGULAR \n 4 4 1\n1\n10 \n1 0 0 \nELEMENT\n0\nBATTERED\n1 5 \nSOIL\nPILE\n1\n3\n"
        "1 1 \n2 10\n3 2\n",
        QStringLiteral("loose.dnt"));
    QCOMPARE(loose.Piles.at(0).BatterPlane, TGeometryPile::NoPlane);
    QCOMPARE(loose.Piles.at(0).BatterAngle, 5.0);
}

// Every data file the program writes, saved again, gives a geometry file that reads back.
void TestGeometryFileReader::readsWhatTheWriterWrites_data()
{
    QTest::addColumn<QByteArray>("dataFile");
    for (const test::Fixture &f : test::WrittenDataFiles())
        QTest::newRow(f.name) << f.text;
}

void TestGeometryFileReader::readsWhatTheWriterWrites()
{
    QFETCH(QByteArray, dataFile);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("job.dnd"));
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(dataFile);
    }
    TProjectSession session;
    QCOMPARE(session.OpenProject(name), QString());
    session.Project().SaveToFile();

    const TGeometryFile g = TGeometryFileReader::ReadFile(dir.filePath(QStringLiteral("job.dnt")));
    const TProgramData &d = session.Project();
    QCOMPARE(g.FoundationType, d.FoundationType);
    QCOMPARE(g.Circular, d.CircularShape != 0);
    QCOMPARE(g.Depth, double(d.ViewDepth));
    if (d.FoundationType == QStringLiteral("PILE"))
        QCOMPARE(g.Piles.size(), session.Pilecoord().RowCount());
    else
        QVERIFY(g.Piles.isEmpty());
    QVERIFY(g.TipThickness > 0 || d.LengthX == 0);
    QCOMPARE(g.BelowThickness, 0.2 * g.TipThickness);
}

void TestGeometryFileReader::namesFileAndLineOfAFault_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("expected");

    const QByteArray footing = "RECTANGULAR \r\n 6 4 1\r\n 0\r\nSOIL\r\n";
    QTest::newRow("empty file") << QByteArray() << "line 1: the file ends";
    QTest::newRow("unknown shape") << QByteArray("OVAL \r\n") << "line 1: \"RECTANGULAR\"";
    QTest::newRow("size not a number") << QByteArray("CIRCULAR \r\n 3 3 x\r\n")
                                       << "line 2: the footing size and depth expected, \"x\"";
    QTest::newRow("size too short") << QByteArray("CIRCULAR \r\n 3 3\r\n") << "line 2:";
    QTest::newRow("negative size") << QByteArray("CIRCULAR \r\n -3 -3 1\r\n") << "line 2:";
    QTest::newRow("pile count not whole")
        << QByteArray("RECTANGULAR \r\n 6 4 1\r\n2.5\r\n") << "line 3: the number of piles";
    QTest::newRow("pile count beyond any table")
        << QByteArray("RECTANGULAR \r\n 6 4 1\r\n99999999\r\n") << "line 3:";
    QTest::newRow("pile list cut short")
        << QByteArray("RECTANGULAR \r\n 6 4 1\r\n3\r\n40 \r\n1 0 0 \r\n2 1 1 \r\n")
        << "line 7: the file ends where pile number, X and Y";
    QTest::newRow("no ELEMENT after the piles")
        << QByteArray("RECTANGULAR \r\n 6 4 1\r\n1\r\n40 \r\n1 0 0 \r\nSOIL\r\n")
        << "line 6: \"ELEMENT\" expected, found \"SOIL\"";
    QTest::newRow("batter beyond horizontal")
        << QByteArray("RECTANGULAR \r\n 6 4 1\r\n1\r\n40 \r\n1 0 0 \r\nELEMENT\r\n0\r\n"
                      "BATTERED\r\n1 0 95 \r\n")
        << "line 9: a batter angle";
    QTest::newRow("unknown system") << footing + "ROCK\r\n"
                                    << "line 5: a foundation system";
    QTest::newRow("layer thickness not a number") << footing + "HALF-SPACE\r\n1\r\n3\r\n1 one\r\n"
                                                  << "line 8: layer number and thickness";
    QTest::newRow("negative thickness") << footing + "HALF-SPACE\r\n1\r\n3\r\n1 -1\r\n"
                                        << "line 8: a layer thickness";
    QTest::newRow("tip lines missing")
        << footing + "HALF-SPACE\r\n1\r\n3\r\n1 1 \r\n2 12\r\n"
        << "line 10: the file ends where the depth below the pile tips";
}

void TestGeometryFileReader::namesFileAndLineOfAFault()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, expected);
    try {
        TGeometryFileReader::ReadBytes(contents, QStringLiteral("/p/job.dnt"));
        QFAIL("no error raised");
    } catch (const EInOutError &e) {
        QVERIFY2(e.Message.startsWith(QStringLiteral("Geometry file \"/p/job.dnt\", ")),
                 qPrintable(e.Message));
        QVERIFY2(e.Message.contains(expected), qPrintable(e.Message));
    }
}

void TestGeometryFileReader::namesAMissingFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("none.dnt"));
    try {
        TGeometryFileReader::ReadFile(name);
        QFAIL("no error raised");
    } catch (const EInOutError &e) {
        QVERIFY2(e.Message.contains(name), qPrintable(e.Message));
    }
}

QTEST_GUILESS_MAIN(TestGeometryFileReader)
#include "tst_geometryfilereader.moc"
