/*
 * Maps between a window of drawing coordinates and the pixels of a drawing area. Display first
 * fits the window to the area's aspect ratio; MapX, MapY, InverseX and InverseY then convert
 * linearly between the fitted edges and pixels. NoDraw reports the zero extents those conversions
 * divide by, so callers check it before mapping. ScaleBarLength and ResolutionClass are standalone
 * helpers that round a length or a resolution estimate to a fixed set of values.
 */
#include "views/tviewwindow.h"

#include <cmath>
#include <initializer_list>

namespace tremola {

bool TViewWindow::NoDraw() const
{
    return XTo - XFrom == 0 || Top - Bottom == 0;
}

TViewWindow TViewWindow::Display(long double width, long double height) const
{
    TViewWindow display = *this;
    if (NoDraw() || width <= 0 || height <= 0)
        return display;
    // Both kinds of view keep a positive vertical extent here: Top - Bottom for a plan,
    // Bottom - Top for a section.
    const long double vertical = std::fabs(Top - Bottom);
    // a compares the area's ratio with the window's. For a 400 x 200 pixel area over a window 10
    // wide and 10 high, a = 2 / 1 = 2, so XFrom and XTo are doubled. A 200 x 400 area gives a =
    // 0.5, and dividing by it doubles Top and Bottom instead.
    const long double a = (width / height) / ((XTo - XFrom) / vertical);
    if (a >= 1) {
        display.XFrom *= a;
        display.XTo *= a;
    } else {
        display.Top /= a;
        display.Bottom /= a;
    }
    return display;
}

int TViewWindow::MapX(long double x, long double width) const
{
    return int(std::llround(width * (x - XFrom) / (XTo - XFrom)));
}

int TViewWindow::MapY(long double y, long double height) const
{
    return int(std::llround(height * (y - Top) / (Bottom - Top)));
}

long double TViewWindow::InverseX(long double px, long double width) const
{
    return XFrom + (px / width) * (XTo - XFrom);
}

long double TViewWindow::InverseY(long double py, long double height) const
{
    return Top + (py / height) * (Bottom - Top);
}

long double TViewWindow::ScaleBarLength(long double most)
{
    if (!std::isfinite(most) || most <= 0)
        return 0;
    // The power of ten at or below most. For most = 37 the decade is 10; 5 x 10 = 50 is too long,
    // but 2 x 10 = 20 fits, so the bar is 20.
    long double decade = std::pow(10.0L, std::floor(std::log10(most)));
    // The logarithm of an exact power of ten may fall just short of it.
    if (10 * decade <= most)
        decade *= 10;
    // 5 is tried before 2 so the longest bar that fits wins. When neither fits, as for most = 13,
    // the decade 10 itself is returned.
    for (const long double step : {5.0L, 2.0L}) {
        if (step * decade <= most)
            return step * decade;
    }
    return decade;
}

int TViewWindow::ResolutionClass(int estimate)
{
    // Each band maps to one class: for example, 200 gives 150, 230 gives 300 and 1000 gives 1200.
    if (estimate < 76)
        return 75;
    if (estimate <= 125)
        return 100;
    if (estimate <= 225)
        return 150;
    if (estimate <= 449)
        return 300;
    if (estimate <= 899)
        return 600;
    return 1200;
}

} // namespace tremola
