#pragma once

#include "shell/tchildform.h"
#include "shell/tdialogregistry.h"
#include "shell/teditorcontext.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <variant>

class QGridLayout;
class QLabel;
class QMdiSubWindow;

namespace tremola {

class TDataEdit;
class TProgramData;

// The base of every dialog that edits the project as a child window of the program.
//
// Each time the dialog becomes the active child window it sets the unit system of its
// unit-bearing entry fields and shows the project's values; each time another window becomes
// active, a menu acts on the project, or the dialog closes, it copies the values back and the
// document records the change as one undo step. While the focused entry field holds an entry it
// does not accept, nothing is copied: the dialog comes back to the front and refuses to close.
// Every change of an entry field marks the project modified. The dialog frees itself when closed,
// which ends its single instance.
class TEditorDialog : public QWidget, public TChildForm
{
    Q_OBJECT

public:
    // Value limits of the entry fields.
    static const long double Largest; // the largest extended magnitude
    static const long double IntMin;  // -2147483648
    static const long double IntMax;  // 2147483647

    TEditorDialog(const TEditorContext &context, const QString &objectName, const QString &caption,
                  QWidget *parent = nullptr);

    // The registry name of a dialog class: its class name without the namespace.
    template <class T> static QString NameOf()
    {
        return ClassName(T::staticMetaObject.className());
    }
    static QString ClassName(const char *qualified);

    // Shows the single instance of `T` in front, building it when it does not exist.
    template <class T> static T *ShowSingle(const TEditorContext &context)
    {
        return context.Dialogs.ShowAs<T>(NameOf<T>(), [context] { return new T(context); });
    }

    void FormActivate() override;
    void FormDeactivate() override;

    // Whether the focused entry field, if there is one, accepts its entry (an entry it
    // rejects is reported to the user by the field itself).
    bool FocusedEntryAccepted();
    TDataEdit *Edit(const QString &objectName) const;
    // Whether the last deactivation was refused because of an invalid entry.
    bool HoldingEntry() const { return m_holding; }

protected:
    const TEditorContext &Context() const { return m_context; }
    TProgramData &Project() const;
    void SetModified();

    using RealField = long double TProgramData::*;
    using IntField = int TProgramData::*;

    // An entry field with its label in the next row of `grid`, bound to a project value.
    // `projectUnits` says whether the field's unit label follows the project's unit system.
    TDataEdit *AddEdit(QGridLayout *grid, const QString &objectName, const QString &caption,
                       const QString &unitsString, long double minVal, long double maxVal,
                       RealField field, bool projectUnits = true);
    TDataEdit *AddEdit(QGridLayout *grid, const QString &objectName, const QString &caption,
                       const QString &unitsString, long double minVal, long double maxVal,
                       IntField field, bool integerOnly);
    // Shows and hides an entry field with its label.
    static void SetEditShown(TDataEdit *edit, bool shown);
    // Fixes the window to the size its layout asks for.
    void FixSize();

    // Hooks of the derived dialogs around the bound entry fields: further controls to show
    // after the fields were loaded, and to store after they were stored.
    virtual void LoadExtra() {}
    virtual void StoreExtra() {}
    // Sets the unit system of the unit-bearing fields and shows the bound values.
    void LoadBoundEdits();
    void StoreBoundEdits();

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Binding
    {
        TDataEdit *edit;
        std::variant<RealField, IntField> field;
        bool projectUnits;
    };

    TDataEdit *NewEdit(QGridLayout *grid, const QString &objectName, const QString &caption,
                       const QString &unitsString, long double minVal, long double maxVal);
    void AttachTo(QMdiSubWindow *child);
    void BackToFront();

    TEditorContext m_context;
    QList<Binding> m_bindings;
    QPointer<QMdiSubWindow> m_child;
    bool m_holding = false;
    bool m_closed = false;
    bool m_sized = false;
};

} // namespace tremola
