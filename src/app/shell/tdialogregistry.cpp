#include "shell/tdialogregistry.h"

#include "shell/tchildform.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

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
    KeepInside(child);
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

QMdiSubWindow *TDialogRegistry::AddChild(QWidget *widget)
{
    QMdiSubWindow *child = m_area->addSubWindow(widget);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    KeepInside(child);
    return child;
}

void TDialogRegistry::KeepInside(QMdiSubWindow *child) const
{
    // A window larger than the frame keeps its title bar reachable at the top left; a smaller
    // one is moved in so that it is wholly inside.
    const QSize area = m_area->viewport()->size();
    const QRect frame = child->geometry();
    const int x = std::max(0, std::min(frame.x(), area.width() - frame.width()));
    const int y = std::max(0, std::min(frame.y(), area.height() - frame.height()));
    if (x != frame.x() || y != frame.y())
        child->move(x, y);
}

void TDialogRegistry::FlushActive() const
{
    QMdiSubWindow *child = m_area->currentSubWindow();
    if (!child)
        return;
    if (auto *form = dynamic_cast<TChildForm *>(child->widget()))
        form->FormDeactivate();
}

QList<QWidget *> TDialogRegistry::ChildForms() const
{
    QList<QWidget *> widgets;
    for (QMdiSubWindow *child : m_area->subWindowList(QMdiArea::CreationOrder))
        widgets << child->widget();
    return widgets;
}

void TDialogRegistry::Refresh(QWidget *widget)
{
    if (auto *form = dynamic_cast<TChildForm *>(widget))
        form->FormActivate();
}

void TDialogRegistry::CloseAll() const
{
    m_area->closeAllSubWindows();
}

} // namespace tremola
