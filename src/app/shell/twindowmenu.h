#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace tremola {

// The Window menu: cascade the child windows, line up the minimised ones at the bottom, and a
// list of the open child windows that brings the chosen one to the front.
class TWindowMenu : public QObject
{
    Q_OBJECT

public:
    TWindowMenu(QMenu *menu, QMdiArea *area);

private:
    QList<QMdiSubWindow *> ChildWindows() const;
    void WindowMenuPopup();
    void WindowArrangeClick();
    void WindowListClick(int index);

    QMdiArea *m_area;
    QAction *m_separator = nullptr;
    QList<QAction *> m_items;
};

} // namespace tremola
