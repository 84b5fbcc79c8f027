#include "tables/tfloatcolumn.h"

#include "entry/evaluator.h"
#include "entry/numberformat.h"
#include "entry/units.h"
#include "tables/tcolstreamreader.h"
#include "tables/tcolstreamwriter.h"
#include "tables/tgridtable.h"
#include "terrors.h"

namespace tremola {

namespace {

const QLatin1String CurrentMarker("FLOATCOLUMN2");

TFloatColumn *floatColumnAt(const TGridTable &table, int index)
{
    if (index < 0 || index >= table.ColumnCount())
        return nullptr;
    return dynamic_cast<TFloatColumn *>(&table.Column(index));
}

} // namespace

void TFloatColumn::CheckInsertRows() const
{
    if (TopDepth && !BottomColumn())
        throw EGridError(
            QStringLiteral("If column if a topdepth then the next column must be a float column"));
}

void TFloatColumn::InsertRows(int row, int count)
{
    CheckInsertPosition(row, count);
    std::vector<long double> values(size_t(count), Default);
    if (const TFloatColumn *bottom = TopDepth ? BottomColumn() : nullptr) {
        // The bottom column has not taken the new rows yet: a new layer starts where the
        // layer above ends, when there is a layer below it.
        for (int d = row; d < row + count; ++d) {
            if (d >= 1 && d <= bottom->RowCount() - 1)
                values[size_t(d - row)] = bottom->m_values[size_t(d - 1)];
        }
    } else if (const TFloatColumn *top = TopColumn()) {
        // The top column already holds the new rows: a new layer ends where the next begins.
        for (int d = row; d < row + count; ++d) {
            if (d + 1 < top->RowCount())
                values[size_t(d - row)] = top->m_values[size_t(d + 1)];
        }
    }
    m_values.insert(m_values.begin() + row, values.begin(), values.end());
    TColumn::InsertRows(row, count);
}

void TFloatColumn::DeleteRow(int row)
{
    CheckRow(row);
    const TFloatColumn *bottom = TopDepth ? BottomColumn() : nullptr;
    // The layer below moves up to the bottom of the layer above the gap.
    if (bottom && row > 0 && row < RowCount() - 1 && row - 1 < bottom->RowCount())
        m_values[size_t(row + 1)] = bottom->m_values[size_t(row - 1)];
    m_values.erase(m_values.begin() + row);
    TColumn::DeleteRow(row);
}

QString TFloatColumn::GetHeader(int index) const
{
    const QString line = TColumn::GetHeader(index);
    if (UnitsText.isEmpty() || index != HeaderCount() - 1)
        return line;
    return QStringLiteral("%1 (%2)  ").arg(line, Units::UnitLabel(UnitsText, Table().Units()));
}

long double TFloatColumn::GetAsFloat(int row) const
{
    CheckRow(row);
    return m_values[size_t(row)];
}

void TFloatColumn::SetAsFloat(int row, long double value)
{
    CheckRow(row);
    if (SameInGroup) {
        for (int r = GroupStart(row); r < GroupEnd(row); ++r)
            Store(r, value);
        return;
    }
    m_values[size_t(row)] = value;
    // The linked depth is stored without linking further.
    TFloatColumn *bottom = TopDepth ? BottomColumn() : nullptr;
    TFloatColumn *top = TopColumn();
    if (bottom && row >= 1 && row - 1 < bottom->RowCount())
        bottom->Store(row - 1, value);
    else if (top && row + 1 < top->RowCount())
        top->Store(row + 1, value);
    Changed(row);
}

QString TFloatColumn::GetAsText(int row) const
{
    return NumberFormat::G8(GetAsFloat(row));
}

void TFloatColumn::SetAsText(int row, const QString &text)
{
    SetAsFloat(row, Evaluator::Evaluate(text));
}

void TFloatColumn::SetUnits(int newUnits)
{
    const long double factor = Units::ConversionFactor(Table().Units(), newUnits, UnitsText);
    for (int row = 0; row < RowCount(); ++row)
        Store(row, m_values[size_t(row)] * factor);
}

std::unique_ptr<TColumn> TFloatColumn::Clone(TGridTable &table) const
{
    auto clone = std::make_unique<TFloatColumn>(table);
    CopyCommonTo(*clone);
    clone->Default = Default;
    clone->TopDepth = TopDepth;
    clone->UnitsText = UnitsText;
    return clone;
}

void TFloatColumn::WriteOwnDefinition(TColStreamWriter &writer) const
{
    writer.WriteBoolean(TopDepth);
    writer.WriteString(CurrentMarker);
    writer.WriteString(UnitsText);
    writer.WriteFloat(Default);
}

void TFloatColumn::ReadOwnDefinition(TColStreamReader &reader)
{
    TopDepth = reader.ReadBoolean();
    const QString marker = reader.ReadString();
    if (marker != CurrentMarker) {
        // The older record has the units text where the marker stands, and no default.
        UnitsText = marker;
        Default = 0;
        return;
    }
    UnitsText = reader.ReadString();
    Default = reader.ReadFloat();
}

TFloatColumn *TFloatColumn::BottomColumn() const
{
    const int index = Index();
    return index < 0 ? nullptr : floatColumnAt(Table(), index + 1);
}

TFloatColumn *TFloatColumn::TopColumn() const
{
    const int index = Index();
    TFloatColumn *left = index < 0 ? nullptr : floatColumnAt(Table(), index - 1);
    return left && left->TopDepth ? left : nullptr;
}

void TFloatColumn::Store(int row, long double value)
{
    m_values[size_t(row)] = value;
    Changed(row);
}

} // namespace tremola
