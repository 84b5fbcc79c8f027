#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace tremola {

// Where a word or a line lies in the text of a file.
struct TTextSpan
{
    uint32_t Start;
    uint32_t Length;
};

// The words of one line of a text file, in order, together with the line's raw text exactly
// as read (without its line end, not trimmed). A container is a view into the reader that made
// it and is valid as long as that reader.
class TWordContainer
{
public:
    TWordContainer(const char *text, TTextSpan raw, const TTextSpan *words, int count, int first)
        : m_text(text), m_raw(raw), m_words(words), m_count(count), m_first(first)
    {}

    int Count() const { return m_count; }
    // Raises EListError outside 0..Count-1.
    std::string_view WordView(int index) const;
    QString Word(int index) const { return QString::fromUtf8(WordView(index)); }

    std::string_view RawText() const { return {m_text + m_raw.Start, m_raw.Length}; }
    // The raw text as UTF-8, or as Windows-1252 when it is not valid UTF-8 (older files).
    QString Text() const;

    // Position of the line's first word among all words of the file.
    int FirstWord() const { return m_first; }

private:
    const char *m_text;
    TTextSpan m_raw;
    const TTextSpan *m_words;
    int m_count;
    int m_first;
};

} // namespace tremola
