// Times the impedance of a group of 200 piles with pile-soil-pile interaction over N
// frequencies (default 500) on one thread and on every core, next to the dense complex LU
// factorisations and solves of the same size alone (one 1200 x 1200 system with 6 right-hand
// sides per frequency): the figure the group computation is measured against.
//   bench_pilegroup [FREQUENCIES]
#include "physics/piles/tpilegroup.h"
#include "physics/tfrequencyloop.h"
#include "physics/trunnotes.h"

#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace trem3;

namespace {

constexpr int Piles = 200;

TColumnHead Head(double omega)
{
    TColumnSegment s;
    s.Length = 20;
    s.Area = M_PI * 0.09;
    s.InertiaX = s.InertiaY = M_PI * std::pow(0.3, 4) / 4;
    s.Torsion = 2 * s.InertiaX;
    s.Vertical = Complex(40e6, 2e6);
    s.HorizontalX = s.HorizontalY = Complex(60e6, 3e6);
    s.Twist = Complex(2e6, 1e5);
    TColumnMaterial m;
    m.Young = 30e9;
    m.Shear = 12e9;
    m.Density = 2.5;
    m.ShearFactor = 10.0 / 9;
    TColumnBase base;
    base.Vertical = 100e6;
    return ColumnHeadImpedance({s}, m, base, omega);
}

// 200 piles on a 20 x 10 grid at 1.8 m, every tenth battered.
std::vector<TGroupPile> Group(double omega)
{
    const TColumnHead head = Head(omega);
    std::vector<TGroupPile> piles;
    for (int i = 0; i < Piles; ++i) {
        TGroupPile pile;
        pile.X = (i % 20) * 1.8 - 17.1;
        pile.Y = (i / 20) * 1.8 - 8.1;
        pile.Radius = 0.3;
        pile.BatterDegrees = i % 10 == 0 ? 10 : 0;
        pile.Head = head;
        piles.push_back(pile);
    }
    return piles;
}

double Omega(int i, int count)
{
    return 2 * M_PI * (0.5 + 49.5 * i / std::max(1, count - 1));
}

double GroupSeconds(int count, int threads)
{
    const TInteractionSoil soil{150, 0.4, 0.05};
    std::vector<Matrix6> results(static_cast<size_t>(count));
    TRunNotes notes;
    QElapsedTimer timer;
    timer.start();
    ForEachFrequency(
        count, threads,
        [&](int i, TRunNotes &) {
            const double omega = Omega(i, count);
            results[size_t(i)] = GroupImpedance(Group(omega), true, soil, omega).Cap;
        },
        notes);
    return timer.nsecsElapsed() * 1e-9;
}

double LuSeconds(int count)
{
    const Eigen::Index n = 6 * Piles;
    Eigen::MatrixXcd a = Eigen::MatrixXcd::Random(n, n) + Eigen::MatrixXcd::Identity(n, n) * 50.0;
    const Eigen::MatrixXcd b = Eigen::MatrixXcd::Random(n, 6);
    double sink = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        a(0, 0) += 1e-3;
        sink += std::abs(a.partialPivLu().solve(b)(0, 0));
    }
    const double seconds = timer.nsecsElapsed() * 1e-9;
    if (sink < 0)
        std::puts("");
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    Eigen::setNbThreads(1);
    const double lu = LuSeconds(count);
    const double one = GroupSeconds(count, 1);
    const double all = GroupSeconds(count, 0);
    std::printf("%d piles with interaction, %d frequencies\n", Piles, count);
    std::printf("LU factorisations and solves alone: %8.2f s\n", lu);
    std::printf("group impedance, one thread:        %8.2f s  (%.2f x the LU, limit 1.5)\n", one,
                one / lu);
    std::printf("group impedance, every core:        %8.2f s  (%.2f x one thread, limit 0.6)\n",
                all, all / one);
    return 0;
}
