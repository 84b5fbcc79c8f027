#include "shell/tdialogregistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tremola {

// A closed instance is hidden at once but freed only when the event loop comes round: it no
// longer counts.
QMdiSubWindow *TDialogRegistry::Live(const QString &name) const
{
    QMdiSubWindow *child = m_windows.value(name);
    return child && !child->isHidden() ? child : nullptr;
}

QWidget *TDialogRegistry::Show(const QString &name, const Factory &create)
{
    QMdiSubWindow *child = Live(name);
    if (!child) {
        QWidget *widget = create();
        child = m_area->addSubWindow(widget, widget->windowFlags());
        child->setAttribute(Qt::WA_DeleteOnClose);
        m_windows.insert(name, child);
    }
    child->showNormal();
    m_area->setActiveSubWindow(child);
    return child->widget();
}

QWidget *TDialogRegistry::Find(const QString &name) const
{
    const QMdiSubWindow *child = Live(name);
    return child ? child->widget() : nullptr;
}

void TDialogRegistry::Close(const QString &name)
{
    if (QMdiSubWindow *child = Live(name))
        child->close();
}

} // namespace tremola
