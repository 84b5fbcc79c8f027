#include "tables/tcolstreamwriter.h"

#include <cmath>
#include <limits>

namespace tremola {

void TColStreamWriter::WriteInteger(int value)
{
    if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max()) {
        m_data.append(char(Int8Tag));
        WriteLittleEndian(quint64(value), 1);
    } else if (value >= std::numeric_limits<qint16>::min() &&
               value <= std::numeric_limits<qint16>::max()) {
        m_data.append(char(Int16Tag));
        WriteLittleEndian(quint64(value), 2);
    } else {
        m_data.append(char(Int32Tag));
        WriteLittleEndian(quint64(value), 4);
    }
}

void TColStreamWriter::WriteFloat(long double value)
{
    m_data.append(char(ExtendedTag));
    m_data.append(EncodeExtended(value));
}

void TColStreamWriter::WriteString(const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    if (bytes.size() <= 255) {
        m_data.append(char(StringTag));
        WriteLittleEndian(quint64(bytes.size()), 1);
    } else {
        m_data.append(char(LongStringTag));
        WriteLittleEndian(quint64(bytes.size()), 4);
    }
    m_data.append(bytes);
}

void TColStreamWriter::WriteBoolean(bool value)
{
    m_data.append(char(value ? TrueTag : FalseTag));
}

void TColStreamWriter::WriteListBegin()
{
    m_data.append(char(ListTag));
}

void TColStreamWriter::WriteListEnd()
{
    m_data.append(char(EndOfListTag));
}

void TColStreamWriter::WriteStringList(const QStringList &values)
{
    WriteListBegin();
    for (const QString &value : values)
        WriteString(value);
    WriteListEnd();
}

QByteArray TColStreamWriter::EncodeExtended(long double value)
{
    quint64 mantissa = 0;
    int exponent = 0; // biased
    const bool negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (magnitude != 0) {
        int binaryExponent = 0;
        const long double fraction = std::frexp(magnitude, &binaryExponent); // in [0.5, 1)
        exponent = binaryExponent - 1 + 16383;
        if (exponent > 0) {
            mantissa = quint64(std::ldexp(fraction, 64));
        } else {
            // Too small for a normal number: a denormal with exponent field 0.
            mantissa = quint64(std::ldexp(magnitude, 16382 + 63));
            exponent = 0;
        }
    }
    QByteArray bytes(10, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((mantissa >> (8 * i)) & 0xFF);
    const int signAndExponent = (negative ? 0x8000 : 0) | exponent;
    bytes[8] = char(signAndExponent & 0xFF);
    bytes[9] = char(signAndExponent >> 8);
    return bytes;
}

void TColStreamWriter::WriteLittleEndian(quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        m_data.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace tremola
