#pragma once

#include <complex>

namespace trem3 {

// Modified Bessel functions of orders 0 and 1 for complex argument with Re z >= 0, z != 0:
// the plane-strain soil reactions need them at z = i a0 / sqrt(1 + 2i beta). Ascending series
// for |z| <= 2; above, K from Temme's continued fraction summed with Steed's algorithm
// (Temme 1975; Thompson & Barnett 1987) and I from the ratio I1/I0 (continued fraction) and
// the Wronskian I0 K1 + I1 K0 = 1/z, which is stable where I grows and K decays.
class TBessel
{
public:
    using Complex = std::complex<double>;

    struct Pair
    {
        Complex v0; // order 0
        Complex v1; // order 1
    };

    static Pair K(Complex z);
    // exp(z) K0(z), exp(z) K1(z): free of overflow and underflow for large Re z.
    static Pair KScaled(Complex z);
    // exp(-z) I0(z), exp(-z) I1(z).
    static Pair IScaled(Complex z);
    // Both scaled pairs at one argument, sharing the work.
    static void IKScaled(Complex z, Pair &i, Pair &k);
};

} // namespace trem3
