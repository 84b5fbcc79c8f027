#include "views/tviewsmenu.h"

#include "shell/tcommandguard.h"
#include "shell/tdialogregistry.h"
#include "shell/tdocument.h"
#include "views/tdlgsideview.h"
#include "views/tdlgtopview.h"

#include <QAction>
#include <QMenu>

namespace tremola {

TViewsMenu::TViewsMenu(QMenu *menu, const TEditorContext &context, QWidget *window,
                       std::function<void()> view3D)
    : QObject(window), m_menu(menu), m_context(context), m_window(window)
{
    connect(menu, &QMenu::aboutToShow, this, [this] {
        TCommandGuard::Run(m_context.Prompter, m_window,
                           [this] { m_context.Dialogs.FlushActive(); });
    });
    TProjectSession &session = context.Document.Session();
    TPrompter &prompter = context.Prompter;
    AddView(QStringLiteral("Top View"), QStringLiteral("TopViewItem"),
            QStringLiteral("TDlgTopView"),
            [&session, &prompter] { return new TDlgTopView(session, prompter); });
    AddView(QStringLiteral("Side View (XZ-Plane)"), QStringLiteral("SideViewXZItem"),
            QStringLiteral("TDlgSideViewXZ"),
            [&session, &prompter] { return new TDlgSideView(TViewPlane::XZ, session, prompter); });
    AddView(QStringLiteral("Side View (YZ-Plane)"), QStringLiteral("SideViewYZItem"),
            QStringLiteral("TDlgSideViewYZ"),
            [&session, &prompter] { return new TDlgSideView(TViewPlane::YZ, session, prompter); });
    QAction *item = menu->addAction(QStringLiteral("3D View"));
    item->setObjectName(QStringLiteral("N3DView1"));
    connect(item, &QAction::triggered, this, [this, view3D = std::move(view3D)] {
        TCommandGuard::Run(m_context.Prompter, m_window, view3D);
    });
}

void TViewsMenu::AddView(const QString &text, const QString &itemName, const QString &viewName,
                         const std::function<QWidget *()> &create)
{
    QAction *item = m_menu->addAction(text);
    item->setObjectName(itemName);
    connect(item, &QAction::triggered, this, [this, viewName, create] {
        TCommandGuard::Run(m_context.Prompter, m_window,
                           [&] { m_context.Dialogs.Show(viewName, create); });
    });
}

} // namespace tremola
