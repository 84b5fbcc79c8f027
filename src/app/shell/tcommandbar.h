#pragma once

#include <QToolBar>

class QMenuBar;

namespace tremola {

// The toolbar of the common commands: new, open, save, undo, redo, run, the plots and the
// views. It shows the menu commands themselves, and the plots and the views as buttons that drop
// their menus down, each with the desktop theme's icon or the style's own.
class TCommandBar : public QToolBar
{
    Q_OBJECT

public:
    TCommandBar(QMenuBar *menus, QWidget *parent = nullptr);
};

} // namespace tremola
