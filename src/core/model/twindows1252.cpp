#include "model/twindows1252.h"

#include <QStringDecoder>

namespace tremola {

namespace {

// Bytes 0x80 to 0x9F; the free ones keep their C1 control.
const char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int ByteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (High[i] == u)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString TWindows1252::Decode(std::string_view bytes)
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? High[u - 0x80] : char16_t(u));
    }
    return text;
}

bool TWindows1252::CanEncode(const QString &text)
{
    for (const QChar c : text) {
        if (ByteOf(c) < 0)
            return false;
    }
    return true;
}

QByteArray TWindows1252::Encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int b = ByteOf(c);
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

QString TWindows1252::DecodeLine(std::string_view bytes, bool *wasWindows1252)
{
    // A byte order mark stays part of the text, as it always has.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    const bool invalid = utf8.hasError();
    if (wasWindows1252)
        *wasWindows1252 = invalid;
    return invalid ? Decode(bytes) : text;
}

} // namespace tremola
