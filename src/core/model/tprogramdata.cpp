#include "model/tprogramdata.h"

#include "entry/units.h"
#include "model/tdatafileformat.h"
#include "model/tdatafilereader.h"
#include "model/tdatafilewriter.h"
#include "model/tprojectsession.h"
#include "tables/tfloatcolumn.h"
#include "tables/tgridtable.h"
#include "tables/ttablecolumn.h"
#include "terrors.h"

#include <cmath>
#include <vector>

namespace tremola {

namespace {

// English units per SI unit: feet per metre, pounds per kilonewton, slugs per megagram (the
// mass factor as the program has always used it).
constexpr long double FeetPerMetre = 3.280839895L;
constexpr long double PoundsPerKilonewton = 224.8089237L;
constexpr long double SlugsPerMegagram = 68.364249L;

[[noreturn]] void RaiseUnitsOverflow(const QString &system, const QString &field)
{
    throw EArithError(QStringLiteral("The project cannot be converted to %1 units: the value of "
                                     "%2 would become too large. The units were not changed.")
                          .arg(system, field));
}

// The first cell of the table (or of a table nested in it) whose value would not stay a finite
// number in the new unit system, described for the user; empty when there is none.
QString TableUnitsOverflow(const TGridTable &table, int newUnits)
{
    for (int col = 0; col < table.ColumnCount(); ++col) {
        const TColumn &column = table.Column(col);
        if (const auto *floats = dynamic_cast<const TFloatColumn *>(&column)) {
            const long double factor =
                Units::ConversionFactor(table.Units(), newUnits, floats->UnitsText);
            for (int row = 0; row < table.RowCount(); ++row) {
                if (!std::isfinite(floats->GetAsFloat(row) * factor)) {
                    return QStringLiteral("row %1, column %2 of \"%3\"")
                        .arg(row + 1)
                        .arg(col + 1)
                        .arg(table.EditorTitle().trimmed());
                }
            }
        } else if (dynamic_cast<const TTableColumn *>(&column)) {
            for (int row = 0; row < table.RowCount(); ++row) {
                if (const TGridTable *sub = column.GetAsTable(row)) {
                    const QString where = TableUnitsOverflow(*sub, newUnits);
                    if (!where.isEmpty())
                        return where;
                }
            }
        }
    }
    return {};
}

// Factor by which the values of a load table's row must be multiplied beyond the conversion
// its value column gives every row: the row's own unit by its load type (column 0) over the
// column's unit. 1 for a row without values.
long double LoadRowExtraFactor(const TGridTable &table, int row, bool spectrum, int newUnits)
{
    const TGridTable *values = table.Cell(1, row).AsTable();
    if (!values || values->ColumnCount() < 1)
        return 1;
    const auto *column = dynamic_cast<const TFloatColumn *>(&values->Column(0));
    if (!column)
        return 1;
    const QString rowUnits = Units::LoadRowUnitsText(table.Cell(0, row).AsInteger(), spectrum);
    return Units::ConversionFactor(values->Units(), newUnits, rowUnits) /
           Units::ConversionFactor(values->Units(), newUnits, column->UnitsText);
}

// The load tables whose rows convert by their load type: transient histories and spectra.
struct LoadTable
{
    TGridTable *table;
    bool spectrum;
};

std::vector<LoadTable> LoadTables(const TProjectSession &session)
{
    return {{&session.TLoadtype(), false}, {&session.Trandom(), true}};
}

// The first load row whose values would not stay finite numbers, described for the user; empty
// when there is none.
QString LoadRowsOverflow(const TGridTable &table, bool spectrum, int newUnits)
{
    for (int row = 0; row < table.RowCount(); ++row) {
        const TGridTable *values = table.Cell(1, row).AsTable();
        if (!values)
            continue;
        const long double factor = Units::ConversionFactor(
            values->Units(), newUnits,
            Units::LoadRowUnitsText(table.Cell(0, row).AsInteger(), spectrum));
        for (int i = 0; i < values->RowCount(); ++i) {
            if (!std::isfinite(values->Cell(0, i).AsFloat() * factor))
                return QStringLiteral("row %1 of \"%2\"")
                    .arg(row + 1)
                    .arg(table.EditorTitle().trimmed());
        }
    }
    return {};
}

} // namespace

std::unique_ptr<TProgramData> TProgramData::Create(TProjectSession &session)
{
    std::unique_ptr<TProgramData> data(new TProgramData(session));
    data->FileName = QStringLiteral("NewData.dnd");
    data->Title = QStringLiteral("New Pile");
    data->FoundationType = TDataFileFormat::HalfSpace;
    for (TGridTable *table : session.Tables()) {
        table->SetRowCount(0);
        table->SetUnits(data->UnitSystem);
        table->SetRowCount(table->MinRows());
    }
    session.SetModified(false);
    return data;
}

std::unique_ptr<TProgramData> TProgramData::CreateFromFile(TProjectSession &session,
                                                           const QString &fileName, QString *error)
{
    std::unique_ptr<TProgramData> data = Create(session);
    data->FileName = fileName;
    const QString message = TDataFileReader(*data).ReadFile(fileName);
    if (error)
        *error = message;
    return data;
}

void TProgramData::SaveToFile()
{
    TDataFileWriter(*this).Save();
    m_session->SetModified(false);
}

void TProgramData::SetUnitSystem(int newUnits)
{
    newUnits = qBound(1, newUnits, 2);
    if (newUnits == UnitSystem)
        return;

    const bool toSI = newUnits == 2;
    const long double L = toSI ? 1 / FeetPerMetre : FeetPerMetre;
    const long double F = toSI ? 1 / PoundsPerKilonewton : PoundsPerKilonewton;
    const long double M = toSI ? 1 / SlugsPerMegagram : SlugsPerMegagram;
    // Quadratic loading stores coefficients that the engine multiplies by the squared
    // frequency: mass times length for forces, mass times length squared for moments.
    const long double force = Quadratic == 1 ? M * L : F;
    const long double moment = Quadratic == 1 ? M * L * L : F * L;

    struct Conversion
    {
        const char *name;
        long double *value;
        long double factor;
    };
    const Conversion conversions[] = {
        {"Radius", &Radius, L},
        {"LengthX", &LengthX, L},
        {"WidthY", &WidthY, L},
        {"CGOffsetX", &CGOffsetX, L},
        {"CGOffsetY", &CGOffsetY, L},
        {"CGHeight", &CGHeight, L},
        {"LocalCGX", &LocalCGX, L},
        {"LocalCGY", &LocalCGY, L},
        {"LocalCGZ", &LocalCGZ, L},
        {"LocalCBX", &LocalCBX, L},
        {"LocalCBY", &LocalCBY, L},
        {"LocalCBZ", &LocalCBZ, L},
        {"CBOffsetX", &CBOffsetX, L},
        {"CBOffsetY", &CBOffsetY, L},
        {"CBOffsetZ", &CBOffsetZ, L},
        {"FoundationDepth", &FoundationDepth, L},
        {"BedrockDepth", &BedrockDepth, L},
        {"LoadPointX", &LoadPointX, L},
        {"LoadPointY", &LoadPointY, L},
        {"LoadPointZ", &LoadPointZ, L},
        {"PileLength", &PileLength, L},
        {"TipShearWaveVelocity", &TipShearWaveVelocity, L},
        {"TipUnitWeight", &TipUnitWeight, F / (L * L * L)},
        {"PileUnitWeight", &PileUnitWeight, F / (L * L * L)},
        {"PileElasticModulus", &PileElasticModulus, F / (L * L)},
        {"StaticLoad", &StaticLoad, F},
        {"Mass", &Mass, M},
        {"InertiaXX", &InertiaXX, M * L * L},
        {"InertiaYY", &InertiaYY, M * L * L},
        {"InertiaZZ", &InertiaZZ, M * L * L},
        {"InertiaXY", &InertiaXY, M * L * L},
        {"InertiaXZ", &InertiaXZ, M * L * L},
        {"InertiaYZ", &InertiaYZ, M * L * L},
        {"ForceX", &ForceX, force},
        {"ForceY", &ForceY, force},
        {"ForceZ", &ForceZ, force},
        {"MomentX", &MomentX, moment},
        {"MomentY", &MomentY, moment},
        {"MomentZ", &MomentZ, moment},
    };

    // Nothing changes unless every converted value is a finite number: a value that would
    // overflow could neither be shown nor written.
    const QString system = toSI ? QStringLiteral("SI") : QStringLiteral("English");
    for (const Conversion &c : conversions) {
        if (!std::isfinite(*c.value * c.factor))
            RaiseUnitsOverflow(system, QLatin1String(c.name));
    }
    for (const TGridTable *table : m_session->Tables()) {
        const QString where = TableUnitsOverflow(*table, newUnits);
        if (!where.isEmpty())
            RaiseUnitsOverflow(system, where);
    }
    for (const LoadTable &load : LoadTables(*m_session)) {
        const QString where = LoadRowsOverflow(*load.table, load.spectrum, newUnits);
        if (!where.isEmpty())
            RaiseUnitsOverflow(system, where);
    }

    for (const Conversion &c : conversions)
        *c.value *= c.factor;
    UnitSystem = newUnits;
    // Load rows convert by their load type: their factor beyond the column's is taken before
    // the tables convert, and applied after.
    std::vector<std::vector<long double>> extras;
    for (const LoadTable &load : LoadTables(*m_session)) {
        std::vector<long double> &rows = extras.emplace_back();
        for (int row = 0; row < load.table->RowCount(); ++row)
            rows.push_back(LoadRowExtraFactor(*load.table, row, load.spectrum, newUnits));
    }
    for (TGridTable *table : m_session->Tables())
        table->SetUnits(newUnits);
    const std::vector<LoadTable> loads = LoadTables(*m_session);
    for (size_t t = 0; t < loads.size(); ++t) {
        for (int row = 0; row < loads[t].table->RowCount(); ++row) {
            TGridTable *values = loads[t].table->Cell(1, row).AsTable();
            for (int i = 0; values && i < values->RowCount(); ++i)
                values->Cell(0, i).SetAsFloat(values->Cell(0, i).AsFloat() *
                                              extras[t][size_t(row)]);
        }
    }
    emit m_session->unitsChanged();
}

} // namespace tremola
