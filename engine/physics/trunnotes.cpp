#include "physics/trunnotes.h"

namespace trem3 {

void TRunNotes::Choice(const QString &text)
{
    if (!m_choices.contains(text))
        m_choices << text;
}

void TRunNotes::Warning(const QString &text)
{
    if (!m_warnings.contains(text))
        m_warnings << text;
}

void TRunNotes::Append(const TRunNotes &other)
{
    for (const QString &text : other.m_choices)
        Choice(text);
    for (const QString &text : other.m_warnings)
        Warning(text);
}

} // namespace trem3
