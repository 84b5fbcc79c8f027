#pragma once

#include "tables/tcolumn.h"

#include <QStringList>

#include <vector>

namespace tremola {

// Cells hold the 1-based item number of a fixed item list; the editor shows a drop-down list
// over each cell. Texts and the stored data file carry the number, not the item text.
class TEnumColumn : public TColumn
{
public:
    explicit TEnumColumn(TGridTable &table) : TColumn(table) {}

    int KindId() const override { return EnumKind; }

    const QStringList &Items() const { return m_items; }
    // Tells the table, which keeps its template lists as long as the first column's items.
    void SetItems(const QStringList &items);

    void InsertRows(int row, int count) override;
    void DeleteRow(int row) override;

    int GetAsInteger(int row) const override;
    // Any number is stored, also one beyond the item count; storing the number a cell already
    // holds does nothing at all.
    void SetAsInteger(int row, int value) override;
    QString GetAsText(int row) const override;
    // Typed text must evaluate to a whole 32-bit number: "Value must be an integer."
    void SetAsText(int row, const QString &text) override;

    long double MinWidthInches() const override { return 1.5; }
    bool UsesControls() const override { return true; }
    std::unique_ptr<TColumn> Clone(TGridTable &table) const override;

protected:
    void WriteOwnDefinition(TColStreamWriter &writer) const override;
    void ReadOwnDefinition(TColStreamReader &reader) override;

private:
    QStringList m_items;
    std::vector<int> m_values;
};

} // namespace tremola
