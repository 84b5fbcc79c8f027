#pragma once

#include "plots/tcriteriaoverlay.h"
#include "plots/tplotcriteria.h"
#include "plots/tplotlayers.h"
#include "plots/tplotscale.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace tremola {

class TGraphPlot;

// Where a chart is drawn: printing and images draw the legend into the chart themselves.
enum class TOutputTarget { Screen, Printer, Bitmap };

// One legend entry: the name shown and the index of its curve in the plot's Lines, or of the
// layer it names (the band or another run's curve) when Layer is not negative.
struct TLegendEntry
{
    QString Name;
    int Curve = 0;
    int Layer = -1;
};

// Draws one plot definition onto any paint device: the window, a printer page, an image or a
// drawing file. It keeps the chart's layout (output rectangle, resolution, plot area), the data
// ranges and ticks; the window, printing and export only change the rectangle, the resolution
// and the target. Rectangles keep their right and bottom edges as right() and bottom().
class TPlotPainter
{
public:
    explicit TPlotPainter(TGraphPlot &plot);

    static QColor Palette(int index);
    // The text of a number at tick labels (4 digits) and in the read-out (5 digits).
    static QString FormatNumber(long double value, int digits);
    // The base font: the chart's own face at a character height of 14 pixels per 96 ppi.
    static QFont BaseFont(int pixelsPerInch);

    TGraphPlot &Plot() const { return *m_plot; }

    // Font height scaled by the plot's SizeFont.
    int ScaledFontHeight() const;
    // Lays the plot area out inside OutputRect: screen and image rules, and the print rules.
    void LayoutScreen();
    void LayoutPrint();
    // Lays the chart out for drawing on `widget`: its whole area at its resolution.
    void LayoutOn(const QWidget &widget);

    // Computes DataRange of the curves and the layers and makes it the full range.
    void ComputeRanges();
    // The legend entries: the active curves with their names, in curve order, then the layers.
    void BuildLegend();
    // Whether the curve or layer of a legend entry is drawn, and showing or hiding it.
    bool IsShown(const TLegendEntry &entry) const;
    void SetShown(const TLegendEntry &entry, bool shown);
    // The colour of the legend entry in `row`: its curve's, the band's grey.
    QColor EntryColour(int row) const;

    void Draw(QPainter &painter);
    void DrawMarker(QPainter &painter, int curve, const QPoint &centre) const;
    // Where a legend box of `size` goes inside the plot area: the corner that the visible curves
    // do not cross (bottom-right preferred), or the one they cross least.
    QRect PlaceLegend(const QSize &size) const;
    // How many curve segments and markers of the visible curves touch `box`.
    int CurveCrossings(const QRect &box) const;

    QPoint DataToPixel(long double x, long double y) const;
    void PixelToData(const QPoint &pixel, long double &x, long double &y) const;

    TOutputTarget OutputTarget = TOutputTarget::Screen;
    QRect OutputRect;
    int PixelsPerInchX = 96;
    int PixelsPerInchY = 96;
    // The canvas's own font, whose height sets H.
    QFont CanvasFont = BaseFont(96);
    QRect PlotArea;
    TDataRange DataRange;
    TDataRange FullRange;
    TTicks Ticks;
    QList<TLegendEntry> Legend;
    // The legend is drawn into the chart on screen too (a window without a legend list).
    bool LegendInChart = false;
    // The legend box of the last drawing; empty when none was drawn.
    QRect LegendBox;
    // The boxes of the tick labels of the last drawing.
    QList<QRect> TickLabels;
    // Curves with far more points than pixel columns are drawn from a per-column reduction that
    // sets the same pixels; off draws every segment (for comparison).
    bool ReducePoints = true;
    // Other results drawn with the curves: a study's band and other runs' curves.
    TPlotLayers Layers;
    // The verdict drawn with the curves (TCriteriaOverlay): criteria zones, limit lines and the
    // resonance check. Empty operating data draw nothing.
    TPlotCriteria Criteria;
    // What the last drawing showed of it: the zones, the key box and the statement's box.
    QList<TZoneShape> Zones;
    QRect CriteriaKey;
    QRect StatementBox;

private:
    QFont RotatedFont(int weight) const;
    TCriteriaOverlay::TFrame VerdictFrame(const QRect &plotArea) const;
    void ReserveHeader(int &top, int &bottom) const;
    void DrawCaptions(QPainter &painter);
    void DrawTicks(QPainter &painter);
    void DrawCurves(QPainter &painter);
    TPlotLayers::TFrame LayerFrame() const;
    void DrawLayers(QPainter &painter, bool bands);
    void DrawLegendBox(QPainter &painter);
    void DrawVerticalText(QPainter &painter, int x, int y, const QString &text);

    TGraphPlot *m_plot;
};

} // namespace tremola
