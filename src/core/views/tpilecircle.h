#pragma once

namespace tremola {

// One pile in the plan: centre (X, Y) in drawing coordinates, y upwards, and radius R.
struct TPileCircle
{
    long double X = 0;
    long double Y = 0;
    long double R = 0;
};

} // namespace tremola
