#pragma once

#include "views/tpilecircle.h"
#include "views/tviewpoint.h"
#include "views/tviewwindow.h"

#include <QList>
#include <QString>

namespace tremola {

class TProgramData;

// The plan of the foundation, computed from the project and its tables: the outline of the
// footing or pile cap centred on the origin and, for a pile foundation, one circle per pile.
// Drawing coordinates are the project's length unit with y upwards, so a pile's table
// y-coordinate is negated: a positive table Y lies below the centre line.
class TTopViewGeometry
{
public:
    // The model window of a view that has not been fitted yet.
    static TViewWindow InitialWindow() { return TViewWindow(-10, 10, 10, -10); }

    // Reads the project. A pile table without the row or column asked for raises an error
    // with the text "One or more Pile Types does not have any sections"; any other failure
    // keeps its own text. On failure the geometry is left empty.
    void Build(const TProgramData &project);

    // Fits `model` to the drawing: the outline scaled by 1/1.9 about the origin, widened to hold
    // every circle. A footing without piles is fitted by its outline alone, when it has one.
    // Returns false (and leaves `model` alone) when there is nothing to fit.
    bool Fit(TViewWindow &model) const;

    // The closed outline, five points from the top-left corner clockwise and back; empty for a
    // pile foundation without piles.
    QList<TViewPoint> Outline() const;

    // The caption while the mouse is over the drawing at (x, y): the position in the project's
    // axes, so over a pile the caption repeats its table coordinates.
    static QString ReadOut(long double x, long double y);

    QList<TPileCircle> Circles;
    bool PileFoundation = false;
    // A pile foundation whose coordinate table has no rows: nothing but the frame is drawn.
    bool NoPiles = false;
    // Extent of the outline in x and y.
    long double W = 0;
    long double L = 0;
};

} // namespace tremola
