#include "plots/tstudyband.h"

#include <QTest>

using namespace tremola;

Q_DECLARE_METATYPE(std::vector<TFloatPoint>)

// The band of a study's cases around the best estimate, on the best estimate's frequencies.
class tst_StudyBand : public QObject
{
    Q_OBJECT

private slots:
    void edges_data();
    void edges();
    void curveMissingFromBestEstimate();
};

namespace {

std::vector<TFloatPoint> Points(std::initializer_list<std::pair<double, double>> xy)
{
    std::vector<TFloatPoint> points;
    for (const auto &[x, y] : xy)
        points.push_back({x, y});
    return points;
}

} // namespace

void tst_StudyBand::edges_data()
{
    QTest::addColumn<std::vector<TFloatPoint>>("other"); // the case beside the best estimate
    QTest::addColumn<QList<double>>("low");
    QTest::addColumn<QList<double>>("high");
    // The best estimate is 2, 4, 6 at 1, 2, 3 Hz; a third case is 1, 5, 3 on the same grid.
    QTest::newRow("same frequencies")
        << Points({{1, 3}, {2, 3}, {3, 3}}) << QList<double>{1, 3, 3} << QList<double>{3, 5, 6};
    // Between its own frequencies a case is taken on the straight line.
    QTest::newRow("interpolated") << Points({{0.5, 0}, {2.5, 10}, {4, 10}})
                                  << QList<double>{1, 4, 3} << QList<double>{2.5, 7.5, 10};
    // Outside its frequencies a case says nothing.
    QTest::newRow("shorter range")
        << Points({{1.5, 20}, {2.5, 20}}) << QList<double>{1, 4, 3} << QList<double>{2, 20, 6};
    // A case without the curve takes no part.
    QTest::newRow("no curve") << std::vector<TFloatPoint>() << QList<double>{1, 4, 3}
                              << QList<double>{2, 5, 6};
}

void tst_StudyBand::edges()
{
    QFETCH(std::vector<TFloatPoint>, other);
    QFETCH(QList<double>, low);
    QFETCH(QList<double>, high);
    std::vector<std::vector<TOverlayCurve>> cases{
        {{QStringLiteral("a"), Points({{1, 2}, {2, 4}, {3, 6}})}},
        {{QStringLiteral("b"), Points({{1, 1}, {2, 5}, {3, 3}})}},
        {}};
    if (!other.empty())
        cases[2].push_back({QStringLiteral("c"), other});
    const std::vector<TStudyBand> bands = TStudyBand::Build(cases, 0);
    QCOMPARE(bands.size(), size_t(1));
    const TStudyBand &band = bands[0];
    QCOMPARE(band.Curve, 0);
    QCOMPARE(band.Low.size(), size_t(3));
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(double(band.Low[i].X), double(i + 1));
        QCOMPARE(double(band.Low[i].Y), low[qsizetype(i)]);
        QCOMPARE(double(band.High[i].Y), high[qsizetype(i)]);
        QCOMPARE(double(band.Best[i].Y), double(2 * (i + 1)));
    }
}

void tst_StudyBand::curveMissingFromBestEstimate()
{
    // The best estimate has one curve, another case two: the second gets no band; a best
    // estimate beyond the cases gives none at all.
    const std::vector<std::vector<TOverlayCurve>> cases{
        {{QStringLiteral("a"), Points({{1, 2}, {2, 4}})}},
        {{QStringLiteral("b"), Points({{1, 1}, {2, 5}})},
         {QStringLiteral("b2"), Points({{1, 9}, {2, 9}})}}};
    QCOMPARE(TStudyBand::Build(cases, 0).size(), size_t(1));
    QCOMPARE(TStudyBand::Build(cases, 1).size(), size_t(2));
    QVERIFY(TStudyBand::Build(cases, 2).empty());
}

QTEST_GUILESS_MAIN(tst_StudyBand)
#include "tst_studyband.moc"
