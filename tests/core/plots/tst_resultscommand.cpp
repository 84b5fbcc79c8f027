#include "clirunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// tremola-cli results: the plot definitions after opening a project, as JSON or one as CSV.
class TstResultsCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void json();
    void csv();
    void statuses_data();
    void statuses();

private:
    using Result = CliResult;
    Result run(const QStringList &args);
    void write(const QString &name, const QByteArray &text);

    QTemporaryDir m_dir;
    QString m_project;
};

TstResultsCommand::Result TstResultsCommand::run(const QStringList &args)
{
    return RunCli(QStringList{QStringLiteral("results")} + args);
}

void TstResultsCommand::write(const QString &name, const QByteArray &text)
{
    QFile file(m_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TstResultsCommand::initTestCase()
{
    m_project = m_dir.filePath(QStringLiteral("demo.dnd"));
    QCOMPARE(RunCli({QStringLiteral("new"), m_project}).status, 0);
    // A new project is harmonic and generates the matrix: both blocks.
    write(QStringLiteral("demo.dnp"), "2\n"
                                      "62.832 1 2 3 4 5 6 7 8\n62.832 11 12 13 14 15 16 17 18\n"
                                      "125.664 1.25 2 3 4 5 6 7 8\n125.664 1 2 3 4 5 6 7 8\n"
                                      "62.832 1 2 3 4 5 6\n125.664 0.1 2 3 4 5 6\n");
}

void TstResultsCommand::json()
{
    const Result result = run({m_project});
    QCOMPARE(result.status, 0);
    const QJsonObject root = QJsonDocument::fromJson(result.out).object();
    QCOMPARE(root.value(QStringLiteral("ResultsLoaded")).toBool(), true);
    const QJsonObject plots = root.value(QStringLiteral("plots")).toObject();
    QCOMPARE(plots.size(), 18);
    const QJsonObject kxx = plots.value(QStringLiteral("pltRealKXX")).toObject();
    QCOMPARE(kxx.value(QStringLiteral("YUnits")).toString(), QStringLiteral("F/L2"));
    QCOMPARE(kxx.value(QStringLiteral("YLabel")).toString(), QStringLiteral("kN/m"));
    QCOMPARE(kxx.value(QStringLiteral("Units")).toInt(), 2);
    const QJsonArray curves = kxx.value(QStringLiteral("curves")).toArray();
    QCOMPARE(curves.size(), 3);
    QCOMPARE(curves[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Kxx"));
    const QJsonArray point =
        curves[0].toObject().value(QStringLiteral("points")).toArray()[1].toArray();
    QCOMPARE(point[0].toDouble(), 20.0);
    QCOMPARE(point[1].toDouble(), 1.25);
    const QJsonObject dxyz = plots.value(QStringLiteral("pltDxyzR")).toObject();
    QCOMPARE(dxyz.value(QStringLiteral("XLabel")).toString(), QStringLiteral("Hz"));
    QCOMPARE(dxyz.value(QStringLiteral("YLabel")).toString(), QStringLiteral("m"));
    // Numbers in the general format: 0.1 read as a long double prints back as 0.1.
    QVERIFY(result.out.contains("[20,0.1]"));
}

void TstResultsCommand::csv()
{
    const Result result = run({m_project, QStringLiteral("--csv"), QStringLiteral("pltDxyzR")});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QByteArray("Frequency (Hz),X-Dir. (m),Y-Dir. (m),Z-Dir. (m)\r\n"
                                    "10,1,2,3\r\n"
                                    "20,0.1,2,3\r\n"));
}

void TstResultsCommand::statuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("plotFile");
    QTest::addColumn<int>("status");
    QTest::newRow("no arguments") << QStringList{} << QByteArray() << 2;
    QTest::newRow("csv without name") << QStringList{QStringLiteral("--csv")} << QByteArray() << 2;
    QTest::newRow("unknown plot") << QStringList{QStringLiteral("--csv"), QStringLiteral("pltNone")}
                                  << QByteArray() << 2;
    QTest::newRow("missing project")
        << QStringList{QStringLiteral("missing.dnd")} << QByteArray() << 1;
    QTest::newRow("damaged plot file") << QStringList{} << QByteArray("2.5\n") << 1;
    QTest::newRow("no plot file") << QStringList{} << QByteArray("-") << 0;
}

void TstResultsCommand::statuses()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, plotFile);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.dnd"));
    QVERIFY(QFile::copy(m_project, project));
    if (!plotFile.isEmpty() && plotFile != "-") {
        QFile file(dir.filePath(QStringLiteral("p.dnp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(plotFile);
    }
    QStringList all = args;
    if (args.value(0) == QLatin1String("missing.dnd"))
        all[0] = dir.filePath(all[0]);
    else if (QTest::currentDataTag() != QByteArray("no arguments"))
        all.prepend(project);
    const Result result = run(all);
    QCOMPARE(result.status, status);
    if (status == 1)
        QVERIFY(!result.err.isEmpty());
    if (QTest::currentDataTag() == QByteArray("no plot file"))
        QVERIFY(result.out.contains("\"ResultsLoaded\": false"));
}

QTEST_GUILESS_MAIN(TstResultsCommand)
#include "tst_resultscommand.moc"
