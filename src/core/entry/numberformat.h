#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

namespace tremola {

// The number texts of the program. Every text uses '.' as decimal separator, whatever the
// locale, so that what a file or a cell holds never depends on the machine.
class NumberFormat
{
public:
    // Shortest text with at most `precision` significant digits: fixed notation when the rounded
    // value is zero or its decimal exponent lies in -4 .. precision-1, otherwise "1.5E-7" style
    // scientific notation (no '+', no leading exponent zeros). Trailing zeros are dropped.
    static QString General(long double value, int precision);

    // General format with 8 significant digits: table cells and the data file.
    static QString G8(long double value) { return General(value, 8); }

    // General format with 18 significant digits: entry fields and the evaluator's intermediates.
    static QString G18(long double value) { return General(value, 18); }

    // 23 characters: sign or blank, one digit, '.', 14 digits, 'E', exponent sign, 4 digits.
    static QString Sci23(long double value);

    // Reads a whole word as a decimal number with '.' as separator: optional sign, digits with an
    // optional fraction, optional exponent. Returns false for anything else (also "inf", "nan",
    // hexadecimal, an empty word, or a value out of range).
    static bool ParseFloat(std::string_view text, long double &value);
    static bool ParseFloat(QStringView text, long double &value);
};

} // namespace tremola
