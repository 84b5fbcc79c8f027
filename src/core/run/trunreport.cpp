#include "run/trunreport.h"

#include <QFile>

namespace tremola {

namespace {

// The file's lines without line ends; empty when it cannot be read.
QStringList Lines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

} // namespace

QString TRunReport::ReadError(const QString &reportFile)
{
    QFile file(reportFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString first = QString::fromUtf8(file.readLine()).trimmed();
    if (!first.startsWith(ErrorPrefix()))
        return {};
    const QString message = first.mid(ErrorPrefix().size()).trimmed();
    // A bare prefix still marks a refused run.
    return message.isEmpty() ? QStringLiteral("The engine gave no reason.") : message;
}

QStringList TRunReport::ReadWarnings(const QString &notesFile)
{
    const QStringList lines = Lines(notesFile);
    const qsizetype head = lines.indexOf(QStringLiteral("Warnings:"));
    if (head < 0)
        return {};
    QStringList warnings;
    for (qsizetype i = head + 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // The section ends at a blank line or the next heading.
        if (line.isEmpty() || !lines[i].startsWith(QLatin1Char(' ')))
            break;
        if (line.startsWith(QLatin1String("- ")))
            warnings << line.mid(2).trimmed();
    }
    return warnings;
}

} // namespace tremola
