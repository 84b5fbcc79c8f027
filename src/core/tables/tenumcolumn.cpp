#include "tables/tenumcolumn.h"

#include "entry/evaluator.h"
#include "tables/tcolstreamreader.h"
#include "tables/tcolstreamwriter.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <cmath>

namespace tremola {

void TEnumColumn::SetItems(const QStringList &items)
{
    m_items = items;
    Table().ItemsChanged(*this);
}

void TEnumColumn::InsertRows(int row, int count)
{
    CheckInsertPosition(row, count);
    m_values.insert(m_values.begin() + row, size_t(count), 1);
    TColumn::InsertRows(row, count);
}

void TEnumColumn::DeleteRow(int row)
{
    CheckRow(row);
    m_values.erase(m_values.begin() + row);
    TColumn::DeleteRow(row);
}

int TEnumColumn::GetAsInteger(int row) const
{
    CheckRow(row);
    return m_values[size_t(row)];
}

void TEnumColumn::SetAsInteger(int row, int value)
{
    CheckRow(row);
    for (int r = GroupStart(row); r < GroupEnd(row); ++r) {
        if (m_values[size_t(r)] == value)
            continue;
        m_values[size_t(r)] = value;
        Changed(r);
    }
}

QString TEnumColumn::GetAsText(int row) const
{
    return QString::number(GetAsInteger(row));
}

void TEnumColumn::SetAsText(int row, const QString &text)
{
    const long double value = Evaluator::Evaluate(text);
    const bool whole = std::isfinite(value) && value == std::trunc(value);
    if (!whole || value < -2147483648.0L || value > 2147483647.0L)
        throw EAssignError(QStringLiteral("Value must be an integer."));
    SetAsInteger(row, int(value));
}

std::unique_ptr<TColumn> TEnumColumn::Clone(TGridTable &table) const
{
    auto clone = std::make_unique<TEnumColumn>(table);
    CopyCommonTo(*clone);
    clone->m_items = m_items;
    return clone;
}

void TEnumColumn::WriteOwnDefinition(TColStreamWriter &writer) const
{
    writer.WriteStringList(m_items);
}

void TEnumColumn::ReadOwnDefinition(TColStreamReader &reader)
{
    m_items = reader.ReadStringList();
}

} // namespace tremola
