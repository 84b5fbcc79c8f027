/*
 * Checks the 3D scene that TScene3D::Build makes from a geometry file read by TGeometryFileReader
 * and, when asked, a TSceneProject loaded from the data file of the same base name in the examples
 * folder. ExampleScene joins the two reads. Solids filters the scene's solids by role, keeping the
 * scene's order, which the tests read as head-to-tip order of sections and top-to-bottom order of
 * slabs. Tests compare corner points A and B, radii, facets, labels and bounds against numbers
 * worked out from the example files. The last test saves a changed data file through
 * TProjectSession and checks which lengths FromDataFile refuses.
 */
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "views/tgeometryfilereader.h"
#include "views/tscene3d.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <numbers>

using namespace tremola;

// Lets QList<TMassBlock> serve as a QTest data column in blocksStandAtTheirHeight_data.
Q_DECLARE_METATYPE(tremola::TMassBlock)

// The scene built from a geometry file, with and without the data file beside it.
class TestScene3D : public QObject
{
    Q_OBJECT

private slots:
    void pileTipsFollowTheirBatter_data();
    void pileTipsFollowTheirBatter();
    void layersStackFromTheGroundDown_data();
    void layersStackFromTheGroundDown();
    void footingSitsAtItsEmbedment_data();
    void footingSitsAtItsEmbedment();
    void blocksStandAtTheirHeight_data();
    void blocksStandAtTheirHeight();
    void labelsGiveDepthAndVelocity_data();
    void labelsGiveDepthAndVelocity();
    void columnIsBuiltFromItsElements();
    void cylinderSurfaceKeepsItsRadii();
    void boundsHoldEverySolid();
    void dataFileLengthsBeyondTheLimitAreLeftOut_data();
    void dataFileLengthsBeyondTheLimitAreLeftOut();
};

// TREMOLA_SOURCE_DIR is joined at compile time with the folder string, so it must expand to a
// string literal.
static QString Example(const char *name)
{
    return QStringLiteral(TREMOLA_SOURCE_DIR "/examples/") + QLatin1String(name);
}

// A data file error is only printed as a warning, so the scene is still built, from the project
// FromDataFile returned; without a data file the project stays default-constructed.
static TScene3D ExampleScene(const char *base, bool withDataFile)
{
    const TGeometryFile g = TGeometryFileReader::ReadFile(Example(base) + QStringLiteral(".dnt"));
    TSceneProject project;
    if (withDataFile) {
        QString error;
        project = TSceneProject::FromDataFile(Example(base) + QStringLiteral(".dnd"), &error);
        if (!error.isEmpty())
            qWarning() << error;
    }
    return TScene3D::Build(g, project);
}

// The lowest point of all solids of one role and number.
static QList<const TSceneSolid *> Solids(const TScene3D &scene, TSceneRole role, int number = 0)
{
    // The pointers point into scene.Solids, so they are valid only while that scene lives
    // unchanged; number 0 matches solids of every number.
    QList<const TSceneSolid *> found;
    for (const TSceneSolid &s : scene.Solids)
        if (s.Role == role && (number == 0 || s.Number == number))
            found.append(&s);
    return found;
}

void TestScene3D::pileTipsFollowTheirBatter_data()
{
    QTest::addColumn<int>("pile");
    QTest::addColumn<double>("tipX");
    QTest::addColumn<double>("tipY");
    QTest::addColumn<double>("tipZ");
    // s and c are the horizontal and vertical reach of a 40 long pile battered 10 degrees: about
    // 6.946 and 39.392.
    const double s = 40 * std::sin(10 * std::numbers::pi / 180);
    const double c = 40 * std::cos(10 * std::numbers::pi / 180);
    // Heads hang from the cap's base, 4 below the ground; 10 degrees in XZ leans towards +x,
    // in YZ towards +y.
    QTest::newRow("pile 1, XZ plane") << 1 << -7 + s << -5.0 << -4 - c;
    // The vertical pile 5 at the origin ends 40 below its head at -4.
    QTest::newRow("pile 5, vertical") << 5 << 0.0 << 0.0 << -44.0;
    QTest::newRow("pile 9, YZ plane") << 9 << 7.0 << 5 + s << -4 - c;
}

void TestScene3D::pileTipsFollowTheirBatter()
{
    QFETCH(int, pile);
    const TScene3D scene = ExampleScene("hammer-pilegroup", false);
    // The first section's A is taken as the head and the last section's B as the tip, so sections
    // must come in order from the head down.
    const QList<const TSceneSolid *> sections = Solids(scene, TSceneRole::Pile, pile);
    QVERIFY(!sections.isEmpty());
    QCOMPARE(sections.first()->A.Z, -4.0);
    const TVec3 tip = sections.last()->B;
    QFETCH(double, tipX);
    QFETCH(double, tipY);
    QFETCH(double, tipZ);
    QVERIFY2(std::abs(tip.X - tipX) < 1e-9, qPrintable(QString::number(tip.X)));
    QVERIFY2(std::abs(tip.Y - tipY) < 1e-9, qPrintable(QString::number(tip.Y)));
    QVERIFY2(std::abs(tip.Z - tipZ) < 1e-9, qPrintable(QString::number(tip.Z)));
    // The sections join into one pile of the full length.
    double length = 0;
    // The section axes must add up to the same length 40 used for s and c above.
    for (const TSceneSolid *s : sections)
        length += (s->B - s->A).Length();
    QVERIFY(std::abs(length - 40) < 1e-9);
    QCOMPARE(sections.first()->RadiusX, 0.5);
}

void TestScene3D::layersStackFromTheGroundDown_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("withDataFile");
    QTest::addColumn<QList<double>>("bottoms");
    QTest::addColumn<QList<int>>("roles");
    const int layer = int(TSceneRole::Layer), tip = int(TSceneRole::TipZone),
              below = int(TSceneRole::BelowZone), rock = int(TSceneRole::Rock);
    // Without the data file the cap's side layer ends at -4, the tip zone runs down the 40 long
    // piles to -44, and the zone below reaches to -52.
    QTest::newRow("pile group") << "hammer-pilegroup" << false << QList<double>{-4, -44, -52}
                                << QList<int>{layer, tip, below};
    // The data file gives the three soil layers along the piles, below the cap's side layer.
    QTest::newRow("pile group with its data file")
        << "hammer-pilegroup" << true << QList<double>{-4, -14, -24, -44, -52}
        << QList<int>{layer, layer, layer, layer, below};
    QTest::newRow("half-space") << "compressor-halfspace" << false << QList<double>{-1, -15.4}
                                << QList<int>{layer, below};
    QTest::newRow("multi-layer") << "pier-multilayer" << true << QList<double>{-2, -4, -10, -11.2}
                                 << QList<int>{layer, layer, tip, below};
    // The data file gives the bedrock depth, 12 below the ground.
    QTest::newRow("stratum over rock")
        << "fan-stratum" << true << QList<double>{-12, -14.4} << QList<int>{tip, rock};
    QTest::newRow("stratum, geometry only")
        << "fan-stratum" << false << QList<double>{-10.8} << QList<int>{below};
}

void TestScene3D::layersStackFromTheGroundDown()
{
    QFETCH(QString, base);
    QFETCH(bool, withDataFile);
    QFETCH(QList<double>, bottoms);
    QFETCH(QList<int>, roles);
    // qPrintable's buffer lasts only to the end of this statement, which covers the whole
    // ExampleScene call.
    const TScene3D scene = ExampleScene(qPrintable(base), withDataFile);
    QList<const TSceneSolid *> slabs;
    // Translucent solids are the soil slabs; their scene order must run from the ground down for
    // the stacking check below.
    for (const TSceneSolid &s : scene.Solids)
        if (s.Translucent())
            slabs.append(&s);
    QCOMPARE(slabs.size(), bottoms.size());
    // Each slab's top B.Z must equal the previous slab's bottom, starting at the ground at 0, so
    // the slabs leave no gaps: for the pile group 0 to -4, -4 to -44, -44 to -52.
    double top = 0;
    for (int i = 0; i < slabs.size(); ++i) {
        QCOMPARE(int(slabs[i]->Role), roles[i]);
        QVERIFY2(std::abs(slabs[i]->B.Z - top) < 1e-9, qPrintable(QString::number(i)));
        QVERIFY2(std::abs(slabs[i]->A.Z - bottoms[i]) < 1e-9,
                 qPrintable(QString::number(slabs[i]->A.Z)));
        // Every slab covers the ground rectangle.
        QCOMPARE(slabs[i]->A.X, scene.GroundMin().X);
        QCOMPARE(slabs[i]->B.Y, scene.GroundMax().Y);
        top = bottoms[i];
    }
    // The half-space below is drawn open at the bottom.
    for (const TSceneFacet &f : scene.Facets(8))
        if (scene.Solids.at(f.Solid).Role == TSceneRole::BelowZone)
            QVERIFY(f.Normal.Z > -0.5);
}

void TestScene3D::footingSitsAtItsEmbedment_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("withDataFile");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("halfX");
    QTest::addColumn<double>("halfY");
    QTest::addColumn<QString>("unit");
    // Embedded 1 in its side layer, as high as its 2 thick mass block.
    QTest::newRow("half-space, embedded 1")
        << "compressor-halfspace" << true << -1.0 << 1.0 << 3.0 << 2.0 << "m";
    // The pile cap runs from -4 up to the ground at 0, with half sizes 10 by 7.5.
    QTest::newRow("pile cap") << "hammer-pilegroup" << true << -4.0 << 0.0 << 10.0 << 7.5 << "ft";
    // No side layers: the footing rests on the ground, drawn as thick as the file says.
    QTest::newRow("stratum, geometry only")
        << "fan-stratum" << false << 0.0 << 0.45 << 3.0 << 3.0 << "";
    // The data file's foundation depth embeds it.
    QTest::newRow("stratum with its data file")
        << "fan-stratum" << true << -1.5 << 0.0 << 3.0 << 3.0 << "m";
}

void TestScene3D::footingSitsAtItsEmbedment()
{
    QFETCH(QString, base);
    QFETCH(bool, withDataFile);
    const TScene3D scene = ExampleScene(qPrintable(base), withDataFile);
    const QList<const TSceneSolid *> footing = Solids(scene, TSceneRole::Footing);
    QCOMPARE(footing.size(), 1);
    const TSceneSolid &f = *footing.first();
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(double, halfX);
    QFETCH(double, halfY);
    // Min and max make the check hold whichever of A and B is the upper corner.
    QCOMPARE(std::min(f.A.Z, f.B.Z), bottom);
    QCOMPARE(std::max(f.A.Z, f.B.Z), top);
    // A box is checked by one corner each way, B.X at +halfX and A.Y at -halfY, so it is centred
    // on the origin in plan; a cylinder by its two radii.
    if (f.Kind == TSceneSolid::Box) {
        QCOMPARE(f.B.X, halfX);
        QCOMPARE(f.A.Y, -halfY);
    } else {
        QCOMPARE(f.RadiusX, halfX);
        QCOMPARE(f.RadiusY, halfY);
    }
    // The unit is empty when no data file was read.
    QTEST(scene.LengthUnit, "unit");
}

void TestScene3D::blocksStandAtTheirHeight_data()
{
    QTest::addColumn<QList<TMassBlock>>("blocks");
    QTest::addColumn<double>("top");
    QTest::addColumn<QList<double>>("equipment"); // bottom and top of each machine
    // Each block gives a centre, then a size: the machine's centre z 2 and height 1 put it between
    // 1.5 and 2.5, and its centre x 0.5 and length 2 put its A.X at -0.5.
    const TMassBlock footing{{0, 0, 0.75}, {6, 4, 1.5}};
    const TMassBlock machine{{0.5, 0, 2}, {2, 1, 1}};
    QTest::newRow("surface block 1.5 high") << QList<TMassBlock>{footing} << 1.5 << QList<double>{};
    QTest::newRow("machine on the block")
        << QList<TMassBlock>{footing, machine} << 1.5 << QList<double>{1.5, 2.5};
    // Without a block on the base the footing keeps the file's drawing thickness.
    QTest::newRow("machine only") << QList<TMassBlock>{machine} << 0.45 << QList<double>{1.5, 2.5};
    QTest::newRow("no blocks") << QList<TMassBlock>{} << 0.45 << QList<double>{};
}

void TestScene3D::blocksStandAtTheirHeight()
{
    QFETCH(QList<TMassBlock>, blocks);
    QFETCH(double, top);
    QFETCH(QList<double>, equipment);
    // A half-space geometry built by hand, 6 by 4 with a drawing thickness of 0.45, so only the
    // blocks change between rows.
    TGeometryFile g;
    g.FoundationType = QStringLiteral("HALF-SPACE");
    g.SizeX = 6;
    g.SizeY = 4;
    g.Depth = 0.45;
    g.TipThickness = 9;
    TSceneProject project;
    project.Known = true;
    project.UnitSystem = 2;
    project.Blocks = blocks;
    const TScene3D scene = TScene3D::Build(g, project);
    const QList<const TSceneSolid *> footing = Solids(scene, TSceneRole::Footing);
    QCOMPARE(footing.size(), 1);
    QCOMPARE(footing.first()->A.Z, 0.0);
    QCOMPARE(footing.first()->B.Z, top);
    const QList<const TSceneSolid *> machines = Solids(scene, TSceneRole::Equipment);
    // The equipment list holds two numbers per machine, bottom then top.
    QCOMPARE(machines.size(), equipment.size() / 2);
    for (int i = 0; i < machines.size(); ++i) {
        QCOMPARE(machines[i]->A.Z, equipment[2 * i]);
        QCOMPARE(machines[i]->B.Z, equipment[2 * i + 1]);
        QCOMPARE(machines[i]->A.X, -0.5);
    }
}

void TestScene3D::labelsGiveDepthAndVelocity_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("pile group") << "hammer-pilegroup"
                                << QStringList{
                                       QStringLiteral("Layer 1: depth 0 - 4 ft, Vs 400 ft/s"),
                                       QStringLiteral("Layer 2: depth 4 - 14 ft, Vs 500 ft/s"),
                                       QStringLiteral("Layer 3: depth 14 - 24 ft, Vs 600 ft/s"),
                                       QStringLiteral("Layer 4: depth 24 - 44 ft, Vs 750 ft/s"),
                                       QStringLiteral("Half-space below the tips from depth 44 "
                                                      "ft, Vs 1000 ft/s")};
    QTest::newRow("footing on a half-space")
        << "compressor-halfspace"
        << QStringList{QStringLiteral("Layer 1: depth 0 - 1 m, Vs 180 m/s"),
                       QStringLiteral("Half-space from depth 1 m, Vs 250 m/s")};
}

void TestScene3D::labelsGiveDepthAndVelocity()
{
    QFETCH(QString, base);
    QFETCH(QStringList, texts);
    // Only labels flagged as layers are compared, in the order the scene holds them.
    const TScene3D scene = ExampleScene(qPrintable(base), true);
    QStringList layers;
    for (const TSceneLabel &label : scene.Labels)
        if (label.Layer)
            layers << label.Text;
    QCOMPARE(layers, texts);
}

void TestScene3D::columnIsBuiltFromItsElements()
{
    // Without the data file only the embedded part is known, as one cylinder.
    const TScene3D alone = ExampleScene("pier-multilayer", false);
    QCOMPARE(Solids(alone, TSceneRole::Column).size(), 1);
    QCOMPARE(Solids(alone, TSceneRole::Column).first()->B.Z, -4.0);

    const TScene3D scene = ExampleScene("pier-multilayer", true);
    const QList<const TSceneSolid *> column = Solids(scene, TSceneRole::Column);
    QCOMPARE(column.size(), 3);
    // The data file gives three column elements ending 2, 4 and 6 below the ground, each of radius
    // 2.
    const double bottoms[3] = {-2, -4, -6};
    double top = 0;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(column[i]->A.Z, top);
        QCOMPARE(column[i]->B.Z, bottoms[i]);
        QCOMPARE(column[i]->RadiusX, 2.0);
        top = bottoms[i];
    }
    QCOMPARE(scene.Title, QStringLiteral("Pier shaft in layered soil under wind"));
}

// The surface of an elliptic cylinder keeps its x radius along x and its y radius along y
// when vertical, and every point of a battered one lies at its radius from the axis.
void TestScene3D::cylinderSurfaceKeepsItsRadii()
{
    // The scene is filled by hand, without Build, so only Facets is under test.
    TScene3D scene;
    TSceneSolid upright;
    upright.Kind = TSceneSolid::Cylinder;
    upright.Role = TSceneRole::Column;
    upright.A = {0, 0, 0};
    upright.B = {0, 0, -5};
    upright.RadiusX = 2;
    upright.RadiusY = 1;
    scene.Solids.append(upright);
    TSceneSolid leaning = upright;
    leaning.Role = TSceneRole::Pile;
    leaning.RadiusX = leaning.RadiusY = 0.5;
    TGeometryPile batter;
    batter.BatterPlane = TGeometryPile::PlaneXZ;
    batter.BatterAngle = 30;
    // A 10 long pile from the origin, battered 30 degrees in the XZ plane.
    leaning.B = TScene3D::PileTip(leaning.A, batter, 10);
    scene.Solids.append(leaning);

    double maxX = 0, maxY = 0;
    // The distance from the axis is the length of r less its projection on the unit axis.
    const TVec3 axis = (leaning.B - leaning.A).Normalized();
    for (const TSceneFacet &f : scene.Facets(64)) {
        for (const TVec3 &p : f.P) {
            // Solid 0 is the upright cylinder; every other facet belongs to the leaning pile.
            if (f.Solid == 0) {
                maxX = std::max(maxX, std::abs(p.X));
                maxY = std::max(maxY, std::abs(p.Y));
            } else {
                const TVec3 r = p - leaning.A;
                const double distance = (r - axis * r.Dot(axis)).Length();
                QVERIFY(distance < 0.5 + 1e-9);
                // Each point lies on the rim or on the axis, where the centres of the end caps
                // sit.
                QVERIFY(distance < 1e-9 || distance > 0.5 - 1e-9);
            }
        }
    }
    // The upright's extreme points reach exactly its radii, 2 along x and 1 along y, so the
    // ellipse is not turned.
    QVERIFY(std::abs(maxX - 2) < 1e-9);
    QVERIFY(std::abs(maxY - 1) < 1e-9);
}

void TestScene3D::boundsHoldEverySolid()
{
    const TScene3D scene = ExampleScene("hammer-pilegroup", false);
    // The bottom of the bounds is the bottom of the zone below the tips, -52.
    QCOMPARE(scene.Min().Z, -52.0);
    QVERIFY(scene.Max().Z >= scene.AxisLength());
    QCOMPARE(scene.Min().X, scene.GroundMin().X);
    // The ground reaches beyond the battered tips and the cap.
    const double s = 40 * std::sin(10 * std::numbers::pi / 180);
    // Pile 9's tip lies at y 5 + s, and its radius adds 0.5.
    QVERIFY(scene.GroundMax().Y > 5 + s + 0.5);
    // The cap's half length is 10, so the ground must reach past -10.
    QVERIFY(scene.GroundMin().X < -10);
}

QTEST_GUILESS_MAIN(TestScene3D)
void TestScene3D::dataFileLengthsBeyondTheLimitAreLeftOut_data()
{
    QTest::addColumn<int>("field"); // 0 bedrock depth, 1 C.G. height
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("named"); // empty: the data file is used
    // The error names the length in the form shown, 1E308.
    QTest::newRow("bedrock depth 1e308") << 0 << 1e308 << QStringLiteral("the bedrock depth 1E308");
    QTest::newRow("C.G. height -1e6") << 1 << -1e6 << QStringLiteral("the C.G. height Zc -1E6");
    // A C.G. height of 1e5 is still accepted, so the limit itself lies inside the range.
    QTest::newRow("C.G. height at the limit") << 1 << 1e5 << QString();
}

// A data file whose lengths the viewer cannot draw leaves the geometry to be shown alone, with
// the reason.
void TestScene3D::dataFileLengthsBeyondTheLimitAreLeftOut()
{
    QFETCH(int, field);
    QFETCH(double, value);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(QStringLiteral("job.dnd"));
    {
        TProjectSession session;
        QCOMPARE(session.OpenProject(Example("fan-stratum.dnd")), QString());
        TProgramData &d = session.Project();
        (field == 0 ? d.BedrockDepth : d.CGHeight) = value;
        d.FileName = dataFile;
        d.SaveToFile();
    }
    QString error;
    const TSceneProject project = TSceneProject::FromDataFile(dataFile, &error);
    // Known is false exactly when an error naming the length is expected.
    QCOMPARE(project.Known, named.isEmpty());
    QVERIFY2(named.isEmpty() ? error.isEmpty() : error.contains(named), qPrintable(error));
}

#include "tst_scene3d.moc"
