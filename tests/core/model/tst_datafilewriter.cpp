/*
 * Qt Test cases for the text that TDataFileWriter builds for a project's data file and geometry
 * file, and for how SaveToFile behaves when it succeeds or fails. Before each test, init gives a
 * fresh TProjectSession with a new project. A test edits that project's fields and grid tables,
 * then rebuilds the text through DataLines or GeometryLines, which create a new writer on each
 * call, so every check sees the state at that moment. Save tests write into temporary folders and
 * expect EInOutError on failure, a modified flag still set, and earlier files left byte for byte
 * as they were.
 */
#include "datafilefixtures.h"
#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

#include <unistd.h>

using namespace tremola;
using namespace tremola::test;
using namespace Qt::StringLiterals;

// Each private slot is one test. init and cleanup run around every slot, so the slots share no
// project state.
class tst_DataFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newProject();
    void newProjectGeometry();
    void weakZoneFactor_data();
    void weakZoneFactor();
    void harmonicFrequencies();
    void batteredPilesStaySticky();
    void emptyTitle();
    void massRows();
    void multiLayerSoilColumn();
    void multiLayerSoilColumnTooShort();
    void loadHistoriesHoldPointCountValues_data();
    void loadHistoriesHoldPointCountValues();
    void pileGeometry();
    void geometryKeepsPileLength();
    void saveWritesBothFiles();
    void saveIntoMissingFolderFails();
    void failedSaveKeepsPreviousFile();
    void fullDiskKeepsPreviousFiles_data();
    void refusesWhatItsReaderRefuses_data();
    void refusesWhatItsReaderRefuses();
    void fullDiskKeepsPreviousFiles();
    void changeExtension_data();
    void changeExtension();

private:
    // Every table and field a test edits is reached through m_session, so it belongs to the
    // project that the writer reads.
    TProgramData &Project() { return m_session->Project(); }
    // A new writer on each call means edits made between two calls show up in the second result.
    QList<QByteArray> DataLines()
    {
        return DataFileLines(TDataFileWriter(Project()).DataFileText());
    }
    QList<QByteArray> GeometryLines()
    {
        return DataFileLines(TDataFileWriter(Project()).GeometryFileText());
    }
    // The lines after the first line that equals `keyword`, up to `count` of them.
    QList<QByteArray> LinesAfter(const QByteArray &keyword, int count);

    // Created in init and released in cleanup, so no edit carries over from one test to the next.
    std::unique_ptr<TProjectSession> m_session;
};

void tst_DataFileWriter::init()
{
    m_session = std::make_unique<TProjectSession>();
    m_session->NewProject();
}

void tst_DataFileWriter::cleanup()
{
    m_session.reset();
}

// Only the data file is searched. An absent keyword gives an empty list, and mid clips count to
// the lines that remain. For example, a keyword at index 22 with count 4 returns indexes 23 to 26.
QList<QByteArray> tst_DataFileWriter::LinesAfter(const QByteArray &keyword, int count)
{
    const QList<QByteArray> lines = DataLines();
    const qsizetype at = lines.indexOf(keyword);
    if (at < 0)
        return {};
    return lines.mid(at + 1, count);
}

void tst_DataFileWriter::newProject()
{
    const QByteArray expected = DataFile({"TITLE=New Pile",
                                          "MATRIX",
                                          "GRAVITY=9.8",
                                          "FOUNDATION=HALF-SPACE",
                                          "RECTANGULAR=0,0",
                                          "MASS ",
                                          "0 0 0 0 0 0 0",
                                          "CONSTANTS ",
                                          "0 0 0 ",
                                          "SOIL ",
                                          "WEAK ",
                                          "CONSTANTS=1",
                                          "1 0 0 0 0 0 0 0 0 0.2",
                                          "BELOW=0 0 0 0",
                                          "LOAD ",
                                          "HARMONIC ",
                                          "CONSTANTS ",
                                          "NONQUADRATIC ",
                                          "0 0 0 ",
                                          "0 0 0 ",
                                          "0 0 0 ",
                                          "0 0 0 ",
                                          "RUN ",
                                          "0",
                                          ZeroLine23,
                                          ZeroLine23,
                                          ZeroLine23});
    QCOMPARE(TDataFileWriter(Project()).DataFileText(), expected);
    // 27 lines: the 24 fixed records plus the three ZeroLine23 rows.
    QCOMPARE(DataLines().size(), 27);
}

void tst_DataFileWriter::newProjectGeometry()
{
    // An untouched project writes a half-space block with no layers.
    const QByteArray expected =
        DataFile({"RECTANGULAR ", " 0 0 0", " 0", "SOIL", "HALF-SPACE", " 0", "2", "1 0", "2 0"});
    QCOMPARE(TDataFileWriter(Project()).GeometryFileText(), expected);

    TProgramData &d = Project();
    d.LengthX = 4;
    d.WidthY = 2;
    // Cell takes the column first, so these set column 0 of rows 0 and 1.
    m_session->D1().SetRowCount(2);
    m_session->D1().Cell(0, 0).SetAsFloat(1.5);
    m_session->D1().Cell(0, 1).SetAsFloat(2);
    QCOMPARE(GeometryLines(),
             (QList<QByteArray>{"RECTANGULAR ", " 4 2 3.5", " 0", "SOIL", "HALF-SPACE", "2", "4",
                                "1 1.5 ", "2 2 ", "3 8", "4 1.6"}));
    // 3.5 is 1.5 + 2, the two thicknesses in column 0. Building the geometry text also stores that
    // sum in the project as ViewDepth.
    QCOMPARE(d.ViewDepth, 3.5L);
}

// W is the last value of a soil row in the weak-zone layout.
void tst_DataFileWriter::weakZoneFactor_data()
{
    // Each foundation gets its own rows, because the weak factor differs: 0.2 for a half-space and
    // 1 for the others.
    QTest::addColumn<QString>("foundation");
    QTest::addColumn<long double>("ratio");
    QTest::addColumn<QByteArray>("factor");
    const struct
    {
        const char *foundation;
        const char *weak;
    } systems[] = {{"HALF-SPACE", "0.2"}, {"PILE", "1"}, {"MULTILAYER", "1"}};
    for (const auto &system : systems) {
        const QString foundation = QString::fromLatin1(system.foundation);
        // A ratio of exactly 1 means no weak zone, so the factor is written as 0.
        QTest::addRow("%s, ratio 1", system.foundation) << foundation << 1.0L << QByteArray("0");
        QTest::addRow("%s, ratio 0.5", system.foundation)
            << foundation << 0.5L << QByteArray(system.weak);
        QTest::addRow("%s, ratio 0.99999", system.foundation)
            << foundation << 0.99999L << QByteArray(system.weak);
        // 0.9999995 is close enough to 1 to count as 1 for every foundation.
        QTest::addRow("%s, ratio 0.9999995", system.foundation)
            << foundation << 0.9999995L << QByteArray("0");
    }
    // 0.999995 falls on different sides for the two foundations: MULTILAYER treats it as 1, while
    // PILE still writes the weak factor.
    QTest::newRow("MULTILAYER, ratio 0.999995") << u"MULTILAYER"_s << 0.999995L << QByteArray("0");
    QTest::newRow("PILE, ratio 0.999995") << u"PILE"_s << 0.999995L << QByteArray("1");
}

void tst_DataFileWriter::weakZoneFactor()
{
    QFETCH(QString, foundation);
    QFETCH(long double, ratio);
    QFETCH(QByteArray, factor);
    Project().FoundationType = foundation;
    // Half-space soil lives in D1 and the other foundations use D. In both tables the ratio is the
    // last column.
    TGridTable &soil = foundation == u"HALF-SPACE"_s ? m_session->D1() : m_session->D();
    const int ratioColumn = soil.ColumnCount() - 1;
    soil.Cell(ratioColumn, 0).SetAsFloat(ratio);

    const QList<QByteArray> lines = DataLines();
    // The first soil row is the line just above the BELOW= record.
    const qsizetype below =
        lines.indexOf(*std::find_if(lines.begin(), lines.end(), [](const QByteArray &line) {
            return line.startsWith("BELOW=");
        }));
    const QList<QByteArray> row = lines.at(below - 1).split(' ');
    QCOMPARE(row.first(), QByteArray("1"));
    // A written soil row holds four more values than the table has columns. The row number comes
    // first and the weak factor comes last.
    QCOMPARE(row.size(), soil.ColumnCount() + 4);
    QCOMPARE(row.last(), factor);
}

void tst_DataFileWriter::harmonicFrequencies()
{
    TProgramData &d = Project();
    d.MaxFrequency = 50;
    d.MinFrequency = 0.5L;
    d.FrequencyStep = 0.25L;
    // These numbers equal the maximum, minimum and step times 2π, shown to three significant
    // figures (50 → 314, 0.5 → 3.14, 0.25 → 1.57).
    QCOMPARE(LinesAfter("NONQUADRATIC ", 1), QList<QByteArray>{"314 3.14 1.57 "});
    d.Quadratic = 1;
    // Setting Quadratic changes only the block keyword. The values stay the same.
    QCOMPARE(LinesAfter("QUADRATIC ", 1), QList<QByteArray>{"314 3.14 1.57 "});
}

void tst_DataFileWriter::batteredPilesStaySticky()
{
    TProgramData &d = Project();
    d.FoundationType = u"PILE"_s;
    TGridTable &piles = m_session->Pilecoord();
    piles.SetRowCount(2);
    // With two piles and no angles, no BATTERED block is written.
    QVERIFY(!DataLines().contains("BATTERED"));

    piles.Cell(2, 1).SetAsFloat(5);
    piles.Cell(3, 1).SetAsInteger(2);
    // In column 3, a plane code of 2 is written as YZ, and the default is written as XZ. Column 2
    // holds the angle.
    QCOMPARE(LinesAfter("BATTERED", 4), (QList<QByteArray>{"1 XZ  ", "0 ", "2 YZ  ", "5 "}));
    QVERIFY(d.HasBatteredPiles);

    piles.Cell(2, 1).SetAsFloat(0);
    // Once one pile has an angle, HasBatteredPiles stays set. The block is still written after
    // every angle is back at 0.
    QCOMPARE(LinesAfter("BATTERED", 4), (QList<QByteArray>{"1 XZ  ", "0 ", "2 YZ  ", "0 "}));
}

void tst_DataFileWriter::emptyTitle()
{
    Project().Title.clear();
    // An empty title still writes its key, so the records after it keep their positions.
    QCOMPARE(DataLines().first(), QByteArray("TITLE="));
    Project().Title = QString::fromUtf8("Fundament \xc3\xa4");
    // Non-ASCII text is written as UTF-8 bytes.
    QCOMPARE(DataLines().first(), QByteArray("TITLE=Fundament \xc3\xa4"));
    // Line breaks in a title would split its record and shift every record after it.
    Project().Title = QStringLiteral("Line one\r\nLine two\nthree");
    // Each CR and each LF becomes one space, so the "\r\n" pair gives two spaces.
    QCOMPARE(DataLines().mid(0, 2),
             (QList<QByteArray>{"TITLE=Line one  Line two three", "MATRIX"}));
}

void tst_DataFileWriter::massRows()
{
    TProgramData &d = Project();
    TGridTable &masses = m_session->MassCal();
    masses.SetRowCount(2);
    masses.Cell(0, 1).SetAsFloat(7); // a mass, but none in the first row
    d.LocalCGZ = 1.5;
    QCOMPARE(LinesAfter("RUN ", 4),
             (QList<QByteArray>{"0",
                                " 0.00000000000000E+0000  0.00000000000000E+0000  "
                                "1.50000000000000E+0000 ",
                                ZeroLine23, ZeroLine23}));
    // The writer also stores the row count it used in MassRowCount.
    QCOMPARE(d.MassRowCount, 0);

    masses.Cell(0, 0).SetAsFloat(2.5);
    masses.Cell(6, 1).SetAsFloat(-1);
    // Each mass row is written as seven values. Cells that were left unset are written as 0.
    QCOMPARE(LinesAfter("RUN ", 3),
             (QList<QByteArray>{"2", "2.5 0 0 0 0 0 0 ", "7 0 0 0 0 0 -1 "}));
    QCOMPARE(d.MassRowCount, 2);
}

void tst_DataFileWriter::multiLayerSoilColumn()
{
    // Two layers with two side-soil rows give a CONSTANTS=2 block right after WEAK, and the two
    // soil rows end just before BELOW=.
    Project().FoundationType = u"MULTILAYER"_s;
    m_session->MultiElement().SetRowCount(2);
    m_session->D().SetRowCount(2);
    QList<QByteArray> lines = DataLines();
    qsizetype at = lines.indexOf("CONSTANTS=2");
    QVERIFY(at > 0);
    QCOMPARE(lines.at(at - 1), QByteArray("WEAK "));
    QVERIFY(lines.at(at + 2).startsWith("2 "));
    QVERIFY(lines.at(at + 3).startsWith("BELOW="));

    // A third foundation layer reaches below the side soil: its soil comes from the soil
    // column, numbered on, with the weak-zone factor as sixth value.
    m_session->MultiElement().SetRowCount(3);
    TGridTable &column = m_session->Multisoil();
    column.Cell(0, 0).SetAsFloat(300);
    column.Cell(4, 0).SetAsFloat(0.5);
    lines = DataLines();
    at = lines.indexOf("CONSTANTS=2");
    // Column 0 of the soil column gives 300, column 4 gives 0.5, and the row number 3 continues
    // after the two side-soil rows.
    QCOMPARE(lines.at(at + 3), QByteArray("3 300 0 0 0 0.5 1"));
    QVERIFY(lines.at(at + 4).startsWith("BELOW="));
}

// Four layers with all other tables at their defaults cannot be given soil rows, so building the
// text throws instead of returning it.
void tst_DataFileWriter::multiLayerSoilColumnTooShort()
{
    Project().FoundationType = u"MULTILAYER"_s;
    m_session->MultiElement().SetRowCount(4);
    QVERIFY_THROWS_EXCEPTION(EInOutError, TDataFileWriter(Project()).DataFileText());
}

// Every load type or spectrum is followed by exactly PointCount values, which is what the file
// announces for all of them.
void tst_DataFileWriter::loadHistoriesHoldPointCountValues_data()
{
    // loading 2 is a transient load, read from TLoadtype; loading 3 is a random spectrum, read
    // from Trandom.
    QTest::addColumn<int>("loading");
    QTest::addColumn<int>("points");
    QTest::addColumn<QList<QByteArray>>("block");
    QTest::newRow("transient, as many values as points")
        << 2 << 2 << QList<QByteArray>{"4 ", "1.5 ", "-2 ", "RUN "};
    // When there are more points than values, the writer pads with "0 "; when there are fewer, it
    // drops values from the end.
    QTest::newRow("transient, more points than values")
        << 2 << 3 << QList<QByteArray>{"4 ", "1.5 ", "-2 ", "0 ", "RUN "};
    QTest::newRow("transient, fewer points than values")
        << 2 << 1 << QList<QByteArray>{"4 ", "1.5 ", "RUN "};
    // A zero or negative PointCount writes no values at all, only the type line.
    QTest::newRow("random, no points") << 3 << 0 << QList<QByteArray>{"4 4", "RUN "};
    QTest::newRow("random, negative points") << 3 << -2 << QList<QByteArray>{"4 4", "RUN "};
    QTest::newRow("random, as many values as points")
        << 3 << 2 << QList<QByteArray>{"4 4", "1.5 ", "-2 ", "RUN "};
}

void tst_DataFileWriter::loadHistoriesHoldPointCountValues()
{
    QFETCH(int, loading);
    QFETCH(int, points);
    QFETCH(QList<QByteArray>, block);
    TProgramData &d = Project();
    d.LoadingType = loading;
    d.PointCount = points;
    // Column 0 holds the type number, and column 1 holds a nested table of values.
    TGridTable &table = loading == 2 ? m_session->TLoadtype() : m_session->Trandom();
    table.Cell(0, 0).SetAsInteger(4);
    TGridTable *values = table.Cell(1, 0).AsTable();
    values->SetRowCount(2);
    values->Cell(0, 0).SetAsFloat(1.5);
    values->Cell(0, 1).SetAsFloat(-2);

    const QList<QByteArray> lines = DataLines();
    // The count of load rows sits 3 lines after this CONSTANTS for a transient load and 5 lines
    // after it for a random one.
    const qsizetype count =
        lines.indexOf("CONSTANTS ", lines.indexOf("LOAD ")) + (loading == 2 ? 3 : 5);
    QCOMPARE(lines.at(count), QByteArray("1 "));
    QCOMPARE(lines.mid(count + 1, block.size()), block);
}

void tst_DataFileWriter::pileGeometry()
{
    TProgramData &d = Project();
    d.FoundationType = u"PILE"_s;
    d.CircularShape = 1;
    d.Radius = 2;
    d.PileLength = 10;
    TGridTable &piles = m_session->Pilecoord();
    piles.SetRowCount(2);
    piles.Cell(0, 1).SetAsFloat(1.5);
    piles.Cell(2, 1).SetAsFloat(-4);
    // Pile 2 gets an angle of -4 and plane code 2.
    piles.Cell(3, 1).SetAsInteger(2);
    m_session->PileData().Cell(1, 0).SetAsFloat(0.25);
    TGridTable &capSoil = m_session->pilecapsoil();
    capSoil.SetRowCount(2);
    capSoil.Cell(0, 0).SetAsFloat(0.5);
    capSoil.Cell(0, 1).SetAsFloat(0.25);

    // 0.75 is 0.5 + 0.25 from column 0 of the pile-cap soil. In the geometry file, plane code 2
    // shows as 90 next to the angle, while the data file writes YZ.
    QCOMPARE(GeometryLines(), (QList<QByteArray>{"CIRCULAR ", " 2 2 0.75", "2",
                                                 "10 ",       "1 0 0 ",    "2 1.5 0 ",
                                                 "ELEMENT",   "1",         "1 0 0.25 0 0 0 0 0",
                                                 "BATTERED",  "1 0 0 ",    "2 90 -4 ",
                                                 "SOIL",      "PILE",      "2",
                                                 "4",         "1 0.5 ",    "2 0.25 ",
                                                 "3 10",      "4 2"}));
    QVERIFY(d.HasBatteredPiles);
}

// Without a pile length the viewer draws one from the footing's size; the project keeps none.
void tst_DataFileWriter::geometryKeepsPileLength()
{
    TProgramData &d = Project();
    d.FoundationType = u"MULTILAYER"_s;
    d.LengthX = 3;
    d.WidthY = 2;
    m_session->MultiElement().SetRowCount(2);
    // The second layer is 4 thick, which gives the depth of 4 in the second line of the geometry.
    m_session->MultiElement().Cell(0, 1).SetAsFloat(4);
    m_session->D().SetRowCount(2);
    QCOMPARE(GeometryLines(),
             (QList<QByteArray>{"RECTANGULAR ", " 3 2 4", " 0", "SOIL", "MULTILAYER", "2", "4",
                                "1 0 ", "2 4 ", "3 6", "4 1.2"}));
    QCOMPARE(d.PileLength, 0.0L);
    // The data file's pile constants also stay at zero.
    QCOMPARE(LinesAfter("CONSTANTS ", 1), QList<QByteArray>{"0 0 0 0 0 "});
}

void tst_DataFileWriter::saveWritesBothFiles()
{
    QTemporaryDir dir;
    TProgramData &d = Project();
    d.FileName = dir.filePath(u"block.dnd"_s);
    // Setting the flag first shows that a successful save is what clears it.
    m_session->SetModified(true);
    d.SaveToFile();
    QVERIFY(!m_session->IsModified());
    // The geometry file sits next to the data file, with .dnt in place of .dnd.
    QCOMPARE(d.ViewFileName, dir.filePath(u"block.dnt"_s));
    QFile data(d.FileName);
    QFile view(d.ViewFileName);
    QVERIFY(data.open(QIODevice::ReadOnly));
    QVERIFY(view.open(QIODevice::ReadOnly));
    // Both files must match, byte for byte, what the writer builds for the same project.
    QCOMPARE(data.readAll(), TDataFileWriter(d).DataFileText());
    QCOMPARE(view.readAll(), TDataFileWriter(d).GeometryFileText());
}

void tst_DataFileWriter::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    TProgramData &d = Project();
    // The folder "missing" does not exist inside the temporary folder, so the data file cannot be
    // created.
    d.FileName = dir.filePath(u"missing/block.dnd"_s);
    m_session->SetModified(true);
    try {
        d.SaveToFile();
        QFAIL("no error");
    } catch (const EInOutError &e) {
        // The message must name the data file the user tried to save.
        QVERIFY2(e.Message.contains(d.FileName), qPrintable(e.Message));
    }
    QVERIFY(m_session->IsModified());
    // A failed save must not leave an empty or partial file behind.
    QVERIFY(!QFile::exists(d.FileName));
}

// A save that fails leaves the files of the previous save as they were: here the data file
// cannot be made, and the geometry file's place is taken by a folder.
void tst_DataFileWriter::failedSaveKeepsPreviousFile()
{
    QTemporaryDir dir;
    TProgramData &d = Project();
    d.FileName = dir.filePath(u"layers.dnd"_s);
    // The first save succeeds and sets ViewFileName, which the later steps rely on.
    d.SaveToFile();
    QFile previous(d.FileName);
    QVERIFY(previous.open(QIODevice::ReadOnly));
    const QByteArray before = previous.readAll();
    previous.close();

    d.Title = u"Changed"_s;
    d.FoundationType = u"MULTILAYER"_s;
    m_session->MultiElement().SetRowCount(3); // more layers than the soil column holds
    m_session->SetModified(true);
    // This save fails while building the text, so it fails before either file is touched.
    QVERIFY_THROWS_EXCEPTION(EInOutError, d.SaveToFile());
    QVERIFY(m_session->IsModified());
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), before);
    previous.close();

    // The data file could be written, the geometry file not: neither is replaced.
    m_session->MultiElement().SetRowCount(1);
    QVERIFY(QFile::remove(d.ViewFileName));
    // A folder with the geometry file's name makes that file impossible to write.
    QVERIFY(QDir(dir.path()).mkdir(u"layers.dnt"_s));
    try {
        d.SaveToFile();
        QFAIL("no error");
    } catch (const EInOutError &e) {
        QVERIFY2(e.Message.contains(d.ViewFileName), qPrintable(e.Message));
    }
    QVERIFY(m_session->IsModified());
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), before);
    // Only the earlier data file is left: no stray temporary file and no new geometry file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"layers.dnd"_s});
}

namespace {

// A small tmpfs mounted on a temporary folder for the life of the object (root only).
class SmallFileSystem
{
public:
    // The tmpfs is mounted only when the process runs as root and the temporary folder exists. In
    // every other case Mounted stays false and the test is skipped.
    SmallFileSystem()
    {
        if (geteuid() != 0 || !m_dir.isValid())
            return;
        m_mounted = QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=256k"_s,
                                                   u"tmpfs"_s, m_dir.path()}) == 0;
    }
    // This runs before m_dir is destroyed, so the tmpfs is unmounted before QTemporaryDir removes
    // the folder.
    ~SmallFileSystem()
    {
        if (m_mounted)
            QProcess::execute(u"umount"_s, {m_dir.path()});
    }
    bool Mounted() const { return m_mounted; }
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

    // Writes a file until the file system refuses more.
    void Fill()
    {
        QFile filler(FilePath(u"filler"_s));
        // Unbuffered, so each write reaches the file system and the loop sees the first short
        // write.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        // The loop stops at the first write that is short or fails, which is when the 256 KB limit
        // is reached.
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// A missing file reads as "(missing)", so it never compares equal to an empty file.
QByteArray FileContents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

void tst_DataFileWriter::fullDiskKeepsPreviousFiles_data()
{
    QTest::addColumn<int>("points");
    // Qt keeps up to 16 KB in its buffer; a smaller file fails only when that buffer is flushed.
    QTest::newRow("smaller than the buffer") << 0;
    // 8000 transient points make the data file larger than 16384 bytes, which the test checks
    // after its first save.
    QTest::newRow("larger than the buffer") << 8000;
}

// On a full disk the save reports the file and the reason, and both previous files stay.
void tst_DataFileWriter::fullDiskKeepsPreviousFiles()
{
    QFETCH(int, points);
    SmallFileSystem disk;
    if (!disk.Mounted())
        QSKIP("needs root to mount a small tmpfs");
    TProgramData &d = Project();
    if (points > 0) {
        d.LoadingType = 2;
        d.PointCount = points;
    }
    d.FileName = disk.FilePath(u"full.dnd"_s);
    // This first save still fits, so there are earlier files to protect.
    d.SaveToFile();
    const QByteArray data = FileContents(d.FileName);
    const QByteArray view = FileContents(d.ViewFileName);
    QVERIFY((data.size() > 16384) == (points > 0));

    // Fill runs after the first save, so only the second save meets the full disk.
    disk.Fill();
    d.Title = u"Changed on a full disk"_s;
    m_session->SetModified(true);
    try {
        d.SaveToFile();
        QFAIL("no error on a full disk");
    } catch (const EInOutError &e) {
        QVERIFY2(e.Message.contains(d.FileName), qPrintable(e.Message));
        // The message must give the reason as well as the file name.
        QVERIFY2(e.Message.contains(u"space"_s, Qt::CaseInsensitive), qPrintable(e.Message));
    }
    QVERIFY(m_session->IsModified());
    QCOMPARE(FileContents(d.FileName), data);
    QCOMPARE(FileContents(d.ViewFileName), view);
}

void tst_DataFileWriter::changeExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("result");
    // Only the last suffix of the file name is replaced.
    QTest::newRow("data file") << u"/p/block.dnd"_s << u"/p/block.dnt"_s;
    QTest::newRow("no extension") << u"/p/block"_s << u"/p/block.dnt"_s;
    // A dot in a folder name is not an extension, so ".dnt" is added to the file name.
    QTest::newRow("dot in folder") << u"/p.v2/block"_s << u"/p.v2/block.dnt"_s;
    QTest::newRow("two dots") << u"/p/block.old.dnd"_s << u"/p/block.old.dnt"_s;
}

void tst_DataFileWriter::changeExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QString, result);
    QCOMPARE(TDataFileWriter::ChangeExtension(fileName, u".dnt"_s), result);
}

void tst_DataFileWriter::refusesWhatItsReaderRefuses_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("infinite mass") << u"mass"_s << u"line 7 would hold \"INF\""_s;
    QTest::newRow("cell that is no number") << u"cell"_s << u"line 13 would hold \"NAN\""_s;
    // A pile project with three pile-data rows but only two soil rows.
    QTest::newRow("pile soil rows unlike pile layers") << u"pile"_s << u"each pile layer"_s;
    // 2147483647 points are refused, and the message mentions 10000000.
    QTest::newRow("absurd point count") << u"points"_s << u"10000000"_s;
}

// A project the reader could not take back is not written: the save stops with a message.
void tst_DataFileWriter::refusesWhatItsReaderRefuses()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    TProgramData &d = Project();
    if (fault == u"mass"_s) {
        d.Mass = std::numeric_limits<long double>::infinity();
    } else if (fault == u"cell"_s) {
        m_session->D1().Cell(1, 0).SetAsFloat(std::numeric_limits<long double>::quiet_NaN());
    } else if (fault == u"pile"_s) {
        d.FoundationType = u"PILE"_s;
        m_session->PileData().SetRowCount(3);
        m_session->D().SetRowCount(2);
    } else {
        d.LoadingType = 2;
        d.PointCount = 2147483647;
    }
    QTemporaryDir dir;
    d.FileName = dir.filePath(u"refused.dnd"_s);
    try {
        d.SaveToFile();
        QFAIL("no error");
    } catch (const EInOutError &e) {
        QVERIFY2(e.Message.contains(message), qPrintable(e.Message));
    }
    // A refused project must leave neither file on disk.
    QVERIFY(!QFile::exists(d.FileName));
    QVERIFY(!QFile::exists(d.ViewFileName));
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(tst_DataFileWriter)
#include "tst_datafilewriter.moc"
