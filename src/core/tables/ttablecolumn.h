#pragma once

#include "tables/tcolumn.h"
#include "tables/tgridtablelist.h"

#include <memory>
#include <vector>

namespace tremola {

// Cells hold a sub-table made from a template table, chosen per row by the item of the
// table's first column when that is an enumeration column (entry item - 1 of Templates), or a
// host object supplied through the table's OnInitRow when no template applies. The editor
// shows a button over each cell.
class TTableColumn : public TColumn
{
public:
    explicit TTableColumn(TGridTable &table);
    ~TTableColumn() override;

    int KindId() const override { return TableKind; }

    TGridTableList Templates;

    void InsertRows(int row, int count) override;
    void DeleteRow(int row) override;

    // The sub-table of a row, or nullptr when the cell holds a host object or nothing.
    TGridTable *GetAsTable(int row) const override;
    // Whatever the cell holds: a sub-table, a host object or nullptr.
    QObject *GetAsObject(int row) const override;

    bool GetChanged() const override;
    void ResetChanged() override;
    void HideEditors() override;
    void SetUnits(int newUnits) override;

    long double MinWidthInches() const override { return 2; }
    bool UsesControls() const override { return true; }
    std::unique_ptr<TColumn> Clone(TGridTable &table) const override;

    // Makes the row's cell anew for the row's current item and reports the cell as changed.
    void RebuildRow(int row);
    // "%d: %s" of the row number and the sub-table's Caption or the host object's caption.
    QString ButtonCaption(int row) const;
    // Opens the sub-table's editor, modal when this table's editor is modal; for a host object
    // calls the table's OnButtonClick.
    void ButtonClick(int row);

protected:
    void WriteOwnDefinition(TColStreamWriter &writer) const override;
    void ReadOwnDefinition(TColStreamReader &reader) override;

private:
    struct Cell
    {
        std::unique_ptr<QObject> object;
        bool subTable = false;
    };
    int EnumTypeOf(int row) const;
    const TGridTable *TemplateFor(int enumType) const;
    void CreateCell(int row);
    void Renumber(int fromRow);
    TGridTable *SubTable(int row) const;
    std::vector<Cell> m_cells;
};

} // namespace tremola
