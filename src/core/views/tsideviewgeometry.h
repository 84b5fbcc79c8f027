#pragma once

#include "views/tpileoutline.h"
#include "views/tsidelayers.h"
#include "views/tviewwindow.h"

#include <QList>
#include <QString>

namespace tremola {

class TProgramData;

// The vertical plane a section lies in: XZ shows the piles' x-coordinates, the batter of piles
// battered in the XZ plane and the footing's length in x; YZ the same for y.
enum class TViewPlane { XZ, YZ };

// A vertical section through the foundation, computed from the project and its tables: the
// piles, footing or foundation column as quadrilaterals, and the soil layers as boundary lines
// with labels. Drawing coordinates are (x, depth) in the project's length unit, depth growing
// downwards from 0 at the top of the piles or footing.
class TSideViewGeometry
{
public:
    explicit TSideViewGeometry(TViewPlane plane = TViewPlane::XZ) : m_plane(plane) {}

    TViewPlane Plane() const { return m_plane; }

    // The model window of a view that has not been fitted yet.
    static TViewWindow InitialWindow() { return TViewWindow(-10, 10, 0, 10); }
    // The foundation code of a foundation type keyword; `current` for an unknown keyword.
    static int FoundationCodeOf(const QString &type, int current);

    // Builds the outlines for the foundation `code` (1 half-space, 2 pile, 3 stratum,
    // 4 multi-layer). When the soil table has no rows nothing is built and HasSoil is false.
    // A pile or element table without the row or column asked for raises an error with the
    // text "One or more Pile Types does not have any sections"; any other failure keeps its own
    // text. On failure the outlines are left empty.
    void Build(const TProgramData &project, int code);

    // The soil of the section for the foundation `code`, read afresh from the tables.
    TSideLayers Layers(const TProgramData &project, int code) const;

    // Fits `model` to the outlines and makes room for the soil below or above them (`layers`),
    // so that the ground and rock lines stay inside. Returns false (and leaves `model` alone)
    // when no outline was built.
    bool Fit(TViewWindow &model, const TSideLayers &layers) const;

    // The caption while the mouse is over the drawing at (x, depth): the horizontal position
    // is named after the plane's axis, X or Y.
    static QString ReadOut(long double x, long double depth, TViewPlane plane = TViewPlane::XZ);
    // What the caption adds when layers were left out for want of table rows; empty for none.
    static QString SkippedNote(int skipped);

    QList<TPileOutline> Outlines;
    // The pile cap over the pile heads, from its top down to depth 0; HasCap for a pile
    // foundation whose cap has a width.
    TPileOutline Cap;
    bool HasCap = false;
    // The cap's thickness: its embedment in the side soil, or a drawing thickness of 0.15 times
    // its width in y (or radius) for a cap resting on the surface, as the geometry file has it.
    static long double CapThickness(const TProgramData &project);
    // Total length of the pile or foundation elements; 0 for a footing.
    long double T = 0;
    int Code = 0;
    bool HasSoil = false;
    // A pile foundation whose coordinate table has no rows.
    bool NoPiles = false;

private:
    void BuildOutlines(const TProgramData &project);
    void BuildCap(const TProgramData &project);

    TViewPlane m_plane;
};

} // namespace tremola
