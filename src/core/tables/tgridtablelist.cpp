/*
 * Keeps an ordered list of table references, each either a position in the list of all live tables
 * or an identifier, and turns an entry into a table only when asked. The Add methods append
 * through the matching Insert method. InsertTable stores the table's current position, so that
 * entry then names that position and not that table. ResolvedIndex checks each kind of entry
 * against the live tables, and Table looks up the position it returns.
 */
#include "tables/tgridtablelist.h"

#include "tables/tgridtable.h"
#include "terrors.h"

namespace tremola {

void TGridTableList::AddIndex(int position)
{
    InsertIndex(Count(), position);
}

void TGridTableList::AddIdentifier(int identifier)
{
    InsertIdentifier(Count(), identifier);
}

void TGridTableList::AddTable(const TGridTable *table)
{
    InsertTable(Count(), table);
}

void TGridTableList::InsertIndex(int i, int position)
{
    // Inserting allows i == Count(), which is appending, so the bound is one past the end: on an
    // empty list only i = 0 passes.
    CheckIndex(i, Count() + 1);
    m_items.insert(m_items.begin() + i, TIntWrapper{false, position});
}

void TGridTableList::InsertIdentifier(int i, int identifier)
{
    CheckIndex(i, Count() + 1);
    m_items.insert(m_items.begin() + i, TIntWrapper{true, identifier});
}

void TGridTableList::InsertTable(int i, const TGridTable *table)
{
    // A null table is stored as position -1, which ResolvedIndex never resolves.
    const int position = table ? table->Position() : -1;
    InsertIndex(i, position);
}

void TGridTableList::Delete(int i)
{
    CheckIndex(i, Count());
    m_items.erase(m_items.begin() + i);
}

const TIntWrapper &TGridTableList::Item(int i) const
{
    CheckIndex(i, Count());
    return m_items[size_t(i)];
}

int TGridTableList::ResolvedIndex(int i) const
{
    if (i < 0 || i >= Count())
        return -1;
    const TIntWrapper &item = m_items[size_t(i)];
    if (!item.IsIdentifier)
        return item.Value >= 0 && item.Value < TGridTable::TableCount() ? item.Value : -1;
    if (item.Value < 0)
        return -1;
    return TGridTable::PositionOfIdentifier(item.Value);
}

TGridTable *TGridTableList::Table(int i) const
{
    const int position = ResolvedIndex(i);
    return position < 0 ? nullptr : TGridTable::TableAt(position);
}

void TGridTableList::CheckIndex(int i, int count) const
{
    if (i < 0 || i >= count)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

} // namespace tremola
