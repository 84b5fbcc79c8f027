#include "model/twordcontainer.h"

#include "model/twindows1252.h"
#include "terrors.h"

namespace tremola {

std::string_view TWordContainer::WordView(int index) const
{
    if (index < 0 || index >= m_count)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    const TTextSpan &word = m_words[index];
    return {m_text + word.Start, word.Length};
}

QString TWordContainer::Text() const
{
    return TWindows1252::DecodeLine(RawText());
}

} // namespace tremola
