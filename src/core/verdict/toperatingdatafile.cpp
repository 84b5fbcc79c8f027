/*
 * Reads and writes the operating data side file. Parse skips blank and '#' lines and matches the
 * key before the first '=' case-insensitively against Keys. It hands the rest of the line to that
 * key's reader, which sets or appends a field of TOperatingData and returns a problem text or
 * nothing. Lines with unknown keys are kept in UnknownLines, and Text writes them back after the
 * known keys. Write replaces the file through QSaveFile only once all of the text has been
 * written.
 */
#include "verdict/toperatingdatafile.h"

#include "entry/numberformat.h"
#include "model/tdatafilewriter.h"
#include "terrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <optional>

namespace tremola {

namespace {

// The order matches the indices of PhaseDegrees: ReadPhase maps a name to its index, and Text maps
// the index back.
const QStringList LoadComponents{QStringLiteral("Fx"), QStringLiteral("Fy"), QStringLiteral("Fz"),
                                 QStringLiteral("Mx"), QStringLiteral("My"), QStringLiteral("Mz")};

// One unit a limit line may be written in. ReadLimitLine matches Name exactly, case included, and
// multiplies by ToSI; for example "5 mm/s" becomes a velocity of 0.005 m/s.
struct TUnitFactor
{
    const char *Name;
    TLimitLine::Quantity Kind;
    long double ToSI;
};

// The units a limit line may be given in, with their factors to m, m/s and m/s2.
const TUnitFactor LimitUnits[] = {
    {"m", TLimitLine::Quantity::Displacement, 1},
    {"mm", TLimitLine::Quantity::Displacement, 1e-3L},
    {"um", TLimitLine::Quantity::Displacement, 1e-6L},
    {"in", TLimitLine::Quantity::Displacement, 0.0254L},
    {"m/s", TLimitLine::Quantity::Velocity, 1},
    {"mm/s", TLimitLine::Quantity::Velocity, 1e-3L},
    {"in/s", TLimitLine::Quantity::Velocity, 0.0254L},
    {"m/s2", TLimitLine::Quantity::Acceleration, 1},
    {"g", TLimitLine::Quantity::Acceleration, 9.80665L},
};

// Rejects text that does not parse and also infinite or NaN results, so no reader stores a
// non-finite value.
std::optional<long double> Number(QStringView word)
{
    long double value = 0;
    if (!NumberFormat::ParseFloat(word, value) || !std::isfinite(double(value)))
        return std::nullopt;
    return value;
}

// Zero and negative values are refused, as are values that Number rejects.
std::optional<long double> Positive(QStringView word)
{
    const auto value = Number(word);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

// Commas count as blanks and empty words are dropped, so "0.5, 1, 1.5" and "0.5 1 1.5" give the
// same three words.
QStringList Words(const QString &value)
{
    QString spaced = value;
    spaced.replace(QLatin1Char(','), QLatin1Char(' '));
    return spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each reader returns the problem with the value, or an empty text when it was taken.
using TKeyReader = QString (*)(const QString &value, TOperatingData &data);

// The value keeps the unit it was given in; conversion happens in TRunningSpeed::Hz, so "1500 rpm"
// is stored as 1500 Rpm and reads as 25 Hz.
QString ReadRunningSpeed(const QString &value, TOperatingData &data)
{
    const QStringList words = Words(value);
    if (words.size() != 2)
        return QStringLiteral("a running speed is a number followed by rpm or Hz");
    const auto speed = Positive(words[0]);
    if (!speed)
        return QStringLiteral("the running speed must be a number above 0");
    TRunningSpeed running{*speed, TRunningSpeed::Unit::Hz};
    // The unit is case-insensitive. Any other word returns before the push, so a bad line adds no
    // speed.
    if (words[1].compare(QLatin1String("rpm"), Qt::CaseInsensitive) == 0)
        running.In = TRunningSpeed::Unit::Rpm;
    else if (words[1].compare(QLatin1String("hz"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("the unit of a running speed is rpm or Hz");
    data.RunningSpeeds.push_back(running);
    return {};
}

QString ReadMargin(const QString &value, TOperatingData &data)
{
    // The whole trimmed value must be one number. 0 is accepted, while 100 and above are refused.
    const auto margin = Number(value.trimmed());
    if (!margin || *margin < 0 || *margin >= 100)
        return QStringLiteral("the resonance margin is a percentage from 0 to below 100");
    data.MarginPercent = *margin;
    return {};
}

QString ReadCriteria(const QString &value, TOperatingData &data)
{
    // Each Criteria line replaces the list, so the last one wins. The identifiers are not checked
    // here, and this reader never reports a problem.
    data.Criteria = Words(value);
    return {};
}

QString ReadLimitLine(const QString &value, TOperatingData &data)
{
    const QStringList words = Words(value);
    if (words.size() != 2)
        return QStringLiteral("a limit line is a number followed by its unit (mm, mm/s, g ...)");
    const auto number = Positive(words[0]);
    if (!number)
        return QStringLiteral("a limit must be a number above 0");
    // The limit is stored in SI; for example "0.1 in/s" gives 0.00254 m/s.
    for (const TUnitFactor &unit : LimitUnits) {
        if (words[1] == QLatin1String(unit.Name)) {
            data.LimitLines.push_back({unit.Kind, *number * unit.ToSI});
            return {};
        }
    }
    return QStringLiteral("unknown unit \"") + words[1] +
           QStringLiteral("\" (m, mm, um, in, m/s, mm/s, in/s, m/s2 or g)");
}

QString ReadSoilFactors(const QString &value, TOperatingData &data)
{
    // Factors are collected locally and assigned only when every word is valid. A bad word leaves
    // SoilFactors as it was, and a valid line replaces any earlier list.
    std::vector<long double> factors;
    for (const QString &word : Words(value)) {
        const auto factor = Positive(word);
        if (!factor)
            return QStringLiteral("soil factors are numbers above 0");
        factors.push_back(*factor);
    }
    if (factors.empty())
        return QStringLiteral("at least one soil factor is needed");
    data.SoilFactors = factors;
    return {};
}

// "name; soil=1.2; mass=1.1"
QString ReadVariation(const QString &value, TOperatingData &data)
{
    // split always yields at least one part, so parts[0] exists even when the value has no ';'.
    const QStringList parts = value.split(QLatin1Char(';'));
    TVariation variation{parts[0].trimmed(), 1, 1};
    if (variation.Name.isEmpty())
        return QStringLiteral("a variation needs a name before its first ';'");
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Each later part must be exactly key=factor, with a case-insensitive key of soil or mass.
        // A repeated key overwrites the earlier one, and a factor not given stays 1; "pump;
        // mass=1.1" gives soil 1 and mass 1.1. An error returns before the push, so no partial
        // variation is kept.
        const QStringList pair = parts[i].split(QLatin1Char('='));
        const auto factor = pair.size() == 2 ? Positive(pair[1].trimmed()) : std::nullopt;
        const QString key = pair[0].trimmed().toLower();
        if (!factor || (key != QLatin1String("soil") && key != QLatin1String("mass")))
            return QStringLiteral("a variation holds soil=FACTOR and mass=FACTOR, factors above 0");
        (key == QLatin1String("soil") ? variation.SoilFactor : variation.MassFactor) = *factor;
    }
    data.Variations.push_back(variation);
    return {};
}

QString ReadPhase(const QString &value, TOperatingData &data)
{
    const QStringList words = Words(value);
    // The component name must match exactly, case included. Any finite number of degrees is
    // accepted, negative or zero too.
    const qsizetype component = words.size() == 2 ? LoadComponents.indexOf(words[0]) : -1;
    const auto degrees = words.size() == 2 ? Number(words[1]) : std::nullopt;
    if (component < 0 || !degrees)
        return QStringLiteral("a phase is a load component (Fx, Fy, Fz, Mx, My, Mz) and degrees");
    data.PhaseDegrees[size_t(component)] = *degrees;
    return {};
}

QString ReadPoint(const QString &value, TOperatingData &data)
{
    const QStringList words = Words(value);
    // The name cannot hold a blank or a comma, since Words splits on both. The coordinates may be
    // any finite numbers.
    if (words.size() != 4)
        return QStringLiteral("a point is a name and its X, Y and Z");
    const auto x = Number(words[1]), y = Number(words[2]), z = Number(words[3]);
    if (!x || !y || !z)
        return QStringLiteral("the coordinates of a point must be numbers");
    data.Points.push_back({words[0], *x, *y, *z});
    return {};
}

QString ReadImpedanceModel(const QString &value, TOperatingData &data)
{
    // Case-insensitive; any other word leaves the model as it was.
    const QString model = value.trimmed().toLower();
    if (model == QLatin1String("classic"))
        data.ImpedanceModel = TImpedanceModel::Classic;
    else if (model == QLatin1String("rigorous"))
        data.ImpedanceModel = TImpedanceModel::Rigorous;
    else
        return QStringLiteral("the impedance model is classic or rigorous");
    return {};
}

struct TKey
{
    const char *Name;
    TKeyReader Read;
};

// Parse compares these names case-insensitively against the text before the first '='.
const TKey Keys[] = {
    {"RunningSpeed", ReadRunningSpeed},
    {"ResonanceMargin", ReadMargin},
    {"Criteria", ReadCriteria},
    {"LimitLine", ReadLimitLine},
    {"SoilFactors", ReadSoilFactors},
    {"Variation", ReadVariation},
    {"Phase", ReadPhase},
    {"Point", ReadPoint},
    {"ImpedanceModel", ReadImpedanceModel},
};

// Ten significant digits, so a value written by Text reads back equal to that precision.
QString G(long double value)
{
    return NumberFormat::General(value, 10);
}

// Writes displacement in mm, velocity in mm/s and acceleration in m/s2. All of these are in
// LimitUnits, so Parse reads the line back; 0.005 m/s is written as "5 mm/s".
QString LimitText(const TLimitLine &line)
{
    switch (line.Kind) {
    case TLimitLine::Quantity::Displacement:
        return G(line.Value * 1e3L) + QStringLiteral(" mm");
    case TLimitLine::Quantity::Velocity:
        return G(line.Value * 1e3L) + QStringLiteral(" mm/s");
    case TLimitLine::Quantity::Acceleration:
        break;
    }
    return G(line.Value) + QStringLiteral(" m/s2");
}

} // namespace

QString TOperatingDataFile::FileName(const QString &dataFile)
{
    return TDataFileWriter::ChangeExtension(dataFile, Extension());
}

TOperatingDataFile::TReadResult TOperatingDataFile::Parse(const QByteArray &text)
{
    TReadResult result;
    bool soilFactorsSeen = false;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Without '=', indexOf gives -1 and left(-1) returns the whole line. The test equals > 0
        // then sends such lines, and lines that start with '=', to UnknownLines.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        const TKey *known = nullptr;
        for (const TKey &k : Keys)
            if (equals > 0 && key.compare(QLatin1String(k.Name), Qt::CaseInsensitive) == 0)
                known = &k;
        if (!known) {
            result.Data.UnknownLines << line;
            continue;
        }
        // The first SoilFactors line drops the defaults, so the file's factors are not added to
        // them. If that line is invalid the list stays empty, and the check after the loop
        // restores the defaults.
        if (known->Read == ReadSoilFactors && !soilFactorsSeen)
            result.Data.SoilFactors.clear();
        soilFactorsSeen = soilFactorsSeen || known->Read == ReadSoilFactors;
        // Everything after the first '=' goes to the reader, so a Variation value with its own
        // "soil=" and "mass=" arrives whole.
        const QString problem = known->Read(line.mid(equals + 1), result.Data);
        if (!problem.isEmpty())
            result.Problems << QStringLiteral("Line %1: %2.").arg(n + 1).arg(problem);
    }
    // After Parse, SoilFactors is never empty.
    if (result.Data.SoilFactors.empty())
        result.Data.SoilFactors = TOperatingData::DefaultSoilFactors();
    return result;
}

TOperatingDataFile::TReadResult TOperatingDataFile::Read(const QString &fileName)
{
    // A missing file is not a problem: the default TReadResult holds the defaults and no problem
    // text.
    if (!QFileInfo::exists(fileName))
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        TReadResult result;
        result.Problems << QStringLiteral("The operating data file %1 could not be read: %2")
                               .arg(QDir::toNativeSeparators(fileName), file.errorString());
        return result;
    }
    // The size is checked before reading, and read(MaxBytes) still caps the read if the file grows
    // in between.
    if (file.size() > MaxBytes) {
        TReadResult result;
        result.Problems << QStringLiteral("The operating data file %1 is larger than %2 bytes: "
                                          "it was not read.")
                               .arg(QDir::toNativeSeparators(fileName))
                               .arg(MaxBytes);
        return result;
    }
    return Parse(file.read(MaxBytes));
}

// Writes the fields in a fixed order. ResonanceMargin, SoilFactors and ImpedanceModel are always
// written, Criteria only when it is not empty, and a phase only when it is not zero, which is the
// default Parse leaves.
QByteArray TOperatingDataFile::Text(const TOperatingData &data)
{
    QString out = QStringLiteral("# TREMOLA operating data\n");
    for (const TRunningSpeed &speed : data.RunningSpeeds)
        out += QStringLiteral("RunningSpeed=") + G(speed.Value) +
               (speed.In == TRunningSpeed::Unit::Rpm ? QStringLiteral(" rpm\n")
                                                     : QStringLiteral(" Hz\n"));
    out += QStringLiteral("ResonanceMargin=") + G(data.MarginPercent) + QLatin1Char('\n');
    if (!data.Criteria.isEmpty())
        out += QStringLiteral("Criteria=") + data.Criteria.join(QStringLiteral(", ")) +
               QLatin1Char('\n');
    for (const TLimitLine &line : data.LimitLines)
        out += QStringLiteral("LimitLine=") + LimitText(line) + QLatin1Char('\n');
    QStringList factors;
    for (const long double factor : data.SoilFactors)
        factors << G(factor);
    out += QStringLiteral("SoilFactors=") + factors.join(QLatin1Char(' ')) + QLatin1Char('\n');
    for (const TVariation &v : data.Variations)
        out += QStringLiteral("Variation=%1; soil=%2; mass=%3\n")
                   .arg(v.Name, G(v.SoilFactor), G(v.MassFactor));
    for (size_t i = 0; i < data.PhaseDegrees.size(); ++i)
        if (data.PhaseDegrees[i] != 0)
            out += QStringLiteral("Phase=") + LoadComponents[qsizetype(i)] + QLatin1Char(' ') +
                   G(data.PhaseDegrees[i]) + QLatin1Char('\n');
    for (const TOperatingData::TPoint &p : data.Points)
        out += QStringLiteral("Point=%1 %2 %3 %4\n").arg(p.Name, G(p.X), G(p.Y), G(p.Z));
    out += QStringLiteral("ImpedanceModel=") +
           (data.ImpedanceModel == TImpedanceModel::Rigorous ? QStringLiteral("rigorous")
                                                             : QStringLiteral("classic")) +
           QLatin1Char('\n');
    for (const QString &line : data.UnknownLines)
        out += line + QLatin1Char('\n');
    return out.toUtf8();
}

void TOperatingDataFile::Write(const QString &fileName, const TOperatingData &data)
{
    QSaveFile file(fileName);
    const QByteArray text = Text(data);
    // Stops at the first step that fails (open, a write of every byte, commit). Without a commit
    // QSaveFile discards its temporary file, and the error text comes from that step.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EInOutError(QStringLiteral("The operating data file %1 could not be written: %2")
                              .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

} // namespace tremola
