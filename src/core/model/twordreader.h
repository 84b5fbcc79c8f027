#pragma once

#include "model/twordcontainer.h"

#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

namespace tremola {

// Reads a whole text file into memory as lines of words separated by blanks and tabs, then
// hands out words and lines in order. Numbers use '.' as decimal separator whatever the locale;
// a word that is not the expected number raises EInOutError naming its line and item.
//
// The file is read once as bytes; each line keeps where its raw text and its words lie in them,
// so reading a large file creates no per-word strings.
class TWordReader
{
public:
    // Reads the file; raises EInOutError when it cannot be opened or read.
    explicit TWordReader(const QString &fileName);
    // The same for text already in memory (LF or CR LF line ends).
    static TWordReader FromBytes(QByteArray contents);

    TWordReader(TWordReader &&) = default;
    TWordReader &operator=(TWordReader &&) = default;
    TWordReader(const TWordReader &) = delete;
    TWordReader &operator=(const TWordReader &) = delete;

    bool AtEnd() const { return m_line == LineCount(); }
    // Words of the current line; raises EListError at the end.
    int WordCount() const;
    // The next word, moving on to the next line that holds words when the current one is used up;
    // raises EInOutError "This file either invalid or incomplete." when no word is left.
    QString NextWord() { return QString::fromUtf8(NextWordView()); }
    std::string_view NextWordView();
    long double ReadFloat();
    // Accepts any number without a fractional part inside the 32-bit range (12, 12.0, 1.2E1).
    int ReadInteger();
    // The raw text of the current line; the next word then comes from the following line.
    // Raises EListError at the end.
    QString ReadLine();

    int LineCount() const { return int(m_lines.size()); }
    TWordContainer Line(int index) const; // raises EListError
    int LineIndex() const { return m_line; }
    int WordIndex() const { return m_word; }
    // Words not yet handed out; lets callers reject counts the rest of the file cannot hold.
    int RemainingWords() const;

private:
    TWordReader() = default;
    void Split(QByteArray contents);
    [[noreturn]] void RaiseNumberError(const char *expected) const;
    TWordContainer Current() const { return Line(m_line); }
    // The current line, which must exist.
    int CurrentCount() const { return int(m_lines[size_t(m_line)].WordCount); }

    // A line: its raw text and the range of its words in m_words.
    struct LineSpan
    {
        TTextSpan Raw;
        uint32_t FirstWord;
        uint32_t WordCount;
    };

    QByteArray m_contents;
    std::vector<TTextSpan> m_words;
    std::vector<LineSpan> m_lines;
    int m_line = 0;
    int m_word = 0;
};

} // namespace tremola
