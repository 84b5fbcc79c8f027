#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "terrors.h"
#include "views/ttopviewgeometry.h"

#include <QTest>

#include <initializer_list>

using namespace tremola;

namespace {

// Fills `table` with one row per entry, the values from the first column on.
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

void compareWindow(const TViewWindow &actual, double xFrom, double xTo, double top, double bottom)
{
    QCOMPARE(double(actual.XFrom), xFrom);
    QCOMPARE(double(actual.XTo), xTo);
    QCOMPARE(double(actual.Top), top);
    QCOMPARE(double(actual.Bottom), bottom);
}

} // namespace

class tst_TopViewGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fourPiles();
    void outlineExtentsOfNegativeCoordinates();
    void footing_data();
    void footing();
    void noPiles();
    void missingPileSection();
    void zeroSizePile();
    void readOut_data();
    void readOut();

private:
    void makePiles(std::initializer_list<std::initializer_list<long double>> coords,
                   long double radius);

    std::unique_ptr<TProjectSession> m_session;
    TProgramData *m_project = nullptr;
};

void tst_TopViewGeometry::init()
{
    m_session = std::make_unique<TProjectSession>();
    m_session->NewProject();
    m_project = &m_session->Project();
}

void tst_TopViewGeometry::cleanup()
{
    m_session.reset();
}

void tst_TopViewGeometry::makePiles(
    std::initializer_list<std::initializer_list<long double>> coords, long double radius)
{
    m_project->FoundationType = QStringLiteral("PILE");
    m_project->FoundationCode = 2;
    setRows(m_session->Pilecoord(), coords);
    setRows(m_session->PileData(), {{10, radius, radius}});
}

void tst_TopViewGeometry::fourPiles()
{
    makePiles({{-3, -2}, {3, -2}, {3, 2}, {-3, 2}}, 0.5);
    TTopViewGeometry geometry;
    geometry.Build(*m_project);

    QCOMPARE(geometry.Circles.size(), 4);
    QCOMPARE(double(geometry.W), 6.0);
    QCOMPARE(double(geometry.L), 4.0);
    const QList<TViewPoint> outline = geometry.Outline();
    QCOMPARE(outline, (QList<TViewPoint>{{-3, 2}, {3, 2}, {3, -2}, {-3, -2}, {-3, 2}}));

    // The pile with table Y = 2 lies below the centre line.
    QCOMPARE(double(geometry.Circles[2].Y), -2.0);
    QCOMPARE(double(geometry.Circles[2].R), 0.5);

    TViewWindow model = TTopViewGeometry::InitialWindow();
    QVERIFY(geometry.Fit(model));
    compareWindow(model, -3.5, 3.5, 2.5, -2.5);
    const TViewWindow display = model.Display(700, 500);
    QVERIFY(display.MapY(geometry.Circles[2].Y, 500) > 250);
}

void tst_TopViewGeometry::outlineExtentsOfNegativeCoordinates()
{
    // Every coordinate below zero: the extents are those of the piles, not of the origin.
    makePiles({{-5, -1}, {-3, -2}}, 0.25);
    TTopViewGeometry geometry;
    geometry.Build(*m_project);
    QCOMPARE(double(geometry.W), 2.0);
    QCOMPARE(double(geometry.L), 1.0);
}

void tst_TopViewGeometry::footing_data()
{
    QTest::addColumn<int>("circular");
    QTest::addColumn<double>("lengthX");
    QTest::addColumn<double>("widthY");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("l");
    QTest::addColumn<bool>("fitted");

    QTest::newRow("rectangular") << 0 << 8.0 << 4.0 << 0.0 << 8.0 << 4.0 << true;
    // A circular footing is drawn as the square around it.
    QTest::newRow("circular") << 1 << 0.0 << 0.0 << 2.0 << 4.0 << 4.0 << true;
    // Larger than the initial window: fitted, not clipped.
    QTest::newRow("large") << 0 << 38.0 << 19.0 << 0.0 << 38.0 << 19.0 << true;
    // A new project's footing has no size yet: the window keeps its initial square.
    QTest::newRow("no size") << 0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << false;
}

void tst_TopViewGeometry::footing()
{
    QFETCH(int, circular);
    QFETCH(double, lengthX);
    QFETCH(double, widthY);
    QFETCH(double, radius);
    QFETCH(double, w);
    QFETCH(double, l);
    QFETCH(bool, fitted);

    m_project->CircularShape = circular;
    m_project->LengthX = lengthX;
    m_project->WidthY = widthY;
    m_project->Radius = radius;
    // Pile rows left from elsewhere play no part in a footing's plan.
    setRows(m_session->Pilecoord(), {{50, 50}});

    TTopViewGeometry geometry;
    geometry.Build(*m_project);
    QVERIFY(geometry.Circles.isEmpty());
    QCOMPARE(double(geometry.W), w);
    QCOMPARE(double(geometry.L), l);
    QCOMPARE(geometry.Outline().size(), 5);

    TViewWindow model = TTopViewGeometry::InitialWindow();
    QCOMPARE(geometry.Fit(model), fitted);
    if (fitted)
        compareWindow(model, -w / 1.9, w / 1.9, l / 1.9, -l / 1.9);
    else
        compareWindow(model, -10, 10, 10, -10);
}

void tst_TopViewGeometry::noPiles()
{
    makePiles({}, 0.5);
    TTopViewGeometry geometry;
    geometry.Build(*m_project);
    QVERIFY(geometry.NoPiles);
    QVERIFY(geometry.Circles.isEmpty());
    QVERIFY(geometry.Outline().isEmpty());
    TViewWindow model = TTopViewGeometry::InitialWindow();
    QVERIFY(!geometry.Fit(model));
    compareWindow(model, -10, 10, 10, -10);
}

void tst_TopViewGeometry::missingPileSection()
{
    makePiles({{0, 0}, {1, 1}}, 0.5);
    m_session->PileData().SetRowCount(0);
    TTopViewGeometry geometry;
    try {
        geometry.Build(*m_project);
        QFAIL("no error raised");
    } catch (const ETremolaError &error) {
        QCOMPARE(error.Message,
                 QStringLiteral("One or more Pile Types does not have any sections"));
    }
    QVERIFY(geometry.Circles.isEmpty());
}

void tst_TopViewGeometry::zeroSizePile()
{
    makePiles({{0, 0}}, 0);
    TTopViewGeometry geometry;
    geometry.Build(*m_project);
    TViewWindow model = TTopViewGeometry::InitialWindow();
    QVERIFY(geometry.Fit(model));
    QVERIFY(model.NoDraw());
}

void tst_TopViewGeometry::readOut_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("caption");
    // Drawing coordinates in, the project's axes out: the top edge is the smallest table Y.
    QTest::newRow("corner") << -3.5 << 2.5 << QStringLiteral("Top View X: -3.5 Y: -2.5");
    QTest::newRow("pile at table (-4, -2)")
        << -4.0 << 2.0 << QStringLiteral("Top View X: -4.0 Y: -2.0");
    QTest::newRow("rounded") << 1.26 << -0.04 << QStringLiteral("Top View X: 1.3 Y: 0.0");
    QTest::newRow("large") << 12345678.0 << 0.0 << QStringLiteral("Top View X: 1.23457E7 Y: 0.0");
}

void tst_TopViewGeometry::readOut()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, caption);
    QCOMPARE(TTopViewGeometry::ReadOut(x, y), caption);
}

QTEST_GUILESS_MAIN(tst_TopViewGeometry)
#include "tst_topviewgeometry.moc"
