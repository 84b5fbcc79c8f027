#pragma once

#include "plots/tfloatpoint.h"

#include <QString>

#include <vector>

namespace tremola {

class TGraphPlot;

// One curve of a plot definition: its points in drawing order, held in one contiguous array
// (an analysis may leave tens of thousands of points per curve), its number and name, and
// whether it is drawn (Visible) and listed at all (Active).
class TLine
{
public:
    // A new curve of `plot`: numbered after the curves it already has, with as many (0, 0)
    // points as its first curve.
    explicit TLine(TGraphPlot *plot);

    // The name shown in legend, plot menu and dialogs: the given name, else the plot's default
    // name for this index, else the plot's prefix followed by the curve number.
    QString LineName() const;
    // Index of this curve in its plot's Lines, -1 when it is not there.
    int Index() const;

    std::vector<TFloatPoint> Points;
    long double Number = 1;
    QString GivenName;
    bool Visible = true;
    bool Active = true;
    TGraphPlot *Plot = nullptr;
};

} // namespace tremola
