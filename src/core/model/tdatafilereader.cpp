#include "model/tdatafilereader.h"

#include "entry/numberformat.h"
#include "model/tdatafileformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "model/twordreader.h"
#include "tables/tenumcolumn.h"
#include "tables/tgridtable.h"
#include "terrors.h"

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

[[noreturn]] void RaiseLineError(int lineNumber, const QString &expected)
{
    throw EInOutError(QStringLiteral("Error on Line %1\r%2").arg(lineNumber).arg(expected));
}

} // namespace

TDataFileReader::TDataFileReader(TProgramData &data) : m_data(data), m_session(data.Session()) {}

QString TDataFileReader::ReadFile(const QString &fileName)
{
    return Read([&fileName] { return TWordReader(fileName); });
}

QString TDataFileReader::ReadBytes(const QByteArray &contents)
{
    return Read([&contents] { return TWordReader::FromBytes(contents); });
}

template <typename Open> QString TDataFileReader::Read(Open open)
{
    for (TGridTable *table : m_session.Tables())
        table->SetRowCount(0);
    QString message;
    try {
        TWordReader reader = open();
        m_reader = &reader;
        ReadAll();
    } catch (const ETremolaError &e) {
        message = e.Message;
    }
    m_reader = nullptr;
    Finish();
    return message;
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

QString TDataFileReader::NextLine()
{
    return m_reader->ReadLine();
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
    if (count * std::max(wordsPerRow, 1LL) > m_reader->RemainingWords())
        throw EInOutError(Incomplete);
    table.SetRowCount(count);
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
    QString line = NextLine();
    d.Title = FromColumn(line, 7).left(TitleLength);
    if (d.Title.size() == TitleLength && d.Title.back().isHighSurrogate())
        d.Title.chop(1);

    line = NextLine();
    d.GenerateMatrix = line == QLatin1String("MATRIX") ? 1 : 0;
    if (d.GenerateMatrix == 1)
        line = NextLine();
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

    line = NextLine();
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
    QString line = NextLine();
    d.EndBearing = line == QLatin1String("END-BEARING") ? 1 : 0;
    if (line == QLatin1String("FLOATING") || line == QLatin1String("END-BEARING"))
        line = NextLine();

    if (line == QLatin1String("BATTERED")) {
        TGridTable &piles = m_session.Pilecoord();
        for (int row = 0; row < piles.RowCount(); ++row) {
            // The plane code follows the pile number and one blank.
            const int column = int(QString::number(row + 1).size()) + 2;
            const QString plane = FromColumn(NextLine(), column);
            if (plane.startsWith(QLatin1String("XZ")))
                piles.Cell(3, row).SetAsInteger(1);
            else if (plane.startsWith(QLatin1String("YZ")))
                piles.Cell(3, row).SetAsInteger(2);
            const QString angle = NextLine();
            piles.Cell(2, row).SetAsFloat(LineFloat(angle, LastLineNumber()));
        }
        line = NextLine();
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
    QString line = NextLine();
    if (StartsWith(line, "WEAK"))
        line = NextLine();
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
    QString line = NextLine();
    const bool weak = StartsWith(line, "WEAK");
    if (weak)
        line = NextLine();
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
    const QStringList words = values.split(QLatin1Char(' '), Qt::SkipEmptyParts);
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
    const QString line = NextLine();
    // The row count stands on a line of its own, so finishing the last row's line (or the
    // count's line when there are no rows) and passing "LOAD " are two lines in any case.
    if (StartsWith(line, "SIDE-CAP")) {
        if (StartsWith(NextLine(), "EMBEDDED")) {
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
    NextLine();
    if (d.LoadingName.startsWith(QLatin1String("TRANSIENT"))) {
        d.LoadingType = 2;
        d.PointCount = m_reader->ReadInteger();
        d.TimeInterval = m_reader->ReadFloat();
        d.LoadTypeCount = m_reader->ReadInteger();
        ReadLoadHistories(m_session.TLoadtype(), false);
    } else if (d.LoadingName.startsWith(QLatin1String("RANDOM"))) {
        d.LoadingType = 3;
        d.RandomMaxFrequency = m_reader->ReadFloat();
        d.RandomMinFrequency = m_reader->ReadFloat();
        d.PointCount = m_reader->ReadInteger();
        d.ObservationPeriod = m_reader->ReadFloat();
        d.LoadTypeCount = m_reader->ReadInteger();
        ReadLoadHistories(m_session.Trandom(), true);
    } else {
        ReadHarmonic();
    }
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
    // Older files go from the moments straight to "RUN ".
    if (m_reader->WordCount() > 1) {
        for (long double *value : {&d.LoadPointX, &d.LoadPointY, &d.LoadPointZ})
            *value = m_reader->ReadFloat();
        NextLine();
    }
}

// Load types or spectra: per row its item (given twice for spectra), then PointCount values
// for the row's sub-table. A negative PointCount means no values.
void TDataFileReader::ReadLoadHistories(TGridTable &table, bool repeatedItem)
{
    const int points = std::max(m_data.PointCount, 0);
    const int itemWords = repeatedItem ? 2 : 1;
    SetRowCount(table, m_data.LoadTypeCount, itemWords + static_cast<long long>(points),
                m_reader->LineIndex() + 1);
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
    NextLine();
    d.MassRowCount = 0;
    if (m_reader->RemainingWords() == 0)
        return;
    d.MassRowCount = m_reader->ReadInteger();
    if (d.MassRowCount <= 0)
        return;
    TGridTable &masses = m_session.MassCal();
    SetRowCount(masses, d.MassRowCount, 7, m_reader->LineIndex() + 1);
    for (int row = 0; row < masses.RowCount(); ++row) {
        for (int col = 0; col < 7; ++col)
            masses.Cell(col, row).SetAsFloat(m_reader->ReadFloat());
    }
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
