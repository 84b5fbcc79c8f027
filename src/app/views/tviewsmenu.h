#pragma once

#include "shell/teditorcontext.h"

#include <QObject>

#include <functional>

class QMenu;
class QWidget;

namespace tremola {

// The View Geometry menu: the top view and the two side views of the project (each exists once;
// the menu brings it to the front or builds it) and the 3D view, which `view3D` opens.
class TViewsMenu : public QObject
{
    Q_OBJECT

public:
    TViewsMenu(QMenu *menu, const TEditorContext &context, QWidget *window,
               std::function<void()> view3D);

private:
    void AddView(const QString &text, const QString &itemName, const QString &viewName,
                 const std::function<QWidget *()> &create);

    QMenu *m_menu;
    TEditorContext m_context;
    QWidget *m_window;
};

} // namespace tremola
