#pragma once

#include "tables/tcolumn.h"

#include <climits>
#include <vector>

namespace tremola {

// Cells hold integers. The range applies to typed text while the table's editor is open.
class TIntColumn : public TColumn
{
public:
    explicit TIntColumn(TGridTable &table) : TColumn(table) {}

    int KindId() const override { return IntKind; }

    int Default = 0;
    int MinValue = INT_MIN;
    int MaxValue = INT_MAX;

    void InsertRows(int row, int count) override;
    void DeleteRow(int row) override;

    int GetAsInteger(int row) const override;
    void SetAsInteger(int row, int value) override;
    QString GetAsText(int row) const override;
    // With an editor open, a fraction ("Entry must be an integer.") and a value outside
    // MinValue..MaxValue ("Entry must be between %d and %d.") are refused; otherwise the value
    // is rounded.
    void SetAsText(int row, const QString &text) override;

    long double MinWidthInches() const override { return 0.5; }
    std::unique_ptr<TColumn> Clone(TGridTable &table) const override;

protected:
    void WriteOwnDefinition(TColStreamWriter &writer) const override;
    void ReadOwnDefinition(TColStreamReader &reader) override;

private:
    std::vector<int> m_values;
};

} // namespace tremola
