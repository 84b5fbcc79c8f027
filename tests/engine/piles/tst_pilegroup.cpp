#include "physics/impedance/tgroupplausibility.h"
#include "physics/impedance/tpassivity.h"
#include "physics/piles/tpilegroup.h"

#include <QTest>

#include <cmath>

using namespace trem3;

using Positions = std::vector<std::array<double, 2>>;
Q_DECLARE_METATYPE(Positions)

namespace {

// The head of a 15 m concrete pile of 0.3 m radius in uniform soil, at `omega`.
TColumnHead Head(double omega)
{
    TColumnSegment s;
    s.Length = 15;
    s.Area = M_PI * 0.09;
    s.InertiaX = s.InertiaY = M_PI * std::pow(0.3, 4) / 4;
    s.Torsion = 2 * s.InertiaX;
    const Complex damping(1, 2 * 0.05 * std::min(omega, 1.0));
    s.Vertical = 40e6 * damping;
    s.HorizontalX = s.HorizontalY = 60e6 * damping;
    s.Twist = 2e6 * damping;
    TColumnMaterial m;
    m.Young = 30e9;
    m.Shear = 12e9;
    m.Density = 2.5;
    m.ShearFactor = 10.0 / 9;
    TColumnBase base;
    base.Vertical = 100e6;
    return ColumnHeadImpedance({s}, m, base, omega);
}

std::vector<TGroupPile> Group(const Positions &positions, double omega, double batter = 0)
{
    std::vector<TGroupPile> piles;
    for (const auto &p : positions) {
        TGroupPile pile;
        pile.X = p[0];
        pile.Y = p[1];
        pile.Radius = 0.3;
        pile.Head = Head(omega);
        // Battered outwards: the tip leaves the cap's centre in the pile's plane.
        pile.BatterInYZ = std::fabs(p[1]) > std::fabs(p[0]);
        pile.BatterDegrees = batter * (pile.BatterInYZ ? (p[1] > 0 ? 1 : -1) : (p[0] > 0 ? 1 : -1));
        piles.push_back(pile);
    }
    return piles;
}

const TInteractionSoil Soil{150, 0.4, 0.05};

double Relative(Complex a, Complex b)
{
    return std::abs(a - b) / std::abs(b);
}

// Piles on a square grid of `count` x `count` at `spacing`, centred on the cap.
Positions Grid(int count, double spacing)
{
    Positions positions;
    const double first = -0.5 * (count - 1) * spacing;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            positions.push_back({first + i * spacing, first + j * spacing});
    return positions;
}

// The largest asymmetry of an impedance, each term measured against its diagonal terms so that
// translations and rotations weigh alike.
double Asymmetry(const Matrix6 &k)
{
    double worst = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < i; ++j)
            worst = std::max(worst, std::abs(k(i, j) - k(j, i)) /
                                        std::sqrt(std::abs(k(i, i)) * std::abs(k(j, j))));
    return worst;
}

} // namespace

class tst_PileGroup : public QObject
{
    Q_OBJECT

private slots:
    void twoPilesFollowTheInteractionFactor_data();
    void twoPilesFollowTheInteractionFactor();
    void symmetricGroupHasNoCrossTerms();
    void rotatingTheGroupSwapsXAndY();
    void batterOfZeroIsVertical();
    void outwardBatterStiffensHorizontally();
    void headForcesBalanceTheCap();
    void groupIsReciprocal_data();
    void groupIsReciprocal();
    void swayAndRockingShareTheGroupFactor_data();
    void swayAndRockingShareTheGroupFactor();
    void implausibleWhereTheFactorsResonate_data();
    void implausibleWhereTheFactorsResonate();
};

void tst_PileGroup::twoPilesFollowTheInteractionFactor_data()
{
    QTest::addColumn<double>("omega");
    QTest::newRow("static") << 0.0;
    QTest::newRow("30 rad/s") << 30.0;
}

void tst_PileGroup::twoPilesFollowTheInteractionFactor()
{
    // Two piles at S/d = 5: the vertical group stiffness is k_v 2 / (1 + alpha_v).
    QFETCH(double, omega);
    const double spacing = 5 * 0.6;
    const auto piles = Group({{{-spacing / 2, 0}}, {{spacing / 2, 0}}}, omega);
    const Complex alpha =
        AttenuationFactor(0.3, spacing, Soil.ShearWaveVelocity, Soil.Damping, omega);
    const Complex expected = piles[0].Head.Axial * 2.0 / (1.0 + alpha);
    const TGroupImpedance group = GroupImpedance(piles, true, Soil, omega);
    QVERIFY(Relative(group.Cap(2, 2), expected) < 1e-10);
    // Without interaction the two piles simply add.
    const TGroupImpedance alone = GroupImpedance(piles, true, std::nullopt, omega);
    QVERIFY(Relative(alone.Cap(2, 2), 2.0 * piles[0].Head.Axial) < 1e-12);
}

void tst_PileGroup::symmetricGroupHasNoCrossTerms()
{
    const TGroupImpedance g =
        GroupImpedance(Group({{{-2, -2}}, {{-2, 2}}, {{2, -2}}, {{2, 2}}}, 20), true, Soil, 20);
    const Matrix6 &k = g.Cap;
    QVERIFY(Relative(k(0, 0), k(1, 1)) < 1e-10);
    QVERIFY(Relative(k(3, 3), k(4, 4)) < 1e-10);
    const double scale = std::abs(k(0, 0));
    for (auto [i, j] : {std::pair{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 4}, {2, 3}, {2, 4}, {0, 5}})
        QVERIFY2(std::abs(k(i, j)) < 1e-9 * scale,
                 qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    // The rocking couples with the translation it comes with, with opposite signs in x and y.
    QVERIFY(std::abs(k(0, 4) + k(1, 3)) < 1e-9 * std::abs(k(0, 4)));
}

void tst_PileGroup::rotatingTheGroupSwapsXAndY()
{
    const Matrix6 a =
        GroupImpedance(Group({{{-3, -2}}, {{-3, 2}}, {{3, -2}}, {{3, 2}}, {{0, 0}}}, 15), true,
                       Soil, 15)
            .Cap;
    const Matrix6 b =
        GroupImpedance(Group({{{-2, -3}}, {{2, -3}}, {{-2, 3}}, {{2, 3}}, {{0, 0}}}, 15), true,
                       Soil, 15)
            .Cap;
    QVERIFY(Relative(a(0, 0), b(1, 1)) < 1e-10);
    QVERIFY(Relative(a(3, 3), b(4, 4)) < 1e-10);
    QVERIFY(Relative(a(5, 5), b(5, 5)) < 1e-10);
    QVERIFY(std::abs(a(0, 0) - a(1, 1)) > 1e-6 * std::abs(a(0, 0)));
}

void tst_PileGroup::batterOfZeroIsVertical()
{
    auto piles = Group({{{-2, 0}}, {{2, 0}}}, 10);
    const Matrix6 vertical = GroupImpedance(piles, true, Soil, 10).Cap;
    for (auto &pile : piles) {
        pile.BatterDegrees = 0;
        pile.BatterInYZ = true;
    }
    QVERIFY((GroupImpedance(piles, true, Soil, 10).Cap - vertical).norm() <
            1e-12 * vertical.norm());
}

void tst_PileGroup::outwardBatterStiffensHorizontally()
{
    const std::vector<std::array<double, 2>> positions = {{{-2, 0}}, {{2, 0}}, {{0, -2}}, {{0, 2}}};
    for (bool fixed : {true, false}) {
        const Matrix6 vertical = GroupImpedance(Group(positions, 5), fixed, Soil, 5).Cap;
        const Matrix6 battered = GroupImpedance(Group(positions, 5, 15), fixed, Soil, 5).Cap;
        QVERIFY(battered(0, 0).real() > 1.05 * vertical(0, 0).real());
        QVERIFY(battered(1, 1).real() > 1.05 * vertical(1, 1).real());
    }
}

void tst_PileGroup::headForcesBalanceTheCap()
{
    // The forces on the heads, moved to the cap's centre, add up to the cap's impedance.
    const auto piles = Group({{{-3, -2}}, {{3, 1}}, {{0, 2}}}, 12, 10);
    for (bool fixed : {true, false}) {
        const TGroupImpedance g = GroupImpedance(piles, fixed, Soil, 12);
        Matrix6 sum = Matrix6::Zero();
        for (size_t p = 0; p < piles.size(); ++p) {
            const Eigen::MatrixXcd f = g.HeadForces.block(Eigen::Index(p) * 6, 0, 6, 6);
            const double x = piles[p].X, y = piles[p].Y;
            sum.topRows(3) += f.topRows(3);
            for (int c = 0; c < 6; ++c) {
                // m + r x f with r = (x, y, 0)
                sum(3, c) += f(3, c) + y * f(2, c);
                sum(4, c) += f(4, c) - x * f(2, c);
                sum(5, c) += f(5, c) + x * f(1, c) - y * f(0, c);
            }
        }
        QVERIFY((sum - g.Cap).norm() < 1e-9 * g.Cap.norm());
    }
}

void tst_PileGroup::groupIsReciprocal_data()
{
    QTest::addColumn<Positions>("positions");
    QTest::addColumn<double>("batter");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("interaction");
    const std::pair<const char *, Positions> layouts[] = {
        {"two piles", {{{-1.5, 0}}, {{1.5, 0}}}},
        {"2 x 2 at 2 m", Grid(2, 2)},
        {"3 x 3 at 2 m", Grid(3, 2)},
        {"irregular", {{{-3, -2}}, {{3, 1}}, {{0, 2}}, {{1, -2.5}}}}};
    for (const auto &[name, positions] : layouts)
        for (double batter : {0.0, 12.0})
            for (bool fixed : {true, false})
                for (bool interaction : {true, false})
                    QTest::addRow("%s, batter %g, %s, %s", name, batter, fixed ? "fixed" : "pinned",
                                  interaction ? "interacting" : "alone")
                        << positions << batter << fixed << interaction;
}

// The impedance of a passive linear system is symmetric (Maxwell-Betti): the rotation under a
// force equals the displacement under a moment, with or without interaction, battered or not.
// The group only dissipates, also where the phase of the interaction factors would feed
// energy into a twist of the group (low frequencies, where the piles' own damping is small).
void tst_PileGroup::groupIsReciprocal()
{
    QFETCH(Positions, positions);
    QFETCH(double, batter);
    QFETCH(bool, fixed);
    QFETCH(bool, interaction);
    for (double omega : {0.0, 5.0, 12.0, 20.0, 30.0, 40.0, 120.0}) {
        const auto soil = interaction ? std::optional(Soil) : std::nullopt;
        const Matrix6 k = GroupImpedance(Group(positions, omega, batter), fixed, soil, omega).Cap;
        const QString where = QStringLiteral("at %1 rad/s").arg(omega);
        QVERIFY2(Asymmetry(k) < 1e-9, qPrintable(where));
        QVERIFY2(TPassivity::Of(k).Passive(), qPrintable(where));
    }
}

void tst_PileGroup::swayAndRockingShareTheGroupFactor_data()
{
    QTest::addColumn<double>("omega");
    QTest::newRow("static") << 0.0;
    QTest::newRow("20 rad/s") << 20.0;
    QTest::newRow("80 rad/s") << 80.0;
}

// In a square group every pile sees the same neighbours, so interaction scales a fixed head's
// shear under sway and under rocking alike: the coupling of sway with rocking falls with the
// sway stiffness and keeps its ratio to it.
void tst_PileGroup::swayAndRockingShareTheGroupFactor()
{
    QFETCH(double, omega);
    const auto piles = Group(Grid(2, 3), omega);
    const Matrix6 alone = GroupImpedance(piles, true, std::nullopt, omega).Cap;
    const Matrix6 group = GroupImpedance(piles, true, Soil, omega).Cap;
    QVERIFY(std::abs(group(0, 0)) < 0.9 * std::abs(alone(0, 0)));
    QVERIFY(Relative(group(0, 4) / group(0, 0), alone(0, 4) / alone(0, 0)) < 1e-9);
    QVERIFY(Relative(group(1, 3) / group(1, 1), alone(1, 3) / alone(1, 1)) < 1e-9);
}

void tst_PileGroup::implausibleWhereTheFactorsResonate_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<bool>("interaction");
    QTest::addColumn<double>("omega");
    QTest::addColumn<unsigned>("implausible");
    const unsigned uz = 1u << 2, rocking = (1u << 3) | (1u << 4);
    // Below the resonance a tight group is softer than its piles, as it should be.
    QTest::newRow("3 x 3 at 2 m, 100 rad/s") << 2.0 << true << 100.0 << 0u;
    // Re Kww of the group turns negative (its damping is passive there).
    QTest::newRow("3 x 3 at 2 m, 160 rad/s") << 2.0 << true << 160.0 << uz;
    // Past it the group's rocking and vertical stiffnesses leave the plausible range.
    QTest::newRow("3 x 3 at 2 m, 220 rad/s") << 2.0 << true << 220.0 << (rocking | uz);
    for (double omega : {160.0, 220.0}) {
        QTest::addRow("3 x 3 at 5 m, %g rad/s", omega) << 5.0 << true << omega << 0u;
        QTest::addRow("3 x 3 at 2 m alone, %g rad/s", omega) << 2.0 << false << omega << 0u;
    }
}

// Superposed interaction factors pass through a resonance in a tight group at high
// frequencies: the group's stiffness changes sign and swings far above its piles' own. A wider
// group stays within what rigorous solutions show; piles acting alone are their own reference.
void tst_PileGroup::implausibleWhereTheFactorsResonate()
{
    QFETCH(double, spacing);
    QFETCH(bool, interaction);
    QFETCH(double, omega);
    QFETCH(unsigned, implausible);
    const auto piles = Group(Grid(3, spacing), omega);
    const Matrix6 alone = GroupImpedance(piles, true, std::nullopt, omega).Cap;
    const auto soil = interaction ? std::optional(Soil) : std::nullopt;
    const Matrix6 group = GroupImpedance(piles, true, soil, omega).Cap;
    QCOMPARE(TGroupPlausibility::Implausible(group, alone), implausible);
}

QTEST_GUILESS_MAIN(tst_PileGroup)
#include "tst_pilegroup.moc"
