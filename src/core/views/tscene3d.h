#pragma once

#include "views/tgeometryfile.h"

#include <QList>
#include <QString>

#include <cmath>

namespace tremola {

class TProgramData;

// A point or direction of the scene: x, y horizontal as in the project's tables, z upwards,
// the ground surface at z = 0.
struct TVec3
{
    double X = 0;
    double Y = 0;
    double Z = 0;

    TVec3 operator+(const TVec3 &o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    TVec3 operator-(const TVec3 &o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    TVec3 operator*(double f) const { return {X * f, Y * f, Z * f}; }
    double Dot(const TVec3 &o) const { return X * o.X + Y * o.Y + Z * o.Z; }
    TVec3 Cross(const TVec3 &o) const
    {
        return {Y * o.Z - Z * o.Y, Z * o.X - X * o.Z, X * o.Y - Y * o.X};
    }
    double Length() const { return std::sqrt(Dot(*this)); }
    TVec3 Normalized() const
    {
        const double l = Length();
        return l > 0 ? *this * (1 / l) : *this;
    }
};

// A small rigid movement of the foundation: a translation and a rotation (radians, right-hand
// rule about x, y, z) about Centre, applied to the footing, cap and column.
struct TRigidMotion
{
    TVec3 Translation;
    TVec3 Rotation;
    TVec3 Centre;

    TVec3 Apply(const TVec3 &p) const { return p + Translation + Rotation.Cross(p - Centre); }
    TVec3 ApplyToDirection(const TVec3 &d) const { return (d + Rotation.Cross(d)).Normalized(); }
};

// What a solid stands for; the viewer chooses colour and translucency by it.
enum class TSceneRole { Footing, Equipment, Pile, Column, Layer, TipZone, BelowZone, Rock };

// A solid of the scene: an axis-aligned box (A the low, B the high corner) or a cylinder from
// the centre of its top A to the centre of its bottom B, with an elliptic section of radii
// RadiusX and RadiusY across its axis.
struct TSceneSolid
{
    enum Shape { Box, Cylinder };
    Shape Kind = Box;
    TSceneRole Role = TSceneRole::Footing;
    TVec3 A;
    TVec3 B;
    double RadiusX = 0;
    double RadiusY = 0;
    // Pile number or layer number, from 1.
    int Number = 0;
    QString Name;

    bool Translucent() const
    {
        return Role == TSceneRole::Layer || Role == TSceneRole::TipZone ||
               Role == TSceneRole::BelowZone || Role == TSceneRole::Rock;
    }
};

// A flat triangle of a solid's surface with its outward normal.
struct TSceneFacet
{
    TVec3 P[3];
    TVec3 Normal;
    int Solid = 0; // index into TScene3D::Solids
};

// A text to show at a point of the scene.
struct TSceneLabel
{
    TVec3 At;
    QString Text;
    bool Layer = false; // names a soil slab
};

// A rectangular mass block of the mass calculator: its centre relative to the centre of the
// foundation's base (z upwards) and its length in x, width in y and thickness in z.
struct TMassBlock
{
    TVec3 Centre;
    TVec3 Size;
};

// A soil layer as the project gives it: its thickness and shear wave velocity.
struct TSoilSlab
{
    double Thickness = 0;
    double Velocity = 0;
};

// What the data file adds to the geometry file: the unit, the title, the radii of a
// multi-layer column, the bedrock of a stratum and the shear wave velocities of the layers.
struct TSceneProject
{
    bool Known = false;
    int UnitSystem = 0; // 1 English, 2 SI
    QString Title;
    QList<TGeometryElement> ColumnElements; // Depth is each element's thickness
    double BedrockDepth = 0;                // STRATUM only
    double FoundationDepth = 0;             // STRATUM only: ground surface to footing base
    QList<double> LayerVelocities;          // side layers, from the surface down
    QList<TSoilSlab> PileLayers;            // PILE only: the layers along the piles
    QList<TMassBlock> Blocks;               // footing or cap and equipment, with a size
    double TipVelocity = 0;
    // Xc, Yc, Zc: the base centre relative to the centre of gravity, z downwards.
    double CGOffsetX = 0;
    double CGOffsetY = 0;
    double CGHeight = 0;

    static TSceneProject FromProject(const TProgramData &data);
    // Reads the data file; returns an unknown project (and the reason in `error`) when it
    // cannot be read completely.
    static TSceneProject FromDataFile(const QString &fileName, QString *error);
};

// The three-dimensional description of a foundation: footing or cap, piles, multi-layer
// column and soil slabs, ready to be cut into facets and drawn from any direction.
class TScene3D
{
public:
    static TScene3D Build(const TGeometryFile &geometry, const TSceneProject &project = {});

    // The surfaces of every solid; cylinders get `segments` sides.
    QList<TSceneFacet> Facets(int segments = 32) const;
    // The corners of the box that holds every solid.
    TVec3 Min() const { return m_min; }
    TVec3 Max() const { return m_max; }
    // The rectangle of the ground surface (z = 0).
    TVec3 GroundMin() const { return m_groundMin; }
    TVec3 GroundMax() const { return m_groundMax; }
    // The length of the drawn axes, which start at the origin; the bounds hold them.
    double AxisLength() const { return m_axisLength; }
    // The centre of gravity: (-Xc, -Yc) beside and Zc above the centre of the footing's base.
    TVec3 CentreOfGravity() const { return m_centreOfGravity; }
    // Half the largest plan dimension of the footing, cap or column.
    double FoundationSize() const { return m_foundationSize; }
    // Where a pile's axis ends, from its head down; for tests and labels.
    static TVec3 PileTip(const TVec3 &head, const TGeometryPile &pile, double length);

    QList<TSceneSolid> Solids;
    QList<TSceneLabel> Labels;
    QString LengthUnit; // "m", "ft" or empty when the data file was not read
    QString Title;

private:
    // The height of the footing or cap above its base: the thickness of the tallest mass block
    // resting on the base; without one the larger of the embedment and the geometry file's
    // drawing thickness `fallback`.
    static double FoundationHeight(const TSceneProject &project, double embedment, double fallback);
    void AddEquipment(const TSceneProject &project, double base);
    void AddSoil(const TGeometryFile &g, const TSceneProject &project);
    void UpdateBounds();

    TVec3 m_min;
    TVec3 m_max;
    TVec3 m_groundMin;
    TVec3 m_groundMax;
    double m_axisLength = 1;
    TVec3 m_centreOfGravity;
    double m_foundationSize = 1;
};

} // namespace tremola
