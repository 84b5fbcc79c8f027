#pragma once

#include "tables/ttableeditorhost.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QMdiArea;

namespace tremola {

class TPrompter;
class TTableForm;

// The editor windows of the grid tables: at most one per table, made when a table asks for
// it, freed when the table hides it or goes. The tables it serves name it as their host;
// a window that the user closes is forgotten at once.
class TTableEditors : public QObject, public TTableEditorHost
{
    Q_OBJECT

public:
    // Modeless editors become child windows of `mdiArea`, or free windows when it is null.
    TTableEditors(TPrompter *prompter, QMdiArea *mdiArea, QObject *parent = nullptr);
    // Frees the windows and leaves every table it served without a host.
    ~TTableEditors() override;

    void OpenEditor(TGridTable &table, bool modal) override;
    void CloseEditor(TGridTable &table) override;
    bool IsEditorOpen(const TGridTable &table) const override;
    bool IsEditorModal(const TGridTable &table) const override;

    // The open editor of `table`, or nullptr.
    TTableForm *Form(const TGridTable &table) const;

private:
    TPrompter *m_prompter;
    QPointer<QMdiArea> m_mdiArea;
    QHash<const TGridTable *, QPointer<TTableForm>> m_forms;
};

} // namespace tremola
