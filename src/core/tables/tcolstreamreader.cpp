#include "tables/tcolstreamreader.h"

#include "tables/tcolstreamwriter.h"
#include "terrors.h"

#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace tremola {

namespace {

[[noreturn]] void invalidValue()
{
    throw EGridError(QStringLiteral("Invalid property value"));
}

// UTF-8 as written by this program; older definitions hold single-byte Latin-1 text.
QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace

int TColStreamReader::ReadInteger()
{
    int value = 0;
    if (!TryReadInteger(ReadTag(), value))
        invalidValue();
    return value;
}

long double TColStreamReader::ReadFloat()
{
    const quint8 tag = ReadTag();
    int value = 0;
    if (TryReadInteger(tag, value))
        return value;
    if (tag != TColStreamWriter::ExtendedTag)
        invalidValue();
    return DecodeExtended(ReadBytes(10));
}

QString TColStreamReader::ReadString()
{
    const quint8 tag = ReadTag();
    qint64 length = 0;
    if (tag == TColStreamWriter::StringTag)
        length = qint64(quint8(ReadBytes(1).at(0)));
    else if (tag == TColStreamWriter::LongStringTag)
        length = ReadSigned(4);
    else
        invalidValue();
    if (length < 0)
        invalidValue();
    return decodeText(ReadBytes(length));
}

bool TColStreamReader::ReadBoolean()
{
    const quint8 tag = ReadTag();
    if (tag == TColStreamWriter::TrueTag)
        return true;
    if (tag != TColStreamWriter::FalseTag)
        invalidValue();
    return false;
}

void TColStreamReader::ReadListBegin()
{
    if (ReadTag() != TColStreamWriter::ListTag)
        invalidValue();
}

bool TColStreamReader::EndOfList()
{
    return PeekTag() == TColStreamWriter::EndOfListTag;
}

void TColStreamReader::ReadListEnd()
{
    if (ReadTag() != TColStreamWriter::EndOfListTag)
        invalidValue();
}

QStringList TColStreamReader::ReadStringList()
{
    QStringList values;
    ReadListBegin();
    while (!EndOfList())
        values.append(ReadString());
    ReadListEnd();
    return values;
}

long double TColStreamReader::DecodeExtended(const QByteArray &tenBytes)
{
    quint64 mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | quint8(tenBytes.at(i));
    const int signAndExponent = (quint8(tenBytes.at(9)) << 8) | quint8(tenBytes.at(8));
    const bool negative = signAndExponent & 0x8000;
    const int exponent = signAndExponent & 0x7FFF;
    long double magnitude = 0;
    if (exponent == 0x7FFF) {
        const bool infinite = (mantissa << 1) == 0;
        magnitude = infinite ? std::numeric_limits<long double>::infinity()
                             : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // A denormal (exponent field 0) has the same scale as the smallest normal number.
        const int scale = (exponent == 0 ? 1 : exponent) - 16383 - 63;
        magnitude = std::ldexp(static_cast<long double>(mantissa), scale);
    }
    return negative ? -magnitude : magnitude;
}

quint8 TColStreamReader::ReadTag()
{
    return quint8(ReadBytes(1).at(0));
}

quint8 TColStreamReader::PeekTag()
{
    if (m_pos >= m_data.size())
        throw EGridError(QStringLiteral("Stream read error"));
    return quint8(m_data.at(m_pos));
}

QByteArray TColStreamReader::ReadBytes(qsizetype count)
{
    if (count > m_data.size() - m_pos)
        throw EGridError(QStringLiteral("Stream read error"));
    const QByteArray bytes = m_data.mid(m_pos, count);
    m_pos += count;
    return bytes;
}

qint64 TColStreamReader::ReadSigned(int bytes)
{
    const QByteArray data = ReadBytes(bytes);
    quint64 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(data.at(i));
    const int unusedBits = 64 - 8 * bytes;
    return qint64(value << unusedBits) >> unusedBits; // sign extension
}

bool TColStreamReader::TryReadInteger(quint8 tag, int &value)
{
    switch (tag) {
    case TColStreamWriter::Int8Tag:
        value = int(ReadSigned(1));
        return true;
    case TColStreamWriter::Int16Tag:
        value = int(ReadSigned(2));
        return true;
    case TColStreamWriter::Int32Tag:
        value = int(ReadSigned(4));
        return true;
    default:
        return false;
    }
}

} // namespace tremola
