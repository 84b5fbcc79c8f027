#include "shell/tcommandbar.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace tremola {

TCommandBar::TCommandBar(QMenuBar *menus, QWidget *parent)
    : QToolBar(QStringLiteral("Commands"), parent)
{
    setObjectName(QStringLiteral("CommandBar"));
    const struct
    {
        const char *item; // nullptr: a separator
        const char *theme;
        QStyle::StandardPixmap fallback;
    } commands[] = {
        {"FileNewItem", "document-new", QStyle::SP_FileIcon},
        {"FileOpenItem", "document-open", QStyle::SP_DialogOpenButton},
        {"FileSaveItem", "document-save", QStyle::SP_DialogSaveButton},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"EditUndoItem", "edit-undo", QStyle::SP_ArrowBack},
        {"EditRedoItem", "edit-redo", QStyle::SP_ArrowForward},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"RunAnalysis1", "system-run", QStyle::SP_MediaPlay},
        {"GraphicsMenu", "x-office-spreadsheet", QStyle::SP_FileDialogContentsView},
        {"ViewGeometryMenu", "view-preview", QStyle::SP_DesktopIcon},
    };
    for (const auto &command : commands) {
        if (!command.item) {
            addSeparator();
            continue;
        }
        const QString name = QString::fromLatin1(command.item);
        QAction *action = menus->findChild<QAction *>(name);
        if (auto *menu = menus->findChild<QMenu *>(name)) {
            // A button of its own that drops the menu down; the menu's title in the menu bar
            // stays text only.
            action = new QAction(menu->title(), this);
            action->setObjectName(name + QStringLiteral("Button"));
            action->setMenu(menu);
        }
        if (!action)
            continue;
        action->setIcon(QIcon::fromTheme(QString::fromLatin1(command.theme),
                                         style()->standardIcon(command.fallback)));
        addAction(action);
        if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action));
            button && action->menu())
            button->setPopupMode(QToolButton::InstantPopup);
    }
}

} // namespace tremola
