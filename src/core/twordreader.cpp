#include "twordreader.h"

#include "numberformat.h"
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
void TWordReader::Split(QByteArray contents)
{
    m_contents = std::move(contents);
    const char *data = m_contents.constData();
    const size_t size = size_t(m_contents.size());

    struct LineSpan
    {
        std::string_view raw;
        size_t first;
        size_t count;
    };
    std::vector<LineSpan> spans;
    size_t pos = 0;
    do {
        const void *lf = std::memchr(data + pos, '\n', size - pos);
        const size_t next = lf ? size_t(static_cast<const char *>(lf) - data) : size;
        size_t end = next;
        if (lf && end > pos && data[end - 1] == '\r')
            --end;
        const std::string_view raw(data + pos, end - pos);

        size_t last = raw.size();
        while (last > 0 && isBlankOrControl(raw[last - 1]))
            --last;
        const size_t first = m_words.size();
        size_t i = 0;
        while (i < last) {
            while (isBlankOrControl(raw[i]))
                ++i;
            const size_t start = i;
            while (i < last && !isSeparator(raw[i]))
                ++i;
            m_words.push_back(raw.substr(start, i - start));
        }
        spans.push_back({raw, first, m_words.size() - first});
        pos = lf ? next + 1 : size;
    } while (pos < size);

    m_lines.reserve(spans.size());
    for (const LineSpan &span : spans) {
        m_lines.emplace_back(span.raw, m_words.data() + span.first, int(span.count),
                             int(span.first));
    }
}

const TWordContainer &TWordReader::Line(int index) const
{
    if (index < 0 || index >= LineCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_lines[size_t(index)];
}

const TWordContainer &TWordReader::Current() const
{
    return Line(m_line);
}

int TWordReader::WordCount() const
{
    return Current().Count();
}

int TWordReader::RemainingWords() const
{
    if (AtEnd())
        return 0;
    return int(m_words.size()) - Current().FirstWord() - m_word;
}

// A used-up line is left for the next line that holds words. Lines without words (empty or
// blank lines) are passed over rather than treated as an error: no number can be missing on a
// line that was never meant to carry one, and a stray blank line in a hand-edited file should
// not stop reading.
std::string_view TWordReader::NextWordView()
{
    while (!AtEnd() && m_word == m_lines[size_t(m_line)].Count()) {
        ++m_line;
        m_word = 0;
    }
    if (AtEnd())
        throw EInOutError(QStringLiteral("This file either invalid or incomplete."));
    return m_lines[size_t(m_line)].WordView(m_word++);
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
