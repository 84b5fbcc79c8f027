#pragma once

#include <QList>

#include <vector>

namespace tremola {

class TGridTable;

// Every live table in creation order, with its position among the live ones. Template
// references name tables by that position, so removing a table moves every later table one
// place up. Tables are added at the end and removed anywhere; a project with a million load
// histories makes and frees a million sub-tables, so adding, removing and both look-ups take
// logarithmic time: removed tables leave an empty slot, and a Fenwick tree over the slots
// counts the live tables before any slot.
class TTableRegistry
{
public:
    static TTableRegistry &Instance();

    void Add(TGridTable *table, int &slot);
    void Remove(int slot);

    int Count() const { return m_live; }
    // Position among the live tables; -1 for a slot that holds no table.
    int PositionOf(int slot) const;
    // The table at `position`, or nullptr outside 0..Count-1.
    TGridTable *At(int position) const;
    // Position of the first live table for which `match` holds, or -1; walks the slots in order.
    template <typename Match> int FindPosition(Match match) const
    {
        int position = 0;
        for (const Entry &entry : m_slots) {
            if (!entry.table)
                continue;
            if (match(*entry.table))
                return position;
            ++position;
        }
        return -1;
    }
    // All live tables in order (a copy).
    QList<TGridTable *> Tables() const;

private:
    void Compact();
    int Prefix(int count) const; // live tables among the first `count` slots
    void Update(int slot, int delta);

    struct Entry
    {
        TGridTable *table;
        int *slot; // the table's own record of its slot, renumbered on compaction
    };
    std::vector<Entry> m_slots;
    std::vector<int> m_tree; // 1-based Fenwick tree; m_tree[0] unused
    int m_live = 0;
};

} // namespace tremola
