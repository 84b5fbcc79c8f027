#pragma once

#include <QList>
#include <QString>

namespace tremola {

// One pile of a pile group as the geometry file gives it: head position relative to the cap
// centre and its batter. A positive batter angle moves the pile's tip towards +x (XZ plane) or
// +y (YZ plane) as it goes down.
struct TGeometryPile
{
    enum Plane { NoPlane = 0, PlaneXZ = 1, PlaneYZ = 2 };
    double X = 0;
    double Y = 0;
    double BatterAngle = 0; // degrees
    Plane BatterPlane = NoPlane;
};

// One section down the pile: its "layer depth" value and the radii in x and y.
struct TGeometryElement
{
    double Depth = 0;
    double RadiusX = 0;
    double RadiusY = 0;
};

// The contents of a ".dnt" geometry file: the footing or pile cap, the piles and the soil
// layer thicknesses from the ground surface down. All lengths are in the project's unit.
struct TGeometryFile
{
    QString FileName;
    bool Circular = false;
    // Rectangular: length in x and width in y; circular: the radius twice.
    double SizeX = 0;
    double SizeY = 0;
    // Embedment depth of the footing or cap base; when the soil has no side layers this is
    // only a drawing thickness of a footing resting on the surface.
    double Depth = 0;

    double PileLength = 0;
    QList<TGeometryPile> Piles;
    QList<TGeometryElement> Elements;

    // "PILE", "HALF-SPACE", "STRATUM" or "MULTILAYER".
    QString FoundationType;
    // Thicknesses of the side layers beside the footing, cap or column top, from the surface.
    QList<double> LayerThicknesses;
    // The zone down to the pile tips (or a drawing depth below a footing), and one below it.
    double TipThickness = 0;
    double BelowThickness = 0;

    bool IsPile() const { return !Piles.isEmpty() || FoundationType == QStringLiteral("PILE"); }
    // The footing is embedded when side layers with a thickness exist.
    bool IsEmbedded() const
    {
        double sum = 0;
        for (double t : LayerThicknesses)
            sum += t;
        return sum >= 1e-5;
    }
};

} // namespace tremola
