#include "tables/ttableeditors.h"

#include "tables/tgridtable.h"
#include "tables/ttableform.h"

#include <QMdiArea>

#include <utility>

namespace tremola {

TTableEditors::TTableEditors(TPrompter *prompter, QMdiArea *mdiArea, QObject *parent)
    : QObject(parent), m_prompter(prompter), m_mdiArea(mdiArea)
{}

TTableEditors::~TTableEditors()
{
    // Taken first: a window may move the focus as it goes, and nothing may find it listed.
    const auto forms = std::exchange(m_forms, {});
    for (const QPointer<TTableForm> &form : forms) {
        if (form)
            form->DestroyEditor();
    }
    for (TGridTable *table : TGridTable::AllTables()) {
        if (table->EditorHost() == this)
            table->SetEditorHost(nullptr);
    }
}

void TTableEditors::OpenEditor(TGridTable &table, bool modal)
{
    QPointer<TTableForm> form = Form(table);
    if (!form) {
        form = new TTableForm(table, modal, m_prompter, m_mdiArea);
        m_forms.insert(&table, form);
        // The window forgets its table when the user closes it; so does this list.
        const TGridTable *key = &table;
        connect(form, &TTableForm::closed, this, [this, key] { m_forms.remove(key); });
    }
    // A modal editor returns here once it was closed.
    form->ShowEditor();
}

void TTableEditors::CloseEditor(TGridTable &table)
{
    if (const QPointer<TTableForm> form = m_forms.take(&table))
        form->DestroyEditor();
}

bool TTableEditors::IsEditorOpen(const TGridTable &table) const
{
    return Form(table) != nullptr;
}

bool TTableEditors::IsEditorModal(const TGridTable &table) const
{
    const TTableForm *form = Form(table);
    return form && form->IsModal();
}

TTableForm *TTableEditors::Form(const TGridTable &table) const
{
    return m_forms.value(&table);
}

} // namespace tremola
