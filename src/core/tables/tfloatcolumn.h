#pragma once

#include "tables/tcolumn.h"

#include <vector>

namespace tremola {

// Cells hold extended floats in the table's unit system; UnitsText is the unit placeholder
// text that labels the header and converts the values on a unit switch.
//
// With TopDepth the column holds the top depths of layers and the next column, which must be
// a float column, their bottom depths: new and deleted rows and edited depths keep the layers
// contiguous (a layer's top equals the bottom of the layer above).
class TFloatColumn : public TColumn
{
public:
    explicit TFloatColumn(TGridTable &table) : TColumn(table) {}

    int KindId() const override { return FloatKind; }

    long double Default = 0;
    bool TopDepth = false;
    QString UnitsText;

    void InsertRows(int row, int count) override;
    void DeleteRow(int row) override;
    // Raises EGridError when TopDepth is set and the next column is no float column. The
    // table asks before it adds rows; a column that joins a table with rows takes them
    // before its partner has joined.
    void CheckInsertRows() const override;

    // The last header line carries the unit label: "%s (%s)  ".
    QString GetHeader(int index) const override;

    long double GetAsFloat(int row) const override;
    void SetAsFloat(int row, long double value) override;
    // General format with 8 significant digits.
    QString GetAsText(int row) const override;
    void SetAsText(int row, const QString &text) override;

    // Multiplies every value by the factor from the table's current system to `newUnits`.
    void SetUnits(int newUnits) override;

    long double MinWidthInches() const override { return 0.5; }
    std::unique_ptr<TColumn> Clone(TGridTable &table) const override;

protected:
    void WriteOwnDefinition(TColStreamWriter &writer) const override;
    void ReadOwnDefinition(TColStreamReader &reader) override;

private:
    // The depth partners of this column, or nullptr.
    TFloatColumn *BottomColumn() const;
    TFloatColumn *TopColumn() const;
    void Store(int row, long double value);
    std::vector<long double> m_values;
};

} // namespace tremola
