#include "views/tscene3d.h"

#include "entry/numberformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tgridtable.h"
#include "views/tgeometryfilereader.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tremola {

namespace {

double Float(const TGridTable &table, int col, int row)
{
    return double(table.Cell(col, row).AsFloat());
}

QString Number(double value)
{
    return NumberFormat::General(value, 6);
}

// The first length of the project the viewer cannot draw, as "<what> <value>"; empty when every
// one is finite and within the geometry file's limit.
QString LengthBeyondLimit(const TSceneProject &p)
{
    QList<std::pair<QString, double>> lengths{
        {QStringLiteral("the bedrock depth"), p.BedrockDepth},
        {QStringLiteral("the foundation depth"), p.FoundationDepth},
        {QStringLiteral("the C.G. offset Xc"), p.CGOffsetX},
        {QStringLiteral("the C.G. offset Yc"), p.CGOffsetY},
        {QStringLiteral("the C.G. height Zc"), p.CGHeight}};
    for (int i = 0; i < p.ColumnElements.size(); ++i) {
        const TGeometryElement &e = p.ColumnElements.at(i);
        const QString element = QStringLiteral("column element %1").arg(i + 1);
        lengths.append({QStringLiteral("the thickness of ") + element, e.Depth});
        lengths.append({QStringLiteral("the radius in x of ") + element, e.RadiusX});
        lengths.append({QStringLiteral("the radius in y of ") + element, e.RadiusY});
    }
    for (int i = 0; i < p.Blocks.size(); ++i) {
        const TMassBlock &b = p.Blocks.at(i);
        const QString block = QStringLiteral("mass block %1").arg(i + 1);
        for (const double value :
             {b.Centre.X, b.Centre.Y, b.Centre.Z, b.Size.X, b.Size.Y, b.Size.Z})
            lengths.append({QStringLiteral("a length of ") + block, value});
    }
    for (const auto &[what, value] : lengths) {
        if (!std::isfinite(value) || std::fabs(value) > TGeometryFileReader::MaxLength)
            return what + QLatin1Char(' ') + Number(value);
    }
    return {};
}

} // namespace

TSceneProject TSceneProject::FromProject(const TProgramData &data)
{
    const TProjectSession &session = data.Session();
    TSceneProject p;
    p.Known = true;
    p.UnitSystem = data.UnitSystem;
    p.Title = data.Title;
    p.TipVelocity = double(data.TipShearWaveVelocity);
    p.CGOffsetX = double(data.CGOffsetX);
    p.CGOffsetY = double(data.CGOffsetY);
    p.CGHeight = double(data.CGHeight);
    // Mass blocks in the local coordinates of the mass calculator, moved to the base centre.
    const TGridTable &masses = session.MassCal();
    const TVec3 base{double(data.LocalCBX), double(data.LocalCBY), double(data.LocalCBZ)};
    for (int row = 0; row < masses.RowCount() && masses.ColumnCount() >= 7; ++row) {
        const TVec3 size{Float(masses, 4, row), Float(masses, 5, row), Float(masses, 6, row)};
        if (size.X > 0 && size.Y > 0 && size.Z > 0)
            p.Blocks.append(
                {TVec3{Float(masses, 1, row), Float(masses, 2, row), Float(masses, 3, row)} - base,
                 size});
    }
    if (data.FoundationType == QStringLiteral("MULTILAYER")) {
        const TGridTable &elements = session.MultiElement();
        for (int row = 0; row < elements.RowCount(); ++row)
            p.ColumnElements.append(
                {Float(elements, 0, row), Float(elements, 1, row), Float(elements, 2, row)});
        const TGridTable &soil = session.D();
        for (int row = 0; row < soil.RowCount(); ++row)
            p.LayerVelocities.append(Float(soil, 0, row));
    } else if (data.FoundationType == QStringLiteral("PILE")) {
        const TGridTable &soil = session.pilecapsoil();
        for (int row = 0; row < soil.RowCount(); ++row)
            p.LayerVelocities.append(Float(soil, 1, row));
        // Each soil layer lies beside the pile element of the same row.
        const TGridTable &layers = session.D();
        const TGridTable &elements = session.PileData();
        for (int row = 0; row < layers.RowCount() && row < elements.RowCount(); ++row)
            p.PileLayers.append({Float(elements, 0, row), Float(layers, 0, row)});
    } else {
        const TGridTable &soil = session.D1();
        for (int row = 0; row < soil.RowCount(); ++row)
            p.LayerVelocities.append(Float(soil, 1, row));
        if (data.FoundationType == QStringLiteral("STRATUM")) {
            p.BedrockDepth = double(data.BedrockDepth);
            p.FoundationDepth = double(data.FoundationDepth);
        }
    }
    return p;
}

TSceneProject TSceneProject::FromDataFile(const QString &fileName, QString *error)
{
    if (!QFileInfo::exists(fileName)) {
        if (error)
            *error = QStringLiteral("The data file \"%1\" was not found.").arg(fileName);
        return {};
    }
    try {
        TProjectSession session;
        const QString message = session.OpenProject(fileName);
        if (!message.isEmpty()) {
            if (error)
                *error = QStringLiteral("The data file \"%1\" could not be read: %2")
                             .arg(fileName, message);
            return {};
        }
        TSceneProject project = FromProject(session.Project());
        const QString beyond = LengthBeyondLimit(project);
        if (beyond.isEmpty())
            return project;
        if (error)
            *error = QStringLiteral("The data file \"%1\" gives %2, beyond the %3 the viewer "
                                    "can show.")
                         .arg(fileName, beyond, Number(TGeometryFileReader::MaxLength));
        return {};
    } catch (const std::exception &e) {
        if (error)
            *error = QStringLiteral("The data file \"%1\" could not be read: %2")
                         .arg(fileName, QString::fromUtf8(e.what()));
        return {};
    }
}

TVec3 TScene3D::PileTip(const TVec3 &head, const TGeometryPile &pile, double length)
{
    const double angle = pile.BatterAngle * std::numbers::pi / 180;
    const double sideways = pile.BatterPlane == TGeometryPile::NoPlane ? 0 : std::sin(angle);
    const double down = pile.BatterPlane == TGeometryPile::NoPlane ? 1 : std::cos(angle);
    TVec3 direction{0, 0, -down};
    if (pile.BatterPlane == TGeometryPile::PlaneXZ)
        direction.X = sideways;
    else if (pile.BatterPlane == TGeometryPile::PlaneYZ)
        direction.Y = sideways;
    return head + direction * length;
}

TScene3D TScene3D::Build(const TGeometryFile &g, const TSceneProject &project)
{
    TScene3D scene;
    if (project.Known)
        scene.LengthUnit = project.UnitSystem == 1 ? QStringLiteral("ft") : QStringLiteral("m");
    scene.Title = project.Title;

    // A footing with side layers is embedded, its base at their depth; without them it rests on
    // the surface. A footing in a stratum is embedded by its foundation depth. Its height comes
    // from the mass blocks when they give it.
    const bool embedded = g.IsEmbedded();
    double base = embedded ? -g.Depth : 0;
    if (g.FoundationType == QStringLiteral("STRATUM") && project.FoundationDepth > 0)
        base = -project.FoundationDepth;
    const double top = base + FoundationHeight(project, -base, g.Depth);
    const double halfX = g.Circular ? g.SizeX : g.SizeX / 2;
    const double halfY = g.Circular ? g.SizeY : g.SizeY / 2;

    scene.m_centreOfGravity = {-project.CGOffsetX, -project.CGOffsetY, base + project.CGHeight};
    scene.m_foundationSize = std::max({halfX, halfY, 1e-6});
    const bool column = g.FoundationType == QStringLiteral("MULTILAYER");
    if (column && !project.ColumnElements.isEmpty()) {
        // The multi-layer column by its elements, from the ground surface down.
        double z = 0;
        int number = 0;
        for (const TGeometryElement &e : project.ColumnElements) {
            ++number;
            if (e.Depth <= 0)
                continue;
            TSceneSolid s;
            s.Kind = TSceneSolid::Cylinder;
            s.Role = TSceneRole::Column;
            s.A = {0, 0, z};
            s.B = {0, 0, z - e.Depth};
            s.RadiusX = e.RadiusX;
            s.RadiusY = e.RadiusY;
            s.Number = number;
            s.Name = QStringLiteral("Element %1").arg(number);
            scene.Solids.append(s);
            z -= e.Depth;
        }
    } else if (g.SizeX > 0 && g.SizeY > 0 && g.Depth > 0) {
        TSceneSolid s;
        s.Role = column ? TSceneRole::Column : TSceneRole::Footing;
        s.Name = g.IsPile() ? QStringLiteral("Pile cap") : QStringLiteral("Footing");
        if (g.Circular) {
            s.Kind = TSceneSolid::Cylinder;
            s.A = {0, 0, top};
            s.B = {0, 0, base};
            s.RadiusX = halfX;
            s.RadiusY = halfY;
        } else {
            s.Kind = TSceneSolid::Box;
            s.A = {-halfX, -halfY, base};
            s.B = {halfX, halfY, top};
        }
        scene.Solids.append(s);
    }

    // Piles hang from the cap's base; each element's depth value is the length of its
    // section along the pile, the last section reaching down to the tip.
    const double defaultRadius = std::max(0.015 * g.PileLength, 1e-3);
    for (int i = 0; i < g.Piles.size() && g.PileLength > 0; ++i) {
        const TGeometryPile &pile = g.Piles.at(i);
        const TVec3 head{pile.X, pile.Y, base};
        double along = 0;
        for (int e = 0; e < std::max<qsizetype>(g.Elements.size(), 1) && along < g.PileLength;
             ++e) {
            const bool last = e + 1 >= g.Elements.size();
            const double length = last ? g.PileLength - along
                                       : std::min(g.Elements.at(e).Depth, g.PileLength - along);
            if (length <= 0)
                continue;
            TSceneSolid s;
            s.Kind = TSceneSolid::Cylinder;
            s.Role = TSceneRole::Pile;
            s.A = PileTip(head, pile, along);
            s.B = PileTip(head, pile, along + length);
            s.RadiusX = g.Elements.isEmpty() ? defaultRadius : g.Elements.at(e).RadiusX;
            s.RadiusY = g.Elements.isEmpty() ? defaultRadius : g.Elements.at(e).RadiusY;
            if (s.RadiusX <= 0 || s.RadiusY <= 0)
                s.RadiusX = s.RadiusY = defaultRadius;
            s.Number = i + 1;
            s.Name = QStringLiteral("Pile %1").arg(i + 1);
            scene.Solids.append(s);
            along += length;
        }
        scene.Labels.append({PileTip(head, pile, g.PileLength), QString::number(i + 1), false});
    }

    if (!column)
        scene.AddEquipment(project, base);

    scene.UpdateBounds();
    scene.AddSoil(g, project);
    const TVec3 ground = scene.m_groundMax - scene.m_groundMin;
    scene.m_axisLength = std::max(0.25 * std::max(ground.X, ground.Y), 1e-6);
    scene.UpdateBounds();
    return scene;
}

double TScene3D::FoundationHeight(const TSceneProject &project, double embedment, double fallback)
{
    double height = 0;
    for (const TMassBlock &b : project.Blocks) {
        const double bottom = b.Centre.Z - b.Size.Z / 2;
        if (std::fabs(bottom) <= 1e-6 * std::max(1.0, b.Size.Z))
            height = std::max(height, b.Size.Z);
    }
    if (height > 0)
        return height;
    return std::max(fallback, embedment);
}

void TScene3D::AddEquipment(const TSceneProject &project, double base)
{
    // Blocks that do not rest on the base stand on the footing or cap: machines, motors.
    int number = 0;
    for (const TMassBlock &b : project.Blocks) {
        const double bottom = b.Centre.Z - b.Size.Z / 2;
        if (std::fabs(bottom) <= 1e-6 * std::max(1.0, b.Size.Z))
            continue;
        TSceneSolid s;
        s.Kind = TSceneSolid::Box;
        s.Role = TSceneRole::Equipment;
        s.A = TVec3{b.Centre.X, b.Centre.Y, base + b.Centre.Z} - b.Size * 0.5;
        s.B = TVec3{b.Centre.X, b.Centre.Y, base + b.Centre.Z} + b.Size * 0.5;
        s.Number = ++number;
        s.Name = QStringLiteral("Mass %1").arg(number);
        Solids.append(s);
    }
}

void TScene3D::AddSoil(const TGeometryFile &g, const TSceneProject &project)
{
    // The slabs reach half the foundation's plan size beyond it on every side.
    TVec3 lo = m_min, hi = m_max;
    if (Solids.isEmpty())
        lo = hi = {};
    const double margin = std::max({0.5 * (hi.X - lo.X), 0.5 * (hi.Y - lo.Y), 0.1});
    m_groundMin = {lo.X - margin, lo.Y - margin, 0};
    m_groundMax = {hi.X + margin, hi.Y + margin, 0};

    const QString unit = LengthUnit.isEmpty() ? QString() : QLatin1Char(' ') + LengthUnit;
    const QString velocityUnit = LengthUnit.isEmpty() ? QString() : unit + QStringLiteral("/s");
    double z = 0;
    int number = 0;
    const auto slab = [&](double thickness, TSceneRole role, const QString &name, double velocity) {
        if (thickness <= 0)
            return;
        TSceneSolid s;
        s.Kind = TSceneSolid::Box;
        s.Role = role;
        s.A = {m_groundMin.X, m_groundMin.Y, z - thickness};
        s.B = {m_groundMax.X, m_groundMax.Y, z};
        s.Number = ++number;
        s.Name = name;
        Solids.append(s);
        QString text = QStringLiteral("%1: depth %2 - %3%4")
                           .arg(name, Number(-z), Number(-z + thickness), unit);
        if (velocity > 0)
            text += QStringLiteral(", Vs %1%2").arg(Number(velocity), velocityUnit);
        Labels.append({{m_groundMax.X, m_groundMin.Y, z - thickness / 2}, text, true});
        z -= thickness;
    };

    // The soil below the last layer has no bottom: the slab only shows where it begins.
    const auto halfSpace = [&](double thickness, const QString &name) {
        if (thickness <= 0)
            return;
        const double from = -z;
        slab(thickness, TSceneRole::BelowZone, name, 0);
        QString text = QStringLiteral("%1 from depth %2%3").arg(name, Number(from), unit);
        if (project.TipVelocity > 0)
            text += QStringLiteral(", Vs %1%2").arg(Number(project.TipVelocity), velocityUnit);
        Labels.last().Text = text;
    };

    for (int i = 0; i < g.LayerThicknesses.size(); ++i)
        slab(g.LayerThicknesses.at(i), TSceneRole::Layer, QStringLiteral("Layer %1").arg(i + 1),
             i < project.LayerVelocities.size() ? project.LayerVelocities.at(i) : 0);

    if (g.FoundationType == QStringLiteral("STRATUM") && project.BedrockDepth > 0) {
        // The stratum reaches from the side layers down to the bedrock.
        slab(project.BedrockDepth + z, TSceneRole::TipZone, QStringLiteral("Stratum"),
             project.TipVelocity);
        slab(std::max(0.2 * project.BedrockDepth, 0.1 * (m_groundMax.X - m_groundMin.X)),
             TSceneRole::Rock, QStringLiteral("Rock"), 0);
        return;
    }
    // Beside the piles or the lower column, then below the tips; a footing's soil below is
    // one half-space.
    const bool pile = g.IsPile();
    const bool column = g.FoundationType == QStringLiteral("MULTILAYER");
    if (pile || column) {
        // The layers along the piles as the project gives them, the rest of the pile length
        // as one zone.
        double along = 0;
        for (const TSoilSlab &layer : project.PileLayers) {
            const double thickness = std::min(layer.Thickness, g.TipThickness - along);
            slab(thickness, TSceneRole::Layer, QStringLiteral("Layer %1").arg(number + 1),
                 layer.Velocity);
            along += std::max(thickness, 0.0);
        }
        slab(g.TipThickness - along, TSceneRole::TipZone,
             pile ? QStringLiteral("Soil along the piles")
                  : QStringLiteral("Soil beside the column"),
             0);
        halfSpace(g.BelowThickness, pile ? QStringLiteral("Half-space below the tips")
                                         : QStringLiteral("Half-space below the column"));
    } else {
        halfSpace(g.TipThickness + g.BelowThickness, QStringLiteral("Half-space"));
    }
}

void TScene3D::UpdateBounds()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    m_min = {inf, inf, inf};
    m_max = {-inf, -inf, -inf};
    const QList<TSceneFacet> facets = Facets(16);
    for (const TSceneFacet &f : facets)
        for (const TVec3 &p : f.P) {
            m_min = {std::min(m_min.X, p.X), std::min(m_min.Y, p.Y), std::min(m_min.Z, p.Z)};
            m_max = {std::max(m_max.X, p.X), std::max(m_max.Y, p.Y), std::max(m_max.Z, p.Z)};
        }
    if (facets.isEmpty())
        m_min = m_max = {};
    // The axes start at the origin.
    m_min = {std::min(m_min.X, 0.0), std::min(m_min.Y, 0.0), std::min(m_min.Z, 0.0)};
    m_max = {std::max(m_max.X, m_axisLength), std::max(m_max.Y, m_axisLength),
             std::max(m_max.Z, m_axisLength)};
}

QList<TSceneFacet> TScene3D::Facets(int segments) const
{
    QList<TSceneFacet> facets;
    const auto triangle = [&facets](const TVec3 &a, const TVec3 &b, const TVec3 &c,
                                    const TVec3 &normal, int solid) {
        TSceneFacet f;
        f.P[0] = a;
        f.P[1] = b;
        f.P[2] = c;
        f.Normal = normal;
        f.Solid = solid;
        facets.append(f);
    };
    const auto quad = [&](const TVec3 &a, const TVec3 &b, const TVec3 &c, const TVec3 &d,
                          const TVec3 &normal, int solid) {
        triangle(a, b, c, normal, solid);
        triangle(a, c, d, normal, solid);
    };

    segments = std::max(segments, 3);
    for (int i = 0; i < Solids.size(); ++i) {
        const TSceneSolid &s = Solids.at(i);
        if (s.Kind == TSceneSolid::Box) {
            const TVec3 a = s.A, b = s.B;
            const TVec3 p000{a.X, a.Y, a.Z}, p100{b.X, a.Y, a.Z}, p110{b.X, b.Y, a.Z},
                p010{a.X, b.Y, a.Z}, p001{a.X, a.Y, b.Z}, p101{b.X, a.Y, b.Z}, p111{b.X, b.Y, b.Z},
                p011{a.X, b.Y, b.Z};
            // The half-space has no bottom: it goes on below the drawn slab.
            if (s.Role != TSceneRole::BelowZone)
                quad(p000, p010, p110, p100, {0, 0, -1}, i);
            // Stacked soil slabs share their faces: only the uppermost shows its top.
            if (!s.Translucent() || s.Number <= 1)
                quad(p001, p101, p111, p011, {0, 0, 1}, i);
            quad(p000, p100, p101, p001, {0, -1, 0}, i);
            quad(p010, p011, p111, p110, {0, 1, 0}, i);
            quad(p000, p001, p011, p010, {-1, 0, 0}, i);
            quad(p100, p110, p111, p101, {1, 0, 0}, i);
            continue;
        }
        // Cylinder: a frame across the axis whose first direction is as near to x as it can be.
        const TVec3 axis = (s.B - s.A).Normalized();
        TVec3 across = TVec3{1, 0, 0} - axis * axis.X;
        if (across.Length() < 1e-6)
            across = TVec3{0, 1, 0} - axis * axis.Y;
        const TVec3 u = across.Normalized();
        const TVec3 v = u.Cross(axis).Normalized();
        const auto ring = [&](const TVec3 &centre, int k) {
            const double t = 2 * std::numbers::pi * k / segments;
            return centre + u * (s.RadiusX * std::cos(t)) + v * (s.RadiusY * std::sin(t));
        };
        for (int k = 0; k < segments; ++k) {
            const TVec3 a0 = ring(s.A, k), a1 = ring(s.A, k + 1);
            const TVec3 b0 = ring(s.B, k), b1 = ring(s.B, k + 1);
            const double t = 2 * std::numbers::pi * (k + 0.5) / segments;
            // The outward normal of an ellipse at angle t.
            const TVec3 normal = (u * (std::cos(t) / std::max(s.RadiusX, 1e-12)) +
                                  v * (std::sin(t) / std::max(s.RadiusY, 1e-12)))
                                     .Normalized();
            quad(a0, b0, b1, a1, normal, i);
            triangle(s.A, a1, a0, axis * -1, i);
            triangle(s.B, b0, b1, axis, i);
        }
    }
    return facets;
}

} // namespace tremola
