#include "physics/piles/tpilecolumn.h"

#include <QTest>

#include <cmath>

using namespace trem3;

namespace {

// A concrete pile of 0.5 m radius, split into `count` equal segments of a total `length`, in
// soil whose reactions per unit length are the constants given.
std::vector<TColumnSegment> Pile(double length, int count, double kw, double ku)
{
    const double r = 0.5;
    TColumnSegment segment;
    segment.Length = length / count;
    segment.Area = M_PI * r * r;
    segment.InertiaX = segment.InertiaY = M_PI * std::pow(r, 4) / 4;
    segment.Torsion = M_PI * std::pow(r, 4) / 2;
    segment.Vertical = kw;
    segment.HorizontalX = segment.HorizontalY = ku;
    segment.Twist = kw * r * r;
    return std::vector<TColumnSegment>(size_t(count), segment);
}

TColumnMaterial Concrete(double shearFactor = 0)
{
    TColumnMaterial m;
    m.Young = 30e9;
    m.Shear = m.Young / 2.5;
    m.ShearFactor = shearFactor;
    return m;
}

double RelativeError(Complex value, double expected)
{
    return std::abs(value - expected) / std::abs(expected);
}

} // namespace

class tst_PileColumn : public QObject
{
    Q_OBJECT

private slots:
    void longPileMatchesTheBeamOnElasticFoundation_data();
    void longPileMatchesTheBeamOnElasticFoundation();
    void shortRigidColumnIsTheSumOfItsSprings();
    void fixedTipStiffensAShortPile();
    void engineAxesFollowTheRigidBodyRule();
    void shearDeformationSoftensAShortColumn();
};

void tst_PileColumn::longPileMatchesTheBeamOnElasticFoundation_data()
{
    QTest::addColumn<int>("segments");
    QTest::newRow("one segment") << 1;
    QTest::newRow("twelve segments") << 12;
}

void tst_PileColumn::longPileMatchesTheBeamOnElasticFoundation()
{
    // Static, Euler-Bernoulli, long against its decay length: the head terms are those of a
    // semi-infinite beam on an elastic foundation, 4EI l^3, 2EI l^2 and 2EI l with
    // l^4 = k / 4EI; the axial term is that of a rod on springs with a free tip,
    // sqrt(k EA) tanh(L sqrt(k / EA)).
    QFETCH(int, segments);
    const double k = 50e6, kw = 20e6;
    const TColumnMaterial m = Concrete();
    const auto pile = Pile(120, segments, kw, k);
    const double ei = m.Young * pile[0].InertiaX;
    const double l = std::pow(k / (4 * ei), 0.25);
    QVERIFY(l * 120 > 30);
    const TColumnHead head = ColumnHeadImpedance(pile, m, TColumnBase(), 0);
    QVERIFY(RelativeError(head.LateralX(0, 0), 4 * ei * l * l * l) < 1e-6);
    QVERIFY(RelativeError(head.LateralX(0, 1), 2 * ei * l * l) < 1e-6);
    QVERIFY(RelativeError(head.LateralX(1, 0), 2 * ei * l * l) < 1e-6);
    QVERIFY(RelativeError(head.LateralX(1, 1), 2 * ei * l) < 1e-6);
    const double ea = m.Young * pile[0].Area;
    QVERIFY(RelativeError(head.Axial, std::sqrt(kw * ea) * std::tanh(120 * std::sqrt(kw / ea))) <
            1e-6);
}

void tst_PileColumn::shortRigidColumnIsTheSumOfItsSprings()
{
    // A stiff 1 m column on springs: lateral k L, coupling k L^2 / 2, rotation k L^3 / 3, plus
    // the base supports.
    const double k = 1e3, kh = 7e2, kr = 3e2;
    TColumnMaterial m = Concrete(1.25);
    m.Young = 1e18;
    m.Shear = 4e17;
    TColumnBase base;
    base.HorizontalX = kh;
    base.RockingX = kr;
    base.Vertical = 5e2;
    const TColumnHead head = ColumnHeadImpedance(Pile(1, 3, 2e3, k), m, base, 0);
    QVERIFY(RelativeError(head.LateralX(0, 0), k + kh) < 1e-6);
    QVERIFY(RelativeError(head.LateralX(0, 1), k / 2 + kh) < 1e-6);
    QVERIFY(RelativeError(head.LateralX(1, 1), k / 3 + kh + kr) < 1e-6);
    QVERIFY(RelativeError(head.Axial, 2e3 + 5e2) < 1e-6);
}

void tst_PileColumn::fixedTipStiffensAShortPile()
{
    const TColumnMaterial m = Concrete(1.25);
    const auto pile = Pile(5, 2, 1e6, 1e6);
    TColumnBase fixed;
    fixed.Fixed = true;
    const TColumnHead floating = ColumnHeadImpedance(pile, m, TColumnBase(), 10);
    const TColumnHead endBearing = ColumnHeadImpedance(pile, m, fixed, 10);
    QVERIFY(endBearing.Axial.real() > 5 * floating.Axial.real());
    QVERIFY(endBearing.LateralX(0, 0).real() > floating.LateralX(0, 0).real());
    // The rod on a fixed base: EA / L plus half the springs, nearly.
    QVERIFY(RelativeError(endBearing.Axial, m.Young * pile[0].Area / 5) < 0.01);
}

void tst_PileColumn::engineAxesFollowTheRigidBodyRule()
{
    // A rigid column on lateral springs: its head terms in engine axes equal those of springs
    // below the head moved by u + theta x r, r pointing down.
    const double k = 1e3, length = 2;
    TColumnMaterial m = Concrete(1.25);
    m.Young = 1e18;
    m.Shear = 4e17;
    const Matrix6 head =
        ColumnHeadImpedance(Pile(length, 1, 0, k), m, TColumnBase(), 0).InEngineAxes(true);
    Matrix6 springs = Matrix6::Zero();
    const int steps = 2000;
    for (int i = 0; i < steps; ++i) {
        const double depth = (i + 0.5) * length / steps;
        // Rows: ux and uy of the point at -depth as functions of the six head motions.
        Eigen::Matrix<double, 2, 6> b = Eigen::Matrix<double, 2, 6>::Zero();
        b(0, 0) = 1;
        b(0, 4) = -depth; // theta_y x (0, 0, -depth) in x
        b(1, 1) = 1;
        b(1, 3) = depth; // theta_x x (0, 0, -depth) in y
        springs += (b.transpose() * b * (k * length / steps)).cast<Complex>();
    }
    QVERIFY((head - springs).norm() / springs.norm() < 1e-5);
    const Matrix6 pinned =
        ColumnHeadImpedance(Pile(length, 1, 0, k), m, TColumnBase(), 0).InEngineAxes(false);
    QCOMPARE(pinned(4, 4), Complex(0));
    QVERIFY(RelativeError(pinned(0, 0), k * length / 4) < 1e-4);
}

void tst_PileColumn::shearDeformationSoftensAShortColumn()
{
    // A stubby column on a fixed base, no soil: a cantilever whose head stiffness with the head
    // free to rotate is 1 / (L^3 / 3EI + a L / GA) for the shear factor a.
    const double length = 2;
    const auto column = Pile(length, 4, 0, 0);
    TColumnBase fixed;
    fixed.Fixed = true;
    for (double factor : {0.0, 4.0 / 3}) {
        const TColumnMaterial m = Concrete(factor);
        const Matrix2 k = ColumnHeadImpedance(column, m, fixed, 0).LateralX;
        const Complex condensed = k(0, 0) - k(0, 1) * k(1, 0) / k(1, 1);
        const double ei = m.Young * column[0].InertiaX, ga = m.Shear * column[0].Area;
        const double expected = 1 / (std::pow(length, 3) / (3 * ei) + factor * length / ga);
        QVERIFY2(RelativeError(condensed, expected) < 1e-6, qPrintable(QString::number(factor)));
    }
}

QTEST_GUILESS_MAIN(tst_PileColumn)
#include "tst_pilecolumn.moc"
