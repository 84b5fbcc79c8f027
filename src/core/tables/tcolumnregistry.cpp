#include "tables/tcolumnregistry.h"

#include "tables/tenumcolumn.h"
#include "tables/tfloatcolumn.h"
#include "tables/tintcolumn.h"
#include "tables/tstringcolumn.h"
#include "tables/ttablecolumn.h"

#include <array>
#include <typeindex>

namespace tremola {

namespace {

template <class C> std::unique_ptr<TColumn> construct(TGridTable &table, TColStreamReader &reader)
{
    auto column = std::make_unique<C>(table);
    column->ReadDefinition(reader);
    return column;
}

struct Entry
{
    int kind;
    std::type_index columnClass;
    TColumnRegistry::Constructor constructor;
};

const std::array<Entry, 5> &entries()
{
    static const std::array<Entry, 5> registered{{
        {TColumn::EnumKind, typeid(TEnumColumn), &construct<TEnumColumn>},
        {TColumn::IntKind, typeid(TIntColumn), &construct<TIntColumn>},
        {TColumn::FloatKind, typeid(TFloatColumn), &construct<TFloatColumn>},
        {TColumn::TableKind, typeid(TTableColumn), &construct<TTableColumn>},
        {TColumn::StringKind, typeid(TStringColumn), &construct<TStringColumn>},
    }};
    return registered;
}

} // namespace

int TColumnRegistry::KindOf(const std::type_info &columnClass)
{
    for (const Entry &entry : entries()) {
        if (entry.columnClass == std::type_index(columnClass))
            return entry.kind;
    }
    return -1;
}

TColumnRegistry::Constructor TColumnRegistry::ClassOf(int kind)
{
    for (const Entry &entry : entries()) {
        if (entry.kind == kind)
            return entry.constructor;
    }
    return nullptr;
}

} // namespace tremola
