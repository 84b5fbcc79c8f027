#pragma once

#include <memory>
#include <typeinfo>

namespace tremola {

class TColStreamReader;
class TColumn;
class TGridTable;

// The column kinds a stored definition may name, by their integer id: 0 enumeration,
// 1 integer, 2 float, 3 table, 4 text.
class TColumnRegistry
{
public:
    // Makes a column of one kind for `table` from the rest of its stored record.
    using Constructor = std::unique_ptr<TColumn> (*)(TGridTable &table, TColStreamReader &reader);

    // The id of a column class, or -1 when it is not registered.
    static int KindOf(const std::type_info &columnClass);
    // The constructor of a kind, or nullptr when no class is registered under it.
    static Constructor ClassOf(int kind);
};

} // namespace tremola
