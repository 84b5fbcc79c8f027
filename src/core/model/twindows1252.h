#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace tremola {

// The Windows-1252 code page, in which older versions of the program wrote titles. Every byte
// has a character (the five bytes the code page leaves free stand for the C1 controls of the
// same number), so decoding and encoding again give back the same bytes.
class TWindows1252
{
public:
    static QString Decode(std::string_view bytes);
    // False when `text` holds a character the code page does not have.
    static bool CanEncode(const QString &text);
    static QByteArray Encode(const QString &text);
    // Text read from a file: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
    static QString DecodeLine(std::string_view bytes, bool *wasWindows1252 = nullptr);
};

} // namespace tremola
