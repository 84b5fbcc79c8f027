#pragma once

namespace tremola {

// One template reference: a table's position in TGridTable::AllTables, or its Identifier.
struct TIntWrapper
{
    bool IsIdentifier = false;
    int Value = -1;
};

} // namespace tremola
