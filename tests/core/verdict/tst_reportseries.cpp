/*
 * Tests TReportSeries, which scans an engine report's text for tables of one X axis (time or
 * frequency) with six component columns, and for random-response statistics. Stored example
 * reports supply a transient history, spectral densities and statistics. A hand-built table checks
 * moving a history from the C.G. to a point, and a harmonic report must yield none of them.
 */
#include "verdict/treportseries.h"

#include <QFile>
#include <QtTest>

using namespace tremola;

// Transient and random results read back from the engine's stored example reports.
class TstReportSeries : public QObject
{
    Q_OBJECT

private slots:
    void transientHistory();
    void historyAtAPoint_data();
    void historyAtAPoint();
    void randomSpectraAndStatistics();
    void harmonicReportHasNeither();
};

namespace {

// Reads a stored engine report; an unreadable file gives an empty array.
QByteArray Expected(const char *name)
{
    QFile file(QStringLiteral(TREMOLA_SOURCE_DIR "/tests/engine/expected/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TstReportSeries::transientHistory()
{
    const TReportTable h = TReportSeries::TimeHistory(Expected("hammer-pilegroup.dno"));
    QVERIFY(h.X.size() > 100);
    // Heads holds the X column's head first, so Heads[3] names Component[2].
    QCOMPARE(h.Heads.size(), 7);
    QCOMPARE(h.Heads[3], QStringLiteral("uz,ft"));
    QCOMPARE(double(h.X[1]), 2e-3);
    QCOMPARE(double(h.Component[2][1]), -2.40592e-05);
    // The maximum the report lists for uz: 1.32038e-03 ft at 0.02 s.
    const auto &uz = h.Component[2];
    // The peak is taken by absolute value, so a negative swing would count too; its offset then
    // indexes X to give its time.
    const auto peak = std::max_element(uz.begin(), uz.end(), [](long double a, long double b) {
        return std::abs(a) < std::abs(b);
    });
    QCOMPARE(double(*peak), 1.32038e-03);
    QCOMPARE(double(h.X[size_t(peak - uz.begin())]), 2e-2);
}

void TstReportSeries::historyAtAPoint_data()
{
    QTest::addColumn<double>("rx");
    QTest::addColumn<double>("ry");
    QTest::addColumn<double>("rz");
    QTest::newRow("C.G.") << 0.0 << 0.0 << 0.0;
    QTest::newRow("corner") << 3.0 << -2.0 << -1.5;
}

void TstReportSeries::historyAtAPoint()
{
    QFETCH(double, rx);
    QFETCH(double, ry);
    QFETCH(double, rz);
    TReportTable h;
    h.X = {0, 0.1};
    for (size_t c = 0; c < 6; ++c)
        h.Component[c] = {0, 1e-3L * (c + 1) * (c < 3 ? 1 : -1)};
    const auto u = TReportSeries::HistoryAtPoint(h, {rx, ry, rz});
    // u + theta x r with theta = -(4, 5, 6) mrad and u = (1, 2, 3) mm.
    const double tx = -4e-3, ty = -5e-3, tz = -6e-3;
    // One is added to both sides because qFuzzyCompare fails near zero. The expected value is u
    // plus θ × r written per axis, e.g. x: ux + θy rz − θz ry.
    QVERIFY(qFuzzyCompare(1 + double(u[0][1]), 1 + 1e-3 + ty * rz - tz * ry));
    QVERIFY(qFuzzyCompare(1 + double(u[1][1]), 1 + 2e-3 + tz * rx - tx * rz));
    QVERIFY(qFuzzyCompare(1 + double(u[2][1]), 1 + 3e-3 + tx * ry - ty * rx));
    // Every component is zero at time 0, so the point does not move there at any offset.
    QCOMPARE(double(u[0][0]), 0.0);
}

void TstReportSeries::randomSpectraAndStatistics()
{
    const QByteArray report = Expected("pier-multilayer.dno");
    const TReportTable psd = TReportSeries::SpectralDensities(report);
    QVERIFY(psd.X.size() > 10);
    QCOMPARE(double(psd.X[0]), 0.2);
    QCOMPARE(double(psd.Component[0][0]), 7.30203e-10);
    const auto statistics = TReportSeries::RandomStatistics(report);
    QCOMPARE(statistics.size(), size_t(6));
    QCOMPARE(statistics[0].Component, QStringLiteral("ux"));
    QCOMPARE(statistics[0].Unit, QStringLiteral("m"));
    QCOMPARE(double(statistics[0].Rms), 3.49860e-05);
    QCOMPARE(double(statistics[0].ExpectedPeak), 1.39293e-04);
    // The expected peak is the peak factor times the RMS.
    QVERIFY(std::abs(double(statistics[0].PeakFactor * statistics[0].Rms -
                            statistics[0].ExpectedPeak)) < 1e-5 * 1.39293e-04);
}

void TstReportSeries::harmonicReportHasNeither()
{
    const QByteArray report = Expected("compressor-halfspace.dno");
    // A harmonic report holds neither a history nor spectra, and callers tell this by IsEmpty or
    // empty.
    QVERIFY(TReportSeries::TimeHistory(report).IsEmpty());
    QVERIFY(TReportSeries::SpectralDensities(report).IsEmpty());
    QVERIFY(TReportSeries::RandomStatistics(report).empty());
}

QTEST_GUILESS_MAIN(TstReportSeries)
#include "tst_reportseries.moc"
