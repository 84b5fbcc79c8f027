#pragma once

namespace tremola {

// One point of a curve: abscissa (frequency in Hz for every curve the program fills) and
// ordinate. A new point is (0, 0).
struct TFloatPoint
{
    long double X = 0;
    long double Y = 0;
};

} // namespace tremola
