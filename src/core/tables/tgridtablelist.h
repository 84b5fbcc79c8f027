#pragma once

#include "tables/tintwrapper.h"

#include <vector>

namespace tremola {

class TGridTable;

// A list of references to tables, kept by position in TGridTable::AllTables or by Identifier
// and resolved when used: an identifier names the first live table that has it; a position
// outside AllTables, a negative identifier and an identifier no table has name no table.
class TGridTableList
{
public:
    int Count() const { return int(m_items.size()); }
    void AddIndex(int position);
    void AddIdentifier(int identifier);
    void AddTable(const TGridTable *table); // by its current position; -1 for none
    void InsertIndex(int i, int position);
    void InsertIdentifier(int i, int identifier);
    void InsertTable(int i, const TGridTable *table);
    void Delete(int i);                   // raises EListError outside 0..Count-1
    const TIntWrapper &Item(int i) const; // raises EListError outside 0..Count-1

    // The position in AllTables entry `i` refers to, or -1; -1 also for `i` outside the list.
    int ResolvedIndex(int i) const;
    // The table entry `i` refers to, or nullptr.
    TGridTable *Table(int i) const;

private:
    void CheckIndex(int i, int count) const;
    std::vector<TIntWrapper> m_items;
};

} // namespace tremola
