#pragma once

#include <QString>

#include <string_view>

namespace tremola {

// The words of one line of a text file, in order, together with the line's raw text exactly
// as read (without its line end, not trimmed). The container only looks into the reader's
// buffer, so it is valid as long as the reader that made it.
class TWordContainer
{
public:
    TWordContainer(std::string_view raw, const std::string_view *words, int count, int first)
        : m_raw(raw), m_words(words), m_count(count), m_first(first)
    {}

    int Count() const { return m_count; }
    // Raises EListError outside 0..Count-1.
    std::string_view WordView(int index) const;
    QString Word(int index) const { return QString::fromUtf8(WordView(index)); }

    std::string_view RawText() const { return m_raw; }
    QString Text() const { return QString::fromUtf8(m_raw); }

    // Position of the line's first word among all words of the file.
    int FirstWord() const { return m_first; }

private:
    std::string_view m_raw;
    const std::string_view *m_words;
    int m_count;
    int m_first;
};

} // namespace tremola
