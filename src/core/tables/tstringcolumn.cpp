/*
 * Keeps a text column's cells as a list of strings in step with the table's rows. It writes, reads
 * and clones its default text and width as the column's own part of the definition.
 */
#include "tables/tstringcolumn.h"

#include "tables/tcolstreamreader.h"
#include "tables/tcolstreamwriter.h"

namespace tremola {

void TStringColumn::InsertRows(int row, int count)
{
    CheckInsertPosition(row, count);
    // The cells are inserted, each holding Default, before TColumn::InsertRows is called.
    m_values.insert(row, count, Default);
    TColumn::InsertRows(row, count);
}

void TStringColumn::DeleteRow(int row)
{
    CheckRow(row);
    m_values.removeAt(row);
    TColumn::DeleteRow(row);
}

QString TStringColumn::GetAsText(int row) const
{
    CheckRow(row);
    return m_values.at(row);
}

void TStringColumn::SetAsText(int row, const QString &text)
{
    CheckRow(row);
    // Writing one row stores the text in every row from GroupStart to GroupEnd of that row, and
    // reports each of those rows as changed.
    for (int r = GroupStart(row); r < GroupEnd(row); ++r) {
        m_values[r] = text;
        Changed(r);
    }
}

std::unique_ptr<TColumn> TStringColumn::Clone(TGridTable &table) const
{
    auto clone = std::make_unique<TStringColumn>(table);
    CopyCommonTo(*clone);
    clone->Default = Default;
    clone->WidthInches = WidthInches;
    return clone;
}

void TStringColumn::WriteOwnDefinition(TColStreamWriter &writer) const
{
    // ReadOwnDefinition reads these back in the same order: the default text, then the width.
    writer.WriteString(Default);
    writer.WriteFloat(WidthInches);
}

void TStringColumn::ReadOwnDefinition(TColStreamReader &reader)
{
    Default = reader.ReadString();
    WidthInches = reader.ReadFloat();
}

} // namespace tremola
