#include "physics/response/tengineinput.h"

#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"

#include <Eigen/Eigenvalues>

#include <cmath>
#include <numbers>

namespace trem3 {

namespace {

[[noreturn]] void Fail(const QString &message)
{
    throw EInputError(message.toStdString());
}

bool Finite(long double v)
{
    return std::isfinite(static_cast<double>(v));
}

void ReadMass(const tremola::TProgramData &p, TEngineInput &in)
{
    if (!Finite(p.Mass) || !(p.Mass > 0))
        Fail(QStringLiteral("The mass of the foundation must be positive."));
    for (long double v : {p.InertiaXX, p.InertiaYY, p.InertiaZZ, p.InertiaXY, p.InertiaXZ,
                          p.InertiaYZ, p.CGOffsetX, p.CGOffsetY, p.CGHeight, p.LoadPointX,
                          p.LoadPointY, p.LoadPointZ, p.LocalCBX, p.LocalCBY, p.LocalCBZ}) {
        if (!Finite(v))
            Fail(QStringLiteral("A mass property or coordinate is not a finite number."));
    }
    if (p.InertiaXX < 0 || p.InertiaYY < 0 || p.InertiaZZ < 0)
        Fail(QStringLiteral("The mass moments of inertia must not be negative."));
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
        Fail(QStringLiteral("The moments and products of inertia do not describe a real body: "
                            "the inertia tensor is not positive."));
    // The data file places the base centre at (Xc, Yc, Zc) from the C.G. with Z downwards.
    const Eigen::Vector3d base(double(p.CGOffsetX), double(p.CGOffsetY), -double(p.CGHeight));
    in.body.emplace(double(p.Mass), j, base);
}

void ReadHarmonic(const tremola::TProgramData &p, TEngineInput &in)
{
    const long double lo = p.MinFrequency;
    const long double hi = p.MaxFrequency;
    const long double step = p.FrequencyStep;
    if (!Finite(lo) || !Finite(hi) || !Finite(step))
        Fail(QStringLiteral("The frequency range is not a finite number."));
    if (lo < 0)
        Fail(QStringLiteral("No frequency to compute: the minimum frequency is negative."));
    if (hi < lo)
        Fail(QStringLiteral("No frequency to compute: the maximum frequency is below the "
                            "minimum frequency."));
    if (!(step > 0))
        Fail(QStringLiteral("No frequency to compute: the frequency step must be positive."));
    const long double count = std::floor((hi - lo) / step * (1 + 1e-12L)) + 1;
    if (count > TEngineInput::MaxFrequencies)
        Fail(QStringLiteral("Too many frequencies: %1 are asked for, at most %2 are computed.")
                 .arg(double(count), 0, 'f', 0)
                 .arg(TEngineInput::MaxFrequencies));
    for (int i = 0; i < int(count); ++i)
        in.omegas.push_back(2 * std::numbers::pi * double(lo + i * step));
    in.quadratic = p.Quadratic == 1;
    in.force = Eigen::Vector3d(double(p.ForceX), double(p.ForceY), double(p.ForceZ));
    in.moment = Eigen::Vector3d(double(p.MomentX), double(p.MomentY), double(p.MomentZ));
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(in.force[i]) || !std::isfinite(in.moment[i]))
            Fail(QStringLiteral("A harmonic load is not a finite number."));
    }
    // The load point is given in the mass calculator's local frame (z up), like the base centre.
    in.loadPointFromBase =
        Eigen::Vector3d(double(p.LoadPointX - p.LocalCBX), double(p.LoadPointY - p.LocalCBY),
                        double(p.LoadPointZ - p.LocalCBZ));
    in.loadAtCG = TRigidBody::LoadAtCG(in.force.cast<Complex>(), in.moment.cast<Complex>(),
                                       in.body->BaseFromCG() + in.loadPointFromBase);
}

// Rows of a loading table: an item 1..6 (the load component) and a sub-table of values.
// Rows of the same component are added.
std::array<std::vector<double>, 6> ReadRows(const tremola::TGridTable &table, int points,
                                            bool spectra)
{
    std::array<std::vector<double>, 6> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        const int item = table.Cell(0, r).AsInteger();
        if (item < 1 || item > 6)
            Fail(QStringLiteral("Load row %1 names no load component (1 to 6).").arg(r + 1));
        const tremola::TGridTable *values = table.Cell(1, r).AsTable();
        if (!values || values->RowCount() < points)
            Fail(QStringLiteral("The %1 of row %2 is empty or shorter than %3 points.")
                     .arg(spectra ? QStringLiteral("spectrum") : QStringLiteral("load history"))
                     .arg(r + 1)
                     .arg(points));
        std::vector<double> &target = rows[item - 1];
        target.resize(points, 0.0);
        for (int i = 0; i < points; ++i) {
            const double v = double(values->Cell(0, i).AsFloat());
            if (!std::isfinite(v))
                Fail(QStringLiteral("Load row %1 holds a value that is not a finite number.")
                         .arg(r + 1));
            if (spectra && v < 0)
                Fail(QStringLiteral("The spectrum of row %1 has a negative ordinate at point %2.")
                         .arg(r + 1)
                         .arg(i + 1));
            target[i] += v;
        }
    }
    return rows;
}

void ReadTransient(const tremola::TProgramData &p, TEngineInput &in)
{
    if (p.PointCount < 2)
        Fail(QStringLiteral("The load history is empty or too short: at least 2 points are "
                            "needed."));
    if (p.PointCount > TEngineInput::MaxPoints)
        Fail(QStringLiteral("The load history is too long: at most %1 points are computed.")
                 .arg(TEngineInput::MaxPoints));
    if (!Finite(p.TimeInterval) || !(p.TimeInterval > 0))
        Fail(QStringLiteral("The time interval of the load history must be positive."));
    const tremola::TGridTable &table = p.Session().TLoadtype();
    if (table.RowCount() < 1)
        Fail(QStringLiteral("No load history is given."));
    in.timeStep = double(p.TimeInterval);
    in.histories = ReadRows(table, p.PointCount, false);
}

void ReadRandom(const tremola::TProgramData &p, TEngineInput &in)
{
    const long double lo = p.RandomMinFrequency;
    const long double hi = p.RandomMaxFrequency;
    if (!Finite(lo) || !Finite(hi) || lo < 0 || !(hi > lo))
        Fail(QStringLiteral("No frequency to compute: the spectra need a minimum frequency of "
                            "0 or more and a larger maximum frequency."));
    if (p.PointCount < 2)
        Fail(QStringLiteral("The spectra are empty or too short: at least 2 points are needed."));
    if (p.PointCount > TEngineInput::MaxFrequencies)
        Fail(QStringLiteral("Too many spectrum points: at most %1 are computed.")
                 .arg(TEngineInput::MaxFrequencies));
    if (!Finite(p.ObservationPeriod) || !(p.ObservationPeriod > 0))
        Fail(QStringLiteral("The observation period must be positive."));
    const tremola::TGridTable &table = p.Session().Trandom();
    if (table.RowCount() < 1)
        Fail(QStringLiteral("No load spectrum is given."));
    for (int i = 0; i < p.PointCount; ++i)
        in.frequenciesHz.push_back(double(lo + (hi - lo) * i / (p.PointCount - 1)));
    in.observationPeriod = double(p.ObservationPeriod);
    in.spectra = ReadRows(table, p.PointCount, true);
}

} // namespace

TEngineInput TEngineInput::FromProject(const tremola::TProgramData &project)
{
    TEngineInput in;
    in.unitSystem = project.UnitSystem == 1 ? 1 : 2;
    in.generateMatrix = project.GenerateMatrix > 0;
    ReadMass(project, in);
    switch (project.LoadingType) {
    case 2:
        in.loading = Loading::Transient;
        ReadTransient(project, in);
        break;
    case 3:
        in.loading = Loading::Random;
        ReadRandom(project, in);
        break;
    default:
        in.loading = Loading::Harmonic;
        ReadHarmonic(project, in);
        break;
    }
    return in;
}

QString TEngineInput::Length() const
{
    return unitSystem == 1 ? QStringLiteral("ft") : QStringLiteral("m");
}

QString TEngineInput::Force() const
{
    return unitSystem == 1 ? QStringLiteral("lb") : QStringLiteral("kN");
}

QString TEngineInput::Mass() const
{
    return unitSystem == 1 ? QStringLiteral("slug") : QStringLiteral("Mg");
}

} // namespace trem3
