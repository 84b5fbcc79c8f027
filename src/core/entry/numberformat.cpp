#include "entry/numberformat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

Decomposed decompose(long double value, int precision)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", precision - 1, value);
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
        result.exponent = std::atoi(p + 1);
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

QString nonFinite(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

locale_t cLocale()
{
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
    return i == n;
}

} // namespace

QString NumberFormat::General(long double value, int precision)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0)
        return QStringLiteral("0");
    const Decomposed d = decompose(value, precision);
    std::string text;
    if (d.negative)
        text.push_back('-');
    const int count = int(d.digits.size());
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
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", value);
    std::string text(buffer);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string result = value < 0 ? "" : " ";
    result += text.substr(0, e);
    result += tail;
    return QString::fromLatin1(result.data(), qsizetype(result.size()));
}

bool NumberFormat::ParseFloat(std::string_view text, long double &value)
{
    if (!isDecimalNumber(text))
        return false;
    char small[64];
    std::string large;
    const char *start = small;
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
    if (errno == ERANGE && std::isinf(result))
        return false;
    value = result;
    return true;
}

bool NumberFormat::ParseFloat(QStringView text, long double &value)
{
    const QByteArray latin = text.toLatin1();
    for (QChar c : text) {
        if (c.unicode() > 127)
            return false;
    }
    return ParseFloat(std::string_view(latin.constData(), size_t(latin.size())), value);
}

} // namespace tremola
