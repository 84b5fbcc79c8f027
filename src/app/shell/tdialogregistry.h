#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace tremola {

// The single instance of each dialog class: a dialog exists from the command that shows it
// until it is closed. The main window's per-class flags are the entries of this registry,
// keyed by the class name; a dialog that is closed frees itself and its entry lapses.
class TDialogRegistry
{
public:
    using Factory = std::function<QWidget *()>;

    explicit TDialogRegistry(QMdiArea *area) : m_area(area) {}

    // The frame of the program's child windows.
    QMdiArea *Area() const { return m_area; }
    // Shows `widget` as a child window inside the frame; the child window owns it and is freed
    // when closed.
    QMdiSubWindow *AddChild(QWidget *widget);
    // Asks the active child window, if it edits the project, to store what is being edited.
    void FlushActive() const;
    // Reloads the project's values into every open child window that is not a `Skipped` (which
    // reloads them itself).
    template <class Skipped> void RefreshOthers() const
    {
        for (QWidget *widget : ChildForms()) {
            if (!qobject_cast<Skipped *>(widget))
                Refresh(widget);
        }
    }
    void CloseAll() const;

    // Shows the instance named `name` in front, creating it with `create` as a child window
    // when it does not exist. Returns the dialog's widget.
    QWidget *Show(const QString &name, const Factory &create);
    // The same, for a factory that makes a `T`.
    template <class T> T *ShowAs(const QString &name, const Factory &create)
    {
        return static_cast<T *>(Show(name, create));
    }

    bool Exists(const QString &name) const { return Find(name) != nullptr; }
    // The instance's widget, or null when it does not exist.
    QWidget *Find(const QString &name) const;
    // Closes the instance when it exists; its own close handling runs as for the user's close.
    void Close(const QString &name);

private:
    QMdiSubWindow *Live(const QString &name) const;
    QList<QWidget *> ChildForms() const;
    static void Refresh(QWidget *widget);
    // Moves `child` so that its top left corner lies inside the frame.
    void KeepInside(QMdiSubWindow *child) const;

    QMdiArea *m_area;
    QHash<QString, QPointer<QMdiSubWindow>> m_windows;
};

} // namespace tremola
