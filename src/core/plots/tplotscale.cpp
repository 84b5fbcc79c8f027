#include "plots/tplotscale.h"

#include "plots/tline.h"

#include <cmath>

namespace tremola {

long double TPlotScale::RoundAwayFromZero(long double v)
{
    return v > 0 ? std::ceil(v) : std::floor(v);
}

long double TPlotScale::NiceStep(long double span)
{
    const long double e = std::log10(span);
    long double u = std::pow(10.0L, std::floor(e));
    const long double frac = e - std::trunc(e);
    const long double shifted = frac + 1;
    const long double f = shifted - std::trunc(shifted);
    if (f < std::log10(3.0L))
        u = u / 10;
    return u;
}

namespace {

void RoundOut(long double &lo, long double &hi)
{
    if (hi == lo) {
        hi += 0.01L;
        lo -= 0.01L;
    }
    const long double u = TPlotScale::NiceStep(hi - lo);
    lo = u * TPlotScale::RoundAwayFromZero(lo / u);
    hi = u * TPlotScale::RoundAwayFromZero(hi / u);
}

} // namespace

TDataRange TPlotScale::ComputeDataRange(const std::vector<std::unique_ptr<TLine>> &lines)
{
    TDataRange r;
    for (const auto &line : lines) {
        for (const TFloatPoint &p : line->Points) {
            if (p.X < r.XMin)
                r.XMin = p.X;
            else if (p.X > r.XMax)
                r.XMax = p.X;
            if (p.Y < r.YMin)
                r.YMin = p.Y;
            else if (p.Y > r.YMax)
                r.YMax = p.Y;
        }
    }
    RoundOut(r.YMin, r.YMax);
    RoundOut(r.XMin, r.XMax);
    return r;
}

namespace {

bool AxisTicks(int pixels, int h, long double min, long double max, long double &tick, int &low,
               int &high)
{
    const int n = pixels / (6 * h);
    if (n == 0)
        return false;
    const long double raw = (max - min) / n;
    const long double g = std::pow(10.0L, std::floor(std::log10(raw)));
    const long long q = (long long)std::trunc(raw / g);
    long double step;
    if (q < 2)
        step = g;
    else if (q <= 4)
        step = 2 * g;
    else if (q <= 8)
        step = 5 * g;
    else
        step = 10 * g;
    tick = step / 5;
    // Tick indices from zero outwards while the tick stays inside the range. The sum drifts
    // by rounding; a tick that lands on the limit within a millionth of a step still counts,
    // so the limit itself gets its tick and label.
    const long double slack = tick * 1e-6L;
    low = 0;
    long double s = 0;
    for (int k = 0;; --k) {
        if (s < min - slack)
            break;
        low = k;
        s -= tick;
    }
    high = 0;
    s = 0;
    for (int k = 0;; ++k) {
        if (s > max + slack)
            break;
        high = k;
        s += tick;
    }
    return true;
}

} // namespace

bool TPlotScale::ComputeTicks(const QRect &area, const TDataRange &range, int h, TTicks &ticks)
{
    if (h <= 0)
        return false;
    const int width = std::abs(area.right() - area.left());
    const int height = std::abs(area.bottom() - area.top());
    if (width / (6 * h) == 0 || height / (6 * h) == 0)
        return false;
    AxisTicks(width, h, range.XMin, range.XMax, ticks.StepX, ticks.XLow, ticks.XHigh);
    AxisTicks(height, h, range.YMin, range.YMax, ticks.StepY, ticks.YLow, ticks.YHigh);
    return true;
}

void TPlotScale::DataToPixelF(const QRect &area, const TDataRange &range, bool xOnTop,
                              long double x, long double y, double &px, double &py)
{
    px = double((x - range.XMin) / (range.XMax - range.XMin) * (area.right() - area.left())) +
         area.left();
    const double c =
        double((y - range.YMin) / (range.YMax - range.YMin) * (area.bottom() - area.top()));
    py = xOnTop ? area.top() + c : area.bottom() - c;
}

int TPlotScale::ToPixel(long double v)
{
    // Far outside any device, and NaN, become a fixed far-away position: converting them to int
    // would be undefined.
    if (!(v > -FarPixel))
        return -int(FarPixel);
    if (!(v < FarPixel))
        return int(FarPixel);
    return int(std::lround(double(v)));
}

QPoint TPlotScale::DataToPixel(const QRect &area, const TDataRange &range, bool xOnTop,
                               long double x, long double y)
{
    const long double px =
        (x - range.XMin) / (range.XMax - range.XMin) * (area.right() - area.left()) + area.left();
    const long double c =
        (y - range.YMin) / (range.YMax - range.YMin) * (area.bottom() - area.top());
    const int ci = ToPixel(c);
    return QPoint(ToPixel(px), xOnTop ? area.top() + ci : area.bottom() - ci);
}

void TPlotScale::PixelToData(const QRect &area, const TDataRange &range, bool xOnTop,
                             const QPoint &pixel, long double &x, long double &y)
{
    x = 0;
    y = 0;
    if (pixel.x() < area.left() || pixel.x() > area.right())
        return;
    const int w = area.right() - area.left();
    const int h = area.bottom() - area.top();
    if (w == 0 || h == 0)
        return;
    x = range.XMin + (range.XMax - range.XMin) * (pixel.x() - area.left()) / w;
    const int c = xOnTop ? pixel.y() - area.top() : area.bottom() - pixel.y();
    y = range.YMin + (range.YMax - range.YMin) * c / h;
}

QPoint TPlotScale::Clamp(const QRect &area, const QPoint &point)
{
    return QPoint(qBound(area.left(), point.x(), area.right()),
                  qBound(area.top(), point.y(), area.bottom()));
}

namespace {

// The selection lo..hi, at least a twentieth of the full span wide, inside the full range.
void ZoomAxis(long double lo, long double hi, long double fullMin, long double fullMax,
              long double &newMin, long double &newMax)
{
    newMin = std::min(lo, hi);
    newMax = std::max(lo, hi);
    const long double full = fullMax - fullMin;
    if (full > 20 * (newMax - newMin)) {
        const long double centre = (newMin + newMax) / 2;
        const long double half = full / 40;
        newMin = centre - half;
        newMax = centre + half;
        if (newMin < fullMin) {
            newMax += fullMin - newMin;
            newMin = fullMin;
        } else if (newMax > fullMax) {
            newMin -= newMax - fullMax;
            newMax = fullMax;
        }
    }
}

void ZoomOutAxis(long double v, long double curMin, long double curMax, long double fullMin,
                 long double fullMax, long double &newMin, long double &newMax)
{
    const long double p = std::min(curMax - curMin, (fullMax - fullMin) / 2);
    v = std::clamp(v, fullMin + p, fullMax - p);
    newMin = v - p;
    newMax = v + p;
}

} // namespace

TDataRange TPlotScale::ZoomIn(const QRect &area, const TDataRange &current, const TDataRange &full,
                              bool xOnTop, const QPoint &anchor, const QPoint &corner)
{
    long double x1, y1, x2, y2;
    PixelToData(area, current, xOnTop, anchor, x1, y1);
    PixelToData(area, current, xOnTop, Clamp(area, corner), x2, y2);
    TDataRange r;
    ZoomAxis(x1, x2, full.XMin, full.XMax, r.XMin, r.XMax);
    ZoomAxis(y1, y2, full.YMin, full.YMax, r.YMin, r.YMax);
    return r;
}

TDataRange TPlotScale::ZoomOut(const QRect &area, const TDataRange &current, const TDataRange &full,
                               bool xOnTop, const QPoint &pixel)
{
    long double x, y;
    PixelToData(area, current, xOnTop, pixel, x, y);
    TDataRange r;
    ZoomOutAxis(x, current.XMin, current.XMax, full.XMin, full.XMax, r.XMin, r.XMax);
    ZoomOutAxis(y, current.YMin, current.YMax, full.YMin, full.YMax, r.YMin, r.YMax);
    return r;
}

} // namespace tremola
