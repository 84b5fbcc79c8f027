#include "tables/tintcolumn.h"

#include "entry/evaluator.h"
#include "tables/tcolstreamreader.h"
#include "tables/tcolstreamwriter.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <cmath>

namespace tremola {

namespace {

[[noreturn]] void outOfRange(int minValue, int maxValue)
{
    throw EAssignError(
        QStringLiteral("Entry must be between %1 and %2.").arg(minValue).arg(maxValue));
}

} // namespace

void TIntColumn::InsertRows(int row, int count)
{
    CheckInsertPosition(row, count);
    m_values.insert(m_values.begin() + row, size_t(count), Default);
    TColumn::InsertRows(row, count);
}

void TIntColumn::DeleteRow(int row)
{
    CheckRow(row);
    m_values.erase(m_values.begin() + row);
    TColumn::DeleteRow(row);
}

int TIntColumn::GetAsInteger(int row) const
{
    CheckRow(row);
    return m_values[size_t(row)];
}

void TIntColumn::SetAsInteger(int row, int value)
{
    CheckRow(row);
    for (int r = GroupStart(row); r < GroupEnd(row); ++r) {
        m_values[size_t(r)] = value;
        Changed(r);
    }
}

QString TIntColumn::GetAsText(int row) const
{
    return QString::number(GetAsInteger(row));
}

void TIntColumn::SetAsText(int row, const QString &text)
{
    const long double value = Evaluator::Evaluate(text);
    // Halves round to the even neighbour, as the stored values always were.
    const long double rounded = std::nearbyint(value);
    if (Table().EditorOpen()) {
        // The tolerance absorbs rounding on both sides of a whole number: an entry whose
        // arithmetic lands just below one is as whole as one landing just above.
        if (std::fabs(value - rounded) > 1e-10L)
            throw EAssignError(QStringLiteral("Entry must be an integer."));
        if (!(rounded >= MinValue && rounded <= MaxValue))
            outOfRange(MinValue, MaxValue);
    }
    // Even without a range, the value must fit the cell.
    if (!(rounded >= INT_MIN && rounded <= INT_MAX))
        outOfRange(INT_MIN, INT_MAX);
    SetAsInteger(row, int(rounded));
}

std::unique_ptr<TColumn> TIntColumn::Clone(TGridTable &table) const
{
    auto clone = std::make_unique<TIntColumn>(table);
    CopyCommonTo(*clone);
    clone->Default = Default;
    clone->MinValue = MinValue;
    clone->MaxValue = MaxValue;
    return clone;
}

void TIntColumn::WriteOwnDefinition(TColStreamWriter &writer) const
{
    writer.WriteInteger(Default);
    writer.WriteInteger(MinValue);
    writer.WriteInteger(MaxValue);
}

void TIntColumn::ReadOwnDefinition(TColStreamReader &reader)
{
    Default = reader.ReadInteger();
    MinValue = reader.ReadInteger();
    MaxValue = reader.ReadInteger();
}

} // namespace tremola
