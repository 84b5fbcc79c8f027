#include "faketableeditor.h"

using tremola::TGridTable;

FakeTableEditor::FakeTableEditor(TGridTable &table, bool modal, QStringList &log)
    : m_table(table), m_modal(modal), m_log(log)
{}

void FakeTableEditor::ShowEditor()
{
    m_log.append(QStringLiteral("show %1 %2")
                     .arg(m_table.EditorTitle(),
                          m_modal ? QStringLiteral("modal") : QStringLiteral("modeless")));
}

void FakeTableEditor::DestroyEditor()
{
    m_log.append(QStringLiteral("destroy %1").arg(m_table.EditorTitle()));
    delete this;
}

TGridTable::EditorFactory FakeTableEditor::Factory(QStringList &log)
{
    return [&log](TGridTable &table, bool modal) {
        return new FakeTableEditor(table, modal, log);
    };
}
