#pragma once

#include "tables/tdata.h"

#include <QStringList>

#include <memory>
#include <vector>

class QObject;

namespace tremola {

class TColStreamReader;
class TColStreamWriter;
class TGridTable;

// One column of a grid table: it owns the values of its cells and decides how they are
// defaulted, shown as text, converted on a unit switch and stored in the table's definition.
// Columns hold no widgets; the editor window places its own controls over the cells of columns
// that answer UsesControls.
class TColumn
{
public:
    enum Kind { EnumKind = 0, IntKind = 1, FloatKind = 2, TableKind = 3, StringKind = 4 };

    explicit TColumn(TGridTable &table);
    virtual ~TColumn();
    TColumn(const TColumn &) = delete;
    TColumn &operator=(const TColumn &) = delete;

    virtual int KindId() const = 0;
    TGridTable &Table() const { return *m_table; }
    int Index() const; // position among all columns of the table

    // Cells. Subclasses insert their values for `count` rows at `row`, then call the base,
    // which inserts the handles and renumbers those below.
    virtual void InsertRows(int row, int count);
    virtual void DeleteRow(int row);
    // Raises the error that InsertRows would raise for this column's definition, so the table
    // can refuse new rows before any column took them.
    virtual void CheckInsertRows() const {}
    int RowCount() const { return int(m_data.size()); }
    TData &DataAt(int row) const; // raises EListError outside 0..RowCount-1

    // Headers: GetHeader adds the unit label to the last line of a float column.
    virtual int HeaderCount() const { return int(Headers.size()); }
    virtual QString GetHeader(int index) const;
    const QStringList &GetHeaders() const { return Headers; }

    // Values. The base raises EInvalidCast "Data of wrong type"; AsText of the base is empty.
    virtual TGridTable *GetAsTable(int row) const;
    virtual QObject *GetAsObject(int row) const;
    virtual long double GetAsFloat(int row) const;
    virtual void SetAsFloat(int row, long double value);
    virtual int GetAsInteger(int row) const;
    virtual void SetAsInteger(int row, int value);
    virtual QString GetAsText(int row) const;
    virtual void SetAsText(int row, const QString &text);

    virtual bool GetChanged() const { return false; }
    virtual void ResetChanged() {}
    virtual void HideEditors() {}
    virtual void SetUnits(int /*newUnits*/) {}

    // Smallest on-screen width in inches; the editor widens it to the header text.
    virtual long double MinWidthInches() const = 0;
    virtual bool UsesControls() const { return false; }

    // A new column of the same kind for `table`, with Visible, headers and the kind's own
    // settings copied (SameInGroup starts False).
    virtual std::unique_ptr<TColumn> Clone(TGridTable &table) const = 0;
    // The column's record of the stored definition: kind, headers, Visible, SameInGroup, own part.
    void WriteDefinition(TColStreamWriter &writer) const;
    // Reads the record after its kind: headers, Visible, SameInGroup, then the kind's own part.
    void ReadDefinition(TColStreamReader &reader);

    // Called once the column belongs to the table and holds RowCount cells.
    virtual void Attached() {}

    QStringList Headers;
    bool SameInGroup = false;
    bool Visible = true;

protected:
    // The common part was already written or read by the caller; the kind does its own part.
    virtual void WriteOwnDefinition(TColStreamWriter &writer) const = 0;
    virtual void ReadOwnDefinition(TColStreamReader &reader) = 0;
    void CopyCommonTo(TColumn &clone) const;
    // Rows a value set at `row` goes to: the row's group with SameInGroup, else the row alone.
    int GroupStart(int row) const;
    int GroupSize() const;
    // The last row (exclusive) a value set at `row` goes to.
    int GroupEnd(int row) const;
    // Raise EListError unless 0 <= row < RowCount, or unless `count` rows fit in at `row`.
    void CheckRow(int row) const;
    void CheckInsertPosition(int row, int count) const;
    // The cell took a value: forwards to the table (sub-table rebuild, editor refresh).
    void Changed(int row);

private:
    TGridTable *m_table;
    std::vector<std::unique_ptr<TData>> m_data;
};

} // namespace tremola
