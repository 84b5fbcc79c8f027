#include "model/twordreader.h"

#include "entry/numberformat.h"
#include "terrors.h"

#include <QFile>

#include <cmath>
#include <cstring>

namespace tremola {

namespace {

bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

bool isSeparator(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

TWordReader::TWordReader(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EInOutError(
            QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString()));
    }
    QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw EInOutError(
            QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, file.errorString()));
    }
    Split(std::move(contents));
}

TWordReader TWordReader::FromBytes(QByteArray contents)
{
    TWordReader reader;
    reader.Split(std::move(contents));
    return reader;
}

// Lines end at LF; a CR right before the LF belongs to the line end. A file that ends with a
// line end has no empty line after it, while an empty file is one empty line. Words are the
// runs of characters between blanks and tabs, once blanks and control characters are removed
// at both ends of the line and at the start of every word; other control characters inside a
// word stay part of it.
//
// One pass over the bytes: a word starts at its first character above blank and ends at the
// next blank or tab, or at the line end after its last character above blank.
void TWordReader::Split(QByteArray contents)
{
    if (contents.size() >= qsizetype(UINT32_MAX))
        throw EInOutError(QStringLiteral("The file is too large to be read."));
    m_contents = std::move(contents);
    const char *data = m_contents.constData();
    const uint32_t size = uint32_t(m_contents.size());

    size_t lineEnds = 0;
    for (const char *p = data;
         (p = static_cast<const char *>(std::memchr(p, '\n', size_t(data + size - p)))); ++p)
        ++lineEnds;
    m_lines.reserve(lineEnds + 1);
    m_words.reserve(2 * lineEnds + 16);

    uint32_t lineStart = 0;
    bool inWord = false;
    uint32_t wordStart = 0;
    uint32_t lastVisible = 0;
    const auto endLine = [&](uint32_t end) {
        if (inWord)
            m_words.push_back({wordStart, lastVisible + 1 - wordStart});
        inWord = false;
        const uint32_t first =
            m_lines.empty() ? 0 : m_lines.back().FirstWord + m_lines.back().WordCount;
        m_lines.push_back({{lineStart, end - lineStart}, first, uint32_t(m_words.size()) - first});
    };
    for (uint32_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (!isBlankOrControl(c)) {
            if (!inWord)
                wordStart = i;
            inWord = true;
            lastVisible = i;
        } else if (c == '\n') {
            endLine(i > lineStart && data[i - 1] == '\r' ? i - 1 : i);
            lineStart = i + 1;
        } else if (inWord && isSeparator(c)) {
            m_words.push_back({wordStart, i - wordStart});
            inWord = false;
        }
    }
    if (lineStart < size || m_lines.empty())
        endLine(size);
}

TWordContainer TWordReader::Line(int index) const
{
    if (index < 0 || index >= LineCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    const LineSpan &line = m_lines[size_t(index)];
    return TWordContainer(m_contents.constData(), line.Raw, m_words.data() + line.FirstWord,
                          int(line.WordCount), int(line.FirstWord));
}

int TWordReader::WordCount() const
{
    return Current().Count();
}

int TWordReader::RemainingWords() const
{
    if (AtEnd())
        return 0;
    return int(m_words.size() - m_lines[size_t(m_line)].FirstWord) - m_word;
}

// A used-up line is left for the next line that holds words. Lines without words (empty or
// blank lines) are passed over rather than treated as an error: no number can be missing on a
// line that was never meant to carry one, and a stray blank line in a hand-edited file should
// not stop reading.
std::string_view TWordReader::NextWordView()
{
    while (!AtEnd() && m_word == CurrentCount()) {
        ++m_line;
        m_word = 0;
    }
    if (AtEnd())
        throw EInOutError(QStringLiteral("This file either invalid or incomplete."));
    const TTextSpan &word = m_words[m_lines[size_t(m_line)].FirstWord + uint32_t(m_word++)];
    return {m_contents.constData() + word.Start, word.Length};
}

void TWordReader::RaiseNumberError(const char *expected) const
{
    throw EInOutError(QStringLiteral("Error on Line %1 Item %2\r%3")
                          .arg(m_line + 1)
                          .arg(m_word)
                          .arg(QLatin1String(expected)));
}

long double TWordReader::ReadFloat()
{
    long double value = 0;
    if (!NumberFormat::ParseFloat(NextWordView(), value))
        RaiseNumberError("A floating point number was expected but not found.");
    return value;
}

int TWordReader::ReadInteger()
{
    long double value = 0;
    const bool parsed = NumberFormat::ParseFloat(NextWordView(), value);
    if (!parsed || value != std::trunc(value) || value < -2147483648.0L || value > 2147483647.0L)
        RaiseNumberError("An integer was expected but not found.");
    return int(value);
}

QString TWordReader::ReadLine()
{
    const QString text = Current().Text();
    ++m_line;
    m_word = 0;
    return text;
}

} // namespace tremola
