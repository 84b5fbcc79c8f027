#pragma once

#include <QString>

namespace tremola {

// Number texts of the geometry views.
class TViewTexts
{
public:
    // The mouse read-out: fixed-point with one decimal, or general format with 6 significant
    // digits when the value has more than 6 digits before the point.
    static QString Fixed(long double value);
    // Values in layer labels: general format with up to 15 significant digits.
    static QString General(long double value);
    // Shown when a pile table lacks the row or column a view reads.
    static QString NoSections();
};

} // namespace tremola
