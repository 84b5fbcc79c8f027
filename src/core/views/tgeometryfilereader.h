#pragma once

#include "views/tgeometryfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tremola {

// Reads the ".dnt" geometry file the data file writer puts beside every saved project. Any
// fault raises EInOutError with a message that names the file and the 1-based line.
class TGeometryFileReader
{
public:
    static TGeometryFile ReadFile(const QString &fileName);
    // `fileName` is only used in messages.
    static TGeometryFile ReadBytes(const QByteArray &contents, const QString &fileName);

private:
    TGeometryFileReader(const QByteArray &contents, const QString &fileName);
    TGeometryFile Read();

    QString Next(const QString &what);
    QString Peek() const;
    QList<double> Numbers(const QString &what, int minimum);
    int Count(const QString &what);
    void Keyword(const QString &keyword);
    [[noreturn]] void Fail(const QString &text) const;

    QStringList m_lines;
    QString m_fileName;
    int m_line = 0; // lines consumed
};

} // namespace tremola
