#include "enginefiles.h"
#include "output/tenginerun.h"
#include "output/tresultfiles.h"
#include "physics/response/tharmonicresponse.h"
#include "physics/trunnotes.h"

#include "datafilefixtures.h"
#include "entry/numberformat.h"
#include "model/twordreader.h"
#include "run/trunoutcome.h"
#include "smallfilesystem.h"
#include "tspringdashpot.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <new>
#include <unistd.h>

using namespace trem3;
using trem3::test::TSpringDashpot;
using tremola::test::DataFile;
using tremola::test::DataFileLines;

class TestEngineRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void harmonicRunWritesPlotFileForTheReader();
    void plotFileWithoutMatrixHoldsResponsesOnly();
    void loadComponentsTakeTheirPhases_data();
    void loadComponentsTakeTheirPhases();
    void transientAndRandomRuns_data();
    void transientAndRandomRuns();
    void badInputGivesErrorReportAndNoPlotFile_data();
    void badInputGivesErrorReportAndNoPlotFile();
    void failuresInsideTheModelEndAsErrorReports_data();
    void failuresInsideTheModelEndAsErrorReports();
    void namesFileGivesThePaths();
    void namesFileLinesAreTakenAsWritten();
    void unwritableResultsLeaveEarlierOnes_data();
    void unwritableResultsLeaveEarlierOnes();
    void resultPathsAtTheDataFile_data();
    void resultPathsAtTheDataFile();
    void unfinishedSetLeavesEarlierResults();
    void staleTemporaryFilesAreRemoved();

private:
    TEngineRun::Paths Write(const QByteArray &dataFile);
    static QByteArray Read(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const std::array<double, 6> Springs{2e5, 2.5e5, 3e5, 4e5, 5e5, 3e5};
const std::array<double, 6> Dashpots{2e3, 2e3, 3e3, 1e3, 1e3, 1e3};

std::unique_ptr<TBaseImpedance> Springy(const TFoundationModel &, TRunNotes &notes)
{
    notes.Choice("Springs and dashpots of the test.");
    return std::make_unique<TSpringDashpot>(Springs, Dashpots);
}

QList<QByteArray> Head(bool matrix = true)
{
    QList<QByteArray> lines{"TITLE=Block on springs"};
    if (matrix)
        lines << "MATRIX";
    lines << "GRAVITY=9.8"
          << "FOUNDATION=HALF-SPACE"
          << "RECTANGULAR=4,6"
          << "MASS "
          << "100 300 400 500 0 0 0"
          << "CONSTANTS "
          << "0 0 1.5 "
          << "SOIL "
          << "WEAK "
          << "CONSTANTS=1"
          << "1 0 0 0 0 0 0 0 0 0.2"
          << "BELOW=200 18 0.33 0.05"
          << "LOAD ";
    return lines;
}

QList<QByteArray> Tail()
{
    return {"RUN ", "0", tremola::test::ZeroLine23, tremola::test::ZeroLine23,
            tremola::test::ZeroLine23};
}

// 0 to 50 Hz by 1 Hz, a vertical and a horizontal force.
QByteArray Harmonic(bool matrix = true, const QByteArray &frequencies = "314 0 6.28 ",
                    const QByteArray &mass = "100 300 400 500 0 0 0")
{
    QList<QByteArray> lines = Head(matrix);
    lines[matrix ? 6 : 5] = mass;
    lines << "HARMONIC "
          << "CONSTANTS "
          << "NONQUADRATIC " << frequencies << "10 0 20 "
          << "0 0 0 "
          << "0 0 0 ";
    return DataFile(lines + Tail());
}

QByteArray Transient(int points = 200, const QByteArray &step = "0.005 ")
{
    QList<QByteArray> lines = Head();
    lines << "TRANSIENT "
          << "CONSTANTS " << QByteArray::number(points) + ' ' << step << "1 "
          << "3 ";
    for (int i = 0; i < points; ++i)
        lines << QByteArray::number(i < 20 ? 100 * std::sin(M_PI * i / 20) : 0, 'g', 8) + ' ';
    return DataFile(lines + Tail());
}

QByteArray Random(int points = 101, const QByteArray &rows = "1 ")
{
    QList<QByteArray> lines = Head();
    lines << "RANDOM "
          << "CONSTANTS "
          << "40 "
          << "0 " << QByteArray::number(points) + ' ' << "60 " << rows;
    if (rows.trimmed().toInt() > 0) {
        lines << "3 3";
        for (int i = 0; i < points; ++i)
            lines << "2 ";
    }
    return DataFile(lines + Tail());
}

// 0 to 50 Hz by 1 Hz: Fx and Mz at a load point 2 to the side (+y) of the base centre, so that
// both twist the block: the torque at the C.G. is Mz - 2 Fx.
QByteArray Twisting(const QByteArray &forceX, const QByteArray &momentZ)
{
    QList<QByteArray> lines = Head();
    lines << "HARMONIC "
          << "CONSTANTS "
          << "NONQUADRATIC "
          << "314 0 6.28 " << forceX + " 0 0 "
          << "0 0 " + momentZ + ' ' << "0 2 0 ";
    return DataFile(lines + Tail());
}

// How the twists under two loads combine: a + b, |a|^2 + |b|^2, a - b.
enum Combination { Sum, Quadrature, Difference };

// Numbers of a record line.
QList<double> Numbers(const QByteArray &line)
{
    QList<double> out;
    for (const QByteArray &word : line.simplified().split(' ')) {
        long double v = 0;
        if (!tremola::NumberFormat::ParseFloat(std::string_view(word.constData(), word.size()), v))
            return {};
        out << double(v);
    }
    return out;
}

} // namespace

void TestEngineRun::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

TEngineRun::Paths TestEngineRun::Write(const QByteArray &dataFile)
{
    return WriteDataFile(m_dir->filePath(QStringLiteral("job")), dataFile);
}

QByteArray TestEngineRun::Read(const QString &path)
{
    return ReadWholeFile(path);
}

void TestEngineRun::harmonicRunWritesPlotFileForTheReader()
{
    // Numbers must not follow the machine's locale.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German));
    const TEngineRun::Paths p = Write(Harmonic());
    const bool ok = TEngineRun::Run(p, Springy);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    QVERIFY(ok);

    const QList<QByteArray> lines = DataFileLines(Read(p.plot));
    QVERIFY(!Read(p.plot).contains(','));
    QCOMPARE(lines.size(), 1 + 51 * 3);
    QCOMPARE(lines[0], QByteArray("51"));
    TRunNotes notes;
    const TSpringDashpot springs(Springs, Dashpots);
    const TRigidBody body(100, Eigen::Vector3d(300, 400, 500).asDiagonal(),
                          Eigen::Vector3d(0, 0, -1.5));
    // The load point (0, 0, 0) less the base centre (0, 0, 0) of the mass calculator's frame:
    // the forces act at the base centre, 1.5 below the C.G.
    const Vector6 load = TRigidBody::LoadAtCG(Eigen::Vector3cd(10, 0, 20), Eigen::Vector3cd::Zero(),
                                              Eigen::Vector3d(0, 0, -1.5));
    for (int j = 0; j < 51; ++j) {
        const double omega = 2 * M_PI * j;
        const QList<double> k = Numbers(lines[1 + 2 * j]);
        const QList<double> c = Numbers(lines[2 + 2 * j]);
        QCOMPARE(k.size(), 9);
        QCOMPARE(c.size(), 9);
        QVERIFY(std::abs(k[0] - omega) < 1e-9);
        // Kxx, Kyy, Kww, Kppx (about y), Kppy (about x), Kzt, Kxp, Kyp at the base centre.
        const double expectedK[] = {Springs[0], Springs[1], Springs[2], Springs[4],
                                    Springs[3], Springs[5], 0,          0};
        const double expectedC[] = {Dashpots[0], Dashpots[1], Dashpots[2], Dashpots[4],
                                    Dashpots[3], Dashpots[5], 0,           0};
        for (int t = 0; t < 8; ++t) {
            QVERIFY(std::abs(k[1 + t] - expectedK[t]) <= 1e-9 * Springs[0]);
            // At w = 0 the damping of the lowest positive frequency.
            QVERIFY(std::abs(c[1 + t] - expectedC[t]) <= 1e-9 * Dashpots[0]);
        }
        const QList<double> r = Numbers(lines[1 + 2 * 51 + j]);
        QCOMPARE(r.size(), 7);
        const Vector6 u = THarmonicResponse::Solve(body.ToCentreOfGravity(springs.At(omega, notes)),
                                                   body.MassMatrix(), omega, load);
        for (int d = 0; d < 6; ++d)
            QVERIFY2(std::abs(r[1 + d] - std::abs(u[d])) <= 1e-10 * u.cwiseAbs().maxCoeff(),
                     qPrintable(QStringLiteral("f %1 dof %2: %3 against %4")
                                    .arg(j)
                                    .arg(d)
                                    .arg(r[1 + d])
                                    .arg(std::abs(u[d]))));
    }

    const QList<QByteArray> complex = DataFileLines(Read(p.complex));
    QCOMPARE(complex.size(), 51);
    const QList<double> at10 = Numbers(complex[10]);
    QCOMPARE(at10.size(), 13);
    QCOMPARE(at10[0], 10.0);
    const Vector6 u10 = THarmonicResponse::Solve(
        body.ToCentreOfGravity(springs.At(20 * M_PI, notes)), body.MassMatrix(), 20 * M_PI, load);
    for (int d = 0; d < 6; ++d) {
        QVERIFY(std::abs(at10[1 + 2 * d] - u10[d].real()) <= 1e-10 * std::abs(u10[2]));
        QVERIFY(std::abs(at10[2 + 2 * d] - u10[d].imag()) <= 1e-10 * std::abs(u10[2]));
    }

    const QString report = QString::fromUtf8(Read(p.report));
    QVERIFY(!report.startsWith(QLatin1String("ERROR")));
    QVERIFY(report.contains(QLatin1String("Centre of gravity: 1.5 m above the base centre\r\n")));
    QVERIFY(report.contains(QLatin1String("PEAK RESPONSE")));
    QVERIFY(report.contains(QLatin1String("NATURAL FREQUENCIES")));
    const QString runNotes = QString::fromUtf8(Read(p.notes));
    QVERIFY(runNotes.contains(QLatin1String("Time taken:")));
    QVERIFY(runNotes.contains(QLatin1String("Springs and dashpots of the test.")));
    QVERIFY(runNotes.contains(QLatin1String("Frequencies: 51, from 0 Hz to 50 Hz")));
}

void TestEngineRun::plotFileWithoutMatrixHoldsResponsesOnly()
{
    const TEngineRun::Paths p = Write(Harmonic(false));
    QVERIFY(TEngineRun::Run(p, Springy));
    const QList<QByteArray> lines = DataFileLines(Read(p.plot));
    QCOMPARE(lines.size(), 1 + 51);
    QCOMPARE(Numbers(lines[1]).size(), 7);
}

void TestEngineRun::loadComponentsTakeTheirPhases_data()
{
    QTest::addColumn<QByteArray>("sideFile");
    // The twist under both loads from the twists under each, a and b, at every frequency.
    QTest::addColumn<int>("combination");
    // The phase angles the report echoes ("" for none).
    QTest::addColumn<QString>("echo");
    QTest::newRow("in phase, no side file") << QByteArray() << int(Sum) << QString();
    QTest::newRow("in phase, stated")
        << QByteArray("Phase=Mz 0\nPhase=Fx 0\n") << int(Sum) << QString();
    QTest::newRow("moment leads by 90")
        << QByteArray("Phase=Mz 90\n") << int(Quadrature) << QStringLiteral("0 0 0 0 0 90");
    QTest::newRow("force lags by 90")
        << QByteArray("Phase=Fx -90\n") << int(Quadrature) << QStringLiteral("-90 0 0 0 0 0");
    QTest::newRow("both turned alike")
        << QByteArray("Phase=Fx 30\nPhase=Mz 30\n") << int(Sum) << QStringLiteral("30 0 0 0 0 30");
    QTest::newRow("opposed") << QByteArray("Phase=Mz 180\n") << int(Difference)
                             << QStringLiteral("0 0 0 0 0 180");
}

// Harmonic load components with phase angles between them: on a block whose twist is decoupled
// from its other motions, loads a quarter period apart give |a|^2 + |b|^2 of the twists a and b
// each gives alone, loads in phase the sum a + b, opposed ones a - b. The force's phase goes
// with the torque it makes at the C.G.
void TestEngineRun::loadComponentsTakeTheirPhases()
{
    QFETCH(QByteArray, sideFile);
    QFETCH(int, combination);
    QFETCH(QString, echo);
    const auto twists = [this](const QByteArray &dataFile, const QByteArray &side,
                               const QString &name) {
        const TEngineRun::Paths p = WriteDataFile(m_dir->filePath(name), dataFile);
        if (!side.isEmpty()) {
            QFile file(m_dir->filePath(name + QStringLiteral(".dnv")));
            if (!file.open(QIODevice::WriteOnly) || file.write(side) != side.size())
                return std::vector<Complex>();
        }
        if (!TEngineRun::Run(p, Springy))
            return std::vector<Complex>();
        std::vector<Complex> out;
        for (const QByteArray &line : DataFileLines(Read(p.complex))) {
            const QList<double> n = Numbers(line);
            out.push_back(n.size() == 13 ? Complex(n[11], n[12]) : Complex(NAN, NAN));
        }
        return out;
    };
    const std::vector<Complex> a = twists(Twisting("10", "0"), {}, QStringLiteral("force"));
    const std::vector<Complex> b = twists(Twisting("0", "30"), {}, QStringLiteral("moment"));
    const std::vector<Complex> both =
        twists(Twisting("10", "30"), sideFile, QStringLiteral("both"));
    QCOMPARE(a.size(), size_t(51));
    QCOMPARE(b.size(), a.size());
    QCOMPARE(both.size(), a.size());
    for (size_t j = 0; j < a.size(); ++j) {
        double expected = std::hypot(std::abs(a[j]), std::abs(b[j]));
        if (combination == Sum)
            expected = std::abs(a[j] + b[j]);
        if (combination == Difference)
            expected = std::abs(a[j] - b[j]);
        QVERIFY(expected > 0);
        QVERIFY2(std::abs(std::abs(both[j]) - expected) <= 1e-9 * expected,
                 qPrintable(QStringLiteral("%1 Hz: %2 against %3")
                                .arg(j)
                                .arg(std::abs(both[j]))
                                .arg(expected)));
    }
    const QString report = QString::fromUtf8(Read(m_dir->filePath(QStringLiteral("both.dno"))));
    const QString echoLine = QStringLiteral("  Phase angles Fx, Fy, Fz, Mx, My, Mz (degrees, "
                                            "leading): ");
    QCOMPARE(report.contains(echoLine), !echo.isEmpty());
    if (!echo.isEmpty()) {
        QVERIFY(report.contains(echoLine + echo + QStringLiteral("\r\n")));
        return;
    }
    // Loads in phase leave the results as they were without phases, to the byte.
    twists(Twisting("10", "30"), {}, QStringLiteral("plain"));
    for (const char *extension : {".dnp", ".dnc"})
        QCOMPARE(Read(m_dir->filePath(QStringLiteral("both") + QLatin1String(extension))),
                 Read(m_dir->filePath(QStringLiteral("plain") + QLatin1String(extension))));
}

void TestEngineRun::transientAndRandomRuns_data()
{
    QTest::addColumn<QByteArray>("dataFile");
    QTest::addColumn<QString>("section");
    QTest::newRow("transient") << Transient() << QStringLiteral("TIME HISTORY");
    QTest::newRow("random") << Random() << QStringLiteral("RANDOM RESPONSE AT THE CENTRE");
}

// Without harmonic loading the plot file holds the impedance records only, and no complex
// response is written.
void TestEngineRun::transientAndRandomRuns()
{
    QFETCH(QByteArray, dataFile);
    QFETCH(QString, section);
    const TEngineRun::Paths p = Write(dataFile);
    QVERIFY(TEngineRun::Run(p, Springy));
    const QList<QByteArray> lines = DataFileLines(Read(p.plot));
    const int n = lines.value(0).toInt();
    QVERIFY(n > 1);
    QCOMPARE(lines.size(), 1 + 2 * n);
    QCOMPARE(Numbers(lines[1]).size(), 9);
    QCOMPARE(Numbers(lines[2 * n]).size(), 9);
    QVERIFY(!QFile::exists(p.complex));
    const QString report = QString::fromUtf8(Read(p.report));
    QVERIFY2(report.contains(section), qPrintable(report.left(300)));
}

void TestEngineRun::badInputGivesErrorReportAndNoPlotFile_data()
{
    QTest::addColumn<QByteArray>("dataFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero mass") << Harmonic(true, "314 0 6.28 ", "0 300 400 500 0 0 0")
                               << QStringLiteral("mass of the foundation must be positive");
    QTest::newRow("negative mass") << Harmonic(true, "314 0 6.28 ", "-5 300 400 500 0 0 0")
                                   << QStringLiteral("mass of the foundation must be positive");
    QTest::newRow("negative inertia") << Harmonic(true, "314 0 6.28 ", "5 -300 400 500 0 0 0")
                                      << QStringLiteral("must not be negative");
    QTest::newRow("products beyond the moments")
        << Harmonic(true, "314 0 6.28 ", "5 300 400 500 900 0 0")
        << QStringLiteral("inertia tensor is not positive");
    QTest::newRow("max below min")
        << Harmonic(true, "10 314 6.28 ") << QStringLiteral("maximum frequency is below");
    QTest::newRow("zero step") << Harmonic(true, "314 0 0 ")
                               << QStringLiteral("frequency step must be positive");
    QTest::newRow("negative step")
        << Harmonic(true, "314 0 -6.28 ") << QStringLiteral("frequency step must be positive");
    QTest::newRow("too many frequencies")
        << Harmonic(true, "314 0 1E-6 ") << QStringLiteral("Too many frequencies");
    QTest::newRow("empty load history") << Transient(0) << QStringLiteral("empty or too short");
    QTest::newRow("one point") << Transient(1) << QStringLiteral("empty or too short");
    QTest::newRow("zero time step")
        << Transient(200, "0 ") << QStringLiteral("time interval of the load history");
    // Points without any spectrum holding them: the file is refused where the counts stand.
    QTest::newRow("no spectrum") << Random(101, "0 ")
                                 << QStringLiteral("could not be read: job.dnd, line 22");
    QTest::newRow("truncated data file")
        << Harmonic().left(120) << QStringLiteral("data file could not be read");
}

void TestEngineRun::badInputGivesErrorReportAndNoPlotFile()
{
    QFETCH(QByteArray, dataFile);
    QFETCH(QString, message);
    const TEngineRun::Paths p = Write(dataFile);
    // Curves of an earlier run must not survive.
    for (const QString &stale : {p.plot, p.complex}) {
        QFile f(stale);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("2\r\n");
    }
    QVERIFY(!TEngineRun::Run(p, Springy));
    const QString report = QString::fromUtf8(Read(p.report));
    QVERIFY2(report.startsWith(QLatin1String("ERROR: ")), qPrintable(report));
    QVERIFY2(report.section(QLatin1Char('\n'), 0, 0).contains(message), qPrintable(report));
    QVERIFY(!QFile::exists(p.plot));
    QVERIFY(!QFile::exists(p.complex));
    QVERIFY(QString::fromUtf8(Read(p.notes)).contains(QLatin1String("Stopped while")));
}

void TestEngineRun::failuresInsideTheModelEndAsErrorReports_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("input the model rejects") << 0 << QStringLiteral("ERROR: Shear-wave velocity");
    QTest::newRow("out of memory") << 1 << QStringLiteral("ERROR: Not enough memory");
    QTest::newRow("anything else") << 2 << QStringLiteral("ERROR: Internal error");
    QTest::newRow("no model") << 3 << QStringLiteral("ERROR: The foundation system");
}

void TestEngineRun::failuresInsideTheModelEndAsErrorReports()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    const TEngineRun::Paths p = Write(Harmonic());
    const auto failing = [kind](const TFoundationModel &,
                                TRunNotes &) -> std::unique_ptr<TBaseImpedance> {
        switch (kind) {
        case 0:
            throw EInputError("Shear-wave velocity must be positive.");
        case 1:
            throw std::bad_alloc();
        case 2:
            throw 42;
        default:
            return nullptr;
        }
    };
    QVERIFY(!TEngineRun::Run(p, failing));
    QVERIFY(QString::fromUtf8(Read(p.report)).startsWith(message));
    QVERIFY(!QFile::exists(p.plot));
}

void TestEngineRun::namesFileGivesThePaths()
{
    const TEngineRun::Paths p = Write(Harmonic());
    QVERIFY(!TEngineRun::RunFromNames(m_dir->path(), Springy)); // no "names.dat" yet
    QVERIFY(!QFile::exists(p.report));
    QFile names(m_dir->filePath(QStringLiteral("names.dat")));
    QVERIFY(names.open(QIODevice::WriteOnly));
    names.write(DataFile({"3.0.7", qPrintable(p.data), qPrintable(p.report), qPrintable(p.plot),
                          qPrintable(p.notes), "job.dnt", "job.dnt"}));
    names.close();
    QVERIFY(TEngineRun::RunFromNames(m_dir->path(), Springy));
    QVERIFY(QFile::exists(p.report));
    QVERIFY(QFile::exists(p.plot));
    QVERIFY(QFile::exists(p.notes));
    QVERIFY(QFile::exists(p.complex));
}

namespace {

using Kind = tremola::TRunOutcome::Kind;

void WriteNamesFile(const QString &folder, const QList<QByteArray> &lines, const char *end)
{
    QFile names(QDir(folder).filePath(QStringLiteral("names.dat")));
    QVERIFY(names.open(QIODevice::WriteOnly));
    for (const QByteArray &line : lines)
        names.write(line + end);
}

// The four result files' contents, and which of them exist.
QList<QByteArray> Results(const TEngineRun::Paths &p)
{
    QList<QByteArray> contents;
    for (const QString &path : {p.report, p.plot, p.notes, p.complex})
        contents << (QFile::exists(path) ? ReadWholeFile(path) : QByteArray("(missing)"));
    return contents;
}

// The files of `folder` that are not results, data or names: temporary files left behind.
QStringList Leftovers(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeIf([](const QString &name) {
        return name == QLatin1String("filler") || name == QLatin1String("names.dat") ||
               name == QLatin1String("outcome.dat") ||
               QStringList{QStringLiteral("dnd"), QStringLiteral("dno"), QStringLiteral("dnp"),
                           QStringLiteral("dnr"), QStringLiteral("dnc")}
                   .contains(QFileInfo(name).suffix());
    });
    return names;
}

} // namespace

void TestEngineRun::namesFileLinesAreTakenAsWritten()
{
    // "job.dnd " with a trailing blank is another file than "job.dnd", which cannot be read.
    const TEngineRun::Paths blank = Write("not a project");
    const QString data = blank.data + QLatin1Char(' ');
    {
        QFile f(data);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Harmonic());
    }
    for (const char *end : {"\n", "\r\n"}) {
        QFile::remove(blank.report);
        WriteNamesFile(m_dir->path(),
                       {"3.0.7", QFile::encodeName(data), QFile::encodeName(blank.report),
                        QFile::encodeName(blank.plot), QFile::encodeName(blank.notes)},
                       end);
        QVERIFY2(TEngineRun::RunFromNames(m_dir->path(), Springy), end);
        QVERIFY(!Read(blank.report).startsWith("ERROR"));
        QVERIFY(QFile::exists(blank.plot));
        QCOMPARE(tremola::TRunOutcome::Read(m_dir->path()).Result, Kind::Results);
    }

    // The outcome tells the caller of an error report and its reason.
    WriteNamesFile(m_dir->path(), {"3.0.7", QFile::encodeName(blank.data)}, "\n");
    QVERIFY(!TEngineRun::RunFromNames(m_dir->path(), Springy));
    const tremola::TRunOutcome outcome = tremola::TRunOutcome::Read(m_dir->path());
    QCOMPARE(outcome.Result, Kind::ErrorReport);
    QVERIFY(!outcome.Reason.isEmpty());
    QVERIFY(Read(blank.report).startsWith("ERROR: "));
}

void TestEngineRun::unwritableResultsLeaveEarlierOnes_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << true << false << QStringLiteral("space");
    QTest::newRow("read-only folder") << true << true << QStringLiteral("read-only");
    QTest::newRow("read-only folder, first run") << false << true << QStringLiteral("read-only");
}

void TestEngineRun::unwritableResultsLeaveEarlierOnes()
{
    QFETCH(bool, earlier);
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    SmallFileSystem disk;
    if (!disk.Mounted())
        QSKIP("needs root to mount a small tmpfs");
    const TEngineRun::Paths p = WriteDataFile(disk.FilePath(QStringLiteral("job")), Harmonic());
    if (earlier)
        QVERIFY(TEngineRun::Run(p, Springy));
    const QList<QByteArray> before = Results(p);
    if (readOnly)
        QVERIFY(disk.MakeReadOnly());
    else
        disk.Fill();

    const tremola::TRunOutcome outcome = TEngineRun::RunToOutcome(p, Springy);
    QCOMPARE(outcome.Result, Kind::NotWritten);
    QVERIFY2(outcome.Reason.contains(reason, Qt::CaseInsensitive), qPrintable(outcome.Reason));
    QVERIFY2(outcome.Reason.contains(QFileInfo(p.plot).path()), qPrintable(outcome.Reason));
    QCOMPARE(Results(p), before);
    QCOMPARE(Leftovers(QFileInfo(p.data).path()), QStringList());
}

void TestEngineRun::resultPathsAtTheDataFile_data()
{
    QTest::addColumn<int>("which"); // 0 report, 1 plot, 2 notes
    QTest::addColumn<bool>("link"); // a link to the data file, or the data file's own path
    QTest::newRow("report is a link to the data file") << 0 << true;
    QTest::newRow("plot file is a link to the data file") << 1 << true;
    QTest::newRow("notes are a link to the data file") << 2 << true;
    QTest::newRow("plot file is the data file") << 1 << false;
    QTest::newRow("report is the data file") << 0 << false;
}

void TestEngineRun::resultPathsAtTheDataFile()
{
    QFETCH(int, which);
    QFETCH(bool, link);
    TEngineRun::Paths p = Write(Harmonic());
    const QByteArray data = Read(p.data);
    QString *result[] = {&p.report, &p.plot, &p.notes};
    if (link) {
        QVERIFY(QFile::link(p.data, *result[which]));
        QVERIFY(TEngineRun::Run(p, Springy));
        QVERIFY(!QFileInfo(*result[which]).isSymLink());
        QVERIFY(!Read(*result[which]).isEmpty());
    } else {
        *result[which] = p.data;
        const tremola::TRunOutcome outcome = TEngineRun::RunToOutcome(p, Springy);
        QCOMPARE(outcome.Result, Kind::NotWritten);
        QVERIFY2(outcome.Reason.contains(QStringLiteral("job.dnd")), qPrintable(outcome.Reason));
    }
    QCOMPARE(Read(p.data), data);
}

void TestEngineRun::unfinishedSetLeavesEarlierResults()
{
    const TEngineRun::Paths p = Write(Harmonic());
    QVERIFY(TEngineRun::Run(p, Springy));
    const QList<QByteArray> before = Results(p);
    {
        TResultFiles files;
        files.Stage(p.plot, "new plot file");
        files.Stage(p.report, "new report");
        files.RemoveOnCommit(p.complex);
        // A run killed here has changed none of the results.
        QCOMPARE(Results(p), before);
    }
    QCOMPARE(Results(p), before);
    QCOMPARE(Leftovers(m_dir->path()), QStringList());

    TResultFiles files;
    files.Stage(p.plot, "new plot file");
    files.RemoveOnCommit(p.complex);
    files.Commit();
    QCOMPARE(Read(p.plot), QByteArray("new plot file"));
    QVERIFY(!QFile::exists(p.complex));
    QCOMPARE(Leftovers(m_dir->path()), QStringList());
}

void TestEngineRun::staleTemporaryFilesAreRemoved()
{
    // A process that has ended, and one that lives (this one's parent), left temporary files.
    QProcess ended;
    ended.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    QVERIFY(ended.waitForFinished());
    const QString dead = QStringLiteral(".job.dnp.%1.tmp-abcdef")
                             .arg(QString::fromLatin1(ended.readAllStandardOutput().trimmed()));
    const QString live = QStringLiteral(".job.dno.%1.tmp-abcdef").arg(getppid());
    for (const QString &name : {dead, live})
        QVERIFY(QFile(m_dir->filePath(name)).open(QIODevice::WriteOnly));
    TResultFiles::RemoveStale(m_dir->path());
    QCOMPARE(Leftovers(m_dir->path()), QStringList{live});
}

QTEST_GUILESS_MAIN(TestEngineRun)
#include "tst_enginerun.moc"
