#include "physics/numerics/tbessel.h"

#include <QTest>

#include <arb_fpwrap.h>

#include <cmath>
#include <complex>

using trem3::TBessel;
using Complex = std::complex<double>;

namespace {

// Certified reference values of Arb, correct to nearly the last bit.
Complex ArbK(int order, Complex z)
{
    complex_double result;
    const complex_double nu{double(order), 0.0};
    const complex_double x{z.real(), z.imag()};
    if (arb_fpwrap_cdouble_bessel_k(&result, nu, x, FPWRAP_ACCURATE_PARTS) != FPWRAP_SUCCESS)
        qFatal("Arb could not evaluate K%d(%g%+gi)", order, z.real(), z.imag());
    return {result.real, result.imag};
}

Complex ArbI(int order, Complex z)
{
    complex_double result;
    const complex_double nu{double(order), 0.0};
    const complex_double x{z.real(), z.imag()};
    if (arb_fpwrap_cdouble_bessel_i(&result, nu, x, FPWRAP_ACCURATE_PARTS) != FPWRAP_SUCCESS)
        qFatal("Arb could not evaluate I%d(%g%+gi)", order, z.real(), z.imag());
    return {result.real, result.imag};
}

double Relative(Complex value, Complex reference)
{
    return std::abs(value - reference) / std::abs(reference);
}

} // namespace

class TestBessel : public QObject
{
    Q_OBJECT

private slots:
    void matchesArb_data();
    void matchesArb();
    void scaledFormsMatchArb_data();
    void scaledFormsMatchArb();
    void coversTheWholeRange();
};

void TestBessel::matchesArb_data()
{
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    // Both sides of the switch from the series to the continued fractions, the imaginary
    // axis (undamped soil), small damping angles, tiny and large moduli.
    const struct
    {
        const char *name;
        double re, im;
    } rows[] = {
        {"tiny real", 1e-6, 0},
        {"tiny imaginary", 0, 1e-6},
        {"small damped", 0.01, 0.3},
        {"series, real", 1.5, 0},
        {"series edge, real", 2.0, 0},
        {"past edge, real", 2.0001, 0},
        {"series edge, imag", 0, 2.0},
        {"past edge, imag", 0, 2.0001},
        {"series edge, diagonal", 1.4142, 1.4142},
        {"past edge, damped", 0.1, 1.999},
        {"beyond, damped", 0.1, 2.01},
        {"negative imaginary", 0.05, -3.0},
        {"imaginary 1", 0, 1.0},
        {"imaginary 10", 0, 10.0},
        {"imaginary 500", 0, 500.0},
        {"imaginary -500", 0, -500.0},
        {"damped 50", 2.5, 49.9},
        {"real 30", 30, 0},
        {"real 200", 200, 0},
        {"corner", 200, 500},
        {"corner, negative", 200, -500},
        {"mid", 7.3, 12.1},
        {"near imaginary axis", 1e-9, 4.0},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.re << row.im;
}

void TestBessel::matchesArb()
{
    QFETCH(double, re);
    QFETCH(double, im);
    const Complex z(re, im);
    const TBessel::Pair k = TBessel::K(z);
    QVERIFY2(Relative(k.v0, ArbK(0, z)) < 1e-13,
             qPrintable(QString::number(Relative(k.v0, ArbK(0, z)))));
    QVERIFY2(Relative(k.v1, ArbK(1, z)) < 1e-13,
             qPrintable(QString::number(Relative(k.v1, ArbK(1, z)))));
}

void TestBessel::scaledFormsMatchArb_data()
{
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    QTest::newRow("series") << 0.3 << 1.1;
    QTest::newRow("edge") << 0.0 << 2.0;
    QTest::newRow("continued fraction") << 1.2 << 6.5;
    QTest::newRow("weak zone, large") << 8.0 << 90.0;
    QTest::newRow("real 40") << 40.0 << 0.0;
}

void TestBessel::scaledFormsMatchArb()
{
    QFETCH(double, re);
    QFETCH(double, im);
    const Complex z(re, im);
    const TBessel::Pair k = TBessel::KScaled(z);
    const TBessel::Pair i = TBessel::IScaled(z);
    const Complex up = std::exp(z);
    const Complex down = std::exp(-z);
    QVERIFY(Relative(k.v0 * down, ArbK(0, z)) < 1e-13);
    QVERIFY(Relative(k.v1 * down, ArbK(1, z)) < 1e-13);
    QVERIFY2(Relative(i.v0 * up, ArbI(0, z)) < 1e-13,
             qPrintable(QString::number(Relative(i.v0 * up, ArbI(0, z)))));
    QVERIFY2(Relative(i.v1 * up, ArbI(1, z)) < 1e-13,
             qPrintable(QString::number(Relative(i.v1 * up, ArbI(1, z)))));
}

// A grid over Re z in [0, 200], |Im z| <= 500, denser near the origin where the two methods
// meet; reports the worst point.
void TestBessel::coversTheWholeRange()
{
    double worst = 0;
    Complex worstAt;
    const double reals[] = {0, 1e-3, 0.05, 0.3, 0.9, 1.5, 1.99, 2.01, 3, 5, 10, 25, 60, 120, 200};
    const double imags[] = {0, 0.02, 0.5, 1, 1.7, 1.99, 2.01, 2.6, 4, 8, 15, 33, 70, 150, 300, 500};
    for (double re : reals) {
        for (double im : imags) {
            for (double sign : {1.0, -1.0}) {
                const Complex z(re, sign * im);
                if (std::abs(z) == 0)
                    continue;
                const TBessel::Pair k = TBessel::K(z);
                for (double error : {Relative(k.v0, ArbK(0, z)), Relative(k.v1, ArbK(1, z))}) {
                    if (error > worst) {
                        worst = error;
                        worstAt = z;
                    }
                }
            }
        }
    }
    QVERIFY2(worst < 1e-13, qPrintable(QStringLiteral("relative error %1 at %2%3i")
                                           .arg(worst)
                                           .arg(worstAt.real())
                                           .arg(worstAt.imag(), 0, 'g', 6)));
}

QTEST_GUILESS_MAIN(TestBessel)
#include "tst_bessel.moc"
