#include "model/tdatafilewriter.h"

#include "entry/numberformat.h"
#include "model/tdatafileformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "model/twindows1252.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace tremola {

namespace {

const QString &HalfSpace = TDataFileFormat::HalfSpace;
const QString &Stratum = TDataFileFormat::Stratum;
const QString &Pile = TDataFileFormat::Pile;
const QString &MultiLayer = TDataFileFormat::MultiLayer;
constexpr long double FrequencyFactor = TDataFileFormat::FrequencyFactor;

// A line break typed into a text would split its record and shift every record after it.
QString SingleLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

void Line(QByteArray &out, const QString &text)
{
    out += text.toUtf8();
    out += "\r\n";
}

QString G8(long double value)
{
    return NumberFormat::G8(value);
}

// A value the file holds only for the engine or the viewer, computed from stored ones (twice the
// damping, a frequency in radians per second, a depth): it is kept within the range of
// extended floats, so that a stored value near the largest one still gives a file.
long double Saturated(long double value)
{
    constexpr long double largest = std::numeric_limits<long double>::max();
    return std::isnan(value) ? 0.0L : std::clamp(value, -largest, largest);
}

// The writer never writes a number its reader refuses. Stored values are finite wherever they
// come from (the reader, the entry fields and the unit switch refuse anything else); this
// catches any that slipped through, before a file is replaced.
void CheckFinite(const QByteArray &text, const char *kind)
{
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i].trimmed();
        line.replace(',', ' ').replace('=', ' ');
        for (const QByteArray &word : line.split(' ')) {
            if (word == "INF" || word == "-INF" || word == "NAN") {
                throw EInOutError(QStringLiteral("The %1 cannot be written: line %2 would hold "
                                                 "\"%3\", which is not a finite number.")
                                      .arg(QLatin1String(kind))
                                      .arg(i + 1)
                                      .arg(QString::fromLatin1(word)));
            }
        }
    }
}

QString Int(int value)
{
    return QString::number(value);
}

// Values separated by one blank.
QString Join(std::initializer_list<QString> values)
{
    QString text;
    for (const QString &value : values) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += value;
    }
    return text;
}

QString Cell(const TGridTable &table, int col, int row)
{
    return table.Cell(col, row).AsText();
}

long double Float(const TGridTable &table, int col, int row)
{
    return table.Cell(col, row).AsFloat();
}

// A cell's value as the file gives it back: its text read as a number. What the file derives
// from a cell (twice a damping, a weakening factor) is computed from this, not from the value
// held, so that a file read back and saved again derives the same numbers.
long double Written(const TGridTable &table, int col, int row)
{
    const QString text = Cell(table, col, row);
    long double value = 0;
    return NumberFormat::ParseFloat(QStringView(text), value) ? value : Float(table, col, row);
}

// Columns first..last of a row in their display text, separated by blanks.
QString Cells(const TGridTable &table, int row, int first, int last)
{
    QString text;
    for (int col = first; col <= last; ++col) {
        if (col > first)
            text += QLatin1Char(' ');
        text += Cell(table, col, row);
    }
    return text;
}

// The row number (1-based) followed by columns first..last.
QString NumberedRow(const TGridTable &table, int row, int first, int last)
{
    return Int(row + 1) + QLatin1Char(' ') + Cells(table, row, first, last);
}

bool AnyAbove(const TGridTable &table, int col, long double limit)
{
    for (int row = 0; row < table.RowCount(); ++row) {
        if (std::fabs(Float(table, col, row)) > limit)
            return true;
    }
    return false;
}

// How a soil table's rows are laid out when the weak zone beside the foundation is described:
// the soil columns, then the Poisson's ratio again, twice the material damping and a factor W,
// which is `weak` unless the weak-zone ratio shows no weakening (ratio above `noWeakening`).
struct WeakZoneLayout
{
    int lastSoilColumn;
    int poissonColumn;
    int dampingColumn;
    int ratioColumn;
    long double noWeakening;
    long double weak;

    long double Factor(const TGridTable &table, int row) const
    {
        return Written(table, ratioColumn, row) > noWeakening ? 0.0L : weak;
    }

    QString Row(const TGridTable &table, int row, int number) const
    {
        return Join(
            {Int(number), Cells(table, row, 0, lastSoilColumn), Cell(table, poissonColumn, row),
             G8(Saturated(2 * Written(table, dampingColumn, row))), G8(Factor(table, row))});
    }
};

// D1 and pilecapsoil: thickness, shear wave velocity, unit weight, Poisson's ratio, damping,
// weak-zone ratio.
const WeakZoneLayout LayeredSoil{5, 3, 4, 5, 0.999999L, 0.2L};
// D beside piles: shear wave velocity, unit weight, Poisson's ratio, damping, weak-zone ratio.
const WeakZoneLayout PileSoil{4, 2, 3, 4, 0.999999L, 1.0L};
// D beside the layers of a multi-layer foundation: the same columns, a coarser limit.
const WeakZoneLayout MultiLayerSoil{4, 2, 3, 4, 0.99999L, 1.0L};

[[noreturn]] void RaiseWriteError(const QString &fileName, const QString &reason)
{
    throw EInOutError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, reason));
}

// Writes the whole text into the save file's temporary file and flushes it, so that a full
// disk shows here: QSaveFile::commit() does not report a failed flush of its buffer.
void WriteCompletely(QSaveFile &file, const QByteArray &text)
{
    if (!file.open(QIODevice::WriteOnly)) {
        throw EInOutError(QStringLiteral("Cannot create file \"%1\": %2")
                              .arg(file.fileName(), file.errorString()));
    }
    if (file.write(text) != text.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        RaiseWriteError(file.fileName(), reason);
    }
}

void Commit(QSaveFile &file)
{
    if (!file.commit())
        RaiseWriteError(file.fileName(), file.errorString());
}

} // namespace

TDataFileWriter::TDataFileWriter(TProgramData &data) : m_data(data), m_session(data.Session()) {}

QString TDataFileWriter::ChangeExtension(const QString &fileName, const QString &extension)
{
    const qsizetype slash =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > slash)
        return fileName.left(dot) + extension;
    return fileName + extension;
}

QByteArray TDataFileWriter::DataFileText()
{
    QByteArray out;
    WriteHead(out);
    WritePiles(out);
    WriteConstants(out);
    WriteElements(out);
    WritePileOptions(out);
    WriteSoil(out);
    WriteSideCapSoil(out);
    WriteLoading(out);
    WriteMass(out);
    CheckFinite(out, "data file");
    return out;
}

void TDataFileWriter::WriteHead(QByteArray &out)
{
    const TProgramData &d = m_data;
    const QString title = SingleLine(d.Title);
    // Written in the code page it came in, unless those bytes would read back as another text
    // (they may happen to be valid UTF-8 once a longer line was cut to the title's length).
    const QByteArray oldBytes = d.TitleInWindows1252 && TWindows1252::CanEncode(title)
                                    ? TWindows1252::Encode(title)
                                    : QByteArray();
    if (!oldBytes.isEmpty() && TWindows1252::DecodeLine(std::string_view(
                                   oldBytes.constData(), size_t(oldBytes.size()))) == title) {
        out += "TITLE=" + oldBytes + "\r\n";
    } else {
        Line(out, QStringLiteral("TITLE=") + title);
    }
    if (d.GenerateMatrix == 1)
        Line(out, QStringLiteral("MATRIX"));
    Line(out, d.UnitSystem == 1 ? QStringLiteral("GRAVITY=32.2") : QStringLiteral("GRAVITY=9.8"));
    Line(out, QStringLiteral("FOUNDATION=") + d.FoundationType);
    if (d.CircularShape == 0)
        Line(out, QStringLiteral("RECTANGULAR=") + G8(d.LengthX) + QLatin1Char(',') + G8(d.WidthY));
    else
        Line(out, QStringLiteral("CIRCULAR=") + G8(d.Radius));
    Line(out, QStringLiteral("MASS "));
    Line(out, Join({G8(d.Mass), G8(d.InertiaXX), G8(d.InertiaYY), G8(d.InertiaZZ), G8(d.InertiaXY),
                    G8(d.InertiaXZ), G8(d.InertiaYZ)}));
}

void TDataFileWriter::WritePiles(QByteArray &out)
{
    if (m_data.FoundationType == Pile) {
        const TGridTable &piles = m_session.Pilecoord();
        Line(out, QStringLiteral("LAYERS=") + Int(m_session.PileData().RowCount()));
        Line(out,
             (m_data.PileHeadFixed == 1 ? QStringLiteral("FIXED=") : QStringLiteral("PINNED=")) +
                 Int(piles.RowCount()));
        for (int row = 0; row < piles.RowCount(); ++row)
            Line(out, NumberedRow(piles, row, 0, 1) + QLatin1Char(' '));
    } else if (m_data.FoundationType == MultiLayer) {
        Line(out, QStringLiteral("LAYER=") + Int(m_session.MultiElement().RowCount()));
    }
}

void TDataFileWriter::WriteConstants(QByteArray &out)
{
    const TProgramData &d = m_data;
    Line(out, QStringLiteral("CONSTANTS "));
    if (d.FoundationType == HalfSpace) {
        Line(out, Join({G8(d.CGOffsetX), G8(d.CGOffsetY), G8(d.CGHeight)}) + QLatin1Char(' '));
    } else if (d.FoundationType == Stratum) {
        Line(out, Join({G8(d.CGOffsetX), G8(d.CGOffsetY), G8(d.CGHeight), G8(d.FoundationDepth),
                        G8(d.BedrockDepth)}) +
                      QLatin1Char(' '));
    } else if (d.FoundationType == Pile || d.FoundationType == MultiLayer) {
        Line(out, Join({G8(d.CGOffsetX), G8(d.CGOffsetY), G8(d.CGHeight), G8(d.PileLength),
                        G8(d.PileUnitWeight)}) +
                      QLatin1Char(' '));
        Line(out, Join({G8(d.StaticLoad), G8(d.PilePoisson), G8(d.PileDamping),
                        G8(d.ShearRigidityCoefficient), G8(d.PileElasticModulus)}));
    }
}

void TDataFileWriter::WriteElements(QByteArray &out)
{
    const TGridTable *elements = nullptr;
    if (m_data.FoundationType == MultiLayer)
        elements = &m_session.MultiElement();
    else if (m_data.FoundationType == Pile)
        elements = &m_session.PileData();
    if (!elements)
        return;
    Line(out, QStringLiteral("ELEMENT"));
    for (int row = 0; row < elements->RowCount(); ++row)
        Line(out, NumberedRow(*elements, row, 0, 6));
}

void TDataFileWriter::WritePileOptions(QByteArray &out)
{
    if (m_data.FoundationType != Pile)
        return;
    const TGridTable &piles = m_session.Pilecoord();
    Line(out, m_data.EndBearing == 0 ? QStringLiteral("FLOATING") : QStringLiteral("END-BEARING"));
    if (AnyAbove(piles, 2, 1e-7L))
        m_data.HasBatteredPiles = true;
    if (m_data.HasBatteredPiles) {
        Line(out, QStringLiteral("BATTERED"));
        for (int row = 0; row < piles.RowCount(); ++row) {
            QString plane;
            const int item = piles.Cell(3, row).AsInteger();
            if (item == 1)
                plane = QStringLiteral("XZ  ");
            else if (item == 2)
                plane = QStringLiteral("YZ  ");
            Line(out, Int(row + 1) + QLatin1Char(' ') + plane);
            Line(out, Cell(piles, 2, row) + QLatin1Char(' '));
        }
    }
    if (m_data.PileInteraction == 1)
        Line(out, QStringLiteral("INTERACTION "));
}

void TDataFileWriter::WriteSoil(QByteArray &out)
{
    TProgramData &d = m_data;
    Line(out, QStringLiteral("SOIL "));
    const TGridTable &soil = m_session.D();
    if (d.FoundationType == Stratum) {
        Line(out, QStringLiteral("CONSTANTS "));
    } else if (d.FoundationType == MultiLayer) {
        if (soil.RowCount() > 0)
            Line(out, QStringLiteral("WEAK "));
        Line(out, QStringLiteral("CONSTANTS=") + Int(soil.RowCount()));
        for (int row = 0; row < soil.RowCount(); ++row)
            Line(out, MultiLayerSoil.Row(soil, row, row + 1));
        // The foundation layers below those beside the soil of D stand in the soil column. Its
        // rows carry a sixth value after the five soil columns: the weak-zone factor W with the
        // rule of the layers above, so that every soil row of the file ends with its W. The
        // reader derives nothing from it.
        const TGridTable &column = m_session.Multisoil();
        const int extra = m_session.MultiElement().RowCount() - soil.RowCount();
        if (extra > column.RowCount()) {
            throw EInOutError(
                QStringLiteral("The table \"%1\" holds %2 rows, but the foundation needs %3 "
                               "soil column layers below the %4 layers of \"%5\".")
                    .arg(column.Caption)
                    .arg(column.RowCount())
                    .arg(extra)
                    .arg(soil.RowCount())
                    .arg(soil.Caption));
        }
        for (int row = 0; row < extra; ++row) {
            Line(out, Join({Int(soil.RowCount() + row + 1), Cells(column, row, 0, 4),
                            G8(MultiLayerSoil.Factor(column, row))}));
        }
    } else if (d.FoundationType == HalfSpace) {
        const TGridTable &layers = m_session.D1();
        if (AnyAbove(layers, 5, 1e-7L))
            d.WeakZoneRows = true;
        if (d.WeakZoneRows)
            Line(out, QStringLiteral("WEAK "));
        Line(out, QStringLiteral("CONSTANTS=") + Int(layers.RowCount()));
        for (int row = 0; row < layers.RowCount(); ++row) {
            Line(out, d.WeakZoneRows ? LayeredSoil.Row(layers, row, row + 1)
                                     : NumberedRow(layers, row, 0, 4));
        }
    } else if (d.FoundationType == Pile) {
        // The file carries no count for these rows: the reader takes one per pile layer.
        const TGridTable &layers = m_session.PileData();
        if (soil.RowCount() != layers.RowCount()) {
            throw EInOutError(
                QStringLiteral("The table \"%1\" holds %2 rows, but the piles have %3 layers "
                               "in \"%4\"; each pile layer needs one row of soil.")
                    .arg(soil.Caption)
                    .arg(soil.RowCount())
                    .arg(layers.RowCount())
                    .arg(layers.Caption));
        }
        Line(out, QStringLiteral("WEAK"));
        Line(out, QStringLiteral("CONSTANTS"));
        for (int row = 0; row < soil.RowCount(); ++row)
            Line(out, PileSoil.Row(soil, row, row + 1));
    }
    const QString below =
        Join({G8(d.TipShearWaveVelocity), G8(d.TipUnitWeight), G8(d.TipPoisson), G8(d.TipDamping)});
    Line(out, d.FoundationType == Stratum ? below : QStringLiteral("BELOW=") + below);
}

void TDataFileWriter::WriteSideCapSoil(QByteArray &out)
{
    const TGridTable &capSoil = m_session.pilecapsoil();
    const int rows = capSoil.RowCount();
    if (m_data.FoundationType != Pile || rows == 0)
        return;
    if (AnyAbove(capSoil, 5, 1e-7L))
        m_data.HasSideCapSoil = true;
    if (m_data.HasSideCapSoil) {
        Line(out, QStringLiteral("SIDE-CAP"));
        Line(out, QStringLiteral("EMBEDDED"));
        Line(out, Int(rows) + QLatin1Char(' '));
        for (int row = 0; row < rows; ++row)
            Line(out, LayeredSoil.Row(capSoil, row, row + 1));
    } else if (Float(capSoil, 1, rows - 1) > 1e-5L) {
        Line(out, QStringLiteral("EMBEDDED"));
        Line(out, Int(rows) + QLatin1Char(' '));
        for (int row = 0; row < rows; ++row)
            Line(out, NumberedRow(capSoil, row, 0, 4));
    }
}

void TDataFileWriter::WriteLoading(QByteArray &out)
{
    const TProgramData &d = m_data;
    if ((d.LoadingType == 2 || d.LoadingType == 3) &&
        d.PointCount > TDataFileFormat::MaxPointCount) {
        throw EInOutError(
            QStringLiteral("The number of points, %1, is above the largest the program "
                           "handles (%2); the data file was not written.")
                .arg(d.PointCount)
                .arg(TDataFileFormat::MaxPointCount));
    }
    const QLatin1Char blank(' ');
    Line(out, QStringLiteral("LOAD "));
    if (d.LoadingType == 2)
        Line(out, QStringLiteral("TRANSIENT "));
    else if (d.LoadingType == 3)
        Line(out, QStringLiteral("RANDOM "));
    else
        Line(out, QStringLiteral("HARMONIC "));
    Line(out, QStringLiteral("CONSTANTS "));
    if (d.LoadingType == 2) {
        Line(out, Int(d.PointCount) + blank);
        Line(out, G8(d.TimeInterval) + blank);
        Line(out, Int(m_session.TLoadtype().RowCount()) + blank);
        WriteLoadHistories(out, m_session.TLoadtype(), false);
    } else if (d.LoadingType == 3) {
        Line(out, G8(d.RandomMaxFrequency) + blank);
        Line(out, G8(d.RandomMinFrequency) + blank);
        Line(out, Int(d.PointCount) + blank);
        Line(out, G8(d.ObservationPeriod) + blank);
        Line(out, Int(m_session.Trandom().RowCount()) + blank);
        WriteLoadHistories(out, m_session.Trandom(), true);
    } else {
        Line(out,
             d.Quadratic == 1 ? QStringLiteral("QUADRATIC ") : QStringLiteral("NONQUADRATIC "));
        Line(out, Join({G8(Saturated(d.MaxFrequency * FrequencyFactor)),
                        G8(Saturated(d.MinFrequency * FrequencyFactor)),
                        G8(Saturated(d.FrequencyStep * FrequencyFactor))}) +
                      blank);
        Line(out, Join({G8(d.ForceX), G8(d.ForceY), G8(d.ForceZ)}) + blank);
        Line(out, Join({G8(d.MomentX), G8(d.MomentY), G8(d.MomentZ)}) + blank);
        Line(out, Join({G8(d.LoadPointX), G8(d.LoadPointY), G8(d.LoadPointZ)}) + blank);
    }
}

// One block per load type or spectrum: its item number (twice for spectra), then its values.
// The file states the number of values once for all blocks (PointCount), and the engine and
// the reader take that many from every block; so exactly PointCount values are written, a
// history shorter than that being completed with zeros.
void TDataFileWriter::WriteLoadHistories(QByteArray &out, const TGridTable &table, bool repeatItem)
{
    const int points = std::max(m_data.PointCount, 0);
    for (int row = 0; row < table.RowCount(); ++row) {
        const QString item = Cell(table, 0, row);
        Line(out, repeatItem ? item + QLatin1Char(' ') + item : item + QLatin1Char(' '));
        const TGridTable *values = table.Cell(1, row).AsTable();
        const int stored = values ? values->RowCount() : 0;
        for (int point = 0; point < points; ++point)
            Line(out, (point < stored ? Cell(*values, 0, point) : G8(0)) + QLatin1Char(' '));
    }
}

void TDataFileWriter::WriteMass(QByteArray &out)
{
    TProgramData &d = m_data;
    const TGridTable &masses = m_session.MassCal();
    Line(out, QStringLiteral("RUN "));
    d.MassRowCount = masses.RowCount();
    if (d.MassRowCount > 0 && Float(masses, 0, 0) < 1e-8L)
        d.MassRowCount = 0;
    Line(out, Int(d.MassRowCount));
    for (int row = 0; row < d.MassRowCount; ++row) {
        QString text;
        for (int col = 0; col < 7; ++col)
            text += Cell(masses, col, row) + QLatin1Char(' ');
        Line(out, text);
    }
    const auto sci = [](long double x, long double y, long double z) {
        return NumberFormat::Sci23(x) + QLatin1Char(' ') + NumberFormat::Sci23(y) +
               QLatin1Char(' ') + NumberFormat::Sci23(z) + QLatin1Char(' ');
    };
    Line(out, sci(d.LocalCGX, d.LocalCGY, d.LocalCGZ));
    Line(out, sci(d.LocalCBX, d.LocalCBY, d.LocalCBZ));
    Line(out, sci(d.CBOffsetX, d.CBOffsetY, d.CBOffsetZ));
}

QByteArray TDataFileWriter::GeometryFileText()
{
    TProgramData &d = m_data;
    const bool rectangular = d.CircularShape == 0;
    const TGridTable &soil = m_session.D();
    const TGridTable &layers = m_session.D1();
    const TGridTable &capSoil = m_session.pilecapsoil();
    const TGridTable &elements = m_session.MultiElement();
    const TGridTable &piles = m_session.Pilecoord();
    const QLatin1Char blank(' ');
    // The layers of a multi-layer foundation that have side soil; never more than it has.
    const int sideLayers = std::min(soil.RowCount(), elements.RowCount());

    long double depth = 0;
    const auto sumThickness = [&depth](const TGridTable &table, int rows) {
        for (int row = 0; row < rows; ++row)
            depth = Saturated(depth + Float(table, 0, row));
    };
    if (d.FoundationType == Pile)
        sumThickness(capSoil, capSoil.RowCount());
    else if (d.FoundationType == MultiLayer)
        sumThickness(elements, sideLayers);
    else if (d.FoundationType == HalfSpace || d.FoundationType == Stratum)
        sumThickness(layers, layers.RowCount());
    if (depth < 1e-5L)
        depth = Saturated(0.15L * (rectangular ? d.WidthY : d.Radius));
    d.ViewDepth = depth;

    // The viewer needs a pile length to draw; without one it gets a length from the footing's
    // size. Only the geometry file uses it: the project keeps the length the user entered.
    long double pileLength = d.PileLength;
    if (pileLength < 1e-5L)
        pileLength = Saturated(rectangular ? 2 * d.LengthX : 3 * d.Radius);

    QByteArray out;
    if (rectangular) {
        Line(out, QStringLiteral("RECTANGULAR "));
        Line(out, blank + G8(d.LengthX) + blank + G8(d.WidthY) + blank + G8(depth));
    } else {
        Line(out, QStringLiteral("CIRCULAR "));
        Line(out, blank + G8(d.Radius) + blank + G8(d.Radius) + blank + G8(depth));
    }

    // Layer thicknesses, then two lines that place the pile tip and a point below it.
    const auto layerLines = [&](const TGridTable &table, int rows) {
        Line(out, Int(rows));
        Line(out, Int(rows + 2));
        for (int row = 0; row < rows; ++row)
            Line(out, NumberedRow(table, row, 0, 0) + blank);
        Line(out, Int(rows + 1) + blank + G8(pileLength));
        Line(out, Int(rows + 2) + blank + G8(Saturated(0.2L * pileLength)));
    };

    if (d.FoundationType == Pile) {
        const TGridTable &elementsOfPile = m_session.PileData();
        Line(out, Int(piles.RowCount()));
        Line(out, G8(pileLength) + blank);
        for (int row = 0; row < piles.RowCount(); ++row)
            Line(out, NumberedRow(piles, row, 0, 1) + blank);
        Line(out, QStringLiteral("ELEMENT"));
        Line(out, Int(elementsOfPile.RowCount()));
        for (int row = 0; row < elementsOfPile.RowCount(); ++row)
            Line(out, NumberedRow(elementsOfPile, row, 0, 6));
        if (!d.HasBatteredPiles && AnyAbove(piles, 2, 1e-7L))
            d.HasBatteredPiles = true;
        if (d.HasBatteredPiles) {
            Line(out, QStringLiteral("BATTERED"));
            for (int row = 0; row < piles.RowCount(); ++row) {
                const int item = piles.Cell(3, row).AsInteger();
                QString text = Int(row + 1) + blank;
                if (item == 1)
                    text += QStringLiteral("0 ");
                else if (item == 2)
                    text += QStringLiteral("90 ");
                Line(out, text + Cell(piles, 2, row) + blank);
            }
        }
        Line(out, QStringLiteral("SOIL"));
        Line(out, QStringLiteral("PILE"));
        layerLines(capSoil, capSoil.RowCount());
        return out;
    }

    Line(out, QStringLiteral(" 0"));
    Line(out, QStringLiteral("SOIL"));
    if (d.FoundationType == HalfSpace || d.FoundationType == Stratum) {
        Line(out, d.FoundationType);
        const int rows = layers.RowCount();
        if (rows > 0 && Float(layers, 0, 0) > 0) {
            layerLines(layers, rows);
        } else {
            Line(out, QStringLiteral(" 0"));
            Line(out, Int(rows + 1));
            Line(out, Int(rows) + blank + G8(pileLength));
            Line(out, Int(rows + 1) + blank + G8(Saturated(0.2L * pileLength)));
        }
    } else if (d.FoundationType == MultiLayer) {
        Line(out, QStringLiteral("MULTILAYER"));
        layerLines(elements, sideLayers);
    }
    return out;
}

// Both texts are made first, then written into temporary files beside the targets; only when
// both are complete on disk do they replace the previous files. So a failed save (a full
// disk, a folder that cannot be written, a value that cannot be written) leaves the data file
// and the geometry file of the previous save as they were.
void TDataFileWriter::Save()
{
    const QString dataFileName = m_data.FileName;
    const QString viewFileName = ChangeExtension(dataFileName, QStringLiteral(".dnt"));
    m_data.ViewFileName = viewFileName;
    const QByteArray dataText = DataFileText();
    const QByteArray viewText = GeometryFileText();
    CheckFinite(viewText, "geometry file");

    QSaveFile dataFile(dataFileName);
    QSaveFile viewFile(viewFileName);
    WriteCompletely(dataFile, dataText);
    WriteCompletely(viewFile, viewText);
    Commit(dataFile);
    Commit(viewFile);
}

} // namespace tremola
