/*
 * Checks tremola::NumberFormat's text conversions with Qt Test data-driven slots. General, G8 and
 * G18 turn a long double into short text at a given number of significant digits. Sci23 writes a
 * fixed 23-character scientific field, and ParseFloat reads text back. Each *_data slot fills a
 * table whose rows the matching slot fetches by column name. The last two slots check that the
 * largest values written can be read back, and that a comma as the C library's decimal separator
 * changes none of the texts.
 */
#include "entry/numberformat.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

using tremola::NumberFormat;

class tst_NumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void general_data();
    void general();
    void sci23_data();
    void sci23();
    void parse_data();
    void parse();
    void largestValueReadsBack_data();
    void largestValueReadsBack();
    void commaLocale();
};

void tst_NumberFormat::general_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");
    // The rows run along the switch between fixed and scientific notation: at 8 digits 0.0001
    // still prints in full while 0.00001 becomes 1E-5, and 99999999 fits in eight integer digits
    // while 123456789 needs nine and becomes 1.2345679E8, rounded to eight significant digits.
    QTest::newRow("zero") << 0.0L << 8 << "0";
    // Negative zero prints without a sign, the same as zero.
    QTest::newRow("negative zero") << -0.0L << 8 << "0";
    QTest::newRow("one") << 1.0L << 8 << "1";
    QTest::newRow("fraction") << 0.2L << 8 << "0.2";
    QTest::newRow("negative") << -12.5L << 8 << "-12.5";
    QTest::newRow("rounded") << 1234.56789L << 8 << "1234.5679";
    QTest::newRow("smallest fixed") << 0.0001L << 8 << "0.0001";
    QTest::newRow("first scientific") << 0.00001L << 8 << "1E-5";
    QTest::newRow("micro") << 0.000001L << 8 << "1E-6";
    QTest::newRow("small mantissa") << 1.5e-7L << 8 << "1.5E-7";
    QTest::newRow("eight integer digits") << 99999999.0L << 8 << "99999999";
    QTest::newRow("nine integer digits") << 123456789.0L << 8 << "1.2345679E8";
    // At eight digits 99999999.5 rounds to 100000000, which no longer fits in eight integer
    // digits, so the rounded value comes out in scientific form.
    QTest::newRow("rounds up to 1E8") << 99999999.5L << 8 << "1E8";
    QTest::newRow("frequency") << 314.0L << 8 << "314";
    // At 18 digits the same rules hold with the wider bound: an 18-digit integer stays fixed while
    // 1e20 goes scientific.
    QTest::newRow("third, 18 digits") << 1.0L / 3.0L << 18 << "0.333333333333333333";
    QTest::newRow("18 digits integer") << 123456789012345678.0L << 18 << "123456789012345678";
    QTest::newRow("large 18") << 1e20L << 18 << "1E20";
}

void tst_NumberFormat::general()
{
    QFETCH(long double, value);
    QFETCH(int, precision);
    QFETCH(QString, text);
    QCOMPARE(NumberFormat::General(value, precision), text);
}

void tst_NumberFormat::sci23_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");
    // Each text has a sign column (a blank when not negative), one digit, a point, 14 digits, E,
    // an exponent sign and four exponent digits: 1+1+1+14+1+1+4 = 23 characters.
    QTest::newRow("zero") << 0.0L << " 0.00000000000000E+0000";
    QTest::newRow("one and a half") << 1.5L << " 1.50000000000000E+0000";
    QTest::newRow("negative small") << -2.5e-3L << "-2.50000000000000E-0003";
    QTest::newRow("large") << 12345.0L << " 1.23450000000000E+0004";
}

void tst_NumberFormat::sci23()
{
    QFETCH(long double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberFormat::Sci23(value), text);
    QCOMPARE(NumberFormat::Sci23(value).size(), 23);
}

void tst_NumberFormat::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<long double>("value");
    // The accepted rows take an optional sign, a point with digits on one side only, and an
    // exponent with E or e. The refused rows show that a comma, an empty or sign-only text, inf,
    // nan, hex, an exponent without digits, a trailing blank and an exponent past the range all
    // fail.
    QTest::newRow("integer") << "12" << true << 12.0L;
    QTest::newRow("fraction") << "1.5" << true << 1.5L;
    QTest::newRow("exponent") << "1.2E1" << true << 12.0L;
    QTest::newRow("negative exponent") << "-2.5e-3" << true << -2.5e-3L;
    QTest::newRow("plus sign") << "+3" << true << 3.0L;
    QTest::newRow("leading point") << ".5" << true << 0.5L;
    QTest::newRow("trailing point") << "5." << true << 5.0L;
    QTest::newRow("comma") << "1,5" << false << 0.0L;
    QTest::newRow("empty") << "" << false << 0.0L;
    QTest::newRow("sign only") << "-" << false << 0.0L;
    QTest::newRow("inf") << "inf" << false << 0.0L;
    QTest::newRow("nan") << "nan" << false << 0.0L;
    QTest::newRow("hex") << "0x10" << false << 0.0L;
    QTest::newRow("bare exponent") << "1e" << false << 0.0L;
    QTest::newRow("trailing blank") << "1 " << false << 0.0L;
    QTest::newRow("overflow") << "1e99999" << false << 0.0L;
}

void tst_NumberFormat::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(long double, value);
    // parsed starts at -1 and is compared only when parsing succeeds, so what ParseFloat leaves in
    // it on failure is not tested.
    long double parsed = -1;
    QCOMPARE(NumberFormat::ParseFloat(QStringView(text), parsed), ok);
    // The values are compared at double precision, so the parsed value needs to match the literal
    // only to that precision.
    if (ok)
        QCOMPARE(double(parsed), double(value));
}

void tst_NumberFormat::largestValueReadsBack_data()
{
    QTest::addColumn<int>("precision");
    QTest::newRow("8 digits") << 8;
    QTest::newRow("18 digits") << 18;
}

// Rounding the largest extended float to 8 digits rounds it up beyond the range; the text
// written must still be one the reader takes.
void tst_NumberFormat::largestValueReadsBack()
{
    QFETCH(int, precision);
    // Both signs are checked: the text must parse, and it must come back within the largest
    // magnitude rather than as an overflow.
    for (const long double value :
         {std::numeric_limits<long double>::max(), -std::numeric_limits<long double>::max()}) {
        const QString text = NumberFormat::General(value, precision);
        long double parsed = 0;
        QVERIFY2(NumberFormat::ParseFloat(QStringView(text), parsed), qPrintable(text));
        QVERIFY(std::fabs(parsed) <= std::numeric_limits<long double>::max());
    }
    long double parsed = 0;
    const QString sci = NumberFormat::Sci23(std::numeric_limits<long double>::max());
    // Sci23 starts a positive value with a blank in the sign column, so the field is trimmed
    // before it is read.
    QVERIFY2(NumberFormat::ParseFloat(QStringView(sci).trimmed(), parsed), qPrintable(sci));
}

// A German or French desktop sets a comma as the C library's decimal separator; the texts
// must not change with it.
void tst_NumberFormat::commaLocale()
{
    // setlocale's returned text can be overwritten by a later call, so it is copied into a
    // std::string before the locale changes.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // When the German locale is not installed, the slot is skipped rather than failed.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        QSKIP("the de_DE.UTF-8 locale is not installed");
    const QString g8 = NumberFormat::G8(6.4L);
    const QString mass = NumberFormat::G8(135.2L);
    const QString third = NumberFormat::G18(1.0L / 3.0L);
    const QString sci = NumberFormat::Sci23(-2.5e-3L);
    const QString tiny = NumberFormat::G8(1.5e-7L);
    long double parsed = 0;
    const bool parsedOk = NumberFormat::ParseFloat(std::string_view("1.5"), parsed);
    // The locale is restored before any QCOMPARE. A failing compare returns from the slot at once
    // and would leave the comma locale in place for the slots that follow.
    std::setlocale(LC_ALL, saved.c_str());
    QCOMPARE(g8, QStringLiteral("6.4"));
    QCOMPARE(mass, QStringLiteral("135.2"));
    QCOMPARE(third, QStringLiteral("0.333333333333333333"));
    QCOMPARE(sci, QStringLiteral("-2.50000000000000E-0003"));
    QCOMPARE(tiny, QStringLiteral("1.5E-7"));
    QVERIFY(parsedOk);
    QCOMPARE(double(parsed), 1.5);
}

// Supplies main and runs the slots without a GUI application; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_NumberFormat)
#include "tst_numberformat.moc"
