#include "tables/tcolumn.h"

#include "tables/tcolstreamreader.h"
#include "tables/tcolstreamwriter.h"
#include "tables/tcolumnregistry.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

namespace tremola {

namespace {

[[noreturn]] void wrongType()
{
    throw EInvalidCast(QStringLiteral("Data of wrong type"));
}

} // namespace

TColumn::TColumn(TGridTable &table) : m_table(&table) {}

TColumn::~TColumn() = default;

int TColumn::Index() const
{
    return m_table->IndexOf(*this);
}

void TColumn::InsertRows(int row, int count)
{
    CheckInsertPosition(row, count);
    std::vector<std::unique_ptr<TData>> handles;
    for (int i = row; i < row + count; ++i)
        handles.push_back(std::make_unique<TData>(*this, i));
    m_data.insert(m_data.begin() + row, std::make_move_iterator(handles.begin()),
                  std::make_move_iterator(handles.end()));
    for (size_t i = size_t(row + count); i < m_data.size(); ++i)
        m_data[i]->m_row = int(i);
}

void TColumn::DeleteRow(int row)
{
    CheckRow(row);
    m_data.erase(m_data.begin() + row);
    for (size_t i = size_t(row); i < m_data.size(); ++i)
        m_data[i]->m_row = int(i);
}

TData &TColumn::DataAt(int row) const
{
    CheckRow(row);
    return *m_data[size_t(row)];
}

QString TColumn::GetHeader(int index) const
{
    return Headers.value(index);
}

TGridTable *TColumn::GetAsTable(int) const
{
    wrongType();
}

QObject *TColumn::GetAsObject(int) const
{
    wrongType();
}

long double TColumn::GetAsFloat(int) const
{
    wrongType();
}

void TColumn::SetAsFloat(int, long double)
{
    wrongType();
}

int TColumn::GetAsInteger(int) const
{
    wrongType();
}

void TColumn::SetAsInteger(int, int)
{
    wrongType();
}

QString TColumn::GetAsText(int) const
{
    return QString();
}

void TColumn::SetAsText(int, const QString &) {}

void TColumn::WriteDefinition(TColStreamWriter &writer) const
{
    writer.WriteInteger(TColumnRegistry::KindOf(typeid(*this)));
    writer.WriteStringList(Headers);
    writer.WriteBoolean(Visible);
    writer.WriteBoolean(SameInGroup);
    WriteOwnDefinition(writer);
}

void TColumn::ReadDefinition(TColStreamReader &reader)
{
    Headers = reader.ReadStringList();
    Visible = reader.ReadBoolean();
    SameInGroup = reader.ReadBoolean();
    ReadOwnDefinition(reader);
}

void TColumn::CopyCommonTo(TColumn &clone) const
{
    clone.Visible = Visible;
    clone.Headers = Headers;
}

int TColumn::GroupStart(int row) const
{
    return SameInGroup ? row / GroupSize() * GroupSize() : row;
}

int TColumn::GroupSize() const
{
    return SameInGroup ? m_table->RowGroup() : 1;
}

int TColumn::GroupEnd(int row) const
{
    return std::min(GroupStart(row) + GroupSize(), RowCount());
}

void TColumn::CheckRow(int row) const
{
    if (row < 0 || row >= RowCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(row));
}

void TColumn::CheckInsertPosition(int row, int count) const
{
    if (row < 0 || row > RowCount() || count < 0)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(row));
}

void TColumn::Changed(int row)
{
    m_table->CellChanged(*this, row);
}

} // namespace tremola
