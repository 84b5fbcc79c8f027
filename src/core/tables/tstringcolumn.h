/*
 * A column whose cells hold strings in a list parallel to the table's rows. New rows take Default.
 * WidthInches is both the column's minimum width and, with Default, the part of the definition the
 * column writes, reads and clones.
 */
#pragma once

#include "tables/tcolumn.h"

#include <QStringList>

namespace tremola {

// Cells hold free text, stored as typed.
class TStringColumn : public TColumn
{
public:
    explicit TStringColumn(TGridTable &table) : TColumn(table) {}

    int KindId() const override { return StringKind; }

    QString Default;
    long double WidthInches = 1.0;

    void InsertRows(int row, int count) override;
    void DeleteRow(int row) override;

    QString GetAsText(int row) const override;
    void SetAsText(int row, const QString &text) override;

    long double MinWidthInches() const override { return WidthInches; }
    std::unique_ptr<TColumn> Clone(TGridTable &table) const override;

protected:
    void WriteOwnDefinition(TColStreamWriter &writer) const override;
    void ReadOwnDefinition(TColStreamReader &reader) override;

private:
    QStringList m_values;
};

} // namespace tremola
