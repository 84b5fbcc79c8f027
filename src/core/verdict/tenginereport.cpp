/*
 * Pulls the natural frequencies and the static stiffness at the base centre out of the engine's
 * text report. Parse skips to the section heading, then reads each line after it up to the first
 * blank one. The stiffness line goes to ReadStiffness, and any other line of three words that
 * starts with an integer gives its second word as a frequency. Read only opens the file and hands
 * its bytes to Parse.
 */
#include "verdict/tenginereport.h"

#include "entry/numberformat.h"

#include <QFile>
#include <QStringList>

namespace tremola {

namespace {

const QString Section = QStringLiteral("NATURAL FREQUENCIES OF THE UNDAMPED SYSTEM");
const QString StiffnessLine = QStringLiteral("Static stiffness at the base centre:");

// Finds each stiffness name among the words after the heading text and takes the word after it as
// its value. HasStiffness becomes true only when all eight parse, so a line missing "Kyp" may
// leave some entries filled while HasStiffness stays false.
void ReadStiffness(const QString &line, TEngineReport &report)
{
    static const char *names[] = {"Kxx", "Kyy", "Kww", "Kppx", "Kppy", "Kzt", "Kxp", "Kyp"};
    const QStringList words = line.mid(line.indexOf(StiffnessLine) + StiffnessLine.size())
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int found = 0;
    for (int term = 0; term < 8; ++term) {
        const qsizetype at = words.indexOf(QLatin1String(names[term]));
        if (at >= 0 && at + 1 < words.size() &&
            NumberFormat::ParseFloat(words[at + 1], report.StaticStiffness[size_t(term)]))
            ++found;
    }
    report.HasStiffness = found == 8;
}

} // namespace

TEngineReport TEngineReport::Parse(const QByteArray &text)
{
    TEngineReport report;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    qsizetype n = 0;
    while (n < lines.size() && !lines[n].startsWith(Section))
        ++n;
    // When the heading is missing, n already equals lines.size(), so this loop never runs and the
    // report comes back empty.
    for (++n; n < lines.size() && !lines[n].trimmed().isEmpty(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.startsWith(StiffnessLine)) {
            ReadStiffness(line, report);
            continue;
        }
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        long double hz = 0;
        bool integral = false;
        // The comma operator calls toInt for its flag and then tests that flag, so a row reads as
        // "mode number, frequency, third word"; heads and text lines do not fit and are skipped.
        if (words.size() == 3 && (words[0].toInt(&integral), integral) &&
            NumberFormat::ParseFloat(words[1], hz))
            report.NaturalHz.push_back(hz);
    }
    return report;
}

TEngineReport TEngineReport::Read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Parse(file.readAll());
}

} // namespace tremola
