#include "output/treportwriter.h"

#include "output/tplotfilewriter.h"

#include "shell/tversioninfo.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace trem3 {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr int Width = 16;

// A number in a column: 6 significant digits in exponent form, right-aligned. std::to_chars
// never follows the C locale and is much faster than formatted printing.
QString Num(double v)
{
    v += 0.0; // no "-0"
    if (!std::isfinite(v))
        return QStringLiteral("%1").arg(QStringLiteral("unbounded"), Width);
    char buffer[Width + 32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 5).ptr;
    const int length = int(end - buffer);
    QString text(std::max(Width, length), QLatin1Char(' '));
    const int start = text.size() - length;
    for (int i = 0; i < length; ++i)
        text[start + i] = QLatin1Char(buffer[i]);
    return text;
}

// Appends Num(v) to `out` without building a text per number: the tables of long runs hold
// hundreds of thousands of them.
void Put(QString &out, double v)
{
    v += 0.0; // no "-0"
    static const char spaces[] = "                                ";
    if (!std::isfinite(v)) {
        out += Num(v);
        return;
    }
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 5).ptr;
    const int length = int(end - buffer);
    if (length < Width)
        out.append(QLatin1StringView(spaces, Width - length));
    out.append(QLatin1StringView(buffer, length));
}

QString Short(double v)
{
    return QString::asprintf("%.6g", v);
}

QString Cell(const QString &text)
{
    return QStringLiteral("%1").arg(text, Width);
}

QString Row(const QStringList &cells)
{
    return cells.join(QString()) + QLatin1Char('\n');
}

size_t PointCount(const TTransientResponse::Histories &h)
{
    size_t n = 0;
    for (const auto &v : h)
        n = std::max(n, v.size());
    return n;
}

struct Units
{
    QString L, F, M;
};

void Input(const TRunRecord &run, const Units &u, QString &out)
{
    const TFoundationModel &f = run.model->Foundation;
    const TEngineInput &in = run.model->Loading;
    out += QStringLiteral("INPUT\n");
    out += QStringLiteral("  Title: %1\n").arg(QString::fromStdString(run.model->Title));
    out +=
        QStringLiteral("  Units: %1 (force %2, mass %3, length %4, time s)\n")
            .arg(f.Units.English ? QStringLiteral("English") : QStringLiteral("SI"), u.F, u.M, u.L);
    out += QStringLiteral("  Foundation system: %1\n").arg(QString::fromStdString(f.SystemName));
    if (f.Circular)
        out += QStringLiteral("  Circular footing of radius %1 %2\n").arg(Short(f.Radius), u.L);
    else
        out += QStringLiteral("  Rectangular footing %1 %3 long in x and %2 %3 wide in y\n")
                   .arg(Short(f.LengthX), Short(f.WidthY), u.L);
    if (f.System == TFoundationSystem::Stratum)
        out += QStringLiteral("  Base of the foundation %1 %3 below the ground surface; rock "
                              "%2 %3 below it\n")
                   .arg(Short(f.FoundationDepth), Short(f.BedrockDepth), u.L);

    const Eigen::Vector3d cg = -in.body->BaseFromCG();
    QString where = cg.z() > 0 ? Short(cg.z()) + QLatin1Char(' ') + u.L + QStringLiteral(" above")
                    : cg.z() < 0
                        ? Short(-cg.z()) + QLatin1Char(' ') + u.L + QStringLiteral(" below")
                        : QStringLiteral("at the level of");
    where += QStringLiteral(" the base centre");
    QStringList plan;
    for (int i = 0; i < 2; ++i) {
        if (cg[i] != 0)
            plan << Short(std::abs(cg[i])) + QLatin1Char(' ') + u.L +
                        (cg[i] > 0 ? QStringLiteral(" in +") : QStringLiteral(" in -")) +
                        QLatin1Char(i == 0 ? 'x' : 'y');
    }
    if (!plan.isEmpty())
        where += QStringLiteral(", offset ") + plan.join(QStringLiteral(" and "));
    out += QStringLiteral("  Centre of gravity: %1\n").arg(where);
    out += QStringLiteral("  Mass: %1 %2\n").arg(Short(in.body->Mass()), u.M);
    const Eigen::Matrix3d &j = in.body->Inertia();
    out += QStringLiteral("  Inertia tensor at the C.G. (%1 %2^2), axes x, y horizontal, z up:\n")
               .arg(u.M, u.L);
    for (int r = 0; r < 3; ++r)
        out +=
            QStringLiteral("    ") + Num(j(r, 0)) + Num(j(r, 1)) + Num(j(r, 2)) + QLatin1Char('\n');

    // Soil
    out += QStringLiteral("  Soil:\n");
    const std::vector<TModelSideLayer> &side = f.SideLayers;
    if (f.System == TFoundationSystem::HalfSpace && !side.empty() && side.front().Thickness > 0) {
        out += QStringLiteral("    Side layers from the ground surface down:\n");
        out += QStringLiteral("    ") +
               Row({Cell(QStringLiteral("Layer")), Cell(QStringLiteral("Thickness,") + u.L),
                    Cell(QStringLiteral("Vs,") + u.L + QStringLiteral("/s")),
                    Cell(QStringLiteral("Weight,") + u.F + QLatin1Char('/') + u.L +
                         QStringLiteral("^3")),
                    Cell(QStringLiteral("Poisson,-")), Cell(QStringLiteral("Damping,-")),
                    Cell(QStringLiteral("Weak G ratio"))});
        for (size_t r = 0; r < side.size(); ++r) {
            const TModelSoil &soil = side[r].Soil;
            out += QStringLiteral("    ") +
                   Row({Cell(QString::number(r + 1)), Num(side[r].Thickness),
                        Num(soil.ShearWaveVelocity), Num(soil.UnitWeight), Num(soil.Poisson),
                        Num(soil.Damping), Num(soil.WeakZoneRatio)});
        }
    }
    out += QStringLiteral("    Soil %1: shear-wave velocity %2 %3/s, unit weight %4 %5/%3^3, "
                          "Poisson's ratio %6, material damping %7\n")
               .arg(f.System == TFoundationSystem::Stratum ? QStringLiteral("of the stratum")
                                                           : QStringLiteral("below the base"),
                    Short(f.Below.ShearWaveVelocity), u.L, Short(f.Below.UnitWeight), u.F,
                    Short(f.Below.Poisson), Short(f.Below.Damping));

    // Loading
    switch (in.loading) {
    case TEngineInput::Loading::Harmonic: {
        out += QStringLiteral("  Loading: harmonic, %1\n")
                   .arg(in.quadratic ? QStringLiteral("quadratic (amplitude = coefficient x "
                                                      "circular frequency^2)")
                                     : QStringLiteral("non-quadratic (constant amplitude)"));
        const double first = in.omegas.front() / TwoPi;
        const double last = in.omegas.back() / TwoPi;
        out += QStringLiteral("  Frequencies: %1 from %2 Hz to %3 Hz\n")
                   .arg(in.omegas.size())
                   .arg(Short(first), Short(last));
        const QString fu = in.quadratic ? u.M + QLatin1Char(' ') + u.L : u.F;
        const QString mu = in.quadratic ? u.M + QLatin1Char(' ') + u.L + QStringLiteral("^2")
                                        : u.F + QLatin1Char(' ') + u.L;
        out += QStringLiteral("  Forces Fx, Fy, Fz (%1): %2 %3 %4\n")
                   .arg(fu, Short(in.force.x()), Short(in.force.y()), Short(in.force.z()));
        out += QStringLiteral("  Moments Mx, My, Mz (%1): %2 %3 %4\n")
                   .arg(mu, Short(in.moment.x()), Short(in.moment.y()), Short(in.moment.z()));
        if (std::any_of(in.phaseDegrees.begin(), in.phaseDegrees.end(),
                        [](double phase) { return phase != 0; }))
            out += QStringLiteral("  Phase angles Fx, Fy, Fz, Mx, My, Mz (degrees, leading): %1 %2 "
                                  "%3 %4 %5 %6\n")
                       .arg(Short(in.phaseDegrees[0]), Short(in.phaseDegrees[1]),
                            Short(in.phaseDegrees[2]), Short(in.phaseDegrees[3]),
                            Short(in.phaseDegrees[4]), Short(in.phaseDegrees[5]));
        out += QStringLiteral("  Load point relative to the base centre (%1): x %2, y %3, z %4 "
                              "(z up)\n")
                   .arg(u.L, Short(in.loadPointFromBase.x()), Short(in.loadPointFromBase.y()),
                        Short(in.loadPointFromBase.z()));
        break;
    }
    case TEngineInput::Loading::Transient: {
        QStringList comps;
        const char *names[] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
        for (int c = 0; c < 6; ++c) {
            if (!in.histories[c].empty())
                comps << QLatin1String(names[c]);
        }
        out += QStringLiteral("  Loading: transient, %1 points every %2 s, components %3 "
                              "(forces %4, moments %4 %5) at the C.G.\n")
                   .arg(PointCount(in.histories))
                   .arg(Short(in.timeStep), comps.join(QStringLiteral(", ")), u.F, u.L);
        break;
    }
    case TEngineInput::Loading::Random: {
        QStringList comps;
        const char *names[] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
        for (int c = 0; c < 6; ++c) {
            if (!in.spectra[c].empty())
                comps << QLatin1String(names[c]);
        }
        out += QStringLiteral("  Loading: random, one-sided power spectral densities of %1 at "
                              "the C.G. (%2^2/Hz, moments (%2 %3)^2/Hz), %4 points from %5 Hz "
                              "to %6 Hz; observation period %7 s\n")
                   .arg(comps.join(QStringLiteral(", ")), u.F, u.L)
                   .arg(in.frequenciesHz.size())
                   .arg(Short(in.frequenciesHz.front()), Short(in.frequenciesHz.back()),
                        Short(in.observationPeriod));
        break;
    }
    }
    out += QLatin1Char('\n');
}

void ImpedanceTable(const TRunRecord &run, const Units &u, QString &out)
{
    const QString names[] = {QStringLiteral("xx"),  QStringLiteral("yy"),  QStringLiteral("ww"),
                             QStringLiteral("ppx"), QStringLiteral("ppy"), QStringLiteral("zt"),
                             QStringLiteral("xp"),  QStringLiteral("yp")};
    const QString fl = u.F + QLatin1Char('/') + u.L;
    const QString fm = u.F + QLatin1Char(' ') + u.L;
    const QString fr = fm + QStringLiteral("/rad");
    const QString fc = u.F + QStringLiteral("/rad");
    const QString kUnits[] = {fl, fl, fl, fr, fr, fr, fc, fc};
    out += QStringLiteral("IMPEDANCE AT THE BASE CENTRE\n");
    out += QStringLiteral("  Stiffness k = Re K; damping constant C = Im K / w. Rotations in rad; "
                          "Kppx rocking in the x-z plane, Kppy in the y-z plane; Kxp couples x "
                          "with the rotation about y, Kyp y with the rotation about x.\n");
    QStringList head{Cell(QStringLiteral("f,Hz"))};
    for (int i = 0; i < 8; ++i)
        head << Cell(QStringLiteral("K") + names[i] + QLatin1Char(',') + kUnits[i]);
    out += QStringLiteral("  ") + Row(head);
    for (size_t s = 0; s < run.omegas.size(); ++s) {
        out += QLatin1StringView("  ");
        Put(out, run.omegas[s] / TwoPi);
        for (double v : TPlotFileWriter::Stiffness(run.baseImpedances[s]))
            Put(out, v);
        out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
    QStringList dhead{Cell(QStringLiteral("f,Hz"))};
    for (int i = 0; i < 8; ++i)
        dhead << Cell(QStringLiteral("C") + names[i] + QLatin1Char(',') +
                      QString(kUnits[i]).replace(QLatin1Char('/'), QStringLiteral(" s/")));
    out += QStringLiteral("  ") + Row(dhead);
    for (size_t s = 0; s < run.omegas.size(); ++s) {
        if (!(run.omegas[s] > 0))
            continue;
        out += QLatin1StringView("  ");
        Put(out, run.omegas[s] / TwoPi);
        for (double v : TPlotFileWriter::Damping(run.baseImpedances[s], run.omegas[s]))
            Put(out, v);
        out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
}

void NaturalFrequencies(const TRunRecord &run, const Units &u, QString &out)
{
    out += QStringLiteral("NATURAL FREQUENCIES OF THE UNDAMPED SYSTEM (static stiffness)\n");
    const auto k = TPlotFileWriter::Stiffness(run.staticImpedance);
    const QString fl = u.F + QLatin1Char('/') + u.L;
    const QString fm = u.F + QLatin1Char(' ') + u.L;
    out += QStringLiteral("  Static stiffness at the base centre: Kxx %1 %9, Kyy %2 %9, Kww %3 %9, "
                          "Kppx %4 %10, Kppy %5 %10, Kzt %6 %10, Kxp %7 %11, Kyp %8 %11\n")
               .arg(Short(k[0]), Short(k[1]), Short(k[2]), Short(k[3]), Short(k[4]), Short(k[5]),
                    Short(k[6]), Short(k[7]), fl)
               .arg(fm, u.F);
    if (!run.staticPositive || run.naturalHz.empty()) {
        out += QStringLiteral("  The static stiffness is not positive definite: no natural "
                              "frequencies.\n\n");
        return;
    }
    out += QStringLiteral("  ") + Row({Cell(QStringLiteral("Mode")), Cell(QStringLiteral("f,Hz")),
                                       Cell(QStringLiteral("Period,s"))});
    for (size_t i = 0; i < run.naturalHz.size(); ++i) {
        const double f = run.naturalHz[i];
        out += QStringLiteral("  ") + Row({Cell(QString::number(i + 1)), Num(f),
                                           f > 0 ? Num(1 / f) : Cell(QStringLiteral("-"))});
    }
    out += QLatin1Char('\n');
}

QStringList ResponseHead(const QString &first, const Units &u, int power)
{
    const QString suffix = power == 0   ? QString()
                           : power == 1 ? QStringLiteral("/s")
                                        : QStringLiteral("/s2");
    QStringList head{Cell(first)};
    for (const char *n : {"ux", "uy", "uz"})
        head << Cell(QLatin1String(n) + QLatin1Char(',') + u.L + suffix);
    for (const char *n : {"thx", "thy", "thz"})
        head << Cell(QLatin1String(n) + QStringLiteral(",rad") + suffix);
    return head;
}

void HarmonicResponse(const TRunRecord &run, const Units &u, QString &out)
{
    const char *titles[] = {"AMPLITUDES", "VELOCITY AMPLITUDES", "ACCELERATION AMPLITUDES"};
    for (int power = 0; power < 3; ++power) {
        out += QStringLiteral("RESPONSE AT THE CENTRE OF GRAVITY: %1\n")
                   .arg(QLatin1String(titles[power]));
        out += QStringLiteral("  ") + Row(ResponseHead(QStringLiteral("f,Hz"), u, power));
        for (size_t s = 0; s < run.omegas.size(); ++s) {
            const double scale = std::pow(run.omegas[s], power);
            out += QLatin1StringView("  ");
            Put(out, run.omegas[s] / TwoPi);
            for (int c = 0; c < 6; ++c)
                Put(out, std::abs(run.responses[s][c]) * scale);
            out += QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    out += QStringLiteral("RESPONSE AT THE CENTRE OF GRAVITY: PHASES (deg, of e^{iwt})\n");
    QStringList phaseHead{Cell(QStringLiteral("f,Hz"))};
    for (const char *n : {"ux", "uy", "uz", "thx", "thy", "thz"})
        phaseHead << Cell(QLatin1String(n) + QStringLiteral(",deg"));
    out += QStringLiteral("  ") + Row(phaseHead);
    for (size_t s = 0; s < run.omegas.size(); ++s) {
        out += QLatin1StringView("  ");
        Put(out, run.omegas[s] / TwoPi);
        for (int c = 0; c < 6; ++c)
            Put(out, std::arg(run.responses[s][c]) * 180 / std::numbers::pi);
        out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');

    out += QStringLiteral("PEAK RESPONSE AT THE CENTRE OF GRAVITY\n");
    out += QStringLiteral("  ") +
           Row({Cell(QStringLiteral("Component")), Cell(QStringLiteral("f,Hz")),
                Cell(QStringLiteral("Amplitude")), Cell(QStringLiteral("Velocity,/s")),
                Cell(QStringLiteral("Accel.,/s2")), Cell(QStringLiteral("Unit"))});
    const char *names[] = {"ux", "uy", "uz", "thx", "thy", "thz"};
    for (int c = 0; c < 6; ++c) {
        size_t best = 0;
        double peak = -1;
        for (size_t s = 0; s < run.responses.size(); ++s) {
            const double a = std::abs(run.responses[s][c]);
            if (std::isfinite(a) && a > peak) {
                peak = a;
                best = s;
            }
        }
        if (peak < 0)
            continue;
        const double w = run.omegas[best];
        out += QStringLiteral("  ") +
               Row({Cell(QLatin1String(names[c])), Num(w / TwoPi), Num(peak), Num(peak * w),
                    Num(peak * w * w), Cell(c < 3 ? u.L : QStringLiteral("rad"))});
    }
    out += QLatin1Char('\n');
}

QStringList PileColumns(const Units &u)
{
    return {Cell(QStringLiteral("Pile")), Cell(QStringLiteral("x,") + u.L),
            Cell(QStringLiteral("y,") + u.L)};
}

QStringList PileCells(const TPileResults::Pile &pile, size_t index)
{
    return {Cell(QString::number(index + 1)), Cell(Short(pile.X)), Cell(Short(pile.Y))};
}

void PileHeads(const TPileResults &piles, const Units &u, QString &out)
{
    const QString fl = u.F + QLatin1Char('/') + u.L;
    const QString fr = u.F + QLatin1Char(' ') + u.L + QStringLiteral("/rad");
    const QString fc = u.F + QStringLiteral("/rad");
    out += QStringLiteral("PILE HEAD STIFFNESS AT %1 Hz (each pile alone, at its head, in the "
                          "cap's axes)\n")
               .arg(Short(piles.FirstOmega / TwoPi));
    out += QStringLiteral("  Stiffness k = Re K of one pile without its neighbours, heads %1 in "
                          "the cap: Kww axial and Kxx, Kyy lateral for a vertical pile, Kppx and "
                          "Kppy rocking, Kzt torsion, Kxp and Kyp the couplings; a battered pile "
                          "is turned into the cap's axes.\n")
               .arg(piles.HeadsFixed ? QStringLiteral("fixed") : QStringLiteral("pinned"));
    QStringList head = PileColumns(u);
    head << Cell(QStringLiteral("Batter,deg")) << Cell(QStringLiteral("Plane"));
    const QString names[] = {QStringLiteral("Kxx"),  QStringLiteral("Kyy"),  QStringLiteral("Kww"),
                             QStringLiteral("Kppx"), QStringLiteral("Kppy"), QStringLiteral("Kzt"),
                             QStringLiteral("Kxp"),  QStringLiteral("Kyp")};
    const QString units[] = {fl, fl, fl, fr, fr, fr, fc, fc};
    for (int i = 0; i < 8; ++i)
        head << Cell(names[i] + QLatin1Char(',') + units[i]);
    out += QStringLiteral("  ") + Row(head);
    for (size_t p = 0; p < piles.Piles.size(); ++p) {
        const TPileResults::Pile &pile = piles.Piles[p];
        QStringList cells = PileCells(pile, p);
        const bool battered = pile.BatterDegrees != 0;
        cells << Cell(Short(pile.BatterDegrees))
              << Cell(!battered         ? QStringLiteral("-")
                      : pile.BatterInYZ ? QStringLiteral("YZ")
                                        : QStringLiteral("XZ"));
        out += QStringLiteral("  ") + Row(cells);
        out.chop(1);
        for (double v : TPlotFileWriter::Stiffness(pile.Head))
            Put(out, v);
        out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
}

void GroupEfficiency(const TRunRecord &run, const TPileResults &piles, QString &out)
{
    out += QStringLiteral("GROUP EFFICIENCY (Re K of the group / Re K of its piles acting "
                          "alone)\n");
    out += QStringLiteral("  The group's stiffness with pile-soil-pile interaction, without the "
                          "soil beside the cap, over the same piles under the cap without "
                          "interaction (1 when there is none); - where the piles alone have no "
                          "stiffness in that mode.\n");
    QStringList head{Cell(QStringLiteral("f,Hz"))};
    for (const char *n : {"Kxx,-", "Kyy,-", "Kww,-", "Kppx,-", "Kppy,-", "Kzt,-"})
        head << Cell(QLatin1String(n));
    out += QStringLiteral("  ") + Row(head);
    for (size_t s = 0; s < piles.Efficiency.size() && s < run.omegas.size(); ++s) {
        out += QLatin1StringView("  ");
        Put(out, run.omegas[s] / TwoPi);
        for (double e : piles.Efficiency[s]) {
            if (std::isnan(e))
                out += Cell(QStringLiteral("-"));
            else
                Put(out, e);
        }
        out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
}

void PileForces(const TPileResults &piles, const Units &u, QString &out)
{
    out += QStringLiteral("PILE HEAD FORCES AT %1 Hz (harmonic loading, frequency of peak "
                          "response)\n")
               .arg(Short(piles.PeakOmega / TwoPi));
    out += QStringLiteral("  Amplitudes at each pile head from the cap's motion at the base "
                          "centre (the frequency of the largest translation of the C.G.), in the "
                          "pile's own axes: N along the pile; Vx, Vy the shears and Mx, My the "
                          "moments along and about x and y (the cap's axes for a vertical pile); "
                          "T the torque. The soil beside the cap carries the rest.\n");
    const QString fm = u.F + QLatin1Char(' ') + u.L;
    QStringList head = PileColumns(u);
    head << Cell(QStringLiteral("N,") + u.F) << Cell(QStringLiteral("Vx,") + u.F)
         << Cell(QStringLiteral("Vy,") + u.F) << Cell(QStringLiteral("Mx,") + fm)
         << Cell(QStringLiteral("My,") + fm) << Cell(QStringLiteral("T,") + fm);
    out += QStringLiteral("  ") + Row(head);
    for (size_t p = 0; p < piles.Piles.size(); ++p) {
        const Vector6 &f = piles.Piles[p].Forces;
        out += QStringLiteral("  ") + Row(PileCells(piles.Piles[p], p));
        out.chop(1);
        for (int c : {2, 0, 1, 3, 4, 5})
            Put(out, std::abs(f[c]));
        out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
}

void TransientResponse(const TRunRecord &run, const Units &u, QString &out)
{
    const TTransientResponse::Result &t = *run.transient;
    const char *names[] = {"ux", "uy", "uz", "thx", "thy", "thz"};
    out += QStringLiteral("TRANSIENT RESPONSE AT THE CENTRE OF GRAVITY: MAXIMA\n");
    out += QStringLiteral("  ") +
           Row({Cell(QStringLiteral("Component")), Cell(QStringLiteral("Max |value|")),
                Cell(QStringLiteral("Time,s")), Cell(QStringLiteral("Unit"))});
    for (int c = 0; c < 6; ++c) {
        double peak = 0;
        size_t at = 0;
        for (size_t i = 0; i < t.response[c].size(); ++i) {
            if (std::abs(t.response[c][i]) > peak) {
                peak = std::abs(t.response[c][i]);
                at = i;
            }
        }
        out += QStringLiteral("  ") +
               Row({Cell(QLatin1String(names[c])), Num(peak), Num(at * t.timeStep),
                    Cell(c < 3 ? u.L : QStringLiteral("rad"))});
    }
    out += QLatin1Char('\n');
    const size_t count = t.response[0].size();
    const size_t every = std::max<size_t>(1, (count + TReportWriter::MaxHistoryRows - 1) /
                                                 TReportWriter::MaxHistoryRows);
    out += QStringLiteral("TRANSIENT RESPONSE AT THE CENTRE OF GRAVITY: TIME HISTORY");
    if (every > 1)
        out += QStringLiteral(" (every %1th point)").arg(every);
    out += QLatin1Char('\n');
    out += QStringLiteral("  ") + Row(ResponseHead(QStringLiteral("t,s"), u, 0));
    for (size_t i = 0; i < count; i += every) {
        out += QLatin1StringView("  ");
        Put(out, i * t.timeStep);
        for (int c = 0; c < 6; ++c)
            Put(out, t.response[c][i]);
        out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
}

void RandomResponse(const TRunRecord &run, const Units &u, QString &out)
{
    const TRandomResponse::Result &r = *run.random;
    const char *names[] = {"ux", "uy", "uz", "thx", "thy", "thz"};
    out += QStringLiteral("RANDOM RESPONSE AT THE CENTRE OF GRAVITY\n");
    out += QStringLiteral("  RMS from the zeroth spectral moment; expected largest peak over the "
                          "observation period = g x RMS, g = sqrt(2 ln nu0 T) + 0.5772 / sqrt(2 "
                          "ln nu0 T) (Davenport 1964), nu0 = sqrt(m2 / m0).\n");
    out += QStringLiteral("  ") +
           Row({Cell(QStringLiteral("Component")), Cell(QStringLiteral("Unit")),
                Cell(QStringLiteral("RMS")), Cell(QStringLiteral("nu0,Hz")),
                Cell(QStringLiteral("Peak factor")), Cell(QStringLiteral("Exp. peak")),
                Cell(QStringLiteral("RMS vel.,/s")), Cell(QStringLiteral("Peak vel.,/s")),
                Cell(QStringLiteral("RMS acc.,/s2")), Cell(QStringLiteral("Peak acc.,/s2"))});
    for (int c = 0; c < 6; ++c) {
        const auto &k = r.response[c];
        out += QStringLiteral("  ") +
               Row({Cell(QLatin1String(names[c])), Cell(c < 3 ? u.L : QStringLiteral("rad")),
                    Num(k.displacement.rms), Num(k.displacement.crossingRate),
                    Num(k.displacement.peakFactor), Num(k.displacement.expectedPeak),
                    Num(k.velocity.rms), Num(k.velocity.expectedPeak), Num(k.acceleration.rms),
                    Num(k.acceleration.expectedPeak)});
    }
    out += QLatin1Char('\n');
    out += QStringLiteral("RANDOM RESPONSE: DISPLACEMENT SPECTRAL DENSITIES (unit^2/Hz)\n");
    out += QStringLiteral("  ") + Row(ResponseHead(QStringLiteral("f,Hz"), u, 0));
    for (size_t i = 0; i < r.frequenciesHz.size(); ++i) {
        out += QLatin1StringView("  ");
        Put(out, r.frequenciesHz[i]);
        for (int c = 0; c < 6; ++c)
            Put(out, r.response[c].psd[i]);
        out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
}

} // namespace

QString TReportWriter::Report(const TRunRecord &run)
{
    if (!run.error.isEmpty())
        return QStringLiteral("ERROR: %1\n\nThe analysis stopped while %2. No results were "
                              "written. Data file: %3\n")
            .arg(run.error, run.stage, run.dataFile);
    const TModelUnits &units = run.model->Foundation.Units;
    const Units u{QString::fromStdString(units.Length), QString::fromStdString(units.Force),
                  QString::fromStdString(units.Mass)};
    QString out;
    out += QStringLiteral("%1 analysis engine report\n").arg(tremola::TVersionInfo::ProgramTitle());
    out += QStringLiteral("Data file: %1\nRun started: %2 UTC\n\n").arg(run.dataFile, run.started);
    Input(run, u, out);
    out += QStringLiteral("METHOD AND SOURCES\n");
    for (const std::string &c : run.notes.Choices())
        out += QStringLiteral("  - ") + QString::fromStdString(c) + QLatin1Char('\n');
    if (!run.notes.Warnings().empty()) {
        out += QStringLiteral("  Warnings (see the run notes):\n");
        for (const std::string &w : run.notes.Warnings())
            out += QStringLiteral("  ! ") + QString::fromStdString(w) + QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
    ImpedanceTable(run, u, out);
    if (run.piles && !run.piles->Piles.empty()) {
        PileHeads(*run.piles, u, out);
        GroupEfficiency(run, *run.piles, out);
    }
    NaturalFrequencies(run, u, out);
    if (!run.responses.empty())
        HarmonicResponse(run, u, out);
    if (run.piles && run.piles->HasForces)
        PileForces(*run.piles, u, out);
    if (run.transient)
        TransientResponse(run, u, out);
    if (run.random)
        RandomResponse(run, u, out);
    return out;
}

QString TReportWriter::RunNotes(const TRunRecord &run)
{
    QString out;
    out +=
        QStringLiteral("%1 analysis engine run notes\n").arg(tremola::TVersionInfo::ProgramTitle());
    out += QStringLiteral("Data file: %1\n").arg(run.dataFile);
    out +=
        QStringLiteral("Started: %1 UTC\nTime taken: %2 s\n").arg(run.started, Short(run.seconds));
    if (!run.omegas.empty())
        out += QStringLiteral("Frequencies: %1, from %2 Hz to %3 Hz\n")
                   .arg(run.omegas.size())
                   .arg(Short(run.omegas.front() / TwoPi), Short(run.omegas.back() / TwoPi));
    if (!run.error.isEmpty())
        out += QStringLiteral("Stopped while %1: %2\n").arg(run.stage, run.error);
    out += QStringLiteral("\nModelling choices:\n");
    for (const std::string &c : run.notes.Choices())
        out += QStringLiteral("  - ") + QString::fromStdString(c) + QLatin1Char('\n');
    out += QStringLiteral("\nWarnings:\n");
    if (run.notes.Warnings().empty())
        out += QStringLiteral("  none\n");
    for (const std::string &w : run.notes.Warnings())
        out += QStringLiteral("  - ") + QString::fromStdString(w) + QLatin1Char('\n');
    return out;
}

} // namespace trem3
