#pragma once

namespace tremola {

// A point in drawing coordinates: the project's length unit, x to the right, y (or depth) as
// the view defines it.
struct TViewPoint
{
    long double X = 0;
    long double Y = 0;

    friend bool operator==(const TViewPoint &, const TViewPoint &) = default;
};

} // namespace tremola
