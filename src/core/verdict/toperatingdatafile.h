#pragma once

#include "verdict/toperatingdata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tremola {

// The project's operating data in its side file beside the data file ("<base>.dnv"): one
// "Key=value" per line, '#' begins a comment line, numbers with '.' as decimal separator.
// Reading is tolerant: a missing file gives the defaults, an unknown key is kept and written
// back, a bad value is reported with its line and leaves the default in place. Writing goes
// through a temporary file renamed over the old one, so a failed write leaves the old file.
class TOperatingDataFile
{
public:
    static QString Extension() { return QStringLiteral(".dnv"); }
    // The side file of the data file `dataFile`.
    static QString FileName(const QString &dataFile);

    struct TReadResult
    {
        TOperatingData Data;
        // One text per line that could not be used ("Line 4: ...").
        QStringList Problems;
    };

    static TReadResult Parse(const QByteArray &text);
    // Operating data are a few lines; a larger file is not read (the engine reads this file
    // too, and must not be held up by whatever stands under the name).
    static constexpr qint64 MaxBytes = 1 << 20;
    // The defaults when the file does not exist; a problem when it exists but cannot be read
    // or is larger than MaxBytes.
    static TReadResult Read(const QString &fileName);

    static QByteArray Text(const TOperatingData &data);
    // Raises EInOutError naming the file and the reason.
    static void Write(const QString &fileName, const TOperatingData &data);
};

} // namespace tremola
