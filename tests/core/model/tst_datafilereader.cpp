/*
 * Tests TDataFileReader by writing project texts to a temporary file, opening them through
 * TProjectSession, and then checking the values read, the message returned and the text
 * TDataFileWriter saves. The texts are fixtures from WrittenDataFiles, picked by name and edited
 * line by line with the helpers below. Each slot starts from a fresh session and temporary
 * directory. Most checks pair a read with a save: a successful read saves to an expected text that
 * reads back to itself. A read that stops at an error must still leave a valid, unmodified
 * project.
 */
#include "datafilefixtures.h"
#include "model/tdatafilereader.h"
#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

using namespace tremola;
using namespace tremola::test;
using namespace Qt::StringLiterals;

namespace {

// These message texts are compared exactly against what opening returns, so any change in the
// reader's wording has to be matched here.
const QString Incomplete = u"This file either invalid or incomplete."_s;
const QString FloatExpected = u"A floating point number was expected but not found."_s;
const QString IntegerExpected = u"An integer was expected but not found."_s;

// Returns the text of the fixture whose name matches exactly; when none matches, qFatal ends the
// whole test run rather than failing one slot.
QByteArray FixtureText(const char *name)
{
    for (const tremola::test::Fixture &fixture : WrittenDataFiles()) {
        if (qstrcmp(fixture.name, name) == 0)
            return fixture.text;
    }
    qFatal("no fixture %s", name);
}

// Each of these names must equal a fixture name in WrittenDataFiles, or FixtureText aborts the
// run.
const char *const HalfSpace = "half-space, weak zone, harmonic, mass rows";
const char *const Stratum = "stratum, circular, transient";
const char *const PileRandom = "pile, fixed, end-bearing, battered, side cap, random";
const char *const PileHarmonic = "pile, pinned, floating, embedded cap, quadratic";
const char *const MultiLayer = "multilayer with a soil column";

// The text with the line `line` (0-based) replaced by `replacement` lines.
QByteArray ReplaceLines(const QByteArray &text, int line, int count,
                        const QList<QByteArray> &replacement)
{
    QList<QByteArray> lines = DataFileLines(text);
    lines.remove(line, count);
    for (qsizetype i = 0; i < replacement.size(); ++i)
        lines.insert(line + i, replacement[i]);
    return DataFile(lines);
}

int IndexOfLine(const QByteArray &text, const QByteArray &line, int from = 0)
{
    // Matches a whole line exactly, trailing blanks included, and returns -1 when no line at or
    // after from matches.
    return int(DataFileLines(text).indexOf(line, from));
}

} // namespace

class tst_DataFileReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readAndSaveAgain_data();
    void readAndSaveAgain();
    void savedAgainWhereDataDecides_data();
    void savedAgainWhereDataDecides();
    void halfSpaceValues();
    void stratumInEnglishUnits();
    void pileValues();
    void multiLayerValues();
    void olderFiles();
    void batteredPlaneOfPileTen();
    void errors_data();
    void errors();
    void missingFile();
    void damagedFilesGiveSavableProjects();
    void countsTheFileDoesNotBack_data();
    void countsTheFileDoesNotBack();
    void largestValuesReadBack();
    void handEditedFile_data();
    void handEditedFile();
    void windows1252Title();

private:
    // Reads `text` through a file, as the program opens a project; returns the reader's message.
    QString Open(const QByteArray &text);
    TProgramData &Project() { return m_session->Project(); }
    QByteArray Saved() { return TDataFileWriter(Project()).DataFileText(); }
    void VerifyValidProject();

    // Both are recreated in init for every slot, so no project state passes from one slot to the
    // next.
    std::unique_ptr<TProjectSession> m_session;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DataFileReader::init()
{
    // init runs before each slot and makes a session with a new project and a new temporary
    // directory for Open to write into.
    m_session = std::make_unique<TProjectSession>();
    m_session->NewProject();
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_DataFileReader::cleanup()
{
    // The session is released before the temporary directory and the file written into it are
    // deleted.
    m_session.reset();
    m_dir.reset();
}

QString tst_DataFileReader::Open(const QByteArray &text)
{
    // Every call writes the same name, so messages from Open name project.dnd and each call
    // overwrites the file before it.
    const QString path = m_dir->filePath(u"project.dnd"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the test file");
    file.write(text);
    file.close();
    // The session is marked modified before opening, so VerifyValidProject's unmodified check
    // shows that OpenProject cleared the flag and not just that it was never set.
    m_session->SetModified(true);
    const QString message = m_session->OpenProject(path);
    // The project keeps the file name even when reading stops at an error, which the error slots
    // rely on.
    if (Project().FileName != path)
        qFatal("file name not kept");
    return message;
}

void tst_DataFileReader::VerifyValidProject()
{
    // Every table must hold at least its minimum number of rows, including after a read that
    // stopped early.
    for (const TGridTable *table : m_session->Tables())
        QVERIFY2(table->RowCount() >= table->MinRows(), qPrintable(table->objectName()));
    QVERIFY(!m_session->IsModified());
    const QStringList systems{u"HALF-SPACE"_s, u"STRATUM"_s, u"PILE"_s, u"MULTILAYER"_s};
    QVERIFY(systems.contains(Project().FoundationType));
}

void tst_DataFileReader::readAndSaveAgain_data()
{
    QTest::addColumn<QByteArray>("text");
    for (const tremola::test::Fixture &fixture : WrittenDataFiles())
        QTest::newRow(fixture.name) << fixture.text;
}

void tst_DataFileReader::readAndSaveAgain()
{
    QFETCH(QByteArray, text);
    QCOMPARE(Open(text), QString());
    VerifyValidProject();
    // A fixture is writer output, so reading it and saving again must give back the same bytes.
    QCOMPARE(Saved(), text);
}

// Sections that a save writes only when the data calls for them, and the mass rows, which are
// not saved when the first of them has no mass. What a save writes saves again to itself.
void tst_DataFileReader::savedAgainWhereDataDecides_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray pile = FixtureText(PileRandom);
    // Every battered line is replaced by an upright one with angle 0, and the save then leaves out
    // the BATTERED heading and all eight of its lines.
    const int battered = IndexOfLine(pile, "BATTERED");
    const QList<QByteArray> upright{"1 XZ  ", "0 ", "2 YZ  ", "0 ", "3 XZ  ", "0 ", "4 XZ  ", "0 "};
    QTest::newRow("battered section without batter angles")
        << ReplaceLines(pile, battered + 1, 8, upright) << ReplaceLines(pile, battered, 9, {});

    const int sideCap = IndexOfLine(pile, "SIDE-CAP");
    // A side-cap soil row with 0 in its seventh place saves as an EMBEDDED section that holds only
    // the first six values of the row.
    QTest::newRow("side cap soil without weak zone")
        << ReplaceLines(pile, sideCap + 3, 1, {"1 0.75 120 17 0.4 0.05 0 0.4 0.1 0.2"})
        << ReplaceLines(pile, sideCap, 4, {"EMBEDDED", "1 ", "1 0.75 120 17 0.4 0.05"});

    const QByteArray block = FixtureText(HalfSpace);
    // Twice the damping and the weakening factor follow from the values as the file gives them.
    const int weak = IndexOfLine(block, "CONSTANTS=2") + 1;
    // 0.03333333333 saves at eight significant digits as 0.033333333. The ninth value saves as
    // 0.066666666 in place of the 0.1 the file gave.
    QTest::newRow("damping beyond eight digits")
        << ReplaceLines(block, weak, 1, {"1 1.5 180 18.5 0.35 0.03333333333 0.3 0.35 0.1 0.2"})
        << ReplaceLines(block, weak, 1,
                        {"1 1.5 180 18.5 0.35 0.033333333 0.3 0.35 0.066666666 0.2"});
    // The seventh value 0.9999990001 is held at 0.999999 when saved.
    QTest::newRow("weak-zone ratio written as the limit")
        << ReplaceLines(block, weak, 1, {"1 1.5 180 18.5 0.35 0.05 0.9999990001 0.35 0.1 0.2"})
        << ReplaceLines(block, weak, 1, {"1 1.5 180 18.5 0.35 0.05 0.999999 0.35 0.1 0.2"});

    const int run = IndexOfLine(block, "RUN ");
    // The three lines after RUN are the mass row count and two mass rows, so replacing them with 0
    // gives a file with no mass rows.
    const QByteArray noMassRows = ReplaceLines(block, run + 1, 3, {"0"});
    QTest::newRow("points without mass rows") << noMassRows << noMassRows;
    // When the first mass row has 0 mass, the save writes no mass rows, so the result equals the
    // file that had none.
    QTest::newRow("massless first mass row")
        << ReplaceLines(block, run + 2, 1, {"0 0 0 0.5 6 4.5 1 "}) << noMassRows;
}

void tst_DataFileReader::savedAgainWhereDataDecides()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, saved);
    QCOMPARE(Open(text), QString());
    // The second open and save show that the saved text is a fixed point: it reads and saves to
    // itself.
    QCOMPARE(Saved(), saved);
    QCOMPARE(Open(saved), QString());
    QCOMPARE(Saved(), saved);
}

void tst_DataFileReader::halfSpaceValues()
{
    QCOMPARE(Open(FixtureText(HalfSpace)), QString());
    const TProgramData &d = Project();
    QCOMPARE(d.Title, u"Compressor block"_s);
    QCOMPARE(d.GenerateMatrix, 1);
    QCOMPARE(d.UnitSystem, 2);
    QCOMPARE(d.FoundationCode, 1);
    QCOMPARE(d.CircularShape, 0);
    QCOMPARE(d.LengthX, 6.0L);
    QCOMPARE(d.WidthY, 4.5L);
    QCOMPARE(d.InertiaYY, 1200.25L);
    QCOMPARE(d.CGOffsetY, -0.2L);
    QVERIFY(d.WeakZoneRows);
    QCOMPARE(m_session->D1().RowCount(), 2);
    // Cell takes the column first and the row second, as the twelve-pile slot below confirms by
    // looping over rows in the second argument.
    QCOMPARE(m_session->D1().Cell(5, 0).AsFloat(), 0.3L);
    QCOMPARE(m_session->D1().Cell(4, 1).AsFloat(), 0.04L);
    QCOMPARE(d.TipUnitWeight, 19.5L);
    QCOMPARE(d.TipDamping, 0.03L);
    QCOMPARE(d.LoadingName, u"HARMONIC "_s);
    QCOMPARE(d.LoadingType, 1);
    QCOMPARE(d.Quadratic, 0);
    // The file holds frequencies in radians per second, so they are converted on reading and
    // compared within 1e-15 rather than exactly.
    QVERIFY(qAbs(d.MaxFrequency - 50) < 1e-15L);
    QVERIFY(qAbs(d.FrequencyStep - 0.5L) < 1e-15L);
    QCOMPARE(d.ForceZ, 25.5L);
    QCOMPARE(d.MomentY, 1.5e-7L);
    QCOMPARE(d.LoadPointZ, 1.25L);
    QCOMPARE(d.MassRowCount, 2);
    QCOMPARE(m_session->MassCal().RowCount(), 2);
    QCOMPARE(m_session->MassCal().Cell(6, 1).AsFloat(), 0.5L);
    QCOMPARE(d.LocalCGZ, 1.25L);
    QCOMPARE(d.LocalCBZ, 0.5L);
    QCOMPARE(d.CBOffsetZ, 0.75L);
}

// "GRAVITY=32.2" makes an English project; its values are taken as they are.
void tst_DataFileReader::stratumInEnglishUnits()
{
    QCOMPARE(Open(FixtureText(Stratum)), QString());
    const TProgramData &d = Project();
    QCOMPARE(d.UnitSystem, 1);
    // Every table takes the same unit system as the project.
    for (const TGridTable *table : m_session->Tables())
        QCOMPARE(table->Units(), 1);
    QCOMPARE(d.FoundationCode, 3);
    QCOMPARE(d.CircularShape, 1);
    QCOMPARE(d.Radius, 12.5L);
    QCOMPARE(d.BedrockDepth, 40.0L);
    QCOMPARE(d.TipShearWaveVelocity, 800.0L);
    QCOMPARE(d.LoadingType, 2);
    QCOMPARE(d.PointCount, 3);
    QCOMPARE(d.TimeInterval, 0.01L);
    QCOMPARE(d.LoadTypeCount, 2);
    const TGridTable &loads = m_session->TLoadtype();
    QCOMPARE(loads.RowCount(), 2);
    QCOMPARE(loads.Cell(0, 1).AsInteger(), 6);
    // A load-type cell can hold a nested table; column 1 of row 1 holds a history of three rows.
    const TGridTable *history = loads.Cell(1, 1).AsTable();
    QVERIFY(history);
    QCOMPARE(history->RowCount(), 3);
    QCOMPARE(history->Cell(0, 0).AsFloat(), 1500.0L);
    QCOMPARE(loads.Cell(1, 0).AsTable()->Cell(0, 1).AsFloat(), -50.5L);
}

void tst_DataFileReader::pileValues()
{
    QCOMPARE(Open(FixtureText(PileRandom)), QString());
    const TProgramData &d = Project();
    QCOMPARE(d.FoundationCode, 2);
    QCOMPARE(d.PileHeadFixed, 1);
    QCOMPARE(d.EndBearing, 1);
    QCOMPARE(d.PileInteraction, 1);
    QCOMPARE(d.PileElasticModulus, 25000000.0L);
    const TGridTable &piles = m_session->Pilecoord();
    QCOMPARE(piles.RowCount(), 4);
    QCOMPARE(piles.Cell(1, 2).AsFloat(), 2.0L);
    QCOMPARE(piles.Cell(3, 1).AsInteger(), 2);
    QCOMPARE(piles.Cell(2, 3).AsFloat(), -5.0L);
    QCOMPARE(m_session->PileData().RowCount(), 2);
    QCOMPARE(m_session->PileData().Cell(6, 1).AsFloat(), 0.0128L);
    QCOMPARE(m_session->D().RowCount(), 2);
    QCOMPARE(m_session->D().Cell(4, 1).AsFloat(), 1.0L);
    QCOMPARE(m_session->pilecapsoil().RowCount(), 1);
    QCOMPARE(m_session->pilecapsoil().Cell(5, 0).AsFloat(), 0.5L);
    QCOMPARE(d.LoadingType, 3);
    QCOMPARE(d.RandomMaxFrequency, 100.0L);
    QCOMPARE(d.ObservationPeriod, 10.0L);
    const TGridTable &spectra = m_session->Trandom();
    QCOMPARE(spectra.RowCount(), 2);
    QCOMPARE(spectra.Cell(0, 0).AsInteger(), 3);
    QCOMPARE(spectra.Cell(1, 1).AsTable()->Cell(0, 1).AsFloat(), 0.25L);

    // Opening a second file in the same session must reset the flags the first file set to 1.
    QCOMPARE(Open(FixtureText(PileHarmonic)), QString());
    QCOMPARE(Project().PileHeadFixed, 0);
    QCOMPARE(Project().EndBearing, 0);
    QCOMPARE(Project().PileInteraction, 0);
    QCOMPARE(Project().GenerateMatrix, 0);
    QCOMPARE(Project().Quadratic, 1);
    QCOMPARE(m_session->Pilecoord().RowCount(), 3);
    QCOMPARE(m_session->pilecapsoil().Cell(1, 1).AsFloat(), 150.0L);
}

void tst_DataFileReader::multiLayerValues()
{
    QCOMPARE(Open(FixtureText(MultiLayer)), QString());
    QCOMPARE(Project().FoundationCode, 4);
    QCOMPARE(m_session->MultiElement().RowCount(), 3);
    QCOMPARE(m_session->D().RowCount(), 2);
    QCOMPARE(m_session->D().Cell(4, 1).AsFloat(), 0.99999L);
    QCOMPARE(m_session->Multisoil().RowCount(), 1);
    QCOMPARE(m_session->Multisoil().Cell(0, 0).AsFloat(), 300.0L);
    QCOMPARE(m_session->Multisoil().Cell(4, 0).AsFloat(), 1.0L);
    QCOMPARE(Project().TipShearWaveVelocity, 400.0L);
}

// Lines that earlier versions of the format did not write.
void tst_DataFileReader::olderFiles()
{
    // No foundation tip line: the battered or interaction line follows the elements.
    QByteArray pile = FixtureText(PileRandom);
    // The later pile values and soil rows must still land in their places, which shows the reader
    // kept its position after the missing line.
    QCOMPARE(Open(ReplaceLines(pile, IndexOfLine(pile, "END-BEARING"), 1, {})), QString());
    QCOMPARE(Project().EndBearing, 0);
    QCOMPARE(m_session->Pilecoord().Cell(3, 1).AsInteger(), 2);
    QCOMPARE(Project().PileInteraction, 1);
    QCOMPARE(m_session->D().Cell(0, 1).AsFloat(), 200.0L);

    // No load point line: the moments are followed by "RUN ".
    const QByteArray block = FixtureText(HalfSpace);
    // "0.5 0 1.25 " is the load point line in this fixture; without it, the load point stays 0 and
    // the mass rows after RUN still read.
    QCOMPARE(Open(ReplaceLines(block, IndexOfLine(block, "0.5 0 1.25 "), 1, {})), QString());
    QCOMPARE(Project().LoadPointX, 0.0L);
    QCOMPARE(Project().LoadPointZ, 0.0L);
    QCOMPARE(Project().MomentY, 1.5e-7L);
    QCOMPARE(Project().MassRowCount, 2);

    // The file ends after "RUN ".
    const int run = IndexOfLine(block, "RUN ");
    // mid(0, run + 1) keeps every line up to and including RUN.
    QCOMPARE(Open(DataFile(DataFileLines(block).mid(0, run + 1))), QString());
    QCOMPARE(Project().MassRowCount, 0);
    // With no mass rows, the mass table still holds one row of zeros.
    QCOMPARE(m_session->MassCal().RowCount(), 1);
    QCOMPARE(m_session->MassCal().Cell(0, 0).AsFloat(), 0.0L);
    QCOMPARE(Project().LocalCGZ, 0.0L);

    // Mass rows without the points of the mass calculator.
    QCOMPARE(Open(DataFile(DataFileLines(block).mid(0, run + 4))), QString());
    QCOMPARE(m_session->MassCal().RowCount(), 2);
    QCOMPARE(Project().LocalCGZ, 0.0L);

    // Lines ended by LF alone, and blank lines before numbers.
    QByteArray text = FixtureText(HalfSpace);
    text.replace("\r\n", "\n");
    // Blank and whitespace-only lines are inserted after the MASS heading.
    text.replace("MASS \n", "MASS \n\n  \t\n");
    QCOMPARE(Open(text), QString());
    QCOMPARE(Project().LoadPointZ, 1.25L);
}

void tst_DataFileReader::batteredPlaneOfPileTen()
{
    QList<QByteArray> lines = DataFileLines(FixtureText(PileRandom));
    // FIXED=4 and its four pile lines are replaced by FIXED=12 and twelve lines, each holding the
    // pile number twice and a 0.
    const qsizetype fixed = lines.indexOf("FIXED=4");
    lines.remove(fixed, 5);
    QList<QByteArray> head{"FIXED=12"};
    for (int pile = 1; pile <= 12; ++pile)
        head << QByteArray::number(pile) + " " + QByteArray::number(pile) + " 0 ";
    for (qsizetype i = 0; i < head.size(); ++i)
        lines.insert(fixed + i, head[i]);
    const qsizetype battered = lines.indexOf("BATTERED");
    // The eight battered lines, two per pile, become 24. Each pile gets a plane line, YZ for piles
    // 1, 4, 7 and 10 and XZ for the rest, and an angle line equal to its number.
    lines.remove(battered + 1, 8);
    QList<QByteArray> section;
    for (int pile = 1; pile <= 12; ++pile) {
        section << QByteArray::number(pile) + (pile % 3 == 1 ? " YZ  " : " XZ  ");
        section << QByteArray::number(pile) + " ";
    }
    for (qsizetype i = 0; i < section.size(); ++i)
        lines.insert(battered + 1 + i, section[i]);

    const QByteArray text = DataFile(lines);
    QCOMPARE(Open(text), QString());
    const TGridTable &piles = m_session->Pilecoord();
    QCOMPARE(piles.RowCount(), 12);
    for (int row = 0; row < 12; ++row) {
        // Row r is pile r + 1, so rows 0, 3, 6 and 9 are the YZ piles and read 2 in column 3; pile
        // 10 has a two-digit number on its plane line and must still read as YZ.
        QCOMPARE(piles.Cell(3, row).AsInteger(), row % 3 == 0 ? 2 : 1);
        QCOMPARE(piles.Cell(2, row).AsFloat(), row + 1.0L);
    }
    // The built text is also what a save writes, so it has to come back byte for byte.
    QCOMPARE(Saved(), text);
}

void tst_DataFileReader::errors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    const QByteArray block = FixtureText(HalfSpace);
    const QList<QByteArray> lines = DataFileLines(block);
    const QString endsEarly = u"project.dnd, line 2: the file ends where a line was expected."_s;
    QTest::newRow("empty file") << QByteArray() << endsEarly;
    QTest::newRow("ends after the title") << DataFile({"TITLE=x"}) << endsEarly;
    QTest::newRow("NUL bytes") << QByteArray(300, '\0') << endsEarly;
    QTest::newRow("lone CR line ends") << QByteArray(block).replace("\r\n", "\r") << endsEarly;
    QTest::newRow("ends among the mass values")
        << DataFile(lines.mid(0, 6) << "120.5 850") << u"project.dnd, line 7: "_s + Incomplete;
    QTest::newRow("ends among the soil rows")
        << DataFile(lines.mid(0, 13)) << u"project.dnd, line 12: "_s + Incomplete;
    // Items count the words on the line from 1, so x is item 3.
    QTest::newRow("word that is no number")
        << ReplaceLines(block, 6, 1, {"120.5 850 x 1500 0 0 0"})
        << u"project.dnd: Error on Line 7 Item 3\r"_s + FloatExpected;
    QTest::newRow("row number that is no integer")
        << ReplaceLines(block, 13, 1, {"2.5 2 220 19 0.33 0.04 1 0.33 0.08 0"})
        << u"project.dnd: Error on Line 14 Item 1\r"_s + IntegerExpected;
    QTest::newRow("gravity that is no number")
        << ReplaceLines(block, 2, 1, {"GRAVITY=9,8"})
        << u"project.dnd: Error on Line 3\r"_s + FloatExpected;
    QTest::newRow("width missing") << ReplaceLines(block, 4, 1, {"RECTANGULAR=6,"})
                                   << u"project.dnd: Error on Line 5\r"_s + FloatExpected;
    QTest::newRow("row count that is no integer")
        << ReplaceLines(block, 11, 1, {"CONSTANTS=1.5"})
        << u"project.dnd: Error on Line 12\r"_s + IntegerExpected;
    QTest::newRow("soil below that is short of a number")
        << ReplaceLines(block, 14, 1, {"BELOW=250 19.5 0.3"})
        << u"project.dnd: Error on Line 15\r"_s + FloatExpected;
    QTest::newRow("unknown foundation system")
        << ReplaceLines(block, 3, 1, {"FOUNDATION=RAFT"})
        << u"project.dnd: Error on Line 4\rA foundation system (HALF-SPACE, STRATUM, PILE or "
           u"MULTILAYER) was "
           "expected but not found."_s;
    QTest::newRow("negative row count")
        << ReplaceLines(block, 11, 1, {"CONSTANTS=-2"})
        << u"project.dnd: Error on Line 12\rA row count of 0 or more was expected but not found."_s;
    // A row count far beyond the lines left is reported as the file ending early at the count's
    // line.
    QTest::newRow("row count beyond the file")
        << ReplaceLines(block, 11, 1, {"CONSTANTS=2000000000"})
        << u"project.dnd, line 12: "_s + Incomplete;

    const QByteArray pile = FixtureText(PileRandom);
    QTest::newRow("pile count beyond the file")
        << ReplaceLines(pile, IndexOfLine(pile, "FIXED=4"), 1, {"FIXED=400000"})
        << u"project.dnd, line %1: "_s.arg(IndexOfLine(pile, "FIXED=4") + 1) + Incomplete;
    QTest::newRow("battered angle that is no number")
        << ReplaceLines(pile, IndexOfLine(pile, "5 "), 1, {"5 degrees"})
        << u"project.dnd: Error on Line 25\r"_s + FloatExpected;

    const QByteArray stratum = FixtureText(Stratum);
    const int points = IndexOfLine(stratum, "3 ");
    // points is the index of the point-count line. The line at points + 3 holds a load-type item
    // number that must be from 1 to 6, so 7 and 0 both fail there.
    QTest::newRow("load type beyond the items")
        << ReplaceLines(stratum, points + 3, 1, {"7 "})
        << u"project.dnd: Error on Line %1 Item 1\rAn item number from 1 to 6 was expected but not found."_s
               .arg(points + 4);
    QTest::newRow("load type 0")
        << ReplaceLines(stratum, points + 3, 1, {"0 "})
        << u"project.dnd: Error on Line %1 Item 1\rAn item number from 1 to 6 was expected but not found."_s
               .arg(points + 4);
    // A point count over 10000000 is refused on its own line, whether or not any history follows.
    QTest::newRow("points beyond the file")
        << ReplaceLines(stratum, points, 1, {"100000000 "})
        << u"project.dnd: Error on Line %1 Item 1\rA point count of at most 10000000 was "
           "expected but not found."_s.arg(points + 1);
    // A short file whose point count is absurd: every history added later would hold that many.
    QTest::newRow("absurd point count without load types")
        << ReplaceLines(ReplaceLines(stratum, points, 1, {"2147483647 "}), points + 2,
                        int(DataFileLines(stratum).size()) - points - 2, {"0 ", "RUN ", "0"})
        << u"project.dnd: Error on Line %1 Item 1\rA point count of at most 10000000 was "
           "expected but not found."_s.arg(points + 1);
    // A huge load-type or mass-row count is reported as the file ending early at that count's
    // line.
    QTest::newRow("load types beyond the file")
        << ReplaceLines(stratum, points + 2, 1, {"2147483647 "})
        << u"project.dnd, line %1: "_s.arg(points + 3) + Incomplete;
    QTest::newRow("mass rows beyond the file")
        << ReplaceLines(stratum, IndexOfLine(stratum, "RUN ") + 1, 1, {"99999999"})
        << u"project.dnd, line %1: "_s.arg(IndexOfLine(stratum, "RUN ") + 2) + Incomplete;
    // Histories beyond the load type count: read as they stood, the one past the count took
    // the place of "RUN ", its first value of 0 became the mass row count, and the history and
    // the mass data were gone without a message.
    const QString runExpected = u"project.dnd: Error on Line %1\rThe line \"RUN\" that ends the "
                                u"loading was expected but not found."_s;
    // Each of these rows changes counts so that a history line stands where RUN is due, and the
    // error names that line.
    QTest::newRow("more histories than load types")
        << ReplaceLines(ReplaceLines(stratum, points + 2, 1, {"1 "}), points + 8, 1, {"0 "})
        << runExpected.arg(points + 8);
    QTest::newRow("histories after no load types")
        << ReplaceLines(ReplaceLines(stratum, points + 2, 1, {"0 "}), points + 4, 1, {"0 "})
        << runExpected.arg(points + 4);
    QTest::newRow("time step and load types on one line")
        << ReplaceLines(ReplaceLines(stratum, points + 1, 2, {"0.01 0"}), points + 3, 1, {"0 "})
        << runExpected.arg(points + 3);
}

// Reading stops at the error; the project holds what was read, defaults for the rest, and is
// valid and unmodified.
void tst_DataFileReader::errors()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QCOMPARE(Open(text), message);
    VerifyValidProject();
}

void tst_DataFileReader::missingFile()
{
    const QString path = m_dir->filePath(u"none.dnd"_s);
    // For a missing file, the message contains the path, and the new project with its default
    // title stays under that file name.
    const QString message = m_session->OpenProject(path);
    QVERIFY2(message.contains(path), qPrintable(message));
    QCOMPARE(Project().FileName, path);
    QCOMPARE(Project().Title, u"New Pile"_s);
    VerifyValidProject();
}

// Files cut short at every line and files with bytes changed at random: reading never fails
// as a whole, and what it yields can be saved.
void tst_DataFileReader::damagedFilesGiveSavableProjects()
{
    // The fixed seed gives the same changed bytes on every run, so a failure repeats.
    QRandomGenerator random(20240611);
    for (const tremola::test::Fixture &fixture : WrittenDataFiles()) {
        const QByteArray &text = fixture.text;
        QList<QByteArray> damaged;
        // One cut copy is made for each line end, cut three bytes before it.
        for (qsizetype end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', end + 1))
            damaged << text.left(end - 3);
        // Forty copies are made with three bytes each, set to random values at random places in
        // the text.
        for (int i = 0; i < 40; ++i) {
            QByteArray changed = text;
            for (int k = 0; k < 3; ++k) {
                const qsizetype at = random.bounded(int(changed.size()));
                changed[at] = char(random.bounded(256));
            }
            damaged << changed;
        }
        for (const QByteArray &bytes : damaged) {
            m_session->NewProject();
            // ReadBytes is called directly, without a file, and its message is ignored; only the
            // state it leaves is checked.
            TDataFileReader(Project()).ReadBytes(bytes);
            VerifyValidProject();
            // A thrown ETremolaError becomes a test failure naming the fixture instead of escaping
            // the slot.
            try {
                // What is written reads back without complaint, to the same project.
                const QByteArray saved = Saved();
                // The geometry text is built only to show that producing it does not throw for a
                // damaged project.
                TDataFileWriter(Project()).GeometryFileText();
                m_session->NewProject();
                const QString again = TDataFileReader(Project()).ReadBytes(saved);
                QVERIFY2(again.isEmpty(),
                         qPrintable(u"%1: %2\n%3"_s.arg(QString::fromUtf8(fixture.name), again,
                                                        QString::fromUtf8(saved))));
                QCOMPARE(Saved(), saved);
            } catch (const ETremolaError &e) {
                QFAIL(qPrintable(u"%1: %2"_s.arg(QString::fromUtf8(fixture.name), e.Message)));
            }
        }
    }
}

// A point count the load histories in the file do not hold is refused, and does not stay in the
// project: every save writes each history out to the point count, so one damaged number would
// make the next save millions of lines of zeros.
void tst_DataFileReader::countsTheFileDoesNotBack_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray transient = FixtureText(Stratum);
    // points is the line after the first "CONSTANTS " that follows "TRANSIENT ", which holds the
    // point count of the transient loading.
    const int points =
        IndexOfLine(transient, "CONSTANTS ", IndexOfLine(transient, "TRANSIENT ")) + 1;
    QTest::newRow("more points than values") << ReplaceLines(transient, points, 1, {"1000000 "});
    // Here the point count, time step and load-type count are all replaced, leaving no history to
    // back a million points.
    QTest::newRow("points without load types")
        << ReplaceLines(transient, points, 3, {"1000000 ", "0.01 ", "0 "});
}

void tst_DataFileReader::countsTheFileDoesNotBack()
{
    QFETCH(QByteArray, text);
    const QString message = Open(text);
    QVERIFY2(message.contains(Incomplete), qPrintable(message));
    // The refused count must not stay in the project; a count under 1000 keeps the next save
    // short.
    QVERIFY(Project().PointCount < 1000);
    const QByteArray saved = Saved();
    QCOMPARE(Open(saved), QString());
    QCOMPARE(Saved(), saved);
}

// Values at the top of the extended range, and values the file holds multiplied (twice the
// damping, frequencies in radians per second), are written so that they read back.
void tst_DataFileReader::largestValuesReadBack()
{
    constexpr long double largest = std::numeric_limits<long double>::max();
    QCOMPARE(Open(FixtureText(HalfSpace)), QString());
    // These values are set after a good read, so the save has to write them in a form the reader
    // accepts.
    Project().Mass = largest;
    Project().InertiaXX = -largest;
    Project().MaxFrequency = largest;
    m_session->D1().Cell(4, 0).SetAsFloat(largest); // material damping
    const QByteArray saved = Saved();
    QCOMPARE(Open(saved), QString());
    // Only the size is checked, since the written digits need not give back the exact value.
    QVERIFY(Project().Mass > largest / 2);
    QVERIFY(Project().InertiaXX < -largest / 2);
    // Saving again gives the same text, so the values read back write identically.
    QCOMPARE(Saved(), saved);
}

void tst_DataFileReader::handEditedFile_data()
{
    QTest::addColumn<QByteArray>("edited");
    QTest::addColumn<QByteArray>("original");
    for (const tremola::test::Fixture &fixture : WrittenDataFiles()) {
        QList<QByteArray> lines = DataFileLines(fixture.text);
        QList<QByteArray> edited;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            // The first line, the title, is left as it is.
            if (i > 0) {
                // Blanks and tabs around every line, tabs between words, a blank line after
                // every record.
                line = "  " + line.replace(' ', "\t ") + " \t ";
                // Each later line is followed by an empty line and a line holding a blank and a
                // tab.
                edited << line << ""
                       << " \t";
            } else {
                edited << line;
            }
        }
        QTest::newRow(fixture.name) << DataFile(edited) << fixture.text;
    }
}

// A data file edited in a text editor: extra blanks and tabs, blank lines between records.
void tst_DataFileReader::handEditedFile()
{
    QFETCH(QByteArray, edited);
    QFETCH(QByteArray, original);
    QCOMPARE(Open(edited), QString());
    VerifyValidProject();
    const QByteArray saved = Saved();
    QCOMPARE(Open(original), QString());
    // The edited file must read to the same project as the original, which is shown by both saving
    // to the same text.
    QCOMPARE(saved, Saved());
}

// Older versions wrote the title in Windows-1252: it reads as that text and is written back
// byte for byte.
void tst_DataFileReader::windows1252Title()
{
    const QByteArray title = "TITLE=Fundament f\xFCr Hammer \x80 12\xB0";
    QByteArray text = FixtureText(HalfSpace);
    // The fixture's first line is replaced by the byte title, keeping its CRLF and everything
    // after it.
    text = title + text.mid(text.indexOf("\r\n"));
    QCOMPARE(Open(text), QString());
    QCOMPARE(Project().Title, u"Fundament f\u00FCr Hammer \u20AC 12\u00B0"_s);
    // The title saves back to exactly the bytes it was read from.
    QCOMPARE(Saved(), text);
    // A title typed anew in characters the code page lacks is written in UTF-8.
    Project().Title = u"\u0141\u00F3d\u017A"_s;
    QVERIFY(Saved().startsWith("TITLE=\xC5\x81\xC3\xB3"
                               "d\xC5\xBA\r\n"));
}

// Supplies main and runs the slots without a GUI application.
QTEST_GUILESS_MAIN(tst_DataFileReader)
#include "tst_datafilereader.moc"
