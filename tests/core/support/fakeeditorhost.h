#pragma once

#include "tables/ttableeditorhost.h"

#include <QHash>
#include <QStringList>

// An editor host without windows: it keeps which tables have an editor open, in which mode,
// and records what the tables ask of it in a shared log, as "show <title> modal",
// "show <title> modeless" and "destroy <title>".
class FakeEditorHost : public tremola::TTableEditorHost
{
public:
    explicit FakeEditorHost(QStringList &log) : m_log(log) {}

    void OpenEditor(tremola::TGridTable &table, bool modal) override;
    void CloseEditor(tremola::TGridTable &table) override;
    bool IsEditorOpen(const tremola::TGridTable &table) const override;
    bool IsEditorModal(const tremola::TGridTable &table) const override;

    // The editor closed itself, as when the user closes its window.
    void EditorClosed(const tremola::TGridTable &table) { m_open.remove(&table); }

private:
    QStringList &m_log;
    QHash<const tremola::TGridTable *, bool> m_open; // table -> modal
};
