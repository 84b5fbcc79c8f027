#pragma once

#include "plots/tplotscale.h"

#include <QFont>
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QString>

class QPainter;

namespace tremola {

class TGraphPlot;
class TPlotCriteria;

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
    // The chart as the plot painter lays it out.
    struct TFrame
    {
        const TGraphPlot *Plot = nullptr;
        const TPlotCriteria *Criteria = nullptr;
        QRect OutputRect;
        QRect PlotArea;
        TDataRange DataRange;
        int PixelsPerInch = 96;
        QFont CanvasFont;
    };

    explicit TCriteriaOverlay(const TFrame &frame);

    // The height of the header above the plot area: the resonance check's statement and the
    // key that names each source (0 when there is neither).
    static int HeaderHeight(const TFrame &frame);

    void DrawZones(QPainter &painter);
    void DrawResonanceMarks(QPainter &painter);
    void DrawHeader(QPainter &painter);

    // What the drawing showed: the zones, the key's and the statement's boxes.
    QList<TZoneShape> Zones;
    QRect CriteriaKey;
    QRect StatementBox;

private:
    struct TKeyEntry
    {
        enum Swatch { Zones, Limit, Speed, Natural } Kind;
        int Set;
        QString Text;
    };
    static int ScaledFontHeight(const TFrame &frame);
    static QFont SmallFont(const TFrame &frame, int weight);
    static QStringList StatementLines(const TFrame &frame);
    static bool ZonesShown(const TFrame &frame);
    static bool ResonanceShown(const TFrame &frame);
    static int LineHeight(const TFrame &frame);
    static QList<TKeyEntry> KeyEntries(const TFrame &frame);
    // The header's columns: left edge and width (its top and height are the layout's).
    static QRect Strip(const TFrame &frame);
    static QStringList WrappedStatement(const TFrame &frame);
    static int KeyColumns(const TFrame &frame, const QList<TKeyEntry> &entries);
    static int KeyIndent(const TFrame &frame);
    void DrawKeyEntry(QPainter &painter, const TKeyEntry &entry, const QRect &cell);
    int PenScale() const;
    // Samples of frequencies across the visible part of [from, to] (Hz, all above zero).
    std::vector<long double> Frequencies(long double from, long double to) const;
    QPointF Pixel(long double x, long double y) const;
    long double ClampY(long double y) const;
    void DrawSet(QPainter &painter, int setIndex);
    void DrawLimitLines(QPainter &painter);

    TFrame m_frame;
    // The text boxes placed so far, which later texts keep clear of.
    QList<QRect> m_labels;
};

} // namespace tremola
