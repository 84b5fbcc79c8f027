/*
 * Tests TSideViewGeometry, which turns a project's tables into a side view in the XZ or YZ plane
 * with depth positive downward. Build fills the pile or footing outlines (corners P0 to P3), the
 * cap and the total length T; Layers derives ground lines, layer lines, labels and a count of
 * skipped layers; Fit sets a TViewWindow around both. Each test gets a fresh TProjectSession from
 * init, fills its tables with setRows, then calls Build, Layers and Fit in that order. Foundation
 * codes are 1 half-space, 2 pile, 3 stratum and 4 multi-layer, as foundationCode_data shows.
 */
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "terrors.h"
#include "views/tsideviewgeometry.h"

#include <QTest>

#include <cmath>
#include <initializer_list>

using namespace tremola;

// Lets TViewPlane serve as a QTest data column.
Q_DECLARE_METATYPE(tremola::TViewPlane)

namespace {

// Sets the row count to the number of rows given and fills each row from column 0; cells past a
// short row are left as they were.
void setRows(TGridTable &table, std::initializer_list<std::initializer_list<long double>> rows)
{
    table.SetRowCount(int(rows.size()));
    int row = 0;
    for (const auto &values : rows) {
        int col = 0;
        for (long double value : values)
            table.Cell(col++, row).SetAsFloat(value);
        ++row;
    }
}

// Coordinates are long double and are converted first, so QCOMPARE uses its double comparison.
void comparePoint(const TViewPoint &p, double x, double depth)
{
    QCOMPARE(double(p.X), x);
    QCOMPARE(double(p.Y), depth);
}

// Keeps ground lines or the other lines, in the order Layers produced them.
QList<double> lineDepths(const TSideLayers &layers, bool ground)
{
    QList<double> depths;
    for (const TLayerLine &line : layers.Lines) {
        if (line.Ground == ground)
            depths << double(line.Depth);
    }
    return depths;
}

} // namespace

class tst_SideViewGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void verticalPile();
    void batteredPile_data();
    void batteredPile();
    void footing_data();
    void footing();
    void pileCap_data();
    void pileCap();
    void multiLayerColumn();
    void emptySoilTable();
    void missingPileSection();
    void zeroSizeWindow_data();
    void zeroSizeWindow();
    void pileLayers();
    void stratumLines();
    void halfSpaceLayers();
    void shortDepthTables_data();
    void shortDepthTables();
    void foundationCode_data();
    void foundationCode();
    void readOut();

private:
    // Piles with their coordinate rows (x, y, batter angle) and elements of the given depths.
    void makePiles(std::initializer_list<std::initializer_list<long double>> coords,
                   long double radius,
                   std::initializer_list<std::initializer_list<long double>> elements);
    // Builds a geometry for the plane from the current project and returns it by value.
    TSideViewGeometry build(TViewPlane plane, int code);

    // The session owns the project; m_project points into it and is valid only between init and
    // cleanup.
    std::unique_ptr<TProjectSession> m_session;
    TProgramData *m_project = nullptr;
};

void tst_SideViewGeometry::init()
{
    // A new session per test keeps tables filled by one test from reaching the next.
    m_session = std::make_unique<TProjectSession>();
    m_session->NewProject();
    m_project = &m_session->Project();
}

void tst_SideViewGeometry::cleanup()
{
    m_session.reset();
}

void tst_SideViewGeometry::makePiles(
    std::initializer_list<std::initializer_list<long double>> coords, long double radius,
    std::initializer_list<std::initializer_list<long double>> elements)
{
    // Column 0 of each element row is its length; only the first element gets the radius and the
    // rest get 9, which verticalPile shows does not widen the outline.
    setRows(m_session->Pilecoord(), coords);
    setRows(m_session->PileData(), elements);
    for (int row = 0; row < m_session->PileData().RowCount(); ++row)
        m_session->PileData().Cell(1, row).SetAsFloat(row == 0 ? radius : 9);
}

TSideViewGeometry tst_SideViewGeometry::build(TViewPlane plane, int code)
{
    TSideViewGeometry geometry(plane);
    geometry.Build(*m_project, code);
    return geometry;
}

void tst_SideViewGeometry::verticalPile()
{
    // One pile at x 2 of radius 0.25 with elements 5 and 10: T is 15 and the outline runs from x
    // 1.75 to 2.25, depth 0 to 15.
    makePiles({{2, 7}}, 0.25, {{5}, {10}});
    setRows(m_session->D(), {{500, 0, 0.35}, {600, 0, 0.3}});
    const TSideViewGeometry geometry = build(TViewPlane::XZ, 2);
    QCOMPARE(double(geometry.T), 15.0);
    QCOMPARE(geometry.Outlines.size(), 1);
    const TPileOutline &o = geometry.Outlines[0];
    comparePoint(o.P0, 1.75, 0);
    comparePoint(o.P1, 2.25, 0);
    comparePoint(o.P2, 1.75, 15);
    comparePoint(o.P3, 2.25, 15);

    TViewWindow model = TSideViewGeometry::InitialWindow();
    // The window reaches 5% past the pile: XTo 2.25 * 1.05 = 2.3625 and Bottom 15 * 1.05 = 15.75.
    QVERIFY(geometry.Fit(model, geometry.Layers(*m_project, 2)));
    QCOMPARE(double(model.XFrom), 0.0);
    QCOMPARE(double(model.XTo), 2.3625);
    QCOMPARE(double(model.Top), 0.0);
    QCOMPARE(double(model.Bottom), 15.75);
}

void tst_SideViewGeometry::batteredPile_data()
{
    QTest::addColumn<TViewPlane>("plane");
    QTest::addColumn<int>("batterPlane");
    QTest::addColumn<bool>("leans");
    QTest::newRow("XZ pile in XZ view") << TViewPlane::XZ << 1 << true;
    QTest::newRow("XZ pile in YZ view") << TViewPlane::YZ << 1 << false;
    QTest::newRow("YZ pile in YZ view") << TViewPlane::YZ << 2 << true;
    QTest::newRow("YZ pile in XZ view") << TViewPlane::XZ << 2 << false;
}

void tst_SideViewGeometry::batteredPile()
{
    QFETCH(TViewPlane, plane);
    QFETCH(int, batterPlane);
    QFETCH(bool, leans);
    // Column 3 of the pile coordinates is the batter plane, 1 for XZ and 2 for YZ.
    makePiles({{1, -1, 10}}, 0.5, {{20}});
    m_session->Pilecoord().Cell(3, 0).SetAsInteger(batterPlane);
    setRows(m_session->D(), {{500, 0, 0.35}});

    const TSideViewGeometry geometry = build(plane, 2);
    const TPileOutline &o = geometry.Outlines.value(0);
    // The XZ view shows the pile's x and the YZ view its y.
    const double xc = plane == TViewPlane::XZ ? 1 : -1;
    comparePoint(o.P0, xc - 0.5, 0);
    comparePoint(o.P1, xc + 0.5, 0);
    // The angle in radians uses 3.1415 for pi.
    const long double theta = leans ? 10 * 3.1415L / 180 : 0;
    // For a leaning pile of length 20 the shift is about 3.473 and the bottom about 19.696;
    // otherwise 0 and 20.
    const double shift = double(20 * std::sin(theta));
    const double bottom = double(20 * std::cos(theta));
    comparePoint(o.P2, xc - 0.5 + shift, bottom);
    comparePoint(o.P3, xc + 0.5 + shift, bottom);
    // Top and bottom edges stay horizontal and as wide as the pile.
    QCOMPARE(double(o.P3.X - o.P2.X), 1.0);
}

void tst_SideViewGeometry::footing_data()
{
    QTest::addColumn<TViewPlane>("plane");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("circular");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("depth");

    // Rectangular 8 (x) by 4 (y), centre of gravity 1.5 high; circular radius 2.
    QTest::newRow("rectangular XZ") << TViewPlane::XZ << 1 << 0 << 8.0 << 1.5;
    // A circular footing is drawn 2 times its radius wide, 4, in either plane.
    QTest::newRow("rectangular YZ") << TViewPlane::YZ << 1 << 0 << 4.0 << 1.5;
    QTest::newRow("circular XZ") << TViewPlane::XZ << 1 << 1 << 4.0 << 3.0;
    QTest::newRow("circular YZ, stratum") << TViewPlane::YZ << 3 << 1 << 4.0 << 3.0;
}

void tst_SideViewGeometry::footing()
{
    QFETCH(TViewPlane, plane);
    QFETCH(int, code);
    QFETCH(int, circular);
    QFETCH(double, width);
    QFETCH(double, depth);
    m_project->CircularShape = circular;
    m_project->LengthX = 8;
    m_project->WidthY = 4;
    m_project->Radius = 2;
    m_project->CGHeight = 1.5;
    // Emptying D1, the side-layer table used in halfSpaceLayers, leaves no side layers beside the
    // footing.
    m_session->D1().SetRowCount(0);

    const TSideViewGeometry geometry = build(plane, code);
    QCOMPARE(geometry.Outlines.size(), 1);
    const TPileOutline &o = geometry.Outlines[0];
    comparePoint(o.P0, -width / 2, 0);
    comparePoint(o.P3, width / 2, depth);

    // The footing's window leaves room on both sides and four times its depth below.
    TViewWindow model = TSideViewGeometry::InitialWindow();
    QVERIFY(geometry.Fit(model, geometry.Layers(*m_project, code)));
    // The window spans the footing's width times 1.05 each side of the centre; the bottom reaches
    // at least 4 * depth * 1.05, 6.3 for the rectangular rows.
    QCOMPARE(double(model.XFrom), -width * 1.05);
    QCOMPARE(double(model.XTo), width * 1.05);
    QVERIFY(double(model.Bottom) >= depth * 4.2 - 1e-12);
}

void tst_SideViewGeometry::pileCap_data()
{
    QTest::addColumn<int>("plane"); // 0 XZ, 1 YZ
    QTest::addColumn<bool>("circular");
    QTest::addColumn<double>("capSoil"); // one side layer of this thickness; 0 for none
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("thickness");
    // Rectangular cap 8 (x) by 6 (y); circular of radius 5.
    QTest::newRow("XZ, embedded") << 0 << false << 1.5 << 8.0 << 1.5;
    QTest::newRow("YZ, embedded") << 1 << false << 1.5 << 6.0 << 1.5;
    QTest::newRow("on the surface") << 0 << false << 0.0 << 8.0 << 0.9;
    QTest::newRow("circular on the surface") << 1 << true << 0.0 << 10.0 << 0.75;
}

void tst_SideViewGeometry::pileCap()
{
    QFETCH(int, plane);
    QFETCH(bool, circular);
    QFETCH(double, capSoil);
    QFETCH(double, width);
    QFETCH(double, thickness);
    makePiles({{2, 1}}, 0.25, {{10}});
    setRows(m_session->D(), {{500, 0, 0.35}});
    m_project->LengthX = 8;
    m_project->WidthY = 6;
    m_project->Radius = 5;
    m_project->CircularShape = circular ? 1 : 0;
    if (capSoil > 0)
        setRows(m_session->pilecapsoil(), {{capSoil, 400, 0, 0.3}});
    const TSideViewGeometry geometry = build(plane == 0 ? TViewPlane::XZ : TViewPlane::YZ, 2);
    QVERIFY(geometry.HasCap);
    // The cap lies above depth 0, its top at 0 and its bottom at -thickness.
    comparePoint(geometry.Cap.P0, -width / 2, -thickness);
    comparePoint(geometry.Cap.P3, width / 2, 0);

    // The window holds the cap above the pile heads, and the ground lies at the top of an
    // embedded cap.
    const TSideLayers layers = geometry.Layers(*m_project, 2);
    TViewWindow model = TSideViewGeometry::InitialWindow();
    QVERIFY(geometry.Fit(model, layers));
    // The window's top must sit above the cap's top side.
    QVERIFY(model.Top < -thickness);
    QVERIFY(model.XFrom <= -width / 2 && model.XTo >= width / 2);
    int grounds = 0;
    for (const TLayerLine &line : layers.Lines) {
        if (!line.Ground)
            continue;
        ++grounds;
        // An embedded cap puts the single ground line at -capSoil; a cap on the surface leaves it
        // at 0.
        QCOMPARE(double(line.Depth), capSoil > 0 ? -capSoil : 0.0);
    }
    QCOMPARE(grounds, 1);
}

void tst_SideViewGeometry::multiLayerColumn()
{
    // Two elements of lengths 2 and 3 and radius 0.5 give T = 5.
    setRows(m_session->MultiElement(), {{2, 0.5}, {3, 0.5}});
    setRows(m_session->D(), {{300, 0, 0.3}});
    setRows(m_session->Multisoil(), {{400, 0, 0.33}});
    const TSideViewGeometry geometry = build(TViewPlane::XZ, 4);
    QCOMPARE(double(geometry.T), 5.0);
    const TPileOutline &o = geometry.Outlines.value(0);
    // The column stands four radii to the right of the origin.
    comparePoint(o.P0, 1.5, 0);
    comparePoint(o.P3, 2.5, 5);

    const TSideLayers layers = geometry.Layers(*m_project, 4);
    QCOMPARE(layers.Skipped, 0);
    QCOMPARE(layers.Labels.size(), 2);
    // D gives the first soil row and Multisoil the next, so layer 2's velocity 400 and ratio 0.33
    // come from Multisoil.
    QCOMPARE(layers.Labels[1].Lines,
             (QStringList{QStringLiteral("depth= 2 - 5; Layer 2"),
                          QStringLiteral("Shear Wave Velocity= 400; Poissons Ratio= 0.33")}));

    TViewWindow model = TSideViewGeometry::InitialWindow();
    QVERIFY(geometry.Fit(model, layers));
    // XTo is 2.5 * 1.05 * 2 = 5.25, and Bottom is T * 1.05 = 5.25.
    QCOMPARE(double(model.XTo), 2.5 * 1.05 * 2);
    QCOMPARE(double(model.Bottom), 5 * 1.05);
}

void tst_SideViewGeometry::emptySoilTable()
{
    makePiles({{2, 0}}, 0.25, {{5}});
    // With D empty no soil is known and Build draws no pile, even though a pile is given.
    m_session->D().SetRowCount(0);
    const TSideViewGeometry geometry = build(TViewPlane::XZ, 2);
    QVERIFY(!geometry.HasSoil);
    QVERIFY(geometry.Outlines.isEmpty());
    TViewWindow model(-1, 7, 0, 3);
    // Fit returns false here and leaves the window it was given unchanged.
    QVERIFY(!geometry.Fit(model, geometry.Layers(*m_project, 2)));
    QCOMPARE(double(model.XTo), 7.0);
}

void tst_SideViewGeometry::missingPileSection()
{
    // Piles with no element rows make Build throw with the message below and leave Outlines empty.
    makePiles({{2, 0}, {3, 0}}, 0.25, {});
    setRows(m_session->D(), {{500, 0, 0.35}});
    TSideViewGeometry geometry(TViewPlane::YZ);
    try {
        geometry.Build(*m_project, 2);
        QFAIL("no error raised");
    } catch (const ETremolaError &error) {
        QCOMPARE(error.Message,
                 QStringLiteral("One or more Pile Types does not have any sections"));
    }
    QVERIFY(geometry.Outlines.isEmpty());
}

void tst_SideViewGeometry::zeroSizeWindow_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("pile of radius 0 at the origin") << 2;
    QTest::newRow("half-space footing without height") << 1;
    QTest::newRow("stratum footing without height") << 3;
}

void tst_SideViewGeometry::zeroSizeWindow()
{
    QFETCH(int, code);
    // A pile of radius 0 at the origin and footings with a C.G. height of 0 leave nothing of size
    // to frame: Fit still succeeds but the window is marked not to draw.
    makePiles({{0, 0}}, 0, {{5}});
    setRows(m_session->D(), {{500, 0, 0.35}});
    m_project->LengthX = 8;
    m_project->CGHeight = 0;
    m_project->BedrockDepth = 20;
    const TSideViewGeometry geometry = build(TViewPlane::XZ, code);
    TViewWindow model = TSideViewGeometry::InitialWindow();
    QVERIFY(geometry.Fit(model, geometry.Layers(*m_project, code)));
    QVERIFY(model.NoDraw());
}

void tst_SideViewGeometry::pileLayers()
{
    makePiles({{0, 0}}, 0.25, {{5}, {10}});
    setRows(m_session->D(), {{500, 0, 0.35}, {612.5, 0, 0.3}});
    const TSideLayers layers = build(TViewPlane::XZ, 2).Layers(*m_project, 2);
    // The ground lies at 0 and layer lines at the ends of the elements, 5 and 5 + 10 = 15.
    QCOMPARE(lineDepths(layers, true), QList<double>{0});
    QCOMPARE(lineDepths(layers, false), (QList<double>{5, 15}));
    QCOMPARE(layers.Labels.size(), 2);
    QCOMPARE(layers.Labels[0].Lines,
             (QStringList{QStringLiteral("depth= 0 - 5; Layer 1"),
                          QStringLiteral("Shear Wave Velocity= 500; Poissons Ratio= 0.35")}));
    QCOMPARE(layers.Labels[1].Lines,
             (QStringList{QStringLiteral("depth= 5 - 15; Layer 2"),
                          QStringLiteral("Shear Wave Velocity= 612.5; Poissons Ratio= 0.3")}));
    // Just below the top of its layer.
    QCOMPARE(double(layers.Labels[1].Depth), 5.5);
    QCOMPARE(layers.Skipped, 0);
}

void tst_SideViewGeometry::stratumLines()
{
    m_project->LengthX = 6;
    m_project->CGHeight = 1;
    m_project->FoundationDepth = 0.5;
    m_project->BedrockDepth = 20;
    m_project->TipShearWaveVelocity = 250;
    m_project->TipPoisson = 0.4;
    const TSideViewGeometry geometry = build(TViewPlane::XZ, 3);
    const TSideLayers layers = geometry.Layers(*m_project, 3);
    QCOMPARE(lineDepths(layers, true), QList<double>{1.5});
    QCOMPARE(lineDepths(layers, false), QList<double>{21.5});
    QCOMPARE(layers.Labels.size(), 2);
    QCOMPARE(layers.Labels[0].Lines,
             (QStringList{QStringLiteral("Layer thickness= 20; Layer 1"),
                          QStringLiteral("Shear Wave Velocity= 250; Poissons Ratio= 0.4")}));
    QCOMPARE(layers.Labels[0].PixelOffset, 20);
    QCOMPARE(layers.Labels[1].Lines, QStringList{QStringLiteral("Rock Layer ")});
    QCOMPARE(double(layers.Labels[1].Depth), 21.5);

    // The rock lies far below four times the footing's depth: the window reaches past it.
    TViewWindow model = TSideViewGeometry::InitialWindow();
    QVERIFY(geometry.Fit(model, layers));
    QVERIFY(double(model.Bottom) > 21.5);
    QCOMPARE(double(model.Top), 0.0);
}

void tst_SideViewGeometry::halfSpaceLayers()
{
    // Side layers 1 and 0.5 thick beside a footing whose centre of gravity is 1 high: the
    // ground lies 0.5 above the footing's top.
    m_project->LengthX = 6;
    m_project->CGHeight = 1;
    // Each D1 row starts with the layer's thickness; the layer lines sit at -0.5 + 1 = 0.5 and 0.5
    // + 0.5 = 1.0.
    setRows(m_session->D1(), {{1, 200, 0, 0.3}, {0.5, 300, 0, 0.25}});
    const TSideViewGeometry geometry = build(TViewPlane::XZ, 1);
    const TSideLayers layers = geometry.Layers(*m_project, 1);
    QCOMPARE(lineDepths(layers, true), QList<double>{-0.5});
    QCOMPARE(lineDepths(layers, false), (QList<double>{0.5, 1.0}));
    QCOMPARE(layers.Labels.size(), 3);
    QCOMPARE(layers.Labels[1].Lines[0], QStringLiteral("depth= 1 - 1.5; Layer 2"));
    QCOMPARE(layers.Labels[1].Lines[1],
             QStringLiteral("Shear Wave Velocity= 300; Poissons Ratio= 0.25"));
    QCOMPARE(layers.Labels[2].Lines[0], QStringLiteral("Soil below the tip "));
    // The label for the soil below the tip sits at depth 2.0.
    QCOMPARE(double(layers.Labels[2].Depth), 2.0);

    TViewWindow model = TSideViewGeometry::InitialWindow();
    QVERIFY(geometry.Fit(model, layers));
    // The window's top must sit above the ground at -0.5.
    QVERIFY(double(model.Top) < -0.5);
}

void tst_SideViewGeometry::shortDepthTables_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("depthRows");
    QTest::addColumn<int>("dRows");
    QTest::addColumn<int>("multisoilRows");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("skipped");

    // Pile: three soil layers, elements for two of them.
    QTest::newRow("pile, short elements") << 2 << 2 << 3 << 1 << 3 << 2 << 1;
    // With no elements nothing is drawn and all 3 soil rows are skipped.
    QTest::newRow("pile, no elements") << 2 << 0 << 3 << 1 << 0 << 0 << 3;
    QTest::newRow("pile, matching") << 2 << 3 << 3 << 1 << 4 << 3 << 0;
    // Multi-layer: four elements, soil for three of them from D and Multisoil.
    QTest::newRow("multi-layer, short soil") << 4 << 4 << 1 << 2 << 5 << 3 << 1;
    QTest::newRow("multi-layer, matching") << 4 << 4 << 2 << 2 << 5 << 4 << 0;
}

void tst_SideViewGeometry::shortDepthTables()
{
    QFETCH(int, code);
    QFETCH(int, depthRows);
    QFETCH(int, dRows);
    QFETCH(int, multisoilRows);
    QFETCH(int, lines);
    QFETCH(int, labels);
    QFETCH(int, skipped);

    TGridTable &depths = code == 2 ? m_session->PileData() : m_session->MultiElement();
    depths.SetRowCount(depthRows);
    for (int row = 0; row < depthRows; ++row) {
        depths.Cell(0, row).SetAsFloat(2);
        depths.Cell(1, row).SetAsFloat(0.5);
    }
    m_session->D().SetRowCount(dRows);
    m_session->Multisoil().SetRowCount(multisoilRows);
    // One pile at the origin, so Build has a pile to outline.
    setRows(m_session->Pilecoord(), {{0, 0}});

    TSideViewGeometry geometry(TViewPlane::XZ);
    // Build is skipped without elements, since missingPileSection shows it throws then; Layers
    // still runs on the unbuilt geometry.
    if (depthRows > 0)
        geometry.Build(*m_project, code);
    const TSideLayers layers = geometry.Layers(*m_project, code);
    QCOMPARE(layers.Lines.size(), lines);
    QCOMPARE(layers.Labels.size(), labels);
    QCOMPARE(layers.Skipped, skipped);
}

void tst_SideViewGeometry::foundationCode_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("half-space") << QStringLiteral("HALF-SPACE") << 1;
    QTest::newRow("pile") << QStringLiteral("PILE") << 2;
    QTest::newRow("stratum") << QStringLiteral("STRATUM") << 3;
    QTest::newRow("multi-layer") << QStringLiteral("MULTILAYER") << 4;
    // Matching is case-sensitive: the lowercase name is unknown and the fallback 7 comes back.
    QTest::newRow("unknown keeps the code") << QStringLiteral("pile") << 7;
}

void tst_SideViewGeometry::foundationCode()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    QCOMPARE(TSideViewGeometry::FoundationCodeOf(type, 7), code);
}

void tst_SideViewGeometry::readOut()
{
    // Values are rounded to one decimal, 2.25 to 2.3 and 15.75 to 15.8; without a plane the axis
    // is named X, and YZ names it Y.
    QCOMPARE(TSideViewGeometry::ReadOut(2.25, 15.75),
             QStringLiteral("Side View X: 2.3 Depth: 15.8"));
    QCOMPARE(TSideViewGeometry::ReadOut(-1, 3, TViewPlane::YZ),
             QStringLiteral("Side View Y: -1.0 Depth: 3.0"));
    // No note for 0, the singular layer for 1 and the plural for more.
    QCOMPARE(TSideViewGeometry::SkippedNote(0), QString());
    QCOMPARE(TSideViewGeometry::SkippedNote(1),
             QStringLiteral(" - 1 layer skipped (no table row)"));
    QCOMPARE(TSideViewGeometry::SkippedNote(3),
             QStringLiteral(" - 3 layers skipped (no table row)"));
}

QTEST_GUILESS_MAIN(tst_SideViewGeometry)
#include "tst_sideviewgeometry.moc"
