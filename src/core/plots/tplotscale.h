#pragma once

#include <QPoint>
#include <QRect>

#include <memory>
#include <vector>

namespace tremola {

class TLine;

// The limits of a plot area in data units.
struct TDataRange
{
    long double XMin = 0;
    long double XMax = 0;
    long double YMin = 0;
    long double YMax = 0;

    bool operator==(const TDataRange &) const = default;
};

// Tick spacing and the first and last tick index of each axis; tick k lies at k × step.
struct TTicks
{
    long double StepX = 0;
    long double StepY = 0;
    int XLow = 0;
    int XHigh = 0;
    int YLow = 0;
    int YHigh = 0;
};

// The arithmetic of a plot window: data ranges, tick choice, the mapping between data and
// pixels, and zooming. Rectangles are integer pixel rectangles whose Right and Bottom are the
// last pixel column and row inside (QRect's convention).
class TPlotScale
{
public:
    static long double RoundAwayFromZero(long double v);
    // A step of the span's decade, a tenth of it when the span's leading digits are below 3.
    static long double NiceStep(long double span);
    // Limits of all points of the curves, always including zero and never of zero span,
    // rounded outwards to a multiple of their NiceStep.
    static TDataRange ComputeDataRange(const std::vector<std::unique_ptr<TLine>> &lines);

    // Ticks for `area` with the scaled font height h; false when the area is too small for any.
    static bool ComputeTicks(const QRect &area, const TDataRange &range, int h, TTicks &ticks);

    static QPoint DataToPixel(const QRect &area, const TDataRange &range, bool xOnTop,
                              long double x, long double y);
    // Unrounded pixel position, for drawing many points.
    static void DataToPixelF(const QRect &area, const TDataRange &range, bool xOnTop, long double x,
                             long double y, double &px, double &py);
    // The inverse of DataToPixel; (0, 0) for a pixel left or right of the area.
    static void PixelToData(const QRect &area, const TDataRange &range, bool xOnTop,
                            const QPoint &pixel, long double &x, long double &y);

    // The range after a rubber band from `anchor` to `corner` (both inside the area): the
    // selection, widened to at least a twentieth of the full span and kept inside `full`.
    static TDataRange ZoomIn(const QRect &area, const TDataRange &current, const TDataRange &full,
                             bool xOnTop, const QPoint &anchor, const QPoint &corner);
    // The range after a right click at `pixel`: twice the current span around it, kept inside
    // `full`.
    static TDataRange ZoomOut(const QRect &area, const TDataRange &current, const TDataRange &full,
                              bool xOnTop, const QPoint &pixel);

    // A pixel coordinate rounded to the nearest integer, values beyond ±FarPixel (and NaN) held
    // at that distance.
    static constexpr long double FarPixel = 1e7L;
    static int ToPixel(long double v);

    // A point clamped into the area.
    static QPoint Clamp(const QRect &area, const QPoint &point);
};

} // namespace tremola
