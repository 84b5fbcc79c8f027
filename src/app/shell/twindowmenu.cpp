#include "shell/twindowmenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace tremola {

namespace {

constexpr int MaxWindowItems = 50;

// A menu caption shows '&' as typed rather than as a shortcut mark.
QString EscapeAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TWindowMenu::TWindowMenu(QMenu *menu, QMdiArea *area) : QObject(menu), m_area(area)
{
    QAction *cascade = menu->addAction(QStringLiteral("&Cascade"));
    cascade->setObjectName(QStringLiteral("WindowCascadeItem"));
    connect(cascade, &QAction::triggered, area, &QMdiArea::cascadeSubWindows);
    QAction *arrange = menu->addAction(QStringLiteral("&Arrange Icons"));
    arrange->setObjectName(QStringLiteral("WindowArrangeItem"));
    connect(arrange, &QAction::triggered, this, [this] { WindowArrangeClick(); });
    m_separator = menu->addSeparator();
    m_separator->setObjectName(QStringLiteral("WindowListSeparator"));
    m_separator->setVisible(false);
    for (int i = 0; i < MaxWindowItems; ++i) {
        QAction *item = menu->addAction(QString());
        item->setObjectName(QStringLiteral("WindowListItem") + QString::number(i + 1));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, i] { WindowListClick(i); });
        m_items << item;
    }
    connect(menu, &QMenu::aboutToShow, this, [this] { WindowMenuPopup(); });
}

QList<QMdiSubWindow *> TWindowMenu::ChildWindows() const
{
    return m_area->subWindowList(QMdiArea::CreationOrder);
}

void TWindowMenu::WindowMenuPopup()
{
    const QList<QMdiSubWindow *> children = ChildWindows();
    for (int i = 0; i < m_items.size(); ++i) {
        const bool used = i < children.size();
        m_items[i]->setText(used ? EscapeAmpersands(children[i]->windowTitle()) : QString());
        m_items[i]->setVisible(used);
    }
    m_separator->setVisible(!children.isEmpty());
}

void TWindowMenu::WindowArrangeClick()
{
    // Minimised child windows in rows from the bottom left corner of the frame.
    const QSize area = m_area->viewport()->size();
    int x = 0;
    int bottom = area.height();
    for (QMdiSubWindow *child : ChildWindows()) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            bottom -= size.height();
        }
        child->move(x, bottom - size.height());
        x += size.width();
    }
}

void TWindowMenu::WindowListClick(int index)
{
    const QList<QMdiSubWindow *> children = ChildWindows();
    if (index < 0 || index >= children.size())
        return;
    QMdiSubWindow *child = children[index];
    if (child->isMinimized())
        child->showNormal();
    m_area->setActiveSubWindow(child);
}

} // namespace tremola
