#include "run/trunreport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tremola::TRunReport;

// Reading a finished run's report and run notes as the engine writes them.
class tst_RunReport : public QObject
{
    Q_OBJECT

private slots:
    void readError_data();
    void readError();
    void readWarnings_data();
    void readWarnings();

private:
    // Writes `text` into a fresh file and returns its path; a null text writes nothing.
    QString file(const QByteArray &text);

    QTemporaryDir m_dir;
};

QString tst_RunReport::file(const QByteArray &text)
{
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QFile::remove(path);
    if (text.isNull())
        return path;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_RunReport::readError_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("error");
    QTest::newRow("refused") << QByteArray("ERROR: Soil layer 2: Poisson's ratio 0.6 is not below "
                                           "0.5.\n\nThe analysis stopped while reading the data "
                                           "file. No results were written.\n")
                             << QStringLiteral(
                                    "Soil layer 2: Poisson's ratio 0.6 is not below 0.5.");
    QTest::newRow("windows line end") << QByteArray("ERROR: The mass is zero.\r\n\r\nrest\r\n")
                                      << QStringLiteral("The mass is zero.");
    QTest::newRow("bare prefix") << QByteArray("ERROR:\n")
                                 << QStringLiteral("The engine gave no reason.");
    QTest::newRow("results") << QByteArray("TREMOLA analysis engine report\nERROR: not first\n")
                             << QString();
    QTest::newRow("error further down")
        << QByteArray("\nERROR: the first line is blank\n") << QString();
    QTest::newRow("empty report") << QByteArray("") << QString();
    QTest::newRow("no report") << QByteArray() << QString();
}

void tst_RunReport::readError()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, error);
    QCOMPARE(TRunReport::ReadError(file(report)), error);
}

void tst_RunReport::readWarnings_data()
{
    QTest::addColumn<QByteArray>("notes");
    QTest::addColumn<QStringList>("warnings");
    const QByteArray head("TREMOLA analysis engine run notes\nData file: /p/job.dnd\n\n"
                          "Modelling choices:\n  - Footing base: fitted disk functions.\n\n");
    QTest::newRow("two warnings")
        << head + "Warnings:\n  - Footing base: above 22.5 Hz a0 exceeds 1.5; extrapolated.\n"
                  "  - Side layer 1: the reaction is held below a0 = 0.2.\n"
        << QStringList{QStringLiteral("Footing base: above 22.5 Hz a0 exceeds 1.5; extrapolated."),
                       QStringLiteral("Side layer 1: the reaction is held below a0 = 0.2.")};
    QTest::newRow("none") << head + "Warnings:\n  none\n" << QStringList{};
    QTest::newRow("section ends at a heading")
        << QByteArray("Warnings:\n  - one\nLater:\n  - not a warning\n")
        << QStringList{QStringLiteral("one")};
    QTest::newRow("section ends at a blank line")
        << QByteArray("Warnings:\n  - one\n\n  - not a warning\n")
        << QStringList{QStringLiteral("one")};
    QTest::newRow("choices are no warnings") << head << QStringList{};
    QTest::newRow("no notes") << QByteArray() << QStringList{};
}

void tst_RunReport::readWarnings()
{
    QFETCH(QByteArray, notes);
    QFETCH(QStringList, warnings);
    QCOMPARE(TRunReport::ReadWarnings(file(notes)), warnings);
}

QTEST_GUILESS_MAIN(tst_RunReport)
#include "tst_runreport.moc"
