#pragma once

#include "tables/tcolumn.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace tremola {

class TTableEditorHost;

// A table of typed columns with a row count between limits, a unit system, a changed state
// and, on demand, an editor window shown by its editor host. It knows nothing of the project.
// Sub-tables (cells of a table column) are children of the table that holds them.
class TGridTable : public QObject
{
    Q_OBJECT

public:
    explicit TGridTable(QObject *owner = nullptr);
    // A sub-table for row `ownerRow` (1-based) of `owner`, copied from `templ`.
    static TGridTable *CreateFromTemplate(TGridTable &owner, int ownerRow, const TGridTable &templ);
    ~TGridTable() override;

    // Every live table, in creation order; identifiers are unique among them. Template
    // references name a table by its position in this order.
    static QList<TGridTable *> AllTables(); // a copy
    static int TableCount();
    static TGridTable *TableAt(int position); // nullptr outside 0..TableCount-1
    // Position of the first live table with this identifier, or -1.
    static int PositionOfIdentifier(int identifier);
    int Position() const;

    QString Caption;
    QString Comments;
    QString TopLeft;
    bool HardwiredButton = false;
    int MaxRows = 0; // 0: no upper limit
    QObject *FormParent = nullptr;

    int Identifier() const { return m_identifier; }
    void SetIdentifier(int value); // swaps with the table that holds `value`; negative ignored
    int MinRows() const { return m_minRows; }
    void SetMinRows(int value); // raises EGridError "Value must be greater than 0"
    int RowGroup() const { return m_rowGroup; }
    void SetRowGroup(int value);
    int OwnerRow() const { return m_ownerRow; }
    void SetOwnerRow(int row);
    int Units() const { return m_units; }
    void SetUnits(int newUnits); // converts float columns, passes on to sub-tables
    QByteArray HelpPicture() const { return m_helpPicture; } // image file bytes, may be empty
    void SetHelpPicture(const QByteArray &image);

    // Columns
    int ColumnCount() const { return int(m_columns.size()); }
    TColumn &Column(int index) const; // raises EListError
    // Appends a column made for this table: it takes RowCount cells, and template lists are
    // synchronised as after reading a definition.
    void AddColumn(std::unique_ptr<TColumn> column);
    int IndexOf(const TColumn &column) const;
    int VisibleColumnCount() const;
    TColumn &VisibleColumn(int index) const; // raises EListError "Index out of bounds"
    int VisibleIndexOf(const TColumn &column) const;
    int HeaderRowCount() const;

    // Cells, 0-based; raise EListError outside the table.
    TData &Cell(int col, int row) const;
    bool CellExists(int col, int row) const;

    // Rows
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int count); // no layoutChanged
    void AddRows();
    void InsertRows(int row);
    void DeleteRows(int row);

    // Changed state: the table's own flag or any sub-table's.
    bool GetChanged() const;
    void SetChanged(bool value);
    void ResetChanged();

    // Editor window: requests to the host, which keeps the windows. Without a host (as in
    // the command line program) they do nothing.
    void SetEditorHost(TTableEditorHost *host); // also used by sub-tables created later
    TTableEditorHost *EditorHost() const { return m_editorHost; }
    bool EditorOpen() const;
    bool EditorModal() const;
    void ShowEditor();
    void ShowEditorModal();
    void HideEditor();   // with the editors of its sub-tables
    void ReopenEditor(); // an open editor is made anew, modeless
    QString TitlePath() const;
    QString EditorTitle() const { return Caption + QLatin1Char(' ') + TitlePath(); }

    // Stored column definitions ("Col"): the typed-value stream of the component format.
    QByteArray WriteColumnDefinitions() const;
    // Replaces the columns by those of the stream; raises EGridError.
    void ReadColumnDefinitions(const QByteArray &stream);

    // Host objects held by table-column cells instead of sub-tables (no program table uses them).
    std::function<void(TGridTable &, int col, int row, QObject *data)> OnButtonClick;
    std::function<void(TGridTable &, int col, int row, QObject *data, QString &caption)>
        OnGetButtonCaption;
    std::function<void(TGridTable &, int col, int row, QObject *data, bool &changed)> OnGetChanged;
    std::function<void(TGridTable &, int col, int row, QObject *data)> OnHide;
    std::function<void(TGridTable &, int col, int row, int enumType, QObject *&data)> OnInitRow;
    std::function<void(TGridTable &, int col, int row, QObject *data)> OnResetChanged;
    std::function<void(TGridTable &, int col, QObject *data, int row)> OnSetRow;
    std::function<void(TGridTable &, int col, int row, QObject *data, int units)> OnSetUnits;

    // Called by columns: a cell took a value.
    void CellChanged(TColumn &column, int row);
    // Called by enumeration columns: the item list changed.
    void ItemsChanged(TColumn &column);
    // Pads or trims every table column's template list to the first column's item count.
    void SynchroniseTemplates();
    // True when `templ` is this table, one of the tables holding it, or the template one of
    // them was made from: a sub-table made from it would contain itself.
    bool InTemplateChain(const TGridTable &templ) const;

signals:
    // Structural change (rows added, inserted or deleted, definitions read, unit switch).
    void layoutChanged();
    // One cell took a value (column index over all columns).
    void cellChanged(int column, int row);
    // The window title changed (owner row renumbered).
    void titleChanged();
    void helpPictureChanged();

public:
    // The table that holds this one in a row, or nullptr for a top-level table.
    TGridTable *OwnerTable() const;

private:
    void AttachColumn(std::unique_ptr<TColumn> column);
    void CheckInsertRows() const;
    // Runs `step` on every column even when one fails, so all columns keep the same number of
    // rows; returns the first failure.
    std::exception_ptr ForEachColumn(const std::function<void(TColumn &)> &step);
    void OpenEditor(bool modal);
    // Every sub-table below this one (through its table columns), depth first.
    template <typename Visit> void ForEachNestedTable(Visit visit);

    int m_identifier = 0;
    int m_registrySlot = -1;
    // The table whose row holds this sub-table. Sub-tables are not QObject children of it:
    // Qt finds a child by a linear search from the front of its list when it goes, which made
    // removing the rows of a table with many sub-tables quadratic.
    TGridTable *m_owner = nullptr;
    int m_minRows = 1;
    int m_rowGroup = 1;
    int m_ownerRow = 0;
    int m_units = 1;
    int m_rowCount = 0;
    bool m_changed = false;
    QByteArray m_helpPicture;
    std::vector<std::unique_ptr<TColumn>> m_columns;
    TTableEditorHost *m_editorHost = nullptr;
    QPointer<TGridTable> m_origin; // the template of a sub-table
};

} // namespace tremola
