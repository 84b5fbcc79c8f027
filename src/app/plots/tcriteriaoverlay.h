#pragma once

#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QString>

class QPainter;

namespace tremola {

class TPlotPainter;

// One shaded zone of a criteria set as drawn: the set's index among the chosen ones, the zone's
// index in the set, and its outline in pixels.
struct TZoneShape
{
    int Set = 0;
    int Zone = 0;
    QPolygonF Outline;
};

// Draws the verdict onto a chart, for every target the chart is drawn on: behind response
// amplitudes the zones of the chosen criteria and the limit lines; on every frequency chart the
// running speeds with their margin bands, the natural frequencies, the resonance check's
// statement above the plot area and a key that names each source.
class TCriteriaOverlay
{
public:
    explicit TCriteriaOverlay(TPlotPainter &chart);

    // The height of the header above the plot area: the resonance check's statement and the
    // key that names each source (0 when there is neither).
    static int HeaderHeight(const TPlotPainter &chart);
    // The statement's sentences.
    static QStringList StatementLines(const TPlotPainter &chart);

    void DrawZones(QPainter &painter);
    void DrawResonanceMarks(QPainter &painter);
    void DrawHeader(QPainter &painter);

private:
    struct TKeyEntry
    {
        enum Swatch { Zones, Limit, Speed, Natural } Kind;
        int Set;
        QString Text;
    };
    static bool ZonesShown(const TPlotPainter &chart);
    static bool ResonanceShown(const TPlotPainter &chart);
    static int LineHeight(const TPlotPainter &chart);
    static QList<TKeyEntry> KeyEntries(const TPlotPainter &chart);
    // The header's columns: left edge and width (its top and height are the layout's).
    static QRect Strip(const TPlotPainter &chart);
    static QStringList WrappedStatement(const TPlotPainter &chart);
    static int KeyColumns(const TPlotPainter &chart, const QList<TKeyEntry> &entries);
    static int KeyIndent(const TPlotPainter &chart);
    void DrawKeyEntry(QPainter &painter, const TKeyEntry &entry, const QRect &cell);
    int PenScale() const;
    // Samples of frequencies across the visible part of [from, to] (Hz, all above zero).
    std::vector<long double> Frequencies(long double from, long double to) const;
    QPointF Pixel(long double x, long double y) const;
    long double ClampY(long double y) const;
    void DrawSet(QPainter &painter, int setIndex);
    void DrawLimitLines(QPainter &painter);

    TPlotPainter &m_chart;
    // The text boxes placed so far, which later texts keep clear of.
    QList<QRect> m_labels;
};

} // namespace tremola
