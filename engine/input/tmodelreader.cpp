#include "input/tmodelreader.h"

#include "input/tinputchecks.h"
#include "model/tdatafileformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "physics/tbaseimpedance.h"
#include "physics/tnotetext.h"
#include "tables/tcolumnname.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "verdict/toperatingdatafile.h"

#include <Eigen/Eigenvalues>

#include <cmath>
#include <numbers>

namespace trem3 {

namespace {

using tremola::TDataFileFormat;
using tremola::TGridTable;
using tremola::TProgramData;

template <typename... Args> [[noreturn]] void Fail(std::string_view pattern, const Args &...args)
{
    throw EInputError(TNoteText::Format(pattern, args...));
}

// A table's columns taken by name: a column the definitions do not hold is an error.
class Columns
{
public:
    Columns(const TGridTable &table, const char *tableName) : m_table(table), m_name(tableName) {}

    int Index(const char *column) const
    {
        const int index = tremola::TColumnName::IndexIn(m_table, QString::fromUtf8(column));
        if (index < 0)
            Fail("The table \"%1\" has no column \"%2\".", m_name, column);
        return index;
    }
    double Float(const char *column, int row) const
    {
        return double(m_table.Cell(Index(column), row).AsFloat());
    }
    int Integer(const char *column, int row) const
    {
        return m_table.Cell(Index(column), row).AsInteger();
    }
    const TGridTable *Table(const char *column, int row) const
    {
        return m_table.Cell(Index(column), row).AsTable();
    }
    int Rows() const { return m_table.RowCount(); }

private:
    const TGridTable &m_table;
    std::string m_name;
};

TModelUnits Units(const TProgramData &p)
{
    if (p.UnitSystem == 1)
        return {true, 32.2, "ft", "lbs/ft^2", "lb", "slug"};
    return {false, 9.8, "m", "kN/m^2", "kN", "Mg"};
}

// Soil rows: the names of their columns in one table.
struct SoilColumns
{
    const char *velocity;
    const char *weight;
    const char *poisson;
    const char *damping;
    const char *ratio;
};

TModelSoil SoilRow(const Columns &table, const SoilColumns &names, int row)
{
    return {table.Float(names.velocity, row), table.Float(names.weight, row),
            table.Float(names.poisson, row), table.Float(names.damping, row),
            table.Float(names.ratio, row)};
}

std::vector<TModelSideLayer> SideLayers(const Columns &table, const char *thickness,
                                        const SoilColumns &names)
{
    std::vector<TModelSideLayer> layers;
    for (int row = 0; row < table.Rows(); ++row)
        layers.push_back({table.Float(thickness, row), SoilRow(table, names, row)});
    return layers;
}

// Segments from a table whose rows hold, from the top down, each segment's length (the
// "layer depth"), the two radii, the area, the two moments of inertia and the torsion constant
// (pile elements) or a torsional coefficient times the polar moment Ix + Iy (column layers).
std::vector<TModelElement> Elements(const Columns &table, const std::array<const char *, 7> &names,
                                    bool torsionCoefficient)
{
    std::vector<TModelElement> elements;
    for (int row = 0; row < table.Rows(); ++row) {
        TModelElement e;
        e.Length = table.Float(names[0], row);
        e.RadiusX = table.Float(names[1], row);
        e.RadiusY = table.Float(names[2], row);
        e.Area = table.Float(names[3], row);
        e.InertiaX = table.Float(names[4], row);
        e.InertiaY = table.Float(names[5], row);
        e.Torsion = table.Float(names[6], row);
        if (torsionCoefficient)
            e.Torsion *= e.InertiaX + e.InertiaY;
        elements.push_back(e);
    }
    return elements;
}

const SoilColumns SoilTableColumns{"Shear wave velocity", "Unit weight", "Poisson's ratio",
                                   "Material damping", "Weak zone shear modulus ratio"};

// Gives each element the soil beside it: the rows of `soil` in order, then for the column the
// rows of the soil column table that continue them. Each element has exactly one soil row.
// Without elements there is nothing to pair; the checks say so.
void AssignSoil(std::vector<TModelElement> &elements, const std::vector<TModelSoil> &soil,
                const std::string &what)
{
    if (elements.empty())
        return;
    if (soil.size() > elements.size())
        Fail("There are more soil layers than segments of the %1 (%2): each segment has one "
             "soil layer beside it.",
             what, elements.size());
    if (soil.size() < elements.size())
        Fail("There are fewer soil layers (%1) than segments of the %2 (%3): each segment needs "
             "the soil beside it.",
             soil.size(), what, elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i].Soil = soil[i];
}

std::vector<TModelSoil> SoilRows(const Columns &table, const SoilColumns &names, int count)
{
    std::vector<TModelSoil> rows;
    for (int row = 0; row < count; ++row)
        rows.push_back(SoilRow(table, names, row));
    return rows;
}

void ReadPiles(const TProgramData &p, TFoundationModel &m)
{
    const tremola::TProjectSession &s = p.Session();
    m.Elements =
        Elements(Columns(s.PileData(), "PileData"),
                 {"Layer depth", "Radius of pile (X-dir.)", "Radius of pile (Y-dir.)",
                  "Cross-sectional area", "Moment of inertia (X-dir.)",
                  "Moment of inertia (Y-dir.)", "Torsional polar moment of inertia (Z-dir.)"},
                 false);
    const Columns soil(s.D(), "D");
    AssignSoil(m.Elements, SoilRows(soil, SoilTableColumns, soil.Rows()), "piles");
    const Columns piles(s.Pilecoord(), "Pilecoord");
    for (int row = 0; row < piles.Rows(); ++row)
        m.Piles.push_back({piles.Float("X-coord.", row), piles.Float("Y-coord.", row),
                           piles.Float("Battered Angle (degrees)", row),
                           piles.Integer("Battered Plane (Z-vertical axis)", row) == 2});
    m.SideLayers = SideLayers(Columns(s.pilecapsoil(), "pilecapsoil"), "Thickness of layer",
                              {"Shear wave velocity", "Unit weight", "Poisson's ratio",
                               "Material damping", "Weak zone shear moduli ratio"});
    m.EndBearing = p.EndBearing != 0;
    m.HeadsFixed = p.PileHeadFixed != 0;
    m.Interaction = p.PileInteraction != 0;
}

// The column's soil: the rows of "D" beside its first layers, then as many rows of the soil
// column table as layers remain below them. Rows of that table beyond those (the table always
// keeps one) belong to no layer.
void ReadColumn(const TProgramData &p, TFoundationModel &m)
{
    const tremola::TProjectSession &s = p.Session();
    m.Elements = Elements(Columns(s.MultiElement(), "MultiElement"),
                          {"Layer Depth", "Radius of Foundation (X)", "Radius of Foundation (Y)",
                           "Cross-Section Area", "Moment of Inertia (X)", "Moment of Inertia (Y)",
                           "Torsional Coefficient"},
                          true);
    const Columns side(s.D(), "D");
    std::vector<TModelSoil> soil = SoilRows(side, SoilTableColumns, side.Rows());
    const Columns column(s.Multisoil(), "Multisoil");
    const int below = std::min(int(m.Elements.size()) - side.Rows(), column.Rows());
    for (const TModelSoil &row : SoilRows(column, SoilTableColumns, std::max(below, 0)))
        soil.push_back(row);
    AssignSoil(m.Elements, soil, "multi-layer column");
}

TFoundationModel Foundation(const TProgramData &p)
{
    TFoundationModel m;
    const QString type = p.FoundationType.trimmed().toUpper();
    m.SystemName = type.toStdString();
    if (type == TDataFileFormat::HalfSpace)
        m.System = TFoundationSystem::HalfSpace;
    else if (type == TDataFileFormat::Stratum)
        m.System = TFoundationSystem::Stratum;
    else if (type == TDataFileFormat::Pile)
        m.System = TFoundationSystem::Pile;
    else if (type == TDataFileFormat::MultiLayer)
        m.System = TFoundationSystem::MultiLayer;
    else
        Fail("Unknown foundation system \"%1\".", p.FoundationType.toStdString());
    m.Units = Units(p);
    m.Circular = p.CircularShape != 0;
    m.Radius = double(p.Radius);
    m.LengthX = double(p.LengthX);
    m.WidthY = double(p.WidthY);
    m.FoundationDepth = double(p.FoundationDepth);
    m.BedrockDepth = double(p.BedrockDepth);
    m.Below = {double(p.TipShearWaveVelocity), double(p.TipUnitWeight), double(p.TipPoisson),
               double(p.TipDamping), 1};
    m.Material = {double(p.PileElasticModulus), double(p.PileUnitWeight), double(p.PilePoisson),
                  double(p.PileDamping), double(p.ShearRigidityCoefficient)};
    m.PileLength = double(p.PileLength);
    switch (m.System) {
    case TFoundationSystem::HalfSpace:
        m.SideLayers = SideLayers(Columns(p.Session().D1(), "D1"), "Thickness",
                                  {"Shear Wave Velocity", "Unit Weight", "Poisson's Ratio",
                                   "Material Damping", "Weak Zone Shear Modulus Ratio"});
        break;
    case TFoundationSystem::Stratum:
        break;
    case TFoundationSystem::Pile:
        ReadPiles(p, m);
        break;
    case TFoundationSystem::MultiLayer:
        ReadColumn(p, m);
        break;
    }
    return m;
}

bool Finite(long double v)
{
    return std::isfinite(static_cast<double>(v));
}

void ReadBody(const TProgramData &p, const TFoundationModel &foundation, TEngineInput &in)
{
    TInputChecks::Mass({double(p.Mass), double(p.InertiaXX), double(p.InertiaYY),
                        double(p.InertiaZZ), double(p.InertiaXY), double(p.InertiaXZ),
                        double(p.InertiaYZ)},
                       foundation);
    for (long double v : {p.CGOffsetX, p.CGOffsetY, p.CGHeight, p.LoadPointX, p.LoadPointY,
                          p.LoadPointZ, p.LocalCBX, p.LocalCBY, p.LocalCBZ}) {
        if (!Finite(v))
            Fail("A mass property or coordinate is not a finite number.");
    }
    // The mass dialogs give the products of inertia as integrals of x y, x Z and y Z over the
    // mass in their frame with Z downwards; with z upwards the last two change sign, and the
    // tensor holds the products with a minus sign.
    const double pxy = double(p.InertiaXY);
    const double pxz = -double(p.InertiaXZ);
    const double pyz = -double(p.InertiaYZ);
    Eigen::Matrix3d j;
    j << double(p.InertiaXX), -pxy, -pxz, -pxy, double(p.InertiaYY), -pyz, -pxz, -pyz,
        double(p.InertiaZZ);
    const Eigen::Vector3d eig = Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(j).eigenvalues();
    if (eig.minCoeff() < -1e-9 * std::max(1.0, j.diagonal().maxCoeff()))
        Fail("The moments and products of inertia do not describe a real body: the inertia "
             "tensor is not positive.");
    // The data file places the base centre at (Xc, Yc, Zc) from the C.G. with Z downwards.
    const Eigen::Vector3d base(double(p.CGOffsetX), double(p.CGOffsetY), -double(p.CGHeight));
    in.body.emplace(double(p.Mass), j, base);
}

TLoadingRange Range(const TProgramData &p)
{
    TLoadingRange r;
    r.Loading = p.LoadingType == 2   ? TEngineInput::Loading::Transient
                : p.LoadingType == 3 ? TEngineInput::Loading::Random
                                     : TEngineInput::Loading::Harmonic;
    r.MinHz = double(p.MinFrequency);
    r.MaxHz = double(p.MaxFrequency);
    r.StepHz = double(p.FrequencyStep);
    r.PointCount = p.PointCount;
    r.TimeStep = double(p.TimeInterval);
    r.RandomMinHz = double(p.RandomMinFrequency);
    r.RandomMaxHz = double(p.RandomMaxFrequency);
    r.ObservationPeriod = double(p.ObservationPeriod);
    return r;
}

// The load component `value` leading by `degrees`: e^(i w t) carries the time, so the complex
// amplitude is value e^(i phase). Components in phase stay real, bit for bit.
Complex Phased(double value, double degrees)
{
    if (degrees == 0)
        return value;
    return std::polar(value, degrees * std::numbers::pi / 180);
}

void ReadHarmonic(const TProgramData &p, const TLoadingRange &r,
                  const tremola::TOperatingData &operating, TEngineInput &in)
{
    const int count = int(TInputChecks::HarmonicCount(r));
    for (int i = 0; i < count; ++i)
        in.omegas.push_back(2 * std::numbers::pi * double(p.MinFrequency + i * p.FrequencyStep));
    in.quadratic = p.Quadratic == 1;
    in.force = Eigen::Vector3d(double(p.ForceX), double(p.ForceY), double(p.ForceZ));
    in.moment = Eigen::Vector3d(double(p.MomentX), double(p.MomentY), double(p.MomentZ));
    for (int i = 0; i < 3; ++i) {
        const char axis = char('x' + i);
        TInputChecks::Load(TNoteText::Format("The harmonic force F%1", std::string(1, axis)),
                           in.force[i], false);
        TInputChecks::Load(TNoteText::Format("The harmonic moment M%1", std::string(1, axis)),
                           in.moment[i], false);
    }
    // The load point is given in the mass calculator's local frame (z up), like the base centre.
    in.loadPointFromBase =
        Eigen::Vector3d(double(p.LoadPointX - p.LocalCBX), double(p.LoadPointY - p.LocalCBY),
                        double(p.LoadPointZ - p.LocalCBZ));
    Eigen::Vector3cd force, moment;
    for (int i = 0; i < 3; ++i) {
        in.phaseDegrees[size_t(i)] = double(operating.PhaseDegrees[size_t(i)]);
        in.phaseDegrees[size_t(i + 3)] = double(operating.PhaseDegrees[size_t(i + 3)]);
        force[i] = Phased(in.force[i], in.phaseDegrees[size_t(i)]);
        moment[i] = Phased(in.moment[i], in.phaseDegrees[size_t(i + 3)]);
    }
    in.loadAtCG = TRigidBody::LoadAtCG(force, moment, in.body->BaseFromCG() + in.loadPointFromBase);
}

// The columns of a loading table: the item 1..6 (the load component) and the sub-table of
// values, and the column of those values in the sub-table (a copy of the table `sub`).
struct LoadColumns
{
    const char *item;
    const char *values;
    const char *sub;
    const char *value;
};

// Rows of a loading table; rows of the same component are added.
std::array<std::vector<double>, 6> ReadRows(const Columns &table, const LoadColumns &names,
                                            int points, bool spectra)
{
    std::array<std::vector<double>, 6> rows;
    for (int r = 0; r < table.Rows(); ++r) {
        const int item = table.Integer(names.item, r);
        if (item < 1 || item > 6)
            Fail("Load row %1 names no load component (1 to 6).", r + 1);
        const TGridTable *sub = table.Table(names.values, r);
        if (!sub || sub->RowCount() < points)
            Fail("The %1 of row %2 is empty or shorter than %3 points.",
                 spectra ? "spectrum" : "load history", r + 1, points);
        const Columns values(*sub, names.sub);
        const int column = values.Index(names.value);
        std::vector<double> &target = rows[size_t(item - 1)];
        target.resize(size_t(points), 0.0);
        for (int i = 0; i < points; ++i) {
            const double v = double(sub->Cell(column, i).AsFloat());
            TInputChecks::Load(TNoteText::Format("Load row %1, point %2,", r + 1, i + 1), v,
                               spectra);
            if (spectra && v < 0)
                Fail("The spectrum of row %1 has a negative ordinate at point %2.", r + 1, i + 1);
            target[size_t(i)] += v;
        }
    }
    return rows;
}

void ReadTransient(const TProgramData &p, TEngineInput &in)
{
    const Columns table(p.Session().TLoadtype(), "TLoadtype");
    if (table.Rows() < 1)
        Fail("No load history is given.");
    in.timeStep = double(p.TimeInterval);
    in.histories = ReadRows(table, {"Load type", "Load amplitude", "Dtransient", "Load Amplitude"},
                            p.PointCount, false);
}

void ReadRandom(const TProgramData &p, TEngineInput &in)
{
    const Columns table(p.Session().Trandom(), "Trandom");
    if (table.Rows() < 1)
        Fail("No load spectrum is given.");
    const long double lo = p.RandomMinFrequency;
    const long double hi = p.RandomMaxFrequency;
    for (int i = 0; i < p.PointCount; ++i)
        in.frequenciesHz.push_back(double(lo + (hi - lo) * i / (p.PointCount - 1)));
    in.observationPeriod = double(p.ObservationPeriod);
    in.spectra =
        ReadRows(table, {"Spectrum Coordinates", "Enter Data", "Tspectrum", "Spectrum Data"},
                 p.PointCount, true);
}

tremola::TOperatingData OperatingData(const TProgramData &project)
{
    // A side file that cannot be read keeps the defaults, and a bad line its default: the
    // classic impedance model, loads in phase.
    return tremola::TOperatingDataFile::Read(
               tremola::TOperatingDataFile::FileName(project.FileName))
        .Data;
}

TFoundationModel CheckedFoundation(const TProgramData &project,
                                   const tremola::TOperatingData &operating)
{
    TFoundationModel foundation = Foundation(project);
    TInputChecks::Foundation(foundation);
    foundation.RigorousImpedance = operating.ImpedanceModel == tremola::TImpedanceModel::Rigorous;
    return foundation;
}

} // namespace

TFoundationModel TModelReader::ReadFoundation(const TProgramData &project)
{
    return CheckedFoundation(project, OperatingData(project));
}

TEngineModel TModelReader::Read(const TProgramData &project)
{
    TEngineModel model;
    model.Title = project.Title.toStdString();
    const tremola::TOperatingData operating = OperatingData(project);
    model.Foundation = CheckedFoundation(project, operating);
    TEngineInput &in = model.Loading;
    in.generateMatrix = project.GenerateMatrix > 0;
    ReadBody(project, model.Foundation, in);
    const TLoadingRange range = Range(project);
    TInputChecks::Loading(range, model.Foundation);
    in.loading = range.Loading;
    switch (range.Loading) {
    case TEngineInput::Loading::Harmonic:
        ReadHarmonic(project, range, operating, in);
        break;
    case TEngineInput::Loading::Transient:
        ReadTransient(project, in);
        break;
    case TEngineInput::Loading::Random:
        ReadRandom(project, in);
        break;
    }
    return model;
}

} // namespace trem3
