/*
 * Formats the numbers the geometry views show. Large or non-finite read-outs and every label value
 * go to the shared general formatter; ordinary read-outs are fixed-point with one decimal.
 */
#include "views/tviewtexts.h"

#include "entry/numberformat.h"

#include <cmath>

namespace tremola {

QString TViewTexts::Fixed(long double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e6L)
        return NumberFormat::General(value, 6);
    QString text = QString::number(double(value), 'f', 1);
    // A small negative value such as -0.04 rounds to "-0.0" at one decimal; it is shown as "0.0",
    // so a read-out never carries a sign on zero.
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}

QString TViewTexts::General(long double value)
{
    return NumberFormat::General(value, 15);
}

QString TViewTexts::NoSections()
{
    return QStringLiteral("One or more Pile Types does not have any sections");
}

} // namespace tremola
