#include "clirunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The impedance model chosen in the operating data reaches the engine: "classic" (or no
// choice, or a bad one) gives exactly the results of a project without operating data,
// "rigorous" the continuum base with both models compared in the report.
class TstImpedanceChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choice_data();
    void choice();
    void notForPiles();

private:
    // Runs the compressor example as `base` with the operating data `operating` (none when
    // null); returns the plot file, and the report in `report`.
    QByteArray run(const QString &base, const char *operating, QByteArray *report = nullptr,
                   const QString &example = QStringLiteral("compressor-halfspace"));

    QTemporaryDir m_dir;
    QByteArray m_without;
};

QByteArray TstImpedanceChoice::run(const QString &base, const char *operating, QByteArray *report,
                                   const QString &example)
{
    const QString dataFile = m_dir.filePath(base + QStringLiteral(".dnd"));
    QFile::copy(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/") + example + QStringLiteral(".dnd"),
                dataFile);
    if (operating) {
        QFile side(m_dir.filePath(base + QStringLiteral(".dnv")));
        if (side.open(QIODevice::WriteOnly))
            side.write(operating);
    }
    const CliResult result = RunCli({QStringLiteral("run"), dataFile}, QString(), 300000);
    if (result.status != 0)
        qWarning("%s", result.err.constData());
    QFile output(m_dir.filePath(base + QStringLiteral(".dno")));
    if (report && output.open(QIODevice::ReadOnly))
        *report = output.readAll();
    QFile plots(m_dir.filePath(base + QStringLiteral(".dnp")));
    return plots.open(QIODevice::ReadOnly) ? plots.readAll() : QByteArray();
}

void TstImpedanceChoice::initTestCase()
{
    m_without = run(QStringLiteral("without"), nullptr);
    QVERIFY(!m_without.isEmpty());
}

void TstImpedanceChoice::choice_data()
{
    QTest::addColumn<QByteArray>("operating");
    QTest::addColumn<bool>("rigorous");
    QTest::newRow("classic") << QByteArray("RunningSpeed=25 Hz\nImpedanceModel=classic\n") << false;
    QTest::newRow("no choice") << QByteArray("Criteria=machines\n") << false;
    QTest::newRow("bad choice") << QByteArray("ImpedanceModel=exact\n") << false;
    QTest::newRow("rigorous") << QByteArray("ImpedanceModel=rigorous\n") << true;
}

void TstImpedanceChoice::choice()
{
    QFETCH(QByteArray, operating);
    QFETCH(bool, rigorous);
    QByteArray report;
    const QByteArray plots = run(
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')),
        operating.constData(), &report);
    QVERIFY(!plots.isEmpty());
    QCOMPARE(plots == m_without, !rigorous);
    QCOMPARE(report.contains("Impedance model \"rigorous\""), rigorous);
    QCOMPARE(report.count("Impedance models at "), rigorous ? 4 : 0);
}

void TstImpedanceChoice::notForPiles()
{
    // The continuum replaces a footing's base only: a pile group keeps its results and the
    // report says the choice was not applied.
    const QString piles = QStringLiteral("hammer-pilegroup");
    const QByteArray classic = run(QStringLiteral("piles-classic"), nullptr, nullptr, piles);
    QByteArray report;
    const QByteArray rigorous =
        run(QStringLiteral("piles-rigorous"), "ImpedanceModel=rigorous\n", &report, piles);
    QVERIFY(!classic.isEmpty());
    QCOMPARE(rigorous, classic);
    QVERIFY(report.contains("Impedance model \"rigorous\" is given for footings only"));
}

QTEST_GUILESS_MAIN(TstImpedanceChoice)
#include "tst_impedancechoice.moc"
