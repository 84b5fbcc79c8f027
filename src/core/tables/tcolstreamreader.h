#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tremola {

// Reads the typed values written by TColStreamWriter. A value of another type than the one
// asked for raises EGridError "Invalid property value", reading past the end "Stream read
// error". Integers may come with any integer tag, and an integer is accepted for a float.
class TColStreamReader
{
public:
    explicit TColStreamReader(const QByteArray &data) : m_data(data) {}

    int ReadInteger();
    long double ReadFloat();
    QString ReadString();
    bool ReadBoolean();
    void ReadListBegin();
    // True when the next value is the end-of-list mark (which is not consumed).
    bool EndOfList();
    void ReadListEnd();
    QStringList ReadStringList();

    static long double DecodeExtended(const QByteArray &tenBytes);

private:
    quint8 ReadTag();
    quint8 PeekTag();
    QByteArray ReadBytes(qsizetype count);
    qint64 ReadSigned(int bytes);
    bool TryReadInteger(quint8 tag, int &value);
    QByteArray m_data;
    qsizetype m_pos = 0;
};

} // namespace tremola
