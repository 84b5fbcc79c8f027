#include "fakeeditorhost.h"

#include "tables/tgridtable.h"

using tremola::TGridTable;

void FakeEditorHost::OpenEditor(TGridTable &table, bool modal)
{
    // An open editor is shown again in the mode it was made in.
    const bool shownModal = m_open.value(&table, modal);
    m_open.insert(&table, shownModal);
    m_log.append(QStringLiteral("show %1 %2")
                     .arg(table.EditorTitle(),
                          shownModal ? QStringLiteral("modal") : QStringLiteral("modeless")));
}

void FakeEditorHost::CloseEditor(TGridTable &table)
{
    if (m_open.remove(&table))
        m_log.append(QStringLiteral("destroy %1").arg(table.EditorTitle()));
}

bool FakeEditorHost::IsEditorOpen(const TGridTable &table) const
{
    return m_open.contains(&table);
}

bool FakeEditorHost::IsEditorModal(const TGridTable &table) const
{
    return m_open.value(&table, false);
}
