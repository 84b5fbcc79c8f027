#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tremola {

// Writes the typed values of the component stream that store a table's column definitions:
// each value is a tag byte followed by its data (little-endian throughout).
class TColStreamWriter
{
public:
    enum Tag : quint8 {
        EndOfListTag = 0,
        ListTag = 1,
        Int8Tag = 2,
        Int16Tag = 3,
        Int32Tag = 4,
        ExtendedTag = 5,
        StringTag = 6,
        FalseTag = 8,
        TrueTag = 9,
        LongStringTag = 12,
    };

    // With the smallest of the three integer tags that holds the value.
    void WriteInteger(int value);
    // As an 80-bit extended float.
    void WriteFloat(long double value);
    // UTF-8 characters; a long string when they take more than 255 bytes.
    void WriteString(const QString &value);
    void WriteBoolean(bool value);
    void WriteListBegin();
    void WriteListEnd();
    void WriteStringList(const QStringList &values);

    const QByteArray &Data() const { return m_data; }

    // The ten bytes of the x87 extended format: 64-bit mantissa with explicit integer bit, then
    // sign and 15-bit exponent.
    static QByteArray EncodeExtended(long double value);

private:
    void WriteLittleEndian(quint64 value, int bytes);
    QByteArray m_data;
};

} // namespace tremola
