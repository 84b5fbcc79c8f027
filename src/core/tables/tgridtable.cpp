#include "tables/tgridtable.h"

#include "tables/tcolstreamreader.h"
#include "tables/tcolstreamwriter.h"
#include "tables/tcolumnregistry.h"
#include "tables/tenumcolumn.h"
#include "tables/ttablecolumn.h"
#include "tables/ttableeditorhost.h"
#include "tables/ttableregistry.h"
#include "terrors.h"

#include <algorithm>
#include <utility>

namespace tremola {

namespace {

// Every table starts with its own value of this counter; identifiers only ever swap, so they
// stay unique among the live tables.
int nextIdentifier = 0;

[[noreturn]] void indexError(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// Runs `step`; a failure is kept in `first` unless an earlier one is there.
template <class Step> void keepFirstFailure(std::exception_ptr &first, Step step)
{
    try {
        step();
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
}

} // namespace

TGridTable::TGridTable(QObject *owner) : QObject(owner)
{
    if (const auto *ownerTable = qobject_cast<const TGridTable *>(owner))
        m_units = ownerTable->m_units;
    m_identifier = nextIdentifier++;
    TTableRegistry::Instance().Add(this, m_registrySlot);
}

TGridTable *TGridTable::CreateFromTemplate(TGridTable &owner, int ownerRow, const TGridTable &templ)
{
    auto table = std::make_unique<TGridTable>();
    table->m_owner = &owner;
    table->m_units = owner.m_units;
    table->m_origin = const_cast<TGridTable *>(&templ);
    table->m_editorHost = owner.m_editorHost;
    table->Caption = templ.Caption;
    table->Comments = templ.Comments;
    table->TopLeft = templ.TopLeft;
    table->SetRowCount(0);
    table->SetMinRows(templ.MinRows());
    table->MaxRows = templ.MaxRows;
    for (const auto &column : templ.m_columns)
        table->AttachColumn(column->Clone(*table));
    table->SetOwnerRow(ownerRow);
    table->SetRowCount(table->MinRows());
    emit table->layoutChanged();
    return table.release();
}

TGridTable::~TGridTable()
{
    // The editor goes before the cells it shows.
    if (m_editorHost)
        m_editorHost->CloseEditor(*this);
    // Freeing the cells frees the sub-tables with them.
    for (auto &column : m_columns) {
        while (column->RowCount() > 0)
            column->DeleteRow(column->RowCount() - 1);
    }
    m_rowCount = 0;
    m_columns.clear();
    TTableRegistry::Instance().Remove(m_registrySlot);
}

QList<TGridTable *> TGridTable::AllTables()
{
    return TTableRegistry::Instance().Tables();
}

int TGridTable::TableCount()
{
    return TTableRegistry::Instance().Count();
}

TGridTable *TGridTable::TableAt(int position)
{
    return TTableRegistry::Instance().At(position);
}

int TGridTable::PositionOfIdentifier(int identifier)
{
    return TTableRegistry::Instance().FindPosition(
        [identifier](const TGridTable &table) { return table.m_identifier == identifier; });
}

int TGridTable::Position() const
{
    return TTableRegistry::Instance().PositionOf(m_registrySlot);
}

template <typename Visit> void TGridTable::ForEachNestedTable(Visit visit)
{
    for (auto &column : m_columns) {
        if (!dynamic_cast<TTableColumn *>(column.get()))
            continue;
        for (int row = 0; row < column->RowCount(); ++row) {
            if (TGridTable *nested = column->GetAsTable(row)) {
                visit(*nested);
                nested->ForEachNestedTable(visit);
            }
        }
    }
}

void TGridTable::SetIdentifier(int value)
{
    if (value < 0)
        return;
    for (TGridTable *table : AllTables()) {
        if (table != this && table->m_identifier == value)
            table->m_identifier = m_identifier;
    }
    m_identifier = value;
}

void TGridTable::SetMinRows(int value)
{
    if (value <= 0)
        throw EGridError(QStringLiteral("Value must be greater than 0"));
    m_minRows = value;
}

void TGridTable::SetRowGroup(int value)
{
    m_rowGroup = std::max(1, value);
}

void TGridTable::SetOwnerRow(int row)
{
    if (row == m_ownerRow)
        return;
    m_ownerRow = row;
    // The row number is part of the title of every table nested below this one, too.
    emit titleChanged();
    ForEachNestedTable([](TGridTable &nested) { emit nested.titleChanged(); });
}

void TGridTable::SetUnits(int newUnits)
{
    if (newUnits == m_units)
        return;
    // Columns convert from the old system, so Units changes only after them.
    const std::exception_ptr failure =
        ForEachColumn([newUnits](TColumn &column) { column.SetUnits(newUnits); });
    m_units = newUnits;
    emit layoutChanged();
    if (failure)
        std::rethrow_exception(failure);
}

void TGridTable::SetHelpPicture(const QByteArray &image)
{
    m_helpPicture = image;
    emit helpPictureChanged();
}

TColumn &TGridTable::Column(int index) const
{
    if (index < 0 || index >= ColumnCount())
        indexError(index);
    return *m_columns[size_t(index)];
}

void TGridTable::AddColumn(std::unique_ptr<TColumn> column)
{
    if (!column || &column->Table() != this)
        throw EGridError(QStringLiteral("Column belongs to another table"));
    AttachColumn(std::move(column));
    SynchroniseTemplates();
    emit layoutChanged();
}

int TGridTable::IndexOf(const TColumn &column) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].get() == &column)
            return int(i);
    }
    return -1;
}

int TGridTable::VisibleColumnCount() const
{
    return int(std::count_if(m_columns.begin(), m_columns.end(),
                             [](const auto &column) { return column->Visible; }));
}

TColumn &TGridTable::VisibleColumn(int index) const
{
    int visible = 0;
    for (const auto &column : m_columns) {
        if (column->Visible && visible++ == index)
            return *column;
    }
    throw EListError(QStringLiteral("Index out of bounds"));
}

int TGridTable::VisibleIndexOf(const TColumn &column) const
{
    int visible = 0;
    for (const auto &candidate : m_columns) {
        if (!candidate->Visible)
            continue;
        if (candidate.get() == &column)
            return visible;
        ++visible;
    }
    return -1;
}

int TGridTable::HeaderRowCount() const
{
    int count = 0;
    for (const auto &column : m_columns) {
        if (column->Visible)
            count = std::max(count, column->HeaderCount());
    }
    return count;
}

TData &TGridTable::Cell(int col, int row) const
{
    if (col < 0 || col >= ColumnCount())
        indexError(col);
    if (row < 0 || row >= m_rowCount)
        indexError(row);
    return m_columns[size_t(col)]->DataAt(row);
}

bool TGridTable::CellExists(int col, int row) const
{
    return col >= 0 && col < ColumnCount() && row >= 0 && row < m_rowCount;
}

// With a RowGroup above 1 a count that is not a multiple of it leaves a shorter last group:
// every column always holds exactly RowCount cells. The missing rows are added to each column
// at once: rows added at the end take the same values one by one or together, and a read of
// a long table would otherwise pay a column's bookkeeping for every row.
void TGridTable::SetRowCount(int count)
{
    count = std::max(0, count);
    if (count > m_rowCount)
        CheckInsertRows();
    m_rowCount = count;
    std::exception_ptr failure;
    for (auto &column : m_columns) {
        while (column->RowCount() > count)
            keepFirstFailure(failure, [&] { column->DeleteRow(column->RowCount() - 1); });
        const int before = column->RowCount();
        if (before < count)
            keepFirstFailure(failure, [&] { column->InsertRows(before, count - before); });
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TGridTable::AddRows()
{
    CheckInsertRows();
    const int at = m_rowCount;
    const int group = m_rowGroup;
    m_rowCount += group;
    const std::exception_ptr failure =
        ForEachColumn([at, group](TColumn &column) { column.InsertRows(at, group); });
    emit layoutChanged();
    if (failure)
        std::rethrow_exception(failure);
}

void TGridTable::InsertRows(int row)
{
    if (row < 0 || row > m_rowCount)
        indexError(row);
    CheckInsertRows();
    const int start = row / m_rowGroup * m_rowGroup;
    const int group = m_rowGroup;
    m_rowCount += group;
    const std::exception_ptr failure =
        ForEachColumn([start, group](TColumn &column) { column.InsertRows(start, group); });
    emit layoutChanged();
    if (failure)
        std::rethrow_exception(failure);
}

void TGridTable::DeleteRows(int row)
{
    if (row < 0 || row >= m_rowCount)
        indexError(row);
    const int start = row / m_rowGroup * m_rowGroup;
    const int count = std::min(m_rowGroup, m_rowCount - start);
    m_rowCount -= count;
    const std::exception_ptr failure = ForEachColumn([start, count](TColumn &column) {
        for (int i = 0; i < count; ++i)
            column.DeleteRow(start);
    });
    emit layoutChanged();
    if (failure)
        std::rethrow_exception(failure);
}

bool TGridTable::GetChanged() const
{
    return m_changed || std::any_of(m_columns.begin(), m_columns.end(),
                                    [](const auto &column) { return column->GetChanged(); });
}

void TGridTable::SetChanged(bool value)
{
    if (value)
        m_changed = true;
    else
        ResetChanged();
}

void TGridTable::ResetChanged()
{
    m_changed = false;
    for (auto &column : m_columns)
        column->ResetChanged();
}

void TGridTable::SetEditorHost(TTableEditorHost *host)
{
    m_editorHost = host;
    ForEachNestedTable([host](TGridTable &nested) { nested.m_editorHost = host; });
}

bool TGridTable::EditorOpen() const
{
    return m_editorHost && m_editorHost->IsEditorOpen(*this);
}

bool TGridTable::EditorModal() const
{
    return m_editorHost && m_editorHost->IsEditorModal(*this);
}

void TGridTable::ShowEditor()
{
    OpenEditor(false);
}

void TGridTable::ShowEditorModal()
{
    OpenEditor(true);
}

void TGridTable::HideEditor()
{
    if (m_editorHost)
        m_editorHost->CloseEditor(*this);
    for (auto &column : m_columns)
        column->HideEditors();
}

void TGridTable::ReopenEditor()
{
    if (!EditorOpen())
        return;
    HideEditor();
    ShowEditor();
}

QString TGridTable::TitlePath() const
{
    QString path = OwnerTable() ? OwnerTable()->TitlePath() : QString();
    if (m_ownerRow != 0)
        path += QLatin1Char(' ') + QString::number(m_ownerRow);
    return path;
}

QByteArray TGridTable::WriteColumnDefinitions() const
{
    TColStreamWriter writer;
    writer.WriteInteger(ColumnCount());
    for (const auto &column : m_columns)
        column->WriteDefinition(writer);
    return writer.Data();
}

void TGridTable::ReadColumnDefinitions(const QByteArray &stream)
{
    TColStreamReader reader(stream);
    int count = 0;
    try {
        count = reader.ReadInteger();
    } catch (const ETremolaError &) {
        throw EGridError(QStringLiteral("Error reading column count"));
    }
    if (count < 0)
        throw EGridError(QStringLiteral("Error reading column count"));
    m_columns.clear();
    try {
        for (int i = 0; i < count; ++i) {
            try {
                const TColumnRegistry::Constructor construct =
                    TColumnRegistry::ClassOf(reader.ReadInteger());
                if (!construct)
                    throw EGridError(QStringLiteral("Error Column Class not defined"));
                AttachColumn(construct(*this, reader));
                SynchroniseTemplates();
            } catch (const ETremolaError &error) {
                throw EGridError(QStringLiteral("Error occured when creating column %1: %2")
                                     .arg(QString::number(i), error.Message));
            }
        }
    } catch (...) {
        // The columns read so far stay; an open editor must show them.
        emit layoutChanged();
        throw;
    }
    emit layoutChanged();
}

void TGridTable::CellChanged(TColumn &column, int row)
{
    const int index = IndexOf(column);
    if (index == 0 && column.KindId() == TColumn::EnumKind) {
        // The row's item chooses the template of its sub-tables.
        for (auto &candidate : m_columns) {
            auto *tableColumn = dynamic_cast<TTableColumn *>(candidate.get());
            if (tableColumn && row < tableColumn->RowCount())
                tableColumn->RebuildRow(row);
        }
    }
    emit cellChanged(index, row);
}

void TGridTable::ItemsChanged(TColumn &column)
{
    const int index = IndexOf(column);
    if (index == 0)
        SynchroniseTemplates();
    // An open editor fills its drop-down lists anew.
    if (index >= 0)
        emit layoutChanged();
}

void TGridTable::SynchroniseTemplates()
{
    const auto *first =
        m_columns.empty() ? nullptr : dynamic_cast<const TEnumColumn *>(m_columns.front().get());
    const int count = first ? int(first->Items().size()) : 1;
    for (auto &column : m_columns) {
        auto *tableColumn = dynamic_cast<TTableColumn *>(column.get());
        if (!tableColumn)
            continue;
        TGridTableList &templates = tableColumn->Templates;
        while (templates.Count() < count)
            templates.AddIndex(-1);
        while (templates.Count() > count)
            templates.Delete(templates.Count() - 1);
    }
}

bool TGridTable::InTemplateChain(const TGridTable &templ) const
{
    for (const TGridTable *table = this; table; table = table->OwnerTable()) {
        if (table == &templ || table->m_origin == &templ)
            return true;
    }
    return false;
}

void TGridTable::AttachColumn(std::unique_ptr<TColumn> column)
{
    TColumn &attached = *column;
    m_columns.push_back(std::move(column));
    try {
        while (attached.RowCount() < m_rowCount) {
            const int before = attached.RowCount();
            attached.InsertRows(before, std::min(m_rowGroup, m_rowCount - before));
        }
    } catch (...) {
        m_columns.pop_back();
        throw;
    }
    attached.Attached();
}

void TGridTable::CheckInsertRows() const
{
    for (const auto &column : m_columns)
        column->CheckInsertRows();
}

std::exception_ptr TGridTable::ForEachColumn(const std::function<void(TColumn &)> &step)
{
    std::exception_ptr failure;
    for (auto &column : m_columns)
        keepFirstFailure(failure, [&] { step(*column); });
    return failure;
}

void TGridTable::OpenEditor(bool modal)
{
    if (VisibleColumnCount() == 0 || !m_editorHost)
        return;
    m_editorHost->OpenEditor(*this, modal);
}

TGridTable *TGridTable::OwnerTable() const
{
    return m_owner ? m_owner : qobject_cast<TGridTable *>(parent());
}

} // namespace tremola

#include "moc_tgridtable.cpp"
