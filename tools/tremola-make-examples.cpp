// Writes the example projects of examples/ with the program's own writer:
//   tremola-make-examples OUTDIR
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <cstdio>
#include <initializer_list>

using namespace tremola;

namespace {

void setRow(TGridTable &table, int row, std::initializer_list<long double> values)
{
    if (table.RowCount() <= row)
        table.SetRowCount(row + 1);
    int col = 0;
    for (long double value : values)
        table.Cell(col++, row).SetAsFloat(value);
}

// A transient load history or a random spectrum: the sub-table of `row`.
void setHistory(TGridTable &table, int row, int item, const std::vector<long double> &points)
{
    table.Cell(0, row).SetAsInteger(item);
    TGridTable &history = *table.Cell(1, row).AsTable();
    history.SetRowCount(int(points.size()));
    for (int i = 0; i < int(points.size()); ++i)
        history.Cell(0, i).SetAsFloat(points[size_t(i)]);
}

// Rectangular machine block with a reciprocating compressor on the surface of a half-space,
// with a shallow embedment in a weakened backfill. SI units, non-quadratic harmonic loading.
void compressorOnHalfSpace(TProgramData &p)
{
    TProjectSession &s = p.Session();
    p.Title = QStringLiteral("Compressor block on half-space");
    p.FoundationType = QStringLiteral("HALF-SPACE");
    p.FoundationCode = 1;
    p.LengthX = 6.0L;
    p.WidthY = 4.0L;
    p.CGHeight = 1.27L;
    p.Mass = 135.2L;
    p.InertiaXX = 428.6L;
    p.InertiaYY = 712.4L;
    p.InertiaZZ = 642.9L;
    setRow(s.MassCal(), 0, {115.2L, 0, 0, 1.0L, 6.0L, 4.0L, 2.0L});
    setRow(s.MassCal(), 1, {20.0L, 0.5L, 0, 2.8L, 3.0L, 1.5L, 1.6L});
    setRow(s.D1(), 0, {1.0L, 180.0L, 18.0L, 0.33L, 0.05L, 0.5L});
    p.TipShearWaveVelocity = 250.0L;
    p.TipUnitWeight = 19.0L;
    p.TipPoisson = 0.35L;
    p.TipDamping = 0.05L;
    p.LoadingType = 1;
    p.Quadratic = 0;
    p.MinFrequency = 0.5L;
    p.MaxFrequency = 50.0L;
    p.FrequencyStep = 0.5L;
    p.ForceX = 15.0L;
    p.ForceZ = 10.0L;
    p.MomentY = 8.0L;
    p.LoadPointZ = 2.8L;
}

// Circular fan foundation embedded in a soil stratum over bedrock; the rotor's unbalance gives
// forces that grow with the square of the frequency. SI units, quadratic harmonic loading.
// The stratum's soil is the soil below the footing; its side layers are not part of the file.
void fanOnStratum(TProgramData &p)
{
    p.Title = QStringLiteral("Fan footing on stratum over rock");
    p.FoundationType = QStringLiteral("STRATUM");
    p.FoundationCode = 3;
    p.CircularShape = 1;
    p.Radius = 3.0L;
    p.CGHeight = 1.1L;
    p.FoundationDepth = 1.5L;
    p.BedrockDepth = 12.0L;
    p.Mass = 96.5L;
    p.InertiaXX = 255.0L;
    p.InertiaYY = 255.0L;
    p.InertiaZZ = 434.0L;
    p.TipShearWaveVelocity = 200.0L;
    p.TipUnitWeight = 18.5L;
    p.TipPoisson = 0.4L;
    p.TipDamping = 0.05L;
    p.LoadingType = 1;
    p.Quadratic = 1;
    p.MinFrequency = 5.0L;
    p.MaxFrequency = 60.0L;
    p.FrequencyStep = 0.5L;
    p.ForceX = 0.012L;
    p.ForceY = 0.012L;
    p.MomentZ = 0.004L;
    p.LoadPointZ = 2.2L;
}

// Nine 12 in piles under a 20 ft x 15 ft cap, two corner piles battered, weakened soil beside
// the cap; a forging hammer's blow as transient loading. English units.
void hammerOnPileGroup(TProgramData &p)
{
    TProjectSession &s = p.Session();
    p.SetUnitSystem(1);
    p.Title = QStringLiteral("Forging hammer on battered pile group");
    p.FoundationType = QStringLiteral("PILE");
    p.FoundationCode = 2;
    p.LengthX = 20.0L;
    p.WidthY = 15.0L;
    p.CGHeight = 3.5L;
    p.Mass = 8696.0L;
    p.InertiaXX = 267000.0L;
    p.InertiaYY = 395000.0L;
    p.InertiaZZ = 452000.0L;
    p.PileLength = 40.0L;
    p.PileUnitWeight = 150.0L;
    p.PileElasticModulus = 518400000.0L;
    p.PilePoisson = 0.25L;
    p.PileDamping = 0.02L;
    p.ShearRigidityCoefficient = 0.5L;
    p.StaticLoad = 900000.0L;
    const long double r = 0.5L;
    const long double area = M_PIl * r * r;
    const long double inertia = M_PIl * r * r * r * r / 4;
    for (int layer = 0; layer < 3; ++layer)
        setRow(s.PileData(), layer,
               {layer == 2 ? 20.0L : 10.0L, r, r, area, inertia, inertia, 2 * inertia});
    setRow(s.D(), 0, {500.0L, 115.0L, 0.35L, 0.05L, 0.5L});
    setRow(s.D(), 1, {600.0L, 120.0L, 0.35L, 0.05L, 0.5L});
    setRow(s.D(), 2, {750.0L, 125.0L, 0.35L, 0.05L, 0.5L});
    int pile = 0;
    for (int ix = -1; ix <= 1; ++ix)
        for (int iy = -1; iy <= 1; ++iy)
            setRow(s.Pilecoord(), pile++, {7.0L * ix, 5.0L * iy, 0});
    s.Pilecoord().Cell(2, 0).SetAsFloat(10.0L);
    s.Pilecoord().Cell(3, 0).SetAsInteger(1);
    s.Pilecoord().Cell(2, 8).SetAsFloat(10.0L);
    s.Pilecoord().Cell(3, 8).SetAsInteger(2);
    setRow(s.pilecapsoil(), 0, {4.0L, 400.0L, 110.0L, 0.3L, 0.05L, 0.5L});
    p.TipShearWaveVelocity = 1000.0L;
    p.TipUnitWeight = 130.0L;
    p.TipPoisson = 0.3L;
    p.TipDamping = 0.05L;
    p.LoadingType = 2;
    p.PointCount = 100;
    p.TimeInterval = 0.002L;
    p.LoadTypeCount = 2;
    std::vector<long double> blow(100, 0.0L), rocking(100, 0.0L);
    for (int i = 0; i <= 10; ++i) {
        const long double pulse = std::sin(M_PIl * i / 10);
        blow[size_t(i)] = 250000.0L * pulse;
        rocking[size_t(i)] = 180000.0L * pulse;
    }
    s.TLoadtype().SetRowCount(2);
    setHistory(s.TLoadtype(), 0, 3, blow);
    setHistory(s.TLoadtype(), 1, 5, rocking);
}

// Bridge pier shaft embedded through three layers as a multi-layer foundation, with wind
// buffeting given as random load spectra. SI units.
void pierMultiLayer(TProgramData &p)
{
    TProjectSession &s = p.Session();
    p.Title = QStringLiteral("Pier shaft in layered soil under wind");
    p.FoundationType = QStringLiteral("MULTILAYER");
    p.FoundationCode = 4;
    p.CircularShape = 1;
    p.Radius = 2.0L;
    p.CGHeight = 4.5L;
    p.Mass = 310.0L;
    p.InertiaXX = 5200.0L;
    p.InertiaYY = 5200.0L;
    p.InertiaZZ = 620.0L;
    p.PileLength = 6.0L;
    p.PileUnitWeight = 24.0L;
    p.PileElasticModulus = 30000000.0L;
    p.PilePoisson = 0.2L;
    p.PileDamping = 0.02L;
    p.ShearRigidityCoefficient = 0.9L;
    p.StaticLoad = 3040.0L;
    const long double area = M_PIl * 4;
    const long double inertia = M_PIl * 16 / 4;
    for (int layer = 0; layer < 3; ++layer)
        setRow(s.MultiElement(), layer, {2.0L, 2.0L, 2.0L, area, inertia, inertia, 0.9L});
    setRow(s.D(), 0, {160.0L, 17.5L, 0.35L, 0.05L, 0.5L});
    setRow(s.D(), 1, {220.0L, 18.5L, 0.35L, 0.05L, 0.5L});
    setRow(s.Multisoil(), 0, {300.0L, 19.5L, 0.3L, 0.04L, 1.0L});
    p.TipShearWaveVelocity = 400.0L;
    p.TipUnitWeight = 20.0L;
    p.TipPoisson = 0.3L;
    p.TipDamping = 0.03L;
    p.LoadingType = 3;
    p.RandomMaxFrequency = 10.0L;
    p.RandomMinFrequency = 0.2L;
    p.PointCount = 50;
    p.ObservationPeriod = 600.0L;
    p.LoadTypeCount = 2;
    std::vector<long double> along(50), across(50);
    for (int i = 0; i < 50; ++i) {
        const long double f = 0.2L + i * 0.2L;
        along[size_t(i)] = 40.0L / std::pow(1.0L + 1.5L * f, 5.0L / 3.0L);
        across[size_t(i)] = 0.4L * along[size_t(i)];
    }
    s.Trandom().SetRowCount(2);
    setHistory(s.Trandom(), 0, 1, along);
    setHistory(s.Trandom(), 1, 2, across);
}

bool write(const QDir &dir, const char *name, void (*build)(TProgramData &))
{
    TProjectSession session;
    session.NewProject();
    TProgramData &project = session.Project();
    build(project);
    project.FileName = dir.filePath(QLatin1String(name));
    try {
        project.SaveToFile();
    } catch (const ETremolaError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    std::printf("%s\n", qPrintable(project.FileName));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tremola-make-examples OUTDIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = write(dir, "compressor-halfspace.dnd", compressorOnHalfSpace);
    ok = write(dir, "fan-stratum.dnd", fanOnStratum) && ok;
    ok = write(dir, "hammer-pilegroup.dnd", hammerOnPileGroup) && ok;
    ok = write(dir, "pier-multilayer.dnd", pierMultiLayer) && ok;
    return ok ? 0 : 1;
}
