#pragma once

#include "tables/tgridtable.h"
#include "tables/ttableeditor.h"

#include <QStringList>

// An editor window without a window: it records what its table asks of it in a shared log,
// as "show <title> modal", "show <title> modeless" and "destroy <title>".
class FakeTableEditor : public tremola::TTableEditor
{
public:
    FakeTableEditor(tremola::TGridTable &table, bool modal, QStringList &log);

    void ShowEditor() override;
    bool IsModal() const override { return m_modal; }
    void DestroyEditor() override;

    // A factory for TGridTable::SetEditorFactory that makes fake editors logging to `log`.
    static tremola::TGridTable::EditorFactory Factory(QStringList &log);

private:
    tremola::TGridTable &m_table;
    bool m_modal;
    QStringList &m_log;
};
