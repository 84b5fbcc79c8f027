#include "enginefiles.h"
#include "output/tenginerun.h"
#include "physics/timpedancefactory.h"

#include "datafilefixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cmath>

using namespace trem3;
using tremola::test::DataFile;
using tremola::test::DataFileLines;
using tremola::test::ZeroLine23;

struct PileRow
{
    double x = 0;
    double y = 0;
    double batter = 0; // degrees, in the x-z plane
};
using PileRows = QList<PileRow>;
using Row6 = std::array<double, 6>;

Q_DECLARE_METATYPE(PileRows)
Q_DECLARE_METATYPE(Row6)

class TestPileGroupRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void resultsDoNotDependOnTheThreadCount_data();
    void resultsDoNotDependOnTheThreadCount();
    void reportShowsThePiles_data();
    void reportShowsThePiles();
    void otherFoundationsHaveNoPileSections_data();
    void otherFoundationsHaveNoPileSections();
    void reportSaysWhereTheGroupIsNotPhysical_data();
    void reportSaysWhereTheGroupIsNotPhysical();

private:
    TEngineRun::Paths Write(const QByteArray &dataFile, const QString &name);
    static QByteArray Read(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QList<QByteArray> Run{"RUN ", "0", ZeroLine23, ZeroLine23, ZeroLine23};

std::unique_ptr<TBaseImpedance> Model(const TFoundationModel &foundation, TRunNotes &notes)
{
    return TImpedanceFactory::FromModel(foundation, notes);
}

// The hammer's pile group of the examples (or the example `name`) with its loading replaced by
// `loading` (the lines from "LOAD " up to "RUN ").
QByteArray Example(const QList<QByteArray> &loading,
                   const QString &name = QStringLiteral("hammer-pilegroup.dnd"))
{
    QFile file(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = DataFileLines(file.readAll());
    if (loading.isEmpty())
        return DataFile(lines);
    const qsizetype load = lines.indexOf("LOAD ");
    const qsizetype run = lines.indexOf("RUN ");
    return DataFile(lines.mid(0, load) + loading + lines.mid(run));
}

QList<QByteArray> Harmonic(const QByteArray &frequencies, const QByteArray &forces)
{
    return {"LOAD ",     "HARMONIC ", "CONSTANTS ", "NONQUADRATIC ",
            frequencies, forces,      "0 0 0 ",     "0 0 0 "};
}

QList<QByteArray> Random()
{
    QList<QByteArray> lines{"LOAD ", "RANDOM ", "CONSTANTS ", "40 ", "0.5 ",
                            "80 ",   "600 ",    "1 ",         "3 3"};
    for (int i = 0; i < 80; ++i)
        lines << QByteArray::number(1e6 / (1 + i)) + ' ';
    return lines;
}

// An SI group of concrete piles 10 m long and 0.6 m across, heads fixed, in soil of Vs 150 m/s,
// under a cap of 1 Mg whose C.G. is 0.5 m above the base centre; harmonic loads `forces`
// (Fx Fy Fz) at the base centre, by default at 0.1 Hz, where the cap's inertia is negligible.
QByteArray PileGroup(const PileRows &piles, bool interaction, const QByteArray &forces,
                     bool fixedHeads, const QByteArray &frequencies = "0.628 0.628 0.628 ")
{
    QList<QByteArray> lines{"TITLE=Pile group",
                            "MATRIX",
                            "GRAVITY=9.8",
                            "FOUNDATION=PILE",
                            "RECTANGULAR=4,4",
                            "MASS ",
                            "1 2 2 2 0 0 0",
                            "LAYERS=1",
                            (fixedHeads ? "FIXED=" : "PINNED=") + QByteArray::number(piles.size())};
    for (int i = 0; i < piles.size(); ++i)
        lines << QByteArray::number(i + 1) + ' ' + QByteArray::number(piles[i].x) + ' ' +
                     QByteArray::number(piles[i].y) + ' ';
    lines << "CONSTANTS "
          << "0 0 0.5 10 24 "
          << "0 0.2 0.02 0 30000000"
          << "ELEMENT"
          << "1 10 0.3 0.3 0.28274334 0.0063617251 0.0063617251 0.012723450"
          << "FLOATING";
    bool battered = false;
    for (const PileRow &p : piles)
        battered = battered || p.batter != 0;
    if (battered) {
        lines << "BATTERED";
        for (int i = 0; i < piles.size(); ++i)
            lines << QByteArray::number(i + 1) + " XZ  "
                  << QByteArray::number(piles[i].batter) + ' ';
    }
    if (interaction)
        lines << "INTERACTION ";
    lines << "SOIL "
          << "WEAK"
          << "CONSTANTS"
          << "1 150 18 0.4 0.05 1 0.4 0.1 0"
          << "BELOW=150 18 0.4 0.05";
    return DataFile(lines + Harmonic(frequencies, forces) + Run);
}

// The rows of the report's table under the section whose title starts with `title`: the
// numbers of each line after the column heads, up to the blank line. "-" reads as NaN.
QList<QList<double>> Table(const QString &report, const QString &title)
{
    const QStringList lines = report.split(QStringLiteral("\r\n"));
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].startsWith(title))
        ++at;
    QList<QList<double>> rows;
    // The title, a line of explanation and the column heads come first.
    for (at += 3; at < lines.size() && !lines[at].isEmpty(); ++at) {
        QList<double> row;
        for (const QString &word : lines[at].simplified().split(QLatin1Char(' '))) {
            bool ok = false;
            const double v = word.toDouble(&ok);
            row << (ok ? v : std::nan(""));
        }
        rows << row;
    }
    return rows;
}

// `across` x `along` piles at `spacing` in x and y, centred on the cap.
PileRows Grid(double spacing, int across, int along)
{
    PileRows piles;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < along; ++j)
            piles << PileRow{spacing * (i - 0.5 * (across - 1)), spacing * (j - 0.5 * (along - 1))};
    return piles;
}

} // namespace

void TestPileGroupRun::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

TEngineRun::Paths TestPileGroupRun::Write(const QByteArray &dataFile, const QString &name)
{
    return WriteDataFile(m_dir->filePath(name), dataFile);
}

QByteArray TestPileGroupRun::Read(const QString &path)
{
    return ReadWholeFile(path);
}

void TestPileGroupRun::resultsDoNotDependOnTheThreadCount_data()
{
    QTest::addColumn<QByteArray>("dataFile");
    QTest::newRow("harmonic") << Example(Harmonic("314 3.14 3.14 ", "0 0 250000 "));
    QTest::newRow("transient") << Example({});
    QTest::newRow("random") << Example(Random());
}

// Frequencies are computed on several threads; the files must be the same byte for byte as
// those of a run on one thread (the report but for the time the run started).
void TestPileGroupRun::resultsDoNotDependOnTheThreadCount()
{
    QFETCH(QByteArray, dataFile);
    QVERIFY(!dataFile.isEmpty());
    const TEngineRun::Paths one = Write(dataFile, QStringLiteral("one"));
    const TEngineRun::Paths many = Write(dataFile, QStringLiteral("many"));
    QVERIFY(TEngineRun::Run(one, Model, 1));
    QVERIFY(TEngineRun::Run(many, Model, 4));
    const QByteArray plot = Read(one.plot);
    QVERIFY(plot.size() > 1000);
    QVERIFY(plot == Read(many.plot));
    QCOMPARE(Read(one.complex), Read(many.complex));
    const auto withoutTimes = [](QByteArray text) {
        QList<QByteArray> lines = DataFileLines(text);
        lines.removeIf([](const QByteArray &l) {
            return l.startsWith("Run started:") || l.startsWith("Data file:");
        });
        return lines;
    };
    const QList<QByteArray> report = withoutTimes(Read(one.report));
    QVERIFY(report.contains("GROUP EFFICIENCY (Re K of the group / Re K of its piles acting "
                            "alone)"));
    QVERIFY(report == withoutTimes(Read(many.report)));
    // The notes say the same, in the same order.
    const auto notes = [](const QByteArray &text) {
        return text.mid(text.indexOf("Modelling choices:"));
    };
    QCOMPARE(notes(Read(one.notes)), notes(Read(many.notes)));
}

void TestPileGroupRun::reportShowsThePiles_data()
{
    QTest::addColumn<PileRows>("piles");
    QTest::addColumn<bool>("interaction");
    QTest::addColumn<QByteArray>("forces");
    QTest::addColumn<bool>("fixedHeads");
    // Expected amplitudes per pile: N, Vx, Vy, Mx, My, T (kN, kN m).
    QTest::addColumn<Row6>("headForces");
    const double a = 20 * M_PI / 180;
    const PileRows square{{-1.5, -1.5}, {-1.5, 1.5}, {1.5, -1.5}, {1.5, 1.5}};
    QTest::newRow("one vertical pile")
        << PileRows{{0, 0}} << false << QByteArray("0 0 100 ") << true << Row6{100, 0, 0, 0, 0, 0};
    // A pinned head carries no moment: the piles alone have no rocking stiffness.
    QTest::newRow("one pinned pile")
        << PileRows{{0, 0}} << false << QByteArray("0 0 100 ") << false << Row6{100, 0, 0, 0, 0, 0};
    // The tip moves towards +x: the axis from head to tip is (sin a, 0, -cos a).
    QTest::newRow("one battered pile") << PileRows{{0, 0, 20}} << false << QByteArray("100 0 100 ")
                                       << true << Row6{100 * std::abs(std::sin(a) - std::cos(a)),
                                                       100 * (std::cos(a) + std::sin(a)),
                                                       0,
                                                       0,
                                                       0,
                                                       0};
    QTest::newRow("four piles alone")
        << square << false << QByteArray("0 0 100 ") << true << Row6{25, 0, 0, 0, 0, 0};
    QTest::newRow("four piles interacting")
        << square << true << QByteArray("0 0 100 ") << true << Row6{25, 0, 0, 0, 0, 0};
}

// A rigid cap on piles under a slow load at the base centre: the heads share the load, each
// pile's head stiffness is that of one pile, and the group efficiency is 1 unless the piles
// interact.
void TestPileGroupRun::reportShowsThePiles()
{
    QFETCH(PileRows, piles);
    QFETCH(bool, interaction);
    QFETCH(QByteArray, forces);
    QFETCH(bool, fixedHeads);
    QFETCH(Row6, headForces);
    const TEngineRun::Paths p =
        Write(PileGroup(piles, interaction, forces, fixedHeads), QStringLiteral("job"));
    QVERIFY(TEngineRun::Run(p, Model));
    const QString report = QString::fromUtf8(Read(p.report));
    QVERIFY2(!report.startsWith(QLatin1String("ERROR")), qPrintable(report.left(400)));

    const QList<double> plot = [&] {
        QList<double> out;
        for (const QByteArray &w : DataFileLines(Read(p.plot)).value(1).simplified().split(' '))
            out << w.toDouble();
        return out;
    }();
    QCOMPARE(plot.size(), 9);

    const QString heads = QStringLiteral("PILE HEAD STIFFNESS AT 0.1 Hz");
    QVERIFY2(report.contains(heads), qPrintable(report));
    QVERIFY(report.contains(QLatin1String("Kww,kN/m")));
    const QList<QList<double>> stiffness = Table(report, heads);
    QCOMPARE(stiffness.size(), piles.size());
    for (qsizetype i = 0; i < piles.size(); ++i) {
        QCOMPARE(stiffness[i].size(), 13);
        QCOMPARE(stiffness[i][0], double(i + 1));
        QCOMPARE(stiffness[i][1], piles[i].x);
        QCOMPARE(stiffness[i][3], piles[i].batter);
        // Vertical piles alone add up to the cap's stiffness (the plot file's first record).
        if (!interaction && piles[i].batter == 0) {
            for (int t : {0, 1, 2})
                QVERIFY2(std::abs(stiffness[i][5 + t] * piles.size() / plot[1 + t] - 1) < 1e-5,
                         qPrintable(QString::number(t)));
        }
    }
    if (piles.size() == 1) {
        for (int t = 0; t < 8; ++t)
            QVERIFY(std::abs(stiffness[0][5 + t] - plot[1 + t]) <=
                    1e-5 * std::abs(plot[1 + t]) + 1e-9 * std::abs(plot[1]));
    }

    const QList<QList<double>> efficiency = Table(report, QStringLiteral("GROUP EFFICIENCY"));
    QCOMPARE(efficiency.size(), 1);
    QCOMPARE(efficiency[0].size(), 7);
    for (int m = 1; m < 7; ++m) {
        // Interacting piles lose translational stiffness to their neighbours; in rocking and
        // torsion the piles on the far side move the other way and stiffen the group.
        if (interaction && m <= 3)
            QVERIFY2(efficiency[0][m] < 0.95, qPrintable(QString::number(efficiency[0][m])));
        else if (!fixedHeads && (m == 4 || m == 5))
            QVERIFY(std::isnan(efficiency[0][m]));
        else if (!interaction)
            QVERIFY2(std::abs(efficiency[0][m] - 1) < 1e-5,
                     qPrintable(QString::number(efficiency[0][m])));
    }

    const QString forcesTitle = QStringLiteral("PILE HEAD FORCES AT 0.1 Hz");
    QVERIFY(report.contains(forcesTitle));
    QVERIFY(report.contains(QLatin1String("My,kN m")));
    const QList<QList<double>> at = Table(report, forcesTitle);
    QCOMPARE(at.size(), piles.size());
    for (const QList<double> &row : at) {
        QCOMPARE(row.size(), 9);
        for (int c = 0; c < 6; ++c)
            QVERIFY2(std::abs(row[3 + c] - headForces[size_t(c)]) < 1e-3,
                     qPrintable(QStringLiteral("%1: %2 against %3")
                                    .arg(c)
                                    .arg(row[3 + c])
                                    .arg(headForces[size_t(c)])));
    }
}

void TestPileGroupRun::otherFoundationsHaveNoPileSections_data()
{
    QTest::addColumn<QByteArray>("dataFile");
    const QByteArray footing =
        DataFile(QList<QByteArray>{"TITLE=Block", "GRAVITY=9.8", "FOUNDATION=HALF-SPACE",
                                   "RECTANGULAR=4,6", "MASS ", "100 300 400 500 0 0 0",
                                   "CONSTANTS ", "0 0 1.5 ", "SOIL ", "WEAK ", "CONSTANTS=1",
                                   "1 0 0 0 0 0 0 0 0 0.2", "BELOW=200 18 0.33 0.05"} +
                 Harmonic("314 0 6.28 ", "10 0 20 ") + Run);
    QTest::newRow("footing") << footing;
    QTest::newRow("multi-layer column")
        << Example(Harmonic("314 3.14 3.14 ", "0 100 0 "), QStringLiteral("pier-multilayer.dnd"));
}

void TestPileGroupRun::otherFoundationsHaveNoPileSections()
{
    QFETCH(QByteArray, dataFile);
    const TEngineRun::Paths p = Write(dataFile, QStringLiteral("other"));
    QVERIFY(TEngineRun::Run(p, Model));
    const QString report = QString::fromUtf8(Read(p.report));
    QVERIFY(report.contains(QLatin1String("PEAK RESPONSE")));
    QVERIFY(!report.contains(QLatin1String("PILE HEAD")));
    QVERIFY(!report.contains(QLatin1String("EFFICIENCY")));
}

void TestPileGroupRun::reportSaysWhereTheGroupIsNotPhysical_data()
{
    QTest::addColumn<PileRows>("piles");
    QTest::addColumn<bool>("interaction");
    // Expected stretches of the warnings ("" for none): the first part of the list of
    // frequencies and motions each warning ends with.
    QTest::addColumn<QString>("notPassive");
    QTest::addColumn<QString>("implausible");
    // The frequencies of the note on the cut of the group's damping ("" for none).
    QTest::addColumn<QString>("cut");
    // The group's damping is cut to a passive one where the factors would feed energy into a
    // motion (its twist at low frequencies), so no group is reported as not passive; the cut
    // itself is named, once for the whole stretch.
    QTest::newRow("tight, interacting")
        << Grid(2, 3, 3) << true << QString()
        << QStringLiteral("13.51 to 39.52 Hz (ux, uy, uz, thx, thy, thz).")
        << QStringLiteral("1.001 to 39.52 Hz");
    QTest::newRow("tight, alone") << Grid(2, 3, 3) << false << QString() << QString() << QString();
    QTest::newRow("wide, interacting")
        << Grid(5, 3, 3) << true << QString() << QString() << QStringLiteral("1.001 to 20.51 Hz");
    QTest::newRow("wide, alone") << Grid(5, 3, 3) << false << QString() << QString() << QString();
    QTest::newRow("two piles, tight")
        << Grid(2, 2, 1) << true << QString() << QString() << QStringLiteral("3.002 to 14.01 Hz");
    QTest::newRow("two piles, far apart")
        << Grid(25, 2, 1) << true << QString() << QString() << QString();
}

// Superposed interaction factors cannot represent a 3 x 3 group at 2 m (S/d = 3.3) at every
// frequency up to 40 Hz: where its stiffness turns negative or swings far above its piles'
// own, the report and the notes name the frequencies and the motions. A group at 5 m stays within
// what rigorous solutions show; piles acting alone only dissipate and are their own reference.
// Where the group's damping had to be cut to a passive one, both say where and by how much, one
// line per stretch of frequencies; two piles 25 m apart need no cut.
void TestPileGroupRun::reportSaysWhereTheGroupIsNotPhysical()
{
    QFETCH(PileRows, piles);
    QFETCH(bool, interaction);
    QFETCH(QString, notPassive);
    QFETCH(QString, implausible);
    QFETCH(QString, cut);
    const TEngineRun::Paths p =
        Write(PileGroup(piles, interaction, "0 0 100 ", true, "251.327 0 3.14159 "),
              QStringLiteral("job"));
    QVERIFY(TEngineRun::Run(p, Model));
    const std::pair<QString, QString> warnings[] = {
        {QStringLiteral("The impedance at the base is not passive at "), notPassive},
        {QStringLiteral("The pile group's stiffness is not plausible at "), implausible}};
    for (const QString &path : {p.report, p.notes}) {
        const QString text = QString::fromUtf8(Read(path));
        for (const auto &[warning, where] : warnings) {
            const QString line =
                text.mid(text.indexOf(warning)).section(QLatin1Char('\n'), 0, 0).trimmed();
            QVERIFY2(text.contains(warning) == !where.isEmpty(), qPrintable(warning));
            if (!where.isEmpty())
                QVERIFY2(
                    line.section(QStringLiteral("Frequencies and motions: "), 1).startsWith(where),
                    qPrintable(line));
        }
        // One note for the whole stretch, with the size of the cut.
        const QString cutNote = QStringLiteral(" the superposed interaction factors would make the "
                                               "pile group feed energy into a motion of its heads");
        QCOMPARE(text.count(cutNote), cut.isEmpty() ? 0 : 1);
        if (cut.isEmpty())
            continue;
        const QString line =
            text.mid(text.indexOf(cutNote) - cut.size() - 3).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(line.startsWith(QStringLiteral("At ") + cut + cutNote), qPrintable(line));
        const double percent = line.section(QStringLiteral("raised to zero is "), 1)
                                   .section(QLatin1Char(' '), 0, 0)
                                   .toDouble();
        QVERIFY2(percent > 0 && percent < 100, qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestPileGroupRun)
#include "tst_pilegrouprun.moc"
