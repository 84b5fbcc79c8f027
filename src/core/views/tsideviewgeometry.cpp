#include "views/tsideviewgeometry.h"

#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "terrors.h"
#include "views/tviewtexts.h"

#include <algorithm>
#include <cmath>

namespace tremola {

namespace {

constexpr int HalfSpaceCode = 1;
constexpr int PileCode = 2;
constexpr int StratumCode = 3;
constexpr int MultiLayerCode = 4;

// Pilecoord columns
constexpr int BatterAngleColumn = 2;
constexpr int BatterPlaneColumn = 3;
// PileData and MultiElement: layer depth and radius in x
constexpr int DepthColumn = 0;
constexpr int RadiusXColumn = 1;

// The batter angle is turned into radians with this value of pi, as the engine's input
// conventions have always done.
constexpr long double BatterPi = 3.1415L;
constexpr long double Margin = 1.05L;
// Room left beyond a soil line that lies outside the fitted outlines, as a share of the depth
// range, so that the line and its label stay inside the window.
constexpr long double SoilRoom = 0.1L;

// Where a table's velocity and Poisson's ratio live.
struct SoilColumns
{
    int velocity;
    int poisson;
};
constexpr SoilColumns SoilColumnsOfD{0, 2};
constexpr SoilColumns SoilColumnsOfD1{1, 3};
constexpr SoilColumns SoilColumnsOfCapSoil{1, 3};
// Below this a sum of layer thicknesses counts as none, as in the geometry file.
constexpr long double NoThickness = 1e-5L;
constexpr long double SurfaceCapShare = 0.15L;

bool ReadFloat(const TGridTable &table, int col, int row, long double &value)
{
    if (!table.CellExists(col, row))
        return false;
    value = table.Cell(col, row).AsFloat();
    return true;
}

QString SoilLine(long double velocity, long double poisson)
{
    return QStringLiteral("Shear Wave Velocity= ") + TViewTexts::General(velocity) +
           QStringLiteral("; Poissons Ratio= ") + TViewTexts::General(poisson);
}

// The label of the layer from depth `top` to `bottom` (numbered from 1), drawn `offset` lower.
// Returns false when the soil table has no row for it.
bool AddLayerLabel(TSideLayers &layers, const TGridTable &soil, SoilColumns columns, int soilRow,
                   int number, long double top, long double bottom, long double offset)
{
    long double velocity = 0;
    long double poisson = 0;
    if (!ReadFloat(soil, columns.velocity, soilRow, velocity) ||
        !ReadFloat(soil, columns.poisson, soilRow, poisson))
        return false;
    TLayerLabel label;
    label.Depth = offset + bottom - 0.95L * (bottom - top);
    label.Lines << QStringLiteral("depth= ") + TViewTexts::General(top) + QStringLiteral(" - ") +
                       TViewTexts::General(bottom) + QStringLiteral("; Layer ") +
                       QString::number(number)
                << SoilLine(velocity, poisson);
    layers.Labels << label;
    return true;
}

long double ColumnSum(const TGridTable &table, int col)
{
    long double sum = 0;
    for (int row = 0; row < table.RowCount(); ++row)
        sum += table.Cell(col, row).AsFloat();
    return sum;
}

// The label of side soil row `row` beside the pile cap, from `top` to `bottom` in section
// depths; its text gives the depths below the ground surface, `embedment` above the pile heads.
void AddCapSoilLabel(TSideLayers &layers, const TGridTable &soil, int row, long double top,
                     long double bottom, long double embedment)
{
    long double velocity = 0;
    long double poisson = 0;
    if (!ReadFloat(soil, SoilColumnsOfCapSoil.velocity, row, velocity) ||
        !ReadFloat(soil, SoilColumnsOfCapSoil.poisson, row, poisson)) {
        ++layers.Skipped;
        return;
    }
    TLayerLabel label;
    label.Depth = bottom - 0.95L * (bottom - top);
    label.Lines << QStringLiteral("depth= ") + TViewTexts::General(top + embedment) +
                       QStringLiteral(" - ") + TViewTexts::General(bottom + embedment) +
                       QStringLiteral("; Side Soil of Pile Cap ") + QString::number(row + 1)
                << SoilLine(velocity, poisson);
    layers.Labels << label;
}

} // namespace

int TSideViewGeometry::FoundationCodeOf(const QString &type, int current)
{
    if (type == QLatin1String("MULTILAYER"))
        return MultiLayerCode;
    if (type == QLatin1String("PILE"))
        return PileCode;
    if (type == QLatin1String("STRATUM"))
        return StratumCode;
    if (type == QLatin1String("HALF-SPACE"))
        return HalfSpaceCode;
    return current;
}

void TSideViewGeometry::Build(const TProgramData &project, int code)
{
    Outlines.clear();
    Cap = TPileOutline();
    HasCap = false;
    T = 0;
    Code = code;
    NoPiles = false;
    HasSoil = project.Session().D().RowCount() > 0;
    if (!HasSoil)
        return;
    try {
        BuildOutlines(project);
        BuildCap(project);
    } catch (const EListError &) {
        Outlines.clear();
        throw ETremolaError(TViewTexts::NoSections());
    } catch (...) {
        Outlines.clear();
        throw;
    }
}

void TSideViewGeometry::BuildOutlines(const TProgramData &project)
{
    const TProjectSession &session = project.Session();
    if (Code == PileCode)
        T = ColumnSum(session.PileData(), DepthColumn);
    else if (Code == MultiLayerCode)
        T = ColumnSum(session.MultiElement(), DepthColumn);

    const auto add = [this](long double xc, long double b, long double h, long double theta) {
        const long double shift = h * std::sin(theta);
        const long double bottom = h * std::cos(theta);
        Outlines.append(TPileOutline{{xc - b / 2, 0},
                                     {xc + b / 2, 0},
                                     {xc - b / 2 + shift, bottom},
                                     {xc + b / 2 + shift, bottom}});
    };

    if (Code == PileCode) {
        const TGridTable &coords = session.Pilecoord();
        NoPiles = coords.RowCount() == 0;
        const int coordColumn = m_plane == TViewPlane::XZ ? 0 : 1;
        const int ownPlane = m_plane == TViewPlane::XZ ? 1 : 2;
        for (int i = 0; i < coords.RowCount(); ++i) {
            const long double xc = coords.Cell(coordColumn, i).AsFloat();
            const long double b = 2 * session.PileData().Cell(RadiusXColumn, 0).AsFloat();
            long double theta = 0;
            if (coords.Cell(BatterPlaneColumn, i).AsInteger() == ownPlane)
                theta = coords.Cell(BatterAngleColumn, i).AsFloat() * BatterPi / 180;
            add(xc, b, T, theta);
        }
    } else if (Code == MultiLayerCode) {
        const long double radius = session.MultiElement().Cell(RadiusXColumn, 0).AsFloat();
        add(4 * radius, 2 * radius, T, 0);
    } else if (Code == HalfSpaceCode || Code == StratumCode) {
        const bool circular = project.CircularShape != 0;
        const long double b = circular                    ? 2 * project.Radius
                              : m_plane == TViewPlane::XZ ? project.LengthX
                                                          : project.WidthY;
        const long double h = circular ? 2 * project.CGHeight : project.CGHeight;
        add(0, b, h, 0);
    }
}

long double TSideViewGeometry::CapThickness(const TProgramData &project)
{
    const long double embedment = ColumnSum(project.Session().pilecapsoil(), DepthColumn);
    if (embedment >= NoThickness)
        return embedment;
    return SurfaceCapShare * (project.CircularShape != 0 ? project.Radius : project.WidthY);
}

void TSideViewGeometry::BuildCap(const TProgramData &project)
{
    if (Code != PileCode)
        return;
    const long double width = project.CircularShape != 0  ? 2 * project.Radius
                              : m_plane == TViewPlane::XZ ? project.LengthX
                                                          : project.WidthY;
    const long double thickness = CapThickness(project);
    if (width <= 0 || thickness <= 0)
        return;
    Cap = TPileOutline{
        {-width / 2, -thickness}, {width / 2, -thickness}, {-width / 2, 0}, {width / 2, 0}};
    HasCap = true;
}

TSideLayers TSideViewGeometry::Layers(const TProgramData &project, int code) const
{
    TSideLayers layers;
    const TProjectSession &session = project.Session();
    const auto line = [&layers](long double depth, bool ground) {
        layers.Lines << TLayerLine{depth, ground};
    };

    if (code == PileCode || code == MultiLayerCode) {
        // Pile: one layer per row of D, its depth from the pile element of the same row.
        // Multi-layer: one layer per foundation element, its soil from D and then Multisoil.
        const TGridTable &depths = code == PileCode ? session.PileData() : session.MultiElement();
        const TGridTable &d = session.D();
        const int count = code == PileCode ? d.RowCount() : depths.RowCount();
        // The soil beside an embedded pile cap lies above the pile heads; the ground surface is
        // then at the cap's top.
        bool groundAbove = false;
        if (code == PileCode) {
            const TGridTable &capSoil = session.pilecapsoil();
            const long double embedment = ColumnSum(capSoil, DepthColumn);
            groundAbove = embedment >= NoThickness;
            long double capBottom = -embedment;
            for (int i = 0; groundAbove && i < capSoil.RowCount(); ++i) {
                const long double thickness = capSoil.Cell(DepthColumn, i).AsFloat();
                capBottom += thickness;
                if (i == 0)
                    line(-embedment, true);
                line(capBottom, false);
                AddCapSoilLabel(layers, capSoil, i, capBottom - thickness, capBottom, embedment);
            }
        }
        long double bottom = 0;
        for (int i = 0; i < count; ++i) {
            long double thickness = 0;
            if (!ReadFloat(depths, DepthColumn, i, thickness)) {
                layers.Skipped += count - i;
                break;
            }
            bottom += thickness;
            const long double top = bottom - thickness;
            line(bottom, false);
            if (i == 0 && !groundAbove)
                line(0, true);
            bool labelled = false;
            if (code == PileCode || i < d.RowCount())
                labelled = AddLayerLabel(layers, d, SoilColumnsOfD, i, i + 1, top, bottom, 0);
            else
                labelled = AddLayerLabel(layers, session.Multisoil(), SoilColumnsOfD,
                                         i - d.RowCount(), i + 1, top, bottom, 0);
            if (!labelled)
                ++layers.Skipped;
        }
    } else if (code == StratumCode) {
        const long double ground = 2 * project.CGHeight - project.FoundationDepth;
        const long double rock = ground + project.BedrockDepth;
        line(rock, false);
        line(ground, true);
        layers.Labels << TLayerLabel{ground,
                                     20,
                                     {QStringLiteral("Layer thickness= ") +
                                          TViewTexts::General(project.BedrockDepth) +
                                          QStringLiteral("; Layer 1"),
                                      SoilLine(project.TipShearWaveVelocity, project.TipPoisson)}};
        layers.Labels << TLayerLabel{rock, 20, {QStringLiteral("Rock Layer ")}};
    } else if (code == HalfSpaceCode) {
        const TGridTable &d1 = session.D1();
        long double total = 0;
        int rows = 0;
        for (long double thickness = 0;
             rows < d1.RowCount() && ReadFloat(d1, DepthColumn, rows, thickness); ++rows)
            total += thickness;
        layers.Skipped += d1.RowCount() - rows;
        const long double offset = project.CGHeight - total;
        long double bottom = 0;
        for (int i = 0; i < rows; ++i) {
            const long double thickness = d1.Cell(DepthColumn, i).AsFloat();
            bottom += thickness;
            line(offset + bottom, false);
            if (i == 0)
                line(offset, true);
            if (!AddLayerLabel(layers, d1, SoilColumnsOfD1, i, i + 1, bottom - thickness, bottom,
                               offset))
                ++layers.Skipped;
        }
        // The soil below the footing, written just above the depth of twice the height of the
        // centre of gravity.
        layers.Labels << TLayerLabel{2 * project.CGHeight,
                                     -20,
                                     {QStringLiteral("Soil below the tip "),
                                      SoilLine(project.TipShearWaveVelocity, project.TipPoisson)}};
    }
    return layers;
}

bool TSideViewGeometry::Fit(TViewWindow &model, const TSideLayers &layers) const
{
    if (Outlines.isEmpty())
        return false;
    TViewWindow fit(0, 0, 0, 0);
    for (const TPileOutline &o : Outlines) {
        fit.XFrom = std::min({fit.XFrom, o.P0.X, o.P2.X});
        fit.XTo = std::max({fit.XTo, o.P1.X, o.P3.X});
        fit.Top = std::min(fit.Top, o.P0.Y);
        fit.Bottom = std::max(fit.Bottom, o.P2.Y);
    }
    if (HasCap) {
        fit.XFrom = std::min(fit.XFrom, Cap.P0.X);
        fit.XTo = std::max(fit.XTo, Cap.P1.X);
        fit.Top = std::min(fit.Top, Cap.P0.Y);
    }
    fit.XFrom *= Margin;
    fit.XTo *= Margin;
    fit.Top *= Margin;
    fit.Bottom *= Margin;
    if (Code == HalfSpaceCode || Code == StratumCode) {
        fit.XFrom *= 2;
        fit.XTo *= 2;
        fit.Bottom *= 4;
    } else if (Code == MultiLayerCode) {
        fit.XFrom *= 2;
        fit.XTo *= 2;
        fit.Bottom = Margin * T;
    }
    // Soil lines beyond the outlines (the rock under a stratum, the ground above a buried
    // footing) widen the depth range; a window without size stays as it is.
    if (!fit.NoDraw() && !layers.Lines.isEmpty()) {
        long double low = fit.Top;
        long double high = fit.Bottom;
        for (const TLayerLine &l : layers.Lines) {
            low = std::min(low, l.Depth);
            high = std::max(high, l.Depth);
        }
        const long double room = SoilRoom * (high - low);
        if (low < fit.Top)
            fit.Top = low - room;
        if (high > fit.Bottom)
            fit.Bottom = high + room;
    }
    model = fit;
    return true;
}

QString TSideViewGeometry::ReadOut(long double x, long double depth, TViewPlane plane)
{
    const QString axis = plane == TViewPlane::XZ ? QStringLiteral("X") : QStringLiteral("Y");
    return QStringLiteral("Side View ") + axis + QStringLiteral(": ") + TViewTexts::Fixed(x) +
           QStringLiteral(" Depth: ") + TViewTexts::Fixed(depth);
}

QString TSideViewGeometry::SkippedNote(int skipped)
{
    if (skipped <= 0)
        return {};
    return QStringLiteral(" - %1 layer%2 skipped (no table row)")
        .arg(skipped)
        .arg(skipped == 1 ? QString() : QStringLiteral("s"));
}

} // namespace tremola
