/*
 * Checks that TEngineReport takes natural frequencies and static stiffness from the engine's
 * output text, either from a stored report file through Read or from bytes through Parse. Texts
 * without natural frequencies must leave the list empty and HasStiffness false.
 */
#include "verdict/tenginereport.h"

#include <QtTest>

using namespace tremola;

// The natural frequencies and static stiffness taken from the engine's output text.
class TstEngineReport : public QObject
{
    Q_OBJECT

private slots:
    void storedCompressorOutput();
    void withoutNaturalFrequencies_data();
    void withoutNaturalFrequencies();
};

void TstEngineReport::storedCompressorOutput()
{
    const TEngineReport report = TEngineReport::Read(
        QStringLiteral(TREMOLA_SOURCE_DIR "/tests/engine/expected/compressor-halfspace.dno"));
    QCOMPARE(report.NaturalHz.size(), size_t(6));
    QCOMPARE(double(report.NaturalHz[0]), 14.9566);
    QCOMPARE(double(report.NaturalHz[5]), 28.3482);
    QVERIFY(report.HasStiffness);
    QCOMPARE(double(report.StaticStiffness[0]), 1.81934e+06);
    QCOMPARE(double(report.StaticStiffness[2]), 2.18802e+06);
    // Index 7 is negative: stiffness entries keep the sign written in the report.
    QCOMPARE(double(report.StaticStiffness[7]), -97746.3);
}

void TstEngineReport::withoutNaturalFrequencies_data()
{
    QTest::addColumn<QByteArray>("text");
    // An empty text, an input error report and a report whose stiffness is not positive definite
    // all give nothing. The last one shows that a stiffness line and a later RESPONSE table do not
    // set HasStiffness.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("error report") << QByteArray("INPUT ERROR\nThe soil table is empty.\n");
    QTest::newRow("not positive definite")
        << QByteArray("NATURAL FREQUENCIES OF THE UNDAMPED SYSTEM (static stiffness)\n"
                      "  Static stiffness at the base centre: Kxx 0 kN/m\n"
                      "  The static stiffness is not positive definite: no natural "
                      "frequencies.\n\nRESPONSE\n  1 2.5 0.4\n");
}

void TstEngineReport::withoutNaturalFrequencies()
{
    QFETCH(QByteArray, text);
    const TEngineReport report = TEngineReport::Parse(text);
    QVERIFY(report.NaturalHz.empty());
    QVERIFY(!report.HasStiffness);
}

QTEST_GUILESS_MAIN(TstEngineReport)
#include "tst_enginereport.moc"
