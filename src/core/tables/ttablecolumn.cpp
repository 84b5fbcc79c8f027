/*
 * A column whose cells each hold either a sub-table made from a template table or an object
 * supplied by the holding table's host hooks. A row's template is chosen by the value of the
 * table's first column when that is an enumeration column: value n selects Templates entry n-1.
 * Change queries, resets, editor hiding and unit switches walk the cells and pass each one to its
 * sub-table or to the matching hook. Row inserts and deletes keep m_cells in step with the rows
 * and renumber the cells below, so that each sub-table knows its 1-based owner row.
 */
#include "tables/ttablecolumn.h"

#include "tables/tcolstreamreader.h"
#include "tables/tcolstreamwriter.h"
#include "tables/tenumcolumn.h"
#include "tables/tgridtable.h"

#include <exception>

namespace tremola {

namespace {

// Marks the current definition record, which is a list of template identifiers. A record without
// it holds one table position.
const QLatin1String CurrentMarker("FLEXCOLUMN2");

} // namespace

TTableColumn::TTableColumn(TGridTable &table) : TColumn(table) {}

TTableColumn::~TTableColumn() = default;

void TTableColumn::InsertRows(int row, int count)
{
    CheckInsertPosition(row, count);
    // The rows exist before their cells are made, so a failing host hook leaves an empty cell
    // rather than a column out of step with the table.
    std::vector<Cell> fresh(static_cast<size_t>(count));
    m_cells.insert(m_cells.begin() + row, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    TColumn::InsertRows(row, count);
    // Cells that were at `row` and below have moved down by `count`, so their numbers are renewed.
    // The new cells get their numbers when CreateCell makes them.
    Renumber(row + count);
    // Every new row is attempted even after one fails, and only the first exception is rethrown,
    // so a single failing hook does not leave the later rows unbuilt.
    std::exception_ptr failure;
    for (int r = row; r < row + count; ++r) {
        try {
            CreateCell(r);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TTableColumn::DeleteRow(int row)
{
    CheckRow(row);
    // Erasing the cell destroys the sub-table or object it owns.
    m_cells.erase(m_cells.begin() + row);
    TColumn::DeleteRow(row);
    // The following cells have moved up by one. For example, deleting index 1 of 5 moves the old
    // index 3 to index 2, and its sub-table's owner row becomes 3.
    Renumber(row);
}

TGridTable *TTableColumn::GetAsTable(int row) const
{
    CheckRow(row);
    return SubTable(row);
}

QObject *TTableColumn::GetAsObject(int row) const
{
    CheckRow(row);
    return m_cells[size_t(row)].object.get();
}

bool TTableColumn::GetChanged() const
{
    TGridTable &table = Table();
    // The first changed row ends the search. A row with neither a sub-table nor an object never
    // counts as changed.
    for (int row = 0; row < int(m_cells.size()); ++row) {
        if (TGridTable *sub = SubTable(row)) {
            if (sub->GetChanged())
                return true;
            // A sub-table row that reports no change skips the host hook.
            continue;
        }
        QObject *object = m_cells[size_t(row)].object.get();
        bool changed = false;
        if (object && table.OnGetChanged)
            table.OnGetChanged(table, Index(), row, object, changed);
        if (changed)
            return true;
    }
    return false;
}

void TTableColumn::ResetChanged()
{
    TGridTable &table = Table();
    for (int row = 0; row < int(m_cells.size()); ++row) {
        QObject *object = m_cells[size_t(row)].object.get();
        if (TGridTable *sub = SubTable(row))
            sub->ResetChanged();
        else if (object && table.OnResetChanged)
            table.OnResetChanged(table, Index(), row, object);
    }
}

void TTableColumn::HideEditors()
{
    TGridTable &table = Table();
    for (int row = 0; row < int(m_cells.size()); ++row) {
        QObject *object = m_cells[size_t(row)].object.get();
        if (TGridTable *sub = SubTable(row))
            sub->HideEditor();
        else if (object && table.OnHide)
            table.OnHide(table, Index(), row, object);
    }
}

void TTableColumn::SetUnits(int newUnits)
{
    TGridTable &table = Table();
    for (int row = 0; row < int(m_cells.size()); ++row) {
        QObject *object = m_cells[size_t(row)].object.get();
        if (TGridTable *sub = SubTable(row))
            sub->SetUnits(newUnits);
        else if (object && table.OnSetUnits)
            table.OnSetUnits(table, Index(), row, object, newUnits);
    }
}

std::unique_ptr<TColumn> TTableColumn::Clone(TGridTable &table) const
{
    auto clone = std::make_unique<TTableColumn>(table);
    CopyCommonTo(*clone);
    // Entries are copied as the positions they resolve to now, so identifier entries become fixed
    // positions, and entries that name no table become -1.
    for (int i = 0; i < Templates.Count(); ++i)
        clone->Templates.AddIndex(Templates.ResolvedIndex(i));
    return clone;
}

void TTableColumn::RebuildRow(int row)
{
    CheckRow(row);
    // The old sub-table or object is destroyed and a new one is made for the row's current
    // enumeration type.
    CreateCell(row);
    Changed(row);
}

QString TTableColumn::ButtonCaption(int row) const
{
    CheckRow(row);
    QString caption;
    TGridTable &table = Table();
    if (const TGridTable *sub = SubTable(row))
        caption = sub->Caption;
    else if (table.OnGetButtonCaption)
        table.OnGetButtonCaption(table, Index(), row, m_cells[size_t(row)].object.get(), caption);
    // Captions number rows from 1: row 0 whose sub-table is captioned "Loads" shows "1: Loads".
    return QStringLiteral("%1: %2").arg(QString::number(row + 1), caption);
}

void TTableColumn::ButtonClick(int row)
{
    CheckRow(row);
    TGridTable &table = Table();
    if (TGridTable *sub = SubTable(row)) {
        // The sub-table's editor follows the holding table's editor: modal if that one is modal.
        if (table.EditorModal())
            sub->ShowEditorModal();
        else
            sub->ShowEditor();
        return;
    }
    if (table.OnButtonClick)
        table.OnButtonClick(table, Index(), row, m_cells[size_t(row)].object.get());
}

void TTableColumn::WriteOwnDefinition(TColStreamWriter &writer) const
{
    writer.WriteString(CurrentMarker);
    writer.WriteListBegin();
    for (int i = 0; i < Templates.Count(); ++i) {
        const TGridTable *templ = Templates.Table(i);
        // Each entry is saved as the identifier of the table it resolves to now. An entry naming
        // no table is saved as -1, which never resolves when read back.
        writer.WriteInteger(templ ? templ->Identifier() : -1);
    }
    writer.WriteListEnd();
}

void TTableColumn::ReadOwnDefinition(TColStreamReader &reader)
{
    // The old entries are dropped first, so reading a definition again does not add to them.
    Templates = TGridTableList();
    if (reader.ReadString() == CurrentMarker) {
        reader.ReadListBegin();
        while (!reader.EndOfList())
            Templates.AddIdentifier(reader.ReadInteger());
        reader.ReadListEnd();
        return;
    }
    // The older record names one table by its position among all tables. The column is read
    // before it joins the table, so the table's columns so far are those in front of it.
    const int position = reader.ReadInteger();
    const TGridTable &table = Table();
    const auto *first =
        table.ColumnCount() > 0 ? dynamic_cast<const TEnumColumn *>(&table.Column(0)) : nullptr;
    // Without an enumeration first column, the single position becomes the only entry, which is
    // used by enumeration type 1.
    if (!first) {
        Templates.AddIndex(position);
        return;
    }
    // With an enumeration first column, there is one entry per item. With a hardwired button every
    // item uses the stored position. Otherwise item k (counted from 0) refers to identifier k+1;
    // for example, three items give identifiers 1, 2 and 3.
    for (int item = 0; item < first->Items().size(); ++item) {
        if (table.HardwiredButton)
            Templates.AddIndex(position);
        else
            Templates.AddIdentifier(item + 1);
    }
}

int TTableColumn::EnumTypeOf(int row) const
{
    const TGridTable &table = Table();
    const TColumn *first = table.ColumnCount() > 0 ? &table.Column(0) : nullptr;
    // A row falls back to type 1, the first template entry, when there is no first column, when
    // the first column is this one or is not an enumeration, or when it has fewer rows than `row`.
    if (!first || first == this || first->KindId() != EnumKind || row >= first->RowCount())
        return 1;
    return first->GetAsInteger(row);
}

const TGridTable *TTableColumn::TemplateFor(int enumType) const
{
    // Enumeration values start at 1, so type 1 uses entry 0. A type with no entry resolves to
    // nullptr through the list's bounds check.
    const TGridTable *templ = Templates.Table(enumType - 1);
    // A template that leads back to this table or to the template it was made from would
    // nest sub-tables without end: it counts as none.
    if (templ && Table().InTemplateChain(*templ))
        return nullptr;
    return templ;
}

void TTableColumn::CreateCell(int row)
{
    TGridTable &table = Table();
    const int enumType = EnumTypeOf(row);
    Cell &cell = m_cells[size_t(row)];
    if (const TGridTable *templ = TemplateFor(enumType)) {
        // The sub-table is told its 1-based row. The cell owns it, and the true flag lets SubTable
        // cast it back.
        std::unique_ptr<QObject> sub(TGridTable::CreateFromTemplate(table, row + 1, *templ));
        cell = Cell{std::move(sub), true};
        return;
    }
    // Clearing the cell first destroys the old contents, and leaves the cell empty if no object
    // comes or a hook throws.
    cell = Cell{};
    if (!table.OnInitRow)
        return;
    QObject *data = nullptr;
    table.OnInitRow(table, Index(), row, enumType, data);
    // The cell takes ownership of whatever the hook returned. OnSetRow sees the object before it
    // is stored, and if OnSetRow throws, the unique_ptr destroys the object.
    std::unique_ptr<QObject> object(data);
    if (table.OnSetRow)
        table.OnSetRow(table, Index(), object.get(), row);
    m_cells[size_t(row)].object = std::move(object);
}

void TTableColumn::Renumber(int fromRow)
{
    TGridTable &table = Table();
    for (int row = fromRow; row < int(m_cells.size()); ++row) {
        QObject *object = m_cells[size_t(row)].object.get();
        // Sub-tables get the 1-based owner row, while host objects get the 0-based row.
        if (TGridTable *sub = SubTable(row))
            sub->SetOwnerRow(row + 1);
        else if (object && table.OnSetRow)
            table.OnSetRow(table, Index(), object, row);
    }
}

TGridTable *TTableColumn::SubTable(int row) const
{
    const Cell &cell = m_cells[size_t(row)];
    // The static_cast depends on the flag being true only for cells made by CreateFromTemplate,
    // which holds TGridTable objects.
    return cell.subTable ? static_cast<TGridTable *>(cell.object.get()) : nullptr;
}

} // namespace tremola
