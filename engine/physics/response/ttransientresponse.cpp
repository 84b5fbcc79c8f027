#include "physics/response/ttransientresponse.h"

#include "physics/trunnotes.h"

#include <Eigen/Eigenvalues>
#include <Eigen/LU>
#include <unsupported/Eigen/FFT>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trem3 {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// eta times the window length: wrap-around is reduced by e^-6 (0.25 %) on top of the decay of
// the response itself, and the undamping multiplies by at most e^6.
constexpr double WindowDecay = 6.0;
// Part of a load spectrum's energy above the highest frequency kept.
constexpr double NeglectedEnergy = 1e-12;
// Free vibration kept after the load: this many periods of the lowest natural frequency.
constexpr double DecayPeriods = 5.0;

int NextPowerOfTwo(long long n)
{
    int p = 64;
    while (p < n && p < TTransientResponse::MaxFftSize)
        p *= 2;
    return p;
}

} // namespace

double TTransientResponse::LowestNaturalFrequency(const Matrix6 &staticAtCG,
                                                  const RealMatrix6 &mass)
{
    const RealMatrix6 k = staticAtCG.real();
    const RealMatrix6 ks = 0.5 * (k + k.transpose());
    // Eigenvalues of K - lambda M with M possibly singular (no rotary inertia): solve the
    // inverse problem M - mu K and take the largest mu = 1/lambda.
    Eigen::LLT<RealMatrix6> llt(ks);
    if (llt.info() != Eigen::Success)
        return 0;
    const RealMatrix6 l = llt.matrixL();
    const RealMatrix6 linv = l.inverse();
    const RealMatrix6 a = linv * mass * linv.transpose();
    Eigen::SelfAdjointEigenSolver<RealMatrix6> eig(0.5 * (a + a.transpose()));
    if (eig.info() != Eigen::Success)
        return 0;
    const double mu = eig.eigenvalues().maxCoeff();
    if (!(mu > 0))
        return 0;
    return 1.0 / std::sqrt(mu) / TwoPi;
}

TTransientResponse::Result TTransientResponse::Run(const TBaseImpedance &impedance,
                                                   const TRigidBody &body, const Histories &loads,
                                                   double timeStep, TRunNotes &notes)
{
    Result result;
    result.timeStep = timeStep;
    long long points = 0;
    for (const auto &h : loads)
        points = std::max<long long>(points, static_cast<long long>(h.size()));

    const Matrix6 staticAtCG = body.ToCentreOfGravity(impedance.At(0, notes));
    result.lowestNaturalHz = LowestNaturalFrequency(staticAtCG, body.MassMatrix());
    // Without a natural frequency (no static stiffness) the history is padded fourfold.
    long long decay = 4 * points;
    if (result.lowestNaturalHz > 0)
        decay = static_cast<long long>(std::min(
            std::ceil(DecayPeriods / (result.lowestNaturalHz * timeStep)), double(MaxFftSize)));
    decay = std::min(decay, MaxFftSize - points);
    const int n = NextPowerOfTwo(points + decay);
    result.fftSize = n;
    const double length = n * timeStep;
    const double eta = WindowDecay / length;
    result.decayRate = eta;
    const double dOmega = TwoPi / length;
    const int half = n / 2;

    // Forward transforms of the damped, padded histories.
    Eigen::FFT<double> fft;
    fft.SetFlag(Eigen::FFT<double>::HalfSpectrum);
    std::vector<double> window(n);
    for (int i = 0; i < n; ++i)
        window[i] = std::exp(-eta * i * timeStep);
    std::array<std::vector<Complex>, 6> spectra;
    std::vector<double> buffer(n);
    int highest = 0;
    for (int c = 0; c < 6; ++c) {
        if (loads[c].empty())
            continue;
        std::fill(buffer.begin(), buffer.end(), 0.0);
        const int m = static_cast<int>(std::min<long long>(loads[c].size(), n));
        for (int i = 0; i < m; ++i)
            buffer[i] = loads[c][i] * window[i];
        fft.fwd(spectra[c], buffer);
        double total = 0;
        for (const Complex &x : spectra[c])
            total += std::norm(x);
        if (total == 0)
            continue;
        double tail = 0;
        int k = half;
        while (k > 0 && tail + std::norm(spectra[c][k]) <= NeglectedEnergy * total)
            tail += std::norm(spectra[c][k--]);
        highest = std::max(highest, k);
    }
    highest = std::min(half, std::max(highest, 16));
    result.highestHz = highest * dOmega / TwoPi;
    result.frequencyCount = highest + 1;

    // Impedance at the C.G. on the frequencies it is evaluated at.
    const int nodes = std::min(highest + 1, MaxImpedanceFrequencies);
    const double nodeStep = highest * dOmega / (nodes - 1);
    std::vector<Matrix6> atCG(nodes);
    result.impedanceOmegas.resize(nodes);
    result.baseImpedances.resize(nodes);
    for (int j = 0; j < nodes; ++j) {
        const double omega = j * nodeStep;
        result.impedanceOmegas[j] = omega;
        result.baseImpedances[j] = impedance.At(omega, notes);
        atCG[j] = body.ToCentreOfGravity(result.baseImpedances[j]);
    }
    if (nodes < highest + 1)
        notes.Choice(QStringLiteral("Transient loading: the impedance is evaluated at %1 "
                                    "frequencies up to the highest and interpolated linearly "
                                    "between them.")
                         .arg(nodes));

    // The transfer function at w - i eta: K(w - i eta) ~ K(w) - i eta K'(w).
    const Matrix6 mass = body.MassMatrix().cast<Complex>();
    std::array<std::vector<Complex>, 6> out;
    for (auto &o : out)
        o.assign(half + 1, Complex(0, 0));
    for (int k = 0; k <= highest; ++k) {
        Vector6 f;
        bool any = false;
        for (int c = 0; c < 6; ++c) {
            f[c] = spectra[c].empty() ? Complex(0, 0) : spectra[c][k];
            any = any || f[c] != Complex(0, 0);
        }
        if (!any)
            continue;
        const double omega = k * dOmega;
        const double x = omega / nodeStep;
        const int j = std::min(static_cast<int>(x), nodes - 2);
        const double t = x - j;
        const Matrix6 slope = (atCG[j + 1] - atCG[j]) / nodeStep;
        const Matrix6 kw = atCG[j] + (t * nodeStep) * slope;
        const Complex s(omega, -eta);
        const Matrix6 a = kw - Complex(0, eta) * slope - (s * s) * mass;
        const Vector6 u = a.partialPivLu().solve(f);
        for (int c = 0; c < 6; ++c)
            out[c][k] = u[c];
    }

    const long long kept = std::min<long long>(n, points + decay);
    for (int c = 0; c < 6; ++c) {
        fft.inv(buffer, out[c], n);
        result.response[c].resize(kept);
        for (long long i = 0; i < kept; ++i)
            result.response[c][i] = buffer[i] / window[i];
    }
    return result;
}

} // namespace trem3
