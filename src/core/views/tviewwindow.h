#pragma once

namespace tremola {

// A rectangle of drawing coordinates shown in a view, and the mapping between it and pixels.
// `Top` is the value at the upper edge, `Bottom` at the lower one: a plan has y growing
// upwards (Top > Bottom), a section has depth growing downwards (Bottom > Top).
class TViewWindow
{
public:
    TViewWindow() = default;
    TViewWindow(long double xFrom, long double xTo, long double top, long double bottom)
        : XFrom(xFrom), XTo(xTo), Top(top), Bottom(bottom)
    {}

    long double XFrom = 0;
    long double XTo = 0;
    long double Top = 0;
    long double Bottom = 0;

    // A window of zero width or height: nothing is drawn, mapped or read out.
    bool NoDraw() const;

    // The window corrected to the aspect ratio of an area `width` x `height` pixels: a wider
    // area widens the x range, a taller one the vertical range. Both scale about the origin of
    // the drawing coordinates, not about the window's centre. An empty area or a window
    // without size gives the window unchanged.
    TViewWindow Display(long double width, long double height) const;

    // Pixel of a drawing coordinate over an extent of `width` (or `height`) pixels, rounded to
    // the nearest integer.
    int MapX(long double x, long double width) const;
    int MapY(long double y, long double height) const;
    // Drawing coordinate of a pixel.
    long double InverseX(long double px, long double width) const;
    long double InverseY(long double py, long double height) const;

    // The length of a scale bar no longer than `most`: 1, 2 or 5 times a power of ten; 0 when
    // `most` is not a positive finite length.
    static long double ScaleBarLength(long double most);

    // The printer resolution class of an estimate in dots per inch: 75, 100, 150, 300, 600 or
    // 1200.
    static int ResolutionClass(int estimate);
};

} // namespace tremola
