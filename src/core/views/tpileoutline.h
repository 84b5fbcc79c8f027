#pragma once

#include "views/tviewpoint.h"

namespace tremola {

// One pile, footing or foundation column in a vertical section: four corners as
// (x, depth) pairs, depth growing downwards from 0 at the top. P0 top-left, P1 top-right,
// P2 bottom-left, P3 bottom-right; the filled polygon runs P0, P1, P3, P2.
struct TPileOutline
{
    TViewPoint P0;
    TViewPoint P1;
    TViewPoint P2;
    TViewPoint P3;
};

} // namespace tremola
