#include "verdict/tdesignsummary.h"

#include <QtTest>

#include <numbers>

using namespace tremola;

// The design summary over cases: the frequencies judged, the worst case, the verdict of each
// criterion at it, the motion at a point and the envelope.
class TstDesignSummary : public QObject
{
    Q_OBJECT

private slots:
    void worstCase_data();
    void worstCase();
    void verdicts();
    void motionAtAPoint();
    void envelope();
};

namespace {

// An SI case with the C.G. at the origin, response at 10, 20 and 30 Hz: X amplitudes `x` (m),
// Y and Z still, a rotation `thz` about Z.
TCaseResult Case(const QString &name, std::vector<long double> x, long double thz = 0)
{
    TCaseResult c;
    c.Name = name;
    c.DataFile = name + QStringLiteral(".dnd");
    c.Title = QStringLiteral("Synthetic block");
    c.Report.NaturalHz = {12, 18};
    c.Response.Frequency = {10, 20, 30};
    c.Response.Translation = {x, std::vector<long double>(3, 0), std::vector<long double>(3, 0)};
    c.Response.Rotation = {std::vector<long double>(3, 0), std::vector<long double>(3, 0),
                           std::vector<long double>(3, thz)};
    return c;
}

std::vector<TCaseResult> Cases()
{
    TCaseResult failed = Case(QStringLiteral("soil x2"), {1, 1, 1});
    failed.Failure = QStringLiteral("The engine did not run.");
    return {Case(QStringLiteral("soil x1"), {1e-5L, 2e-5L, 1e-5L}, 1e-5L),
            Case(QStringLiteral("soil x0.5"), {3e-5L, 1e-5L, 0.5e-5L}), failed};
}

} // namespace

void TstDesignSummary::worstCase_data()
{
    QTest::addColumn<QList<double>>("speeds");
    QTest::addColumn<int>("worst");
    // At 15 Hz the X amplitudes interpolate to 1.5e-5 and 2e-5 m: the softer soil is worse.
    QTest::newRow("at 15 Hz") << QList<double>{15} << 1;
    // Over the whole range the largest velocity is 2 pi 20 Hz x 2e-5 m of the best estimate
    // (against 2 pi 10 Hz x 3e-5 m): a case that never ran is never the worst.
    QTest::newRow("no running speed") << QList<double>{} << 0;
    // At 28 Hz the best estimate moves at 2 pi 28 x 1.2e-5 = 2.11 mm/s, above the softer soil's
    // 2 pi 12 x 2.6e-5 = 1.96 mm/s at 12 Hz: each case is judged at every speed.
    QTest::newRow("two speeds") << QList<double>{12, 28} << 0;
}

void TstDesignSummary::worstCase()
{
    QFETCH(QList<double>, speeds);
    QFETCH(int, worst);
    TOperatingData data;
    for (const double hz : speeds)
        data.RunningSpeeds.push_back({hz, TRunningSpeed::Unit::Hz});
    const TDesignSummary summary(Cases(), data);
    QCOMPARE(summary.WorstCase(), worst);
    QCOMPARE(summary.BestEstimate(), 0);
    QVERIFY(summary.JudgedFrequencies(2).empty());
    const QString text = summary.Text();
    QVERIFY2(text.contains(QStringLiteral("WORST CASE: ") + Cases()[size_t(worst)].Name +
                           QLatin1Char('\n')),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("soil x2: no response (The engine did not run.)")));
}

void TstDesignSummary::verdicts()
{
    TOperatingData data;
    data.RunningSpeeds.push_back({900, TRunningSpeed::Unit::Rpm});
    data.Criteria = {QStringLiteral("machines"), QStringLiteral("severity-2"),
                     QStringLiteral("people-vertical"), QStringLiteral("no-such-set")};
    data.LimitLines.push_back({TLimitLine::Quantity::Velocity, 1.5e-3L});
    const QString text = TDesignSummary(Cases(), data).Text();
    // 2e-5 m at 15 Hz: peak velocity 1.885 mm/s = 0.0742 in/s ("Good": 0.04 to 0.08), RMS
    // 1.333 mm/s (class II zone B: 1.12 to 2.8), over the 1.5 mm/s limit.
    QVERIFY2(text.contains(QStringLiteral(": Good - worst case soil x0.5, C.G., X at 15 Hz")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral(": B: unrestricted long-term operation - worst case "
                                         "soil x0.5")));
    // Only vertical motion counts for the vertical perception curve: nothing moves in Z.
    QVERIFY(text.contains(QStringLiteral("ISO 2631-2:1989, BS 6472:1992): Not perceptible")));
    QVERIFY(text.contains(QStringLiteral("no-such-set: unknown criteria set")));
    QVERIFY(
        text.contains(QStringLiteral("Limit velocity 1.5 mm/s: EXCEEDED (126 % of the limit)")));
    QVERIFY(text.contains(QStringLiteral("15 Hz (900 rpm), band ±20 %: 12 to 18 Hz")));
    QVERIFY(text.contains(QStringLiteral("natural frequency 12 Hz (mode 1)")));
}

void TstDesignSummary::motionAtAPoint()
{
    // 2 m along Y from the C.G., the rotation about Z adds ry thz = 2e-5 m to X.
    TOperatingData data;
    data.Points.push_back({QStringLiteral("edge"), 0, 2, 0});
    const TDesignSummary summary(Cases(), data);
    QCOMPARE(double(summary.Amplitudes(0, 0, 20)[0]), 2e-5);
    QCOMPARE(double(summary.Amplitudes(0, 1, 20)[0]), 4e-5);
    QCOMPARE(double(summary.Amplitudes(0, 1, 25)[0]), 3.5e-5);
    QVERIFY(summary.Text().contains(QStringLiteral("soil x1, point edge: ux 0.04 (20 Hz)")));
    // Y and Z never move: their peaks are at no frequency, not at 0 Hz.
    QVERIFY(summary.Text().contains(QStringLiteral("uy 0 (- Hz) vy 0; uz 0 (- Hz) vz 0;")));
    QVERIFY(!summary.Text().contains(QStringLiteral("(0 Hz)")));
}

void TstDesignSummary::envelope()
{
    const QList<QByteArray> rows =
        TDesignSummary(Cases(), TOperatingData()).EnvelopeCsv().split('\n');
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[1], QByteArray("10,1E-5,1E-5,3E-5,0,0,0,0,0,0"));
    QCOMPARE(rows[2], QByteArray("20,1E-5,2E-5,2E-5,0,0,0,0,0,0"));
    // Cases on other frequencies give no envelope.
    std::vector<TCaseResult> cases = Cases();
    cases[1].Response.Frequency[1] = 21;
    QVERIFY(TDesignSummary(cases, TOperatingData()).EnvelopeCsv().isEmpty());
}

QTEST_GUILESS_MAIN(TstDesignSummary)
#include "tst_designsummary.moc"
