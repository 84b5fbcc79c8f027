#include "physics/numerics/tbessel.h"

#include <cmath>
#include <limits>

namespace trem3 {

namespace {

using Complex = TBessel::Complex;

constexpr double EulerGamma = 0.57721566490153286061;
constexpr double Pi = 3.14159265358979323846;
constexpr double Eps = 1e-17;
constexpr int MaxIterations = 100000;
// Below this modulus the ascending series converge quickly and without cancellation of
// significance; above it the continued fractions take over.
constexpr double SeriesLimit = 2.0;

// 1 / z without the scaling and special cases of the library's complex division: the
// continued fractions never come near overflow.
inline Complex Reciprocal(Complex z)
{
    const double n = z.real() * z.real() + z.imag() * z.imag();
    return {z.real() / n, -z.imag() / n};
}

inline double Norm(Complex z)
{
    return z.real() * z.real() + z.imag() * z.imag();
}

// I0, I1, K0, K1 by their ascending series (|z| <= 2).
void Series(Complex z, Complex &i0, Complex &i1, Complex &k0, Complex &k1)
{
    const Complex y = 0.25 * z * z;
    Complex term = 1.0;    // y^k / (k!)^2
    Complex sumI0 = 0.0;   // sum of term
    Complex sumI1 = 0.0;   // sum of term / (k + 1)
    Complex sumK0 = 0.0;   // sum of term H_k
    Complex sumK1 = 0.0;   // sum of term (H_k + H_{k+1}) / (k + 1)
    double harmonic = 0.0; // H_k
    for (int k = 0; k < 200; ++k) {
        const double next = harmonic + 1.0 / (k + 1);
        sumI0 += term;
        sumI1 += term / double(k + 1);
        sumK0 += term * harmonic;
        sumK1 += term * ((harmonic + next) / (k + 1));
        if (Norm(term) < Eps * Eps * Norm(sumI0))
            break;
        term *= y / double((k + 1) * (k + 1));
        harmonic = next;
    }
    const Complex logTerm = std::log(0.5 * z) + EulerGamma;
    i0 = sumI0;
    i1 = 0.5 * z * sumI1;
    k0 = -logTerm * i0 + sumK0;
    k1 = 1.0 / z + logTerm * i1 - 0.25 * z * sumK1;
}

// exp(z) K0(z), exp(z) K1(z) for |z| > 2: Steed's summation of Temme's continued fraction.
TBessel::Pair KContinuedFraction(Complex z)
{
    const double a1 = 0.25; // 1/4 - nu^2 for nu = 0
    Complex b = 2.0 * (1.0 + z);
    Complex d = Reciprocal(b);
    Complex h = d;
    Complex delh = d;
    Complex q1 = 0.0;
    Complex q2 = 1.0;
    Complex q = a1;
    double c = a1;
    double a = -a1;
    Complex s = 1.0 + q * delh;
    for (int i = 1; i < MaxIterations; ++i) {
        a -= 2 * i;
        c = -a * c / (i + 1.0);
        const Complex qnew = (q1 - b * q2) * (1.0 / a);
        q1 = q2;
        q2 = qnew;
        q += c * qnew;
        b += 2.0;
        d = Reciprocal(b + a * d);
        delh = (b * d - 1.0) * delh;
        h += delh;
        const Complex dels = q * delh;
        s += dels;
        if (Norm(dels) < Eps * Eps * Norm(s))
            break;
    }
    h = a1 * h;
    const Complex k0 = std::sqrt(Pi / (2.0 * z)) * Reciprocal(s);
    const Complex k1 = k0 * (z + 0.5 - h) * Reciprocal(z);
    return {k0, k1};
}

// I1(z) / I0(z) from the backward recurrence as a continued fraction (modified Lentz).
Complex IRatio(Complex z)
{
    const double tiny = 1e-300;
    const Complex inv = Reciprocal(z);
    Complex f = 2.0 * inv; // b1
    Complex c = f;
    Complex d = 0.0;
    for (int n = 2; n < MaxIterations; ++n) {
        const Complex bn = (2.0 * n) * inv;
        d = bn + d;
        if (Norm(d) < tiny)
            d = tiny;
        c = bn + Reciprocal(c);
        if (Norm(c) < tiny)
            c = tiny;
        d = Reciprocal(d);
        const Complex delta = c * d;
        f *= delta;
        if (Norm(delta - 1.0) < Eps * Eps)
            break;
    }
    return Reciprocal(f);
}

} // namespace

TBessel::Pair TBessel::KScaled(Complex z)
{
    if (std::abs(z) <= SeriesLimit) {
        Complex i0, i1, k0, k1;
        Series(z, i0, i1, k0, k1);
        const Complex e = std::exp(z);
        return {k0 * e, k1 * e};
    }
    return KContinuedFraction(z);
}

TBessel::Pair TBessel::K(Complex z)
{
    if (std::abs(z) <= SeriesLimit) {
        Complex i0, i1, k0, k1;
        Series(z, i0, i1, k0, k1);
        return {k0, k1};
    }
    const Pair scaled = KContinuedFraction(z);
    const Complex e = std::exp(-z);
    return {scaled.v0 * e, scaled.v1 * e};
}

TBessel::Pair TBessel::IScaled(Complex z)
{
    Pair i, k;
    IKScaled(z, i, k);
    return i;
}

void TBessel::IKScaled(Complex z, Pair &i, Pair &k)
{
    if (std::abs(z) <= SeriesLimit) {
        Complex i0, i1, k0, k1;
        Series(z, i0, i1, k0, k1);
        const Complex e = std::exp(-z);
        i = {i0 * e, i1 * e};
        k = {k0 / e, k1 / e};
        return;
    }
    // I0 K1 + I1 K0 = 1/z with both K scaled by exp(z) gives I scaled by exp(-z).
    k = KContinuedFraction(z);
    const Complex ratio = IRatio(z);
    const Complex i0 = 1.0 / (z * (k.v1 + ratio * k.v0));
    i = {i0, ratio * i0};
}

} // namespace trem3
