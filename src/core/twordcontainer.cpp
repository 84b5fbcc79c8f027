/*
 * Returns the word at an index of this line, checked against the line's word count.
 */
#include "twordcontainer.h"

#include "terrors.h"

namespace tremola {

std::string_view TWordContainer::WordView(int index) const
{
    if (index < 0 || index >= m_count)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_words[index];
}

} // namespace tremola
