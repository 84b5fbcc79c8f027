#include "model/tdatafilereader.h"

#include "entry/numberformat.h"
#include "model/tdatafileformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "model/twindows1252.h"
#include "model/twordreader.h"
#include "tables/tenumcolumn.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tremola {

namespace {

const QString &HalfSpace = TDataFileFormat::HalfSpace;
const QString &Stratum = TDataFileFormat::Stratum;
const QString &Pile = TDataFileFormat::Pile;
const QString &MultiLayer = TDataFileFormat::MultiLayer;
constexpr long double FrequencyFactor = TDataFileFormat::FrequencyFactor;
// Columns 7 to 254 of the title line.
constexpr int TitleLength = 248;

const QString Incomplete = QStringLiteral("This file either invalid or incomplete.");

// Column n (1-based) to the end of the line.
QString FromColumn(const QString &line, int column)
{
    return line.mid(column - 1);
}

bool StartsWith(const QString &line, const char *keyword)
{
    return line.startsWith(QLatin1String(keyword));
}

const QRegularExpression &WordSeparators()
{
    static const QRegularExpression separators(QStringLiteral("[ \t]+"));
    return separators;
}

[[noreturn]] void RaiseLineError(int lineNumber, const QString &expected)
{
    throw EInOutError(QStringLiteral("Error on Line %1\r%2").arg(lineNumber).arg(expected));
}

} // namespace

TDataFileReader::TDataFileReader(TProgramData &data) : m_data(data), m_session(data.Session()) {}

QString TDataFileReader::ReadFile(const QString &fileName)
{
    return Read([&fileName] { return TWordReader(fileName); }, QFileInfo(fileName).fileName());
}

QString TDataFileReader::ReadBytes(const QByteArray &contents)
{
    return Read([&contents] { return TWordReader::FromBytes(contents); }, QString());
}

template <typename Open> QString TDataFileReader::Read(Open open, const QString &shownName)
{
    for (TGridTable *table : m_session.Tables())
        table->SetRowCount(0);
    m_errorLine = 0;
    QString message;
    try {
        TWordReader reader = open();
        m_reader = &reader;
        try {
            ReadAll();
        } catch (const EListError &e) {
            message = reader.AtEnd()
                          ? Located(shownName, reader.LineCount() + 1,
                                    QStringLiteral("the file ends where a line was expected."))
                          : Located(shownName, reader.LineIndex() + 1, e.Message);
        } catch (const ETremolaError &e) {
            // The word reader's messages name the line themselves; the others get the line the
            // reader was at.
            if (e.Message.startsWith(QLatin1String("Error on Line ")))
                message =
                    shownName.isEmpty() ? e.Message : shownName + QLatin1String(": ") + e.Message;
            else
                message =
                    Located(shownName,
                            m_errorLine > 0 ? m_errorLine
                                            : std::min(reader.LineIndex() + 1, reader.LineCount()),
                            e.Message);
        }
    } catch (const ETremolaError &e) {
        message = e.Message; // the file could not be opened or read: its message names it
    }
    m_reader = nullptr;
    Finish();
    return message;
}

QString TDataFileReader::Located(const QString &shownName, int lineNumber, const QString &text)
{
    const QString line = QStringLiteral("line %1: ").arg(lineNumber);
    return shownName.isEmpty() ? line + text : shownName + QLatin1String(", ") + line + text;
}

void TDataFileReader::Finish()
{
    for (TGridTable *table : m_session.Tables()) {
        if (table->RowCount() < table->MinRows())
            table->SetRowCount(table->MinRows());
    }
    // A multi-layer file that ended early may leave foundation layers below the side soil
    // without soil column rows; they get default rows so that the project can be saved.
    if (m_data.FoundationType == MultiLayer) {
        TGridTable &column = m_session.Multisoil();
        const int below = m_session.MultiElement().RowCount() - m_session.D().RowCount();
        if (column.RowCount() < below)
            column.SetRowCount(below);
    }
    // The soil beside piles has one row per pile layer and no count of its own in the file; a
    // pile file that ended before its soil rows gets default soil rows for the layers read.
    if (m_data.FoundationType == Pile &&
        m_session.D().RowCount() != m_session.PileData().RowCount())
        m_session.D().SetRowCount(m_session.PileData().RowCount());
    m_session.SetModified(false);
}

void TDataFileReader::ReadAll()
{
    ReadHead();
    ReadPileHead();
    ReadConstants();
    ReadElements();
    ReadPileOptions();
    ReadPileSoil();
    ReadMultiLayerSoil();
    ReadHalfSpaceSoil();
    ReadTipSoil();
    ReadSideCapSoil();
    ReadLoading();
    ReadMass();
}

// A line read at its start passes over blank lines first: a data file edited by hand may have
// them between records. A line whose words were read is finished as it is.
QString TDataFileReader::NextLine()
{
    if (m_reader->WordIndex() == 0)
        SkipBlankLines();
    return m_reader->ReadLine();
}

void TDataFileReader::SkipBlankLines()
{
    while (!m_reader->AtEnd() && m_reader->WordIndex() == 0 && m_reader->WordCount() == 0)
        m_reader->ReadLine();
}

// The line just finished by NextLine, 1-based.
int TDataFileReader::LastLineNumber() const
{
    return m_reader->LineIndex();
}

long double TDataFileReader::LineFloat(const QString &text, int lineNumber)
{
    long double value = 0;
    if (!NumberFormat::ParseFloat(QStringView(text).trimmed(), value))
        RaiseLineError(lineNumber,
                       QStringLiteral("A floating point number was expected but not found."));
    return value;
}

int TDataFileReader::LineInteger(const QString &text, int lineNumber)
{
    long double value = 0;
    if (!NumberFormat::ParseFloat(QStringView(text).trimmed(), value) ||
        value != std::trunc(value) || value < -2147483648.0L || value > 2147483647.0L)
        RaiseLineError(lineNumber, QStringLiteral("An integer was expected but not found."));
    return int(value);
}

void TDataFileReader::SetRowCount(TGridTable &table, int count, long long wordsPerRow,
                                  int lineNumber)
{
    if (count < 0) {
        RaiseLineError(lineNumber,
                       QStringLiteral("A row count of 0 or more was expected but not found."));
    }
    RequireWords(count * std::max(wordsPerRow, 1LL), lineNumber);
    table.SetRowCount(count);
}

void TDataFileReader::RequireWords(long long words, int lineNumber)
{
    if (words <= m_reader->RemainingWords())
        return;
    m_errorLine = lineNumber;
    throw EInOutError(Incomplete);
}

void TDataFileReader::ReadRowValues(TGridTable &table, int values, int unused)
{
    for (int row = 0; row < table.RowCount(); ++row) {
        m_reader->ReadInteger();
        for (int col = 0; col < values; ++col)
            table.Cell(col, row).SetAsFloat(m_reader->ReadFloat());
        for (int k = 0; k < unused; ++k)
            m_reader->ReadFloat();
    }
}

void TDataFileReader::ReadRows(TGridTable &table, int values, int unused)
{
    ReadRowValues(table, values, unused);
    // With no rows there is no row line to finish: the next line is the following record.
    if (table.RowCount() > 0)
        NextLine();
}

void TDataFileReader::ReadHead()
{
    TProgramData &d = m_data;
    // The title line is taken as it is, also when blank; older versions wrote it in Windows-1252.
    const std::string_view titleLine = m_reader->Line(0).RawText();
    m_reader->ReadLine();
    d.Title =
        FromColumn(TWindows1252::DecodeLine(titleLine, &d.TitleInWindows1252), 7).left(TitleLength);
    if (d.Title.size() == TitleLength && d.Title.back().isHighSurrogate())
        d.Title.chop(1);
    // The writer turns line breaks of a title into blanks; so does the reader, so that a title
    // reads back as it was written.
    for (QChar &c : d.Title) {
        if (c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }

    QString line = NextLine().trimmed();
    d.GenerateMatrix = line == QLatin1String("MATRIX") ? 1 : 0;
    if (d.GenerateMatrix == 1)
        line = NextLine().trimmed();
    const long double gravity = LineFloat(FromColumn(line, 9), LastLineNumber());
    d.UnitSystem = gravity >= 10 ? 1 : 2;
    for (TGridTable *table : m_session.Tables())
        table->SetUnits(d.UnitSystem);

    const QString type = FromColumn(NextLine().trimmed(), 12);
    if (type != HalfSpace && type != Stratum && type != Pile && type != MultiLayer) {
        RaiseLineError(LastLineNumber(),
                       QStringLiteral("A foundation system (HALF-SPACE, STRATUM, PILE or "
                                      "MULTILAYER) was expected but not found."));
    }
    d.FoundationType = type;

    line = NextLine().trimmed();
    if (StartsWith(line, "CIRCULAR")) {
        d.Radius = LineFloat(FromColumn(line, 10), LastLineNumber());
        d.CircularShape = 1;
    } else {
        d.CircularShape = 0;
        const QString sizes = FromColumn(line, 13);
        const qsizetype comma = sizes.indexOf(QLatin1Char(','));
        if (comma < 0)
            RaiseLineError(
                LastLineNumber(),
                QStringLiteral(
                    "A length and a width separated by a comma were expected but not found."));
        d.LengthX = LineFloat(sizes.left(comma), LastLineNumber());
        d.WidthY = LineFloat(sizes.mid(comma + 1), LastLineNumber());
    }

    NextLine();
    for (long double *value : {&d.Mass, &d.InertiaXX, &d.InertiaYY, &d.InertiaZZ, &d.InertiaXY,
                               &d.InertiaXZ, &d.InertiaYZ})
        *value = m_reader->ReadFloat();
    NextLine();
}

void TDataFileReader::ReadPileHead()
{
    TProgramData &d = m_data;
    if (d.FoundationType == Pile) {
        const QString layers = NextLine().trimmed();
        SetRowCount(m_session.PileData(), LineInteger(FromColumn(layers, 8), LastLineNumber()), 8,
                    LastLineNumber());
        d.FoundationCode = 2;

        const QString head = NextLine().trimmed();
        d.PileHeadFixed = StartsWith(head, "FIXED") ? 1 : 0;
        const int count =
            LineInteger(FromColumn(head, d.PileHeadFixed == 1 ? 7 : 8), LastLineNumber());
        TGridTable &piles = m_session.Pilecoord();
        SetRowCount(piles, count, 3, LastLineNumber());
        ReadRows(piles, 2, 0);
    } else if (d.FoundationType == MultiLayer) {
        const QString layers = NextLine().trimmed();
        SetRowCount(m_session.MultiElement(), LineInteger(FromColumn(layers, 7), LastLineNumber()),
                    8, LastLineNumber());
        d.FoundationCode = 4;
    }
}

void TDataFileReader::ReadConstants()
{
    TProgramData &d = m_data;
    NextLine();
    if (d.FoundationType == Pile || d.FoundationType == MultiLayer) {
        for (long double *value : {&d.CGOffsetX, &d.CGOffsetY, &d.CGHeight, &d.PileLength,
                                   &d.PileUnitWeight, &d.StaticLoad, &d.PilePoisson, &d.PileDamping,
                                   &d.ShearRigidityCoefficient, &d.PileElasticModulus})
            *value = m_reader->ReadFloat();
    } else if (d.FoundationType == HalfSpace) {
        for (long double *value : {&d.CGOffsetX, &d.CGOffsetY, &d.CGHeight})
            *value = m_reader->ReadFloat();
        d.FoundationCode = 1;
    } else {
        for (long double *value :
             {&d.CGOffsetX, &d.CGOffsetY, &d.CGHeight, &d.FoundationDepth, &d.BedrockDepth})
            *value = m_reader->ReadFloat();
        d.FoundationCode = 3;
    }
    NextLine();
}

void TDataFileReader::ReadElements()
{
    if (m_data.FoundationType == Pile) {
        NextLine();
        ReadRows(m_session.PileData(), 7, 0);
    } else if (m_data.FoundationType == MultiLayer) {
        NextLine();
        m_data.FoundationCode = 4;
        ReadRows(m_session.MultiElement(), 7, 0);
    }
}

// The tip, battered and interaction lines may each be missing in older files; afterwards the
// line in hand is "SOIL ".
void TDataFileReader::ReadPileOptions()
{
    TProgramData &d = m_data;
    if (d.FoundationType != Pile)
        return;
    QString line = NextLine().trimmed();
    d.EndBearing = line == QLatin1String("END-BEARING") ? 1 : 0;
    if (line == QLatin1String("FLOATING") || line == QLatin1String("END-BEARING"))
        line = NextLine().trimmed();

    if (line == QLatin1String("BATTERED")) {
        TGridTable &piles = m_session.Pilecoord();
        for (int row = 0; row < piles.RowCount(); ++row) {
            // The plane code follows the pile number and one blank (or, in a file edited by
            // hand, any run of blanks and tabs).
            const QString plane =
                NextLine().trimmed().section(WordSeparators(), 1, 1, QString::SectionSkipEmpty);
            if (plane.startsWith(QLatin1String("XZ")))
                piles.Cell(3, row).SetAsInteger(1);
            else if (plane.startsWith(QLatin1String("YZ")))
                piles.Cell(3, row).SetAsInteger(2);
            const QString angle = NextLine();
            piles.Cell(2, row).SetAsFloat(LineFloat(angle, LastLineNumber()));
        }
        line = NextLine().trimmed();
    }

    d.PileInteraction = StartsWith(line, "INTERACTION") ? 1 : 0;
    if (d.PileInteraction == 1)
        NextLine();
}

void TDataFileReader::ReadPileSoil()
{
    if (m_data.FoundationType != Pile)
        return;
    NextLine();
    NextLine();
    // One soil layer beside each pile layer: the file has no count of its own for them.
    TGridTable &soil = m_session.D();
    SetRowCount(soil, m_session.PileData().RowCount(), 9, LastLineNumber());
    ReadRows(soil, 5, 3);
}

void TDataFileReader::ReadMultiLayerSoil()
{
    if (m_data.FoundationType != MultiLayer)
        return;
    NextLine();
    // The "WEAK " line is left out when there are no soil layers.
    QString line = NextLine().trimmed();
    if (StartsWith(line, "WEAK"))
        line = NextLine().trimmed();
    TGridTable &soil = m_session.D();
    SetRowCount(soil, LineInteger(FromColumn(line.trimmed(), 11), LastLineNumber()), 9,
                LastLineNumber());
    TGridTable &column = m_session.Multisoil();
    const int below = std::max(m_session.MultiElement().RowCount() - soil.RowCount(), 0);
    SetRowCount(column, below, 7, LastLineNumber());
    ReadRows(soil, 5, 3);
    // The sixth value of a soil column row is its weak-zone factor, which the writer derives
    // from the weak-zone ratio; there is no column for it.
    ReadRows(column, 5, 1);
}

void TDataFileReader::ReadHalfSpaceSoil()
{
    TProgramData &d = m_data;
    if (d.FoundationType != HalfSpace)
        return;
    NextLine();
    QString line = NextLine().trimmed();
    const bool weak = StartsWith(line, "WEAK");
    if (weak)
        line = NextLine().trimmed();
    TGridTable &layers = m_session.D1();
    SetRowCount(layers, LineInteger(FromColumn(line.trimmed(), 11), LastLineNumber()),
                weak ? 10 : 6, LastLineNumber());
    if (layers.RowCount() > 0)
        d.WeakZoneRows = weak;
    if (weak)
        ReadRows(layers, 6, 3);
    else
        ReadRows(layers, 5, 0);
}

void TDataFileReader::ReadTipSoil()
{
    TProgramData &d = m_data;
    if (d.FoundationType == Stratum) {
        NextLine();
        NextLine();
        for (long double *value :
             {&d.TipShearWaveVelocity, &d.TipUnitWeight, &d.TipPoisson, &d.TipDamping})
            *value = m_reader->ReadFloat();
        NextLine();
        return;
    }
    const QString values = FromColumn(NextLine().trimmed(), 7);
    const QStringList words = values.split(WordSeparators(), Qt::SkipEmptyParts);
    long double *fields[] = {&d.TipShearWaveVelocity, &d.TipUnitWeight, &d.TipPoisson,
                             &d.TipDamping};
    for (int i = 0; i < 4; ++i) {
        *fields[i] = LineFloat(i < words.size() ? words[i] : QString(), LastLineNumber());
    }
}

// Pile cap side soil; afterwards the "LOAD " line has been passed.
void TDataFileReader::ReadSideCapSoil()
{
    if (m_data.FoundationType != Pile)
        return;
    TGridTable &capSoil = m_session.pilecapsoil();
    const QString line = NextLine().trimmed();
    // The row count stands on a line of its own, so finishing the last row's line (or the
    // count's line when there are no rows) and passing "LOAD " are two lines in any case.
    if (StartsWith(line, "SIDE-CAP")) {
        if (StartsWith(NextLine().trimmed(), "EMBEDDED")) {
            SetRowCount(capSoil, m_reader->ReadInteger(), 10, m_reader->LineIndex() + 1);
            ReadRowValues(capSoil, 6, 3);
            NextLine();
            NextLine();
        }
    } else if (StartsWith(line, "EMBEDDED")) {
        SetRowCount(capSoil, m_reader->ReadInteger(), 6, m_reader->LineIndex() + 1);
        ReadRowValues(capSoil, 5, 0);
        NextLine();
        NextLine();
    }
}

void TDataFileReader::ReadLoading()
{
    TProgramData &d = m_data;
    if (d.FoundationType != Pile)
        NextLine();
    d.LoadingName = NextLine();
    const QString kind = d.LoadingName.trimmed();
    NextLine();
    if (kind.startsWith(QLatin1String("TRANSIENT"))) {
        d.LoadingType = 2;
        const int points = ReadPointCount();
        d.TimeInterval = m_reader->ReadFloat();
        ReadLoadHistories(m_session.TLoadtype(), m_reader->ReadInteger(), points, false);
    } else if (kind.startsWith(QLatin1String("RANDOM"))) {
        d.LoadingType = 3;
        d.RandomMaxFrequency = m_reader->ReadFloat();
        d.RandomMinFrequency = m_reader->ReadFloat();
        const int points = ReadPointCount();
        d.ObservationPeriod = m_reader->ReadFloat();
        ReadLoadHistories(m_session.Trandom(), m_reader->ReadInteger(), points, true);
    } else {
        ReadHarmonic();
    }
}

// Every history holds this many values, also the ones the file does not have (load types
// added later): a count beyond what memory can hold is refused here, not when saving.
int TDataFileReader::ReadPointCount()
{
    const int count = m_reader->ReadInteger();
    if (count > TDataFileFormat::MaxPointCount) {
        throw EInOutError(QStringLiteral("Error on Line %1 Item %2\rA point count of at most %3 "
                                         "was expected but not found.")
                              .arg(m_reader->LineIndex() + 1)
                              .arg(m_reader->WordIndex())
                              .arg(TDataFileFormat::MaxPointCount));
    }
    return count;
}

void TDataFileReader::ReadHarmonic()
{
    TProgramData &d = m_data;
    d.Quadratic = NextLine().trimmed() == QLatin1String("QUADRATIC") ? 1 : 0;
    for (long double *value : {&d.MaxFrequency, &d.MinFrequency, &d.FrequencyStep})
        *value = m_reader->ReadFloat() / FrequencyFactor;
    for (long double *value : {&d.ForceX, &d.ForceY, &d.ForceZ, &d.MomentX, &d.MomentY, &d.MomentZ})
        *value = m_reader->ReadFloat();
    d.LoadPointX = d.LoadPointY = d.LoadPointZ = 0;
    NextLine();
    SkipBlankLines();
    // Older files go from the moments straight to "RUN ".
    if (!m_reader->AtEnd() && m_reader->WordCount() > 1) {
        for (long double *value : {&d.LoadPointX, &d.LoadPointY, &d.LoadPointZ})
            *value = m_reader->ReadFloat();
        NextLine();
    }
}

// `types` load types or spectra: per row its item (given twice for spectra), then `points`
// values for the row's sub-table. A negative point count means no values.
//
// The counts enter the project only when the file holds that many values for every row the
// table will have, also for the least rows it keeps when the file has none: a save writes every
// row's values out in full, so a count the file does not back would grow into zeros by the
// million at the next save.
void TDataFileReader::ReadLoadHistories(TGridTable &table, int types, int points, bool repeatedItem)
{
    const long long wordsPerRow =
        (repeatedItem ? 2 : 1) + static_cast<long long>(std::max(points, 0));
    const int lineNumber = m_reader->LineIndex() + 1;
    RequireWords(std::max(types, table.MinRows()) * wordsPerRow, lineNumber);
    SetRowCount(table, types, wordsPerRow, lineNumber);
    m_data.PointCount = points;
    m_data.LoadTypeCount = types;
    points = std::max(points, 0);
    const auto *itemColumn = dynamic_cast<const TEnumColumn *>(&table.Column(0));
    const int items = itemColumn ? int(itemColumn->Items().size()) : 0;
    for (int row = 0; row < table.RowCount(); ++row) {
        const int item = m_reader->ReadInteger();
        if (item < 1 || item > items) {
            throw EInOutError(QStringLiteral("Error on Line %1 Item %2\r"
                                             "An item number from 1 to %3 was expected but not "
                                             "found.")
                                  .arg(m_reader->LineIndex() + 1)
                                  .arg(m_reader->WordIndex())
                                  .arg(items));
        }
        table.Cell(0, row).SetAsInteger(item);
        if (repeatedItem)
            m_reader->ReadInteger();
        TGridTable *values = table.Cell(1, row).AsTable();
        if (!values)
            throw EInOutError(Incomplete);
        values->SetRowCount(points);
        for (int point = 0; point < points; ++point)
            values->Cell(0, point).SetAsFloat(m_reader->ReadFloat());
    }
    NextLine();
}

void TDataFileReader::ReadMass()
{
    TProgramData &d = m_data;
    // The loading ends at "RUN ". Any other line there means the loading held more values than
    // its counts say (or fewer ones that happen to read), and the rest would be taken for the
    // mass rows: the file is reported rather than read as another project.
    if (!StartsWith(NextLine().trimmed(), "RUN"))
        RaiseLineError(LastLineNumber(), QStringLiteral("The line \"RUN\" that ends the loading "
                                                        "was expected but not found."));
    d.MassRowCount = 0;
    if (m_reader->RemainingWords() == 0)
        return;
    d.MassRowCount = m_reader->ReadInteger();
    if (d.MassRowCount > 0) {
        TGridTable &masses = m_session.MassCal();
        SetRowCount(masses, d.MassRowCount, 7, m_reader->LineIndex() + 1);
        for (int row = 0; row < masses.RowCount(); ++row) {
            for (int col = 0; col < 7; ++col)
                masses.Cell(col, row).SetAsFloat(m_reader->ReadFloat());
        }
    }
    // The points follow also without mass rows: a save writes them whenever it writes the
    // count, and a project whose first mass row has no mass is saved with a count of 0.
    if (m_reader->AtEnd())
        return;
    NextLine();
    const std::initializer_list<std::initializer_list<long double *>> groups = {
        {&d.LocalCGX, &d.LocalCGY, &d.LocalCGZ},
        {&d.LocalCBX, &d.LocalCBY, &d.LocalCBZ},
        {&d.CBOffsetX, &d.CBOffsetY, &d.CBOffsetZ}};
    for (const auto &group : groups) {
        if (m_reader->RemainingWords() == 0)
            return;
        for (long double *value : group)
            *value = m_reader->ReadFloat();
        if (!m_reader->AtEnd())
            NextLine();
    }
}

} // namespace tremola
