/*
 * Formats extended floats as text and reads such text back, independent of the process locale.
 * Both formatters split the value with decompose into sign, significant digits and decimal
 * exponent. Near the top of the range, keepReadable then uses ParseFloat to make sure the rounded
 * digits still read back. General picks plain or exponent notation from the exponent, while Sci23
 * always gives a fixed-width mantissa and exponent. ParseFloat checks the text's shape before
 * converting with strtold_l under a C numeric locale.
 */
#include "entry/numberformat.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace tremola {

namespace {

struct Decomposed
{
    bool negative = false;
    std::string digits; // significant digits, no trailing zeros, at least one
    int exponent = 0;   // value = d.ddd x 10^exponent
};

// The digits come from std::to_chars, which never consults the locale: the program's texts use
// '.' whatever LC_NUMERIC says (Qt sets the process locale from the environment).
Decomposed decompose(long double value, int precision)
{
    char buffer[64];
    // The last byte is kept for the terminator. With precision - 1 digits after the point, the
    // output carries `precision` significant digits.
    const std::to_chars_result written = std::to_chars(
        buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, precision - 1);
    *written.ptr = '\0';
    Decomposed result;
    const char *p = buffer;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            result.digits.push_back(*p);
    }
    if (*p == 'e')
        std::from_chars(p + 1 + (p[1] == '+'), written.ptr, result.exponent);
    // Trailing zeros are dropped but one digit always stays: 1500 at four digits gives digits "15"
    // and exponent 3.
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

// Near the largest extended float, rounding to `precision` digits may give a text above it,
// which no reader takes back. Such a value is cut instead of rounded: one unit less in the last
// digit is still above the value's true magnitude minus one unit, and it reads back.
void keepReadable(Decomposed &d)
{
    // Only an exponent reaching max_exponent10 can round past the largest finite value, so every
    // other value returns here unchanged.
    if (d.exponent < std::numeric_limits<long double>::max_exponent10)
        return;
    std::string text =
        d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
    long double check = 0;
    if (NumberFormat::ParseFloat(std::string_view(text), check))
        return;
    // Subtracts one unit in the last kept digit, borrowing through trailing zeros, so digits "12"
    // become "11".
    size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '0')
        d.digits[--i] = '9';
    if (i > 0)
        --d.digits[i - 1];
    // The decrement can leave a trailing zero, so digits "21" become "20" and are trimmed to "2".
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
}

QString nonFinite(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

locale_t cLocale()
{
    // Built once on first use and shared by every parse; only its numeric category matters to
    // strtold_l.
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return locale;
}

// Accepts [+-]digits[.digits][(e|E)[+-]digits] with at least one mantissa digit.
bool isDecimalNumber(std::string_view text)
{
    size_t i = 0;
    const size_t n = text.size();
    auto isDigit = [&](size_t k) {
        return k < n && text[k] >= '0' && text[k] <= '9';
    };
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissaDigits = 0;
    while (isDigit(i)) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++mantissaDigits;
        }
    }
    // Texts without a mantissa digit, such as ".", "+" or "e5", fail here, while "5." and ".5"
    // pass.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ++i;
    }
    // Any leftover character, such as a blank or a second point, makes the whole text invalid.
    return i == n;
}

} // namespace

QString NumberFormat::General(long double value, int precision)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Zero, including negative zero, prints as "0" with no sign.
    if (value == 0)
        return QStringLiteral("0");
    Decomposed d = decompose(value, precision);
    keepReadable(d);
    std::string text;
    if (d.negative)
        text.push_back('-');
    const int count = int(d.digits.size());
    // Plain notation covers exponents from -4 up to precision - 1. For example, 0.00012 gives
    // "0.00012" and 1.2e-5 gives "1.2E-5".
    if (d.exponent >= -4 && d.exponent < precision) {
        if (d.exponent < 0) {
            text += "0.";
            text.append(size_t(-d.exponent - 1), '0');
            text += d.digits;
        } else if (count <= d.exponent + 1) {
            text += d.digits;
            text.append(size_t(d.exponent + 1 - count), '0');
        } else {
            text.append(d.digits, 0, size_t(d.exponent + 1));
            text.push_back('.');
            text.append(d.digits, size_t(d.exponent + 1));
        }
    } else {
        // Exponent form is one digit, the rest after a point if any, then E and an unpadded
        // exponent, such as "1.5E20" or "2E-7".
        text.push_back(d.digits[0]);
        if (count > 1) {
            text.push_back('.');
            text.append(d.digits, 1);
        }
        text.push_back('E');
        text += std::to_string(d.exponent);
    }
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString NumberFormat::Sci23(long double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    value += 0.0L; // turns -0 into +0
    Decomposed d = decompose(value, 15);
    keepReadable(d);
    // Pads to exactly 15 significant digits, so 1.5 becomes " 1.50000000000000E+0000", 23
    // characters.
    d.digits.resize(15, '0');
    // A space takes the sign's place for non-negative values so every result has the same width.
    std::string result = d.negative ? "-" : " ";
    result += d.digits[0];
    result += '.';
    result.append(d.digits, 1);
    result += 'E';
    result += d.exponent < 0 ? '-' : '+';
    const std::string exponent = std::to_string(std::abs(d.exponent));
    // The exponent is zero-padded to at least four digits after its explicit sign.
    result.append(exponent.size() < 4 ? 4 - exponent.size() : 0, '0');
    result += exponent;
    return QString::fromLatin1(result.data(), qsizetype(result.size()));
}

bool NumberFormat::ParseFloat(std::string_view text, long double &value)
{
    if (!isDecimalNumber(text))
        return false;
    char small[64];
    std::string large;
    const char *start = small;
    // strtold_l needs a terminated string, so texts under 64 characters go in the stack buffer and
    // longer ones in a heap string.
    if (text.size() < sizeof small) {
        text.copy(small, text.size());
        small[text.size()] = '\0';
    } else {
        large.assign(text);
        start = large.c_str();
    }
    errno = 0;
    char *end = nullptr;
    const long double result = strtold_l(start, &end, cLocale());
    // Overflow to infinity fails. Underflow, which may also set ERANGE but returns a finite value,
    // is accepted.
    if (errno == ERANGE && std::isinf(result))
        return false;
    value = result;
    return true;
}

bool NumberFormat::ParseFloat(QStringView text, long double &value)
{
    const QByteArray latin = text.toLatin1();
    // Any character above 127 fails the parse, so only ASCII text reaches the byte-level overload.
    for (QChar c : text) {
        if (c.unicode() > 127)
            return false;
    }
    return ParseFloat(std::string_view(latin.constData(), size_t(latin.size())), value);
}

} // namespace tremola
