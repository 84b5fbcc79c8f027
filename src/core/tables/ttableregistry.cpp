#include "tables/ttableregistry.h"

namespace tremola {

namespace {

int lowBit(int i)
{
    return i & -i;
}

} // namespace

TTableRegistry &TTableRegistry::Instance()
{
    static TTableRegistry registry;
    return registry;
}

void TTableRegistry::Add(TGridTable *table, int &slot)
{
    if (m_tree.empty())
        m_tree.push_back(0);
    m_slots.push_back({table, &slot});
    slot = int(m_slots.size()) - 1;
    // Node i of the tree covers slots i - lowBit(i) + 1 .. i (1-based): the live tables among
    // the earlier slots of that range, plus this one.
    const int i = int(m_slots.size());
    m_tree.push_back(1 + Prefix(i - 1) - Prefix(i - lowBit(i)));
    ++m_live;
}

void TTableRegistry::Remove(int slot)
{
    if (slot < 0 || slot >= int(m_slots.size()) || !m_slots[size_t(slot)].table)
        return;
    m_slots[size_t(slot)] = {nullptr, nullptr};
    Update(slot, -1);
    --m_live;
    // Empty slots at the end go at once (the tree's last nodes cover no earlier node); many
    // empty slots elsewhere are squeezed out now and then.
    while (!m_slots.empty() && !m_slots.back().table) {
        m_slots.pop_back();
        m_tree.pop_back();
    }
    if (m_slots.size() > 64 && size_t(m_live) < m_slots.size() / 2)
        Compact();
}

int TTableRegistry::PositionOf(int slot) const
{
    if (slot < 0 || slot >= int(m_slots.size()) || !m_slots[size_t(slot)].table)
        return -1;
    return Prefix(slot);
}

TGridTable *TTableRegistry::At(int position) const
{
    if (position < 0 || position >= m_live)
        return nullptr;
    // The smallest slot whose prefix count exceeds `position`, found by descending the tree.
    int node = 0;
    int remaining = position + 1;
    int step = 1;
    while (step * 2 <= int(m_slots.size()))
        step *= 2;
    for (; step > 0; step /= 2) {
        const int next = node + step;
        if (next <= int(m_slots.size()) && m_tree[size_t(next)] < remaining) {
            node = next;
            remaining -= m_tree[size_t(next)];
        }
    }
    return m_slots[size_t(node)].table;
}

QList<TGridTable *> TTableRegistry::Tables() const
{
    QList<TGridTable *> tables;
    tables.reserve(m_live);
    for (const Entry &entry : m_slots) {
        if (entry.table)
            tables.append(entry.table);
    }
    return tables;
}

void TTableRegistry::Compact()
{
    std::vector<Entry> kept;
    kept.reserve(size_t(m_live));
    for (const Entry &entry : m_slots) {
        if (entry.table) {
            *entry.slot = int(kept.size());
            kept.push_back(entry);
        }
    }
    m_slots = std::move(kept);
    m_tree.assign(m_slots.size() + 1, 0);
    for (int i = 1; i <= int(m_slots.size()); ++i)
        m_tree[size_t(i)] = lowBit(i);
}

int TTableRegistry::Prefix(int count) const
{
    int sum = 0;
    for (int i = count; i > 0; i -= lowBit(i))
        sum += m_tree[size_t(i)];
    return sum;
}

void TTableRegistry::Update(int slot, int delta)
{
    for (int i = slot + 1; i < int(m_tree.size()); i += lowBit(i))
        m_tree[size_t(i)] += delta;
}

} // namespace tremola
