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

} // namespace trem3
