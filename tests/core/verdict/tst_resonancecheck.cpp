/*
 * Tests TResonanceCheck. Hits lists the modes whose natural frequency lies in the band of
 * ±MarginPercent around a running speed, and Statement writes one RESONANCE RISK entry per hit.
 * Modes are numbered from 1 in the order of the frequency list. Without running speeds or without
 * frequencies, the statement says the check was not made.
 */
#include "verdict/tresonancecheck.h"

#include <QtTest>

using namespace tremola;

// Natural frequencies against the running speeds and their margin band.
class TstResonanceCheck : public QObject
{
    Q_OBJECT

private slots:
    void hits_data();
    void hits();
    void statementWithoutSpeedsOrFrequencies();
};

void TstResonanceCheck::hits_data()
{
    QTest::addColumn<QList<double>>("natural");
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("rpm");
    QTest::addColumn<double>("margin");
    QTest::addColumn<QList<int>>("modes");

    // 1500 rpm is 25 Hz; ±20 % is 20 to 30 Hz, the band's ends included.
    const QList<double> compressor{14.96, 16.14, 20.25, 27.33, 27.67, 28.35};
    // Modes 3 to 6 (20.25 to 28.35 Hz) lie within 20 to 30 Hz; 14.96 and 16.14 lie below it.
    QTest::newRow("compressor at 1500 rpm")
        << compressor << 1500.0 << true << 20.0 << QList<int>{3, 4, 5, 6};
    // At 10 Hz the band is 8 to 12 Hz, below every mode.
    QTest::newRow("compressor at 10 Hz") << compressor << 10.0 << false << 20.0 << QList<int>{};
    // ±5 % of 25 Hz is 23.75 to 26.25 Hz, which falls between 20.25 and 27.33, so no mode hits.
    QTest::newRow("narrow margin") << compressor << 25.0 << false << 5.0 << QList<int>{};
    // 20 and 30 sit on the band's ends and count as modes 1 and 2; 19.99 and 30.01 fall just
    // outside.
    QTest::newRow("band ends") << QList<double>{20.0, 30.0, 19.99, 30.01} << 25.0 << false << 20.0
                               << QList<int>{1, 2};
}

void TstResonanceCheck::hits()
{
    QFETCH(QList<double>, natural);
    QFETCH(double, speed);
    QFETCH(bool, rpm);
    QFETCH(double, margin);
    QFETCH(QList<int>, modes);

    TOperatingData data;
    data.RunningSpeeds.push_back({speed, rpm ? TRunningSpeed::Unit::Rpm : TRunningSpeed::Unit::Hz});
    data.MarginPercent = margin;
    const std::vector<long double> hz(natural.begin(), natural.end());
    QList<int> found;
    for (const TResonanceHit &hit : TResonanceCheck::Hits(hz, data))
        found << hit.Mode;
    QCOMPARE(found, modes);

    const QString statement = TResonanceCheck::Statement(hz, data);
    // With no hits the statement opens with a fixed sentence; otherwise it names at least the
    // first mode hit.
    QCOMPARE(statement.count(QStringLiteral("RESONANCE RISK")), modes.size());
    if (modes.isEmpty())
        QVERIFY(statement.startsWith(QStringLiteral("No natural frequency lies within")));
    else
        QVERIFY2(statement.contains(QStringLiteral("(mode %1)").arg(modes.first())),
                 qPrintable(statement));
}

void TstResonanceCheck::statementWithoutSpeedsOrFrequencies()
{
    TOperatingData data;
    // Either missing input, no running speeds or no natural frequencies, gives the "not made"
    // statement.
    QVERIFY(TResonanceCheck::Statement({20}, data).contains(QStringLiteral("not made")));
    data.RunningSpeeds.push_back({25, TRunningSpeed::Unit::Hz});
    QVERIFY(TResonanceCheck::Statement({}, data).contains(QStringLiteral("not made")));
}

QTEST_GUILESS_MAIN(TstResonanceCheck)
#include "tst_resonancecheck.moc"
