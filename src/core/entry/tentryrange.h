#pragma once

#include <QString>

namespace tremola {

// The physical range of an entry field: a lower and an upper bound, each absent, inclusive or
// exclusive. The ranges of the project's quantities live here, so that every dialog refuses the
// same values with the same words; the engine keeps its own checks.
class TEntryRange
{
public:
    // Every value.
    TEntryRange() = default;

    // Lengths, masses and frequencies: above 0.
    static TEntryRange Positive();
    // Depths that may be 0: at least 0.
    static TEntryRange NonNegative();
    // Poisson's ratio: 0 <= nu < 0.5.
    static TEntryRange PoissonsRatio();
    // Material damping ratio: 0 <= beta < 1.
    static TEntryRange Damping();

    bool IsAny() const { return !m_hasLow && !m_hasHigh; }
    // False for a value outside the range and for one that is not a number.
    bool Contains(long double value) const;
    // The range in words: "greater than 0", "at least 0 and less than 0.5".
    QString Text() const;
    // What the field says when it refuses `value` (as shown): the field's name (its caption
    // without trailing blanks and commas), the value and the range.
    QString Refusal(const QString &caption, const QString &value) const;

private:
    TEntryRange(bool hasLow, long double low, bool lowIncluded, bool hasHigh, long double high,
                bool highIncluded);

    bool m_hasLow = false;
    long double m_low = 0;
    bool m_lowIncluded = true;
    bool m_hasHigh = false;
    long double m_high = 0;
    bool m_highIncluded = true;
};

} // namespace tremola
