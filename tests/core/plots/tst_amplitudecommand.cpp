/*
 * Runs the amplitude subcommand of the command-line tool through RunCli against a project in a
 * temporary folder and checks its CSV output and exit status. initTestCase creates the project
 * with the new command and writes a results file beside it. Each test then calls the command with
 * a point after --at, and one test adds a complex-response file for its run and removes it again,
 * so that the later tests see magnitudes only.
 */
#include "clirunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// tremola-cli amplitude: the amplitude series at a point of the footing, as CSV.
class TstAmplitudeCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void atTheCentreOfGravity();
    void withPhasesFromTheComplexResponse();
    void statuses_data();
    void statuses();

private:
    struct Result
    {
        int status = -1;
        QList<QByteArray> lines;
    };
    Result run(const QStringList &args);
    void write(const QString &name, const QByteArray &text);

    QTemporaryDir m_dir;
    QString m_project;
};

// Splitting on newline leaves the header in lines[0] and one row per frequency after it.
TstAmplitudeCommand::Result TstAmplitudeCommand::run(const QStringList &args)
{
    const CliResult result = RunCli(QStringList{QStringLiteral("amplitude")} + args);
    return {result.status, result.out.split('\n')};
}

void TstAmplitudeCommand::write(const QString &name, const QByteArray &text)
{
    // The file closes when it goes out of scope, so the text is on disk before RunCli runs.
    QFile file(m_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TstAmplitudeCommand::initTestCase()
{
    // A new SI project (C.G. at the origin) with results at 10 and 20 Hz (as 2 pi f):
    // translations 1, 2, 3 and rotations about x, y, z of 0.4, 0.5, 0.6 at the C.G.
    m_project = m_dir.filePath(QStringLiteral("demo.dnd"));
    QCOMPARE(RunCli({QStringLiteral("new"), m_project}).status, 0);
    // Named after the project; bare.dnd in statuses has no such file and fails with status 1.
    write(QStringLiteral("demo.dnp"), "2\n"
                                      "62.8318530717958648 1 2 3 4 5 6 7 8\n"
                                      "62.8318530717958648 1 2 3 4 5 6 7 8\n"
                                      "125.663706143591730 1 2 3 4 5 6 7 8\n"
                                      "125.663706143591730 1 2 3 4 5 6 7 8\n"
                                      "62.8318530717958648 1 2 3 0.4 0.5 0.6\n"
                                      "125.663706143591730 1 2 3 0.4 0.5 0.6\n");
}

void TstAmplitudeCommand::atTheCentreOfGravity()
{
    // The new project's C.G. is at the origin, so at (0, 0, 0) the amplitudes are the translations
    // 1, 2 and 3 as written.
    const Result result = run({m_project, QStringLiteral("--at"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("0")});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.lines[0], QByteArray("Frequency (Hz),X (m),Y (m),Z (m)"));
    QVERIFY(result.lines[1].startsWith("9.99997") && result.lines[1].endsWith(",1,2,3"));
    // A rotation is the same at every point, so at (5, 0, 0) the second data row still reads 0.4,
    // 0.5 and 0.6.
    const Result rotation =
        run({m_project, QStringLiteral("--at"), QStringLiteral("5"), QStringLiteral("0"),
             QStringLiteral("0"), QStringLiteral("--rotation")});
    QVERIFY(rotation.lines[2].endsWith(",0.4,0.5,0.6"));
}

void TstAmplitudeCommand::withPhasesFromTheComplexResponse()
{
    // Only a rotation about z, in quadrature with the translation in y: 1 m away in x the
    // y amplitude is |2 + 0.6i x 1| = sqrt(4.36), not 2 + 0.6.
    write(QStringLiteral("demo.dnc"), "# f ux uy uz thx thy thz\n"
                                      "10 0 0 2 0 0 0 0 0 0 0 0 0.6\n"
                                      "20 0 0 2 0 0 0 0 0 0 0 0 0.6\n");
    const Result result = run({m_project, QStringLiteral("--at"), QStringLiteral("1"),
                               QStringLiteral("0"), QStringLiteral("0")});
    // Removed before the checks, because a failing QCOMPARE returns at once and would otherwise
    // leave the file for the later tests.
    QFile::remove(m_dir.filePath(QStringLiteral("demo.dnc")));
    QCOMPARE(result.status, 0);
    // values[0] is the frequency, so [1] and [2] are x and y; x stays 0 because a rotation about z
    // moves a point on the x axis only in y.
    const QList<QByteArray> values = result.lines[1].split(',');
    QCOMPARE(values[2].toDouble(), std::sqrt(4.36));
    QCOMPARE(values[1].toDouble(), 0.0);
}

void TstAmplitudeCommand::statuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    // Argument errors exit with 2; a project without results or a missing project file exits with
    // 1.
    QTest::newRow("no point") << QStringList{QStringLiteral("demo.dnd")} << 2;
    QTest::newRow("point not a number")
        << QStringList{QStringLiteral("demo.dnd"), QStringLiteral("--at"), QStringLiteral("x"),
                       QStringLiteral("0"), QStringLiteral("0")}
        << 2;
    QTest::newRow("unknown units")
        << QStringList{QStringLiteral("demo.dnd"), QStringLiteral("--at"),
                       QStringLiteral("0"),        QStringLiteral("0"),
                       QStringLiteral("0"),        QStringLiteral("--units"),
                       QStringLiteral("furlongs")}
        << 2;
    QTest::newRow("no results") << QStringList{QStringLiteral("bare.dnd"), QStringLiteral("--at"),
                                               QStringLiteral("0"), QStringLiteral("0"),
                                               QStringLiteral("0")}
                                << 1;
    QTest::newRow("no project") << QStringList{QStringLiteral("none.dnd"), QStringLiteral("--at"),
                                               QStringLiteral("0"), QStringLiteral("0"),
                                               QStringLiteral("0")}
                                << 1;
}

void TstAmplitudeCommand::statuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    // bare.dnd is a new project with no results file, created again for each row; the demo rows
    // use the files from initTestCase.
    QCOMPARE(RunCli({QStringLiteral("new"), m_dir.filePath(QStringLiteral("bare.dnd"))}).status, 0);
    // Rows name their files relative to the temporary folder.
    args[0] = m_dir.filePath(args[0]);
    QCOMPARE(run(args).status, status);
}

QTEST_GUILESS_MAIN(TstAmplitudeCommand)
#include "tst_amplitudecommand.moc"
