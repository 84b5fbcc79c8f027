#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tremola {

// A table of the engine's report as data series: the first column (time or frequency) and
// the six response components ux, uy, uz, thx, thy, thz at the centre of gravity.
struct TReportTable
{
    std::vector<long double> X;
    std::array<std::vector<long double>, 6> Component;
    // The column heads as the report gives them ("t,s", "ux,ft" ...).
    QStringList Heads;

    bool IsEmpty() const { return X.empty(); }
};

// The statistics of a random response component: RMS, mean frequency nu0 = sqrt(m2/m0), the
// peak factor and the expected largest peak over the observation period.
struct TRandomStatistics
{
    QString Component;
    QString Unit;
    long double Rms = 0;
    long double Nu0 = 0;
    long double PeakFactor = 0;
    long double ExpectedPeak = 0;
};

// The transient and random results the engine writes into its report (".dno"), read back as
// series for plots: the time history at the C.G. and its transfer to a point, and the response
// spectral densities with their statistics.
class TReportSeries
{
public:
    static TReportTable TimeHistory(const QByteArray &report);
    static TReportTable SpectralDensities(const QByteArray &report);
    static std::vector<TRandomStatistics> RandomStatistics(const QByteArray &report);

    // The displacement history of the point at r = point - C.G. (project lengths): a rigid body
    // moves it by u + theta x r at every instant, signs and all.
    static std::array<std::vector<long double>, 3>
    HistoryAtPoint(const TReportTable &history, const std::array<long double, 3> &r);
};

} // namespace tremola
