#include "entry/tentryrange.h"

#include "entry/numberformat.h"

#include <cmath>

namespace tremola {

namespace {

QString Bound(long double value)
{
    return NumberFormat::General(value, 15);
}

// The caption without what joins it to its unit or to a neighbour: "Length x, " is "Length x".
QString FieldName(const QString &caption)
{
    QString name = caption.trimmed();
    while (name.endsWith(QLatin1Char(',')) || name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    return name.isEmpty() ? QStringLiteral("The entry") : name;
}

} // namespace

TEntryRange::TEntryRange(bool hasLow, long double low, bool lowIncluded, bool hasHigh,
                         long double high, bool highIncluded)
    : m_hasLow(hasLow), m_low(low), m_lowIncluded(lowIncluded), m_hasHigh(hasHigh), m_high(high),
      m_highIncluded(highIncluded)
{}

TEntryRange TEntryRange::Positive()
{
    return TEntryRange(true, 0, false, false, 0, true);
}

TEntryRange TEntryRange::NonNegative()
{
    return TEntryRange(true, 0, true, false, 0, true);
}

TEntryRange TEntryRange::PoissonsRatio()
{
    return TEntryRange(true, 0, true, true, 0.5L, false);
}

TEntryRange TEntryRange::Damping()
{
    return TEntryRange(true, 0, true, true, 1, false);
}

bool TEntryRange::Contains(long double value) const
{
    if (std::isnan(value))
        return false;
    if (m_hasLow && (m_lowIncluded ? value < m_low : value <= m_low))
        return false;
    if (m_hasHigh && (m_highIncluded ? value > m_high : value >= m_high))
        return false;
    return true;
}

QString TEntryRange::Text() const
{
    QString low;
    if (m_hasLow)
        low = (m_lowIncluded ? QStringLiteral("at least ") : QStringLiteral("greater than ")) +
              Bound(m_low);
    QString high;
    if (m_hasHigh)
        high = (m_highIncluded ? QStringLiteral("at most ") : QStringLiteral("less than ")) +
               Bound(m_high);
    if (low.isEmpty() || high.isEmpty())
        return low + high;
    return low + QStringLiteral(" and ") + high;
}

QString TEntryRange::Refusal(const QString &caption, const QString &value) const
{
    return FieldName(caption) + QStringLiteral(" must be ") + Text() + QStringLiteral("; ") +
           value + QStringLiteral(" was entered.");
}

} // namespace tremola
