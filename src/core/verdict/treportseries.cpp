/*
 * Reads numeric tables and statistics from the engine's text report. Lines splits the report and
 * strips trailing blanks, so a title matches a whole line exactly. Table finds a title, takes the
 * next line as heads and reads rows of seven numbers up to a blank line. RandomStatistics reads
 * its rows more leniently. HistoryAtPoint carries a C.G. time history to a point.
 */
#include "verdict/treportseries.h"

#include "entry/numberformat.h"

namespace tremola {

namespace {

// The report's lines end with CR LF; trailing blanks and the CR are dropped.
QStringList Lines(const QByteArray &report)
{
    QStringList lines = QString::fromUtf8(report).split(QLatin1Char('\n'));
    for (QString &line : lines)
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
    return lines;
}

QStringList Words(const QString &line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The rows of the table under the section heading `title`: a line of heads, then rows of seven
// numbers up to the first blank line.
TReportTable Table(const QByteArray &report, const QString &title)
{
    TReportTable table;
    const QStringList lines = Lines(report);
    // The title must be the whole line after the trailing blanks are stripped; a line with leading
    // blanks would not match.
    const qsizetype at = lines.indexOf(title);
    if (at < 0 || at + 1 >= lines.size())
        return table;
    table.Heads = Words(lines[at + 1]);
    for (qsizetype n = at + 2; n < lines.size() && !lines[n].trimmed().isEmpty(); ++n) {
        const QStringList words = Words(lines[n]);
        std::array<long double, 7> v{};
        bool ok = words.size() == 7;
        for (qsizetype i = 0; ok && i < 7; ++i)
            ok = NumberFormat::ParseFloat(words[i], v[size_t(i)]);
        // One bad row discards the whole table, not just the rows from that row on, so callers get
        // either the full table or nothing.
        if (!ok)
            return {};
        // The first column is the abscissa, and the other six fill Component 0 to 5 in order.
        table.X.push_back(v[0]);
        for (size_t c = 0; c < 6; ++c)
            table.Component[c].push_back(v[c + 1]);
    }
    return table;
}

} // namespace

TReportTable TReportSeries::TimeHistory(const QByteArray &report)
{
    return Table(report,
                 QStringLiteral("TRANSIENT RESPONSE AT THE CENTRE OF GRAVITY: TIME HISTORY"));
}

TReportTable TReportSeries::SpectralDensities(const QByteArray &report)
{
    return Table(report,
                 QStringLiteral("RANDOM RESPONSE: DISPLACEMENT SPECTRAL DENSITIES (unit^2/Hz)"));
}

std::vector<TRandomStatistics> TReportSeries::RandomStatistics(const QByteArray &report)
{
    std::vector<TRandomStatistics> statistics;
    const QStringList lines = Lines(report);
    qsizetype n = lines.indexOf(QStringLiteral("RANDOM RESPONSE AT THE CENTRE OF GRAVITY"));
    if (n < 0)
        return statistics;
    // Past the explanation and the heads to the rows, which begin with a component's name.
    for (++n; n < lines.size() && !lines[n].trimmed().isEmpty(); ++n) {
        const QStringList words = Words(lines[n]);
        TRandomStatistics s;
        // Rows that are too short or have non-numbers in the value columns, such as head lines,
        // are skipped. Reading stops only at a blank line.
        if (words.size() < 6 || !NumberFormat::ParseFloat(words[2], s.Rms) ||
            !NumberFormat::ParseFloat(words[3], s.Nu0) ||
            !NumberFormat::ParseFloat(words[4], s.PeakFactor) ||
            !NumberFormat::ParseFloat(words[5], s.ExpectedPeak))
            continue;
        s.Component = words[0];
        s.Unit = words[1];
        statistics.push_back(s);
    }
    return statistics;
}

// Rigid-body motion of the point r: translation plus the cross product of the rotations
// (components 3 to 5) with r. For example, ty = 0.001 and r = (0, 0, 2) add 0.002 to X and nothing
// to Y or Z.
std::array<std::vector<long double>, 3>
TReportSeries::HistoryAtPoint(const TReportTable &history, const std::array<long double, 3> &r)
{
    std::array<std::vector<long double>, 3> u;
    for (size_t i = 0; i < history.X.size(); ++i) {
        const long double ux = history.Component[0][i], uy = history.Component[1][i],
                          uz = history.Component[2][i];
        const long double tx = history.Component[3][i], ty = history.Component[4][i],
                          tz = history.Component[5][i];
        u[0].push_back(ux + ty * r[2] - tz * r[1]);
        u[1].push_back(uy + tz * r[0] - tx * r[2]);
        u[2].push_back(uz + tx * r[1] - ty * r[0]);
    }
    return u;
}

} // namespace tremola
