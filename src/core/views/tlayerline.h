#pragma once

namespace tremola {

// A horizontal soil boundary across the whole section at `Depth`; the ground surface carries
// hatch strokes as well.
struct TLayerLine
{
    long double Depth = 0;
    bool Ground = false;
};

} // namespace tremola
