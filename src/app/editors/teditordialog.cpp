#include "editors/teditordialog.h"

#include "entry/tdataedit.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "shell/tdocument.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <cfloat>
#include <cmath>

namespace tremola {

const long double TEditorDialog::Largest = LDBL_MAX;
const long double TEditorDialog::IntMin = -2147483648.0L;
const long double TEditorDialog::IntMax = 2147483647.0L;

TEditorDialog::TEditorDialog(const TEditorContext &context, const QString &objectName,
                             const QString &caption, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // A fixed single border with the system menu and the minimise box.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The document (with the project) may go before the child windows do: from then on the
    // dialog has nothing left to copy to or from.
    connect(&context.Document, &QObject::destroyed, this, [this] { m_closed = true; });
    // Values the project took from outside the dialog (undo, redo, a unit switch) are shown.
    connect(&context.Document, &TDocument::projectRestored, this, &TEditorDialog::FormActivate);
    connect(&context.Document, &TDocument::unitsChanged, this, &TEditorDialog::FormActivate);
}

QString TEditorDialog::ClassName(const char *qualified)
{
    const QString name = QString::fromLatin1(qualified);
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

TProgramData &TEditorDialog::Project() const
{
    return m_context.Document.Project();
}

void TEditorDialog::SetModified()
{
    m_context.Document.SetModified(true);
}

TDataEdit *TEditorDialog::Edit(const QString &objectName) const
{
    return findChild<TDataEdit *>(objectName);
}

// Activation and deactivation

void TEditorDialog::FormActivate()
{
    if (m_closed)
        return;
    if (m_holding) {
        // Back in front after a refused deactivation: the rejected entry stays for correction.
        m_holding = false;
        return;
    }
    LoadBoundEdits();
    LoadExtra();
}

void TEditorDialog::FormDeactivate()
{
    if (m_closed)
        return;
    if (!FocusedEntryAccepted()) {
        m_holding = true;
        BackToFront();
        return;
    }
    StoreBoundEdits();
    StoreExtra();
    m_context.Document.Record();
}

bool TEditorDialog::FocusedEntryAccepted()
{
    auto *edit = qobject_cast<TDataEdit *>(focusWidget());
    if (!edit || !isAncestorOf(edit) || !edit->isEnabled())
        return true;
    return edit->Validate();
}

void TEditorDialog::BackToFront()
{
    QTimer::singleShot(0, this, [this] {
        if (m_closed || !m_child)
            return;
        if (QMdiArea *area = m_child->mdiArea())
            area->setActiveSubWindow(m_child);
        m_child->raise();
    });
}

void TEditorDialog::LoadBoundEdits()
{
    const TProgramData &project = Project();
    for (const Binding &binding : m_bindings) {
        if (binding.projectUnits)
            binding.edit->SetUnits(project.UnitSystem);
        if (const auto *real = std::get_if<RealField>(&binding.field))
            binding.edit->SetNumber(project.*(*real));
        else
            binding.edit->SetNumber(project.*std::get<IntField>(binding.field));
    }
}

void TEditorDialog::StoreBoundEdits()
{
    TProgramData &project = Project();
    for (const Binding &binding : m_bindings) {
        long double value = 0;
        try {
            value = binding.edit->Number();
        } catch (...) {
            // A field that was left with an entry it rejected keeps the project's value.
            continue;
        }
        if (const auto *real = std::get_if<RealField>(&binding.field)) {
            project.*(*real) = value;
        } else {
            // Integer values take the entry rounded to the nearest integer.
            const long double rounded = std::round(std::clamp(value, IntMin, IntMax));
            project.*std::get<IntField>(binding.field) = int(rounded);
        }
    }
}

// Controls

TDataEdit *TEditorDialog::NewEdit(QGridLayout *grid, const QString &objectName,
                                  const QString &caption, const QString &unitsString,
                                  long double minVal, long double maxVal)
{
    auto *label = new QLabel(this);
    label->setObjectName(objectName + QStringLiteral("Label"));
    auto *edit = new TDataEdit(&m_context.Prompter, this);
    edit->setObjectName(objectName);
    edit->SetCaption(caption);
    edit->SetUnitsString(unitsString);
    edit->SetEditLabel(label);
    edit->SetMinVal(minVal);
    edit->SetMaxVal(maxVal);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 16);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    connect(edit, &QLineEdit::textChanged, this, [this] { SetModified(); });
    return edit;
}

TDataEdit *TEditorDialog::AddEdit(QGridLayout *grid, const QString &objectName,
                                  const QString &caption, const QString &unitsString,
                                  long double minVal, long double maxVal, RealField field,
                                  bool projectUnits)
{
    TDataEdit *edit = NewEdit(grid, objectName, caption, unitsString, minVal, maxVal);
    m_bindings.append({edit, field, projectUnits && !unitsString.isEmpty()});
    return edit;
}

TDataEdit *TEditorDialog::AddEdit(QGridLayout *grid, const QString &objectName,
                                  const QString &caption, const QString &unitsString,
                                  long double minVal, long double maxVal, IntField field,
                                  bool integerOnly)
{
    TDataEdit *edit = NewEdit(grid, objectName, caption, unitsString, minVal, maxVal);
    edit->SetIntegerOnly(integerOnly);
    m_bindings.append({edit, field, !unitsString.isEmpty()});
    return edit;
}

void TEditorDialog::SetEditShown(TDataEdit *edit, bool shown)
{
    edit->setVisible(shown);
    if (QLabel *label = edit->EditLabel())
        label->setVisible(shown);
}

void TEditorDialog::FixSize()
{
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Window events

bool TEditorDialog::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        AttachTo(qobject_cast<QMdiSubWindow *>(parentWidget()));
    return QWidget::event(event);
}

// The standard close key (Ctrl+F4, Ctrl+W) closes the dialog from any of its controls: the
// key reaches the dialog when the focused control has no use for it.
void TEditorDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Close)) {
        event->accept();
        if (m_child)
            m_child->close();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TEditorDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The child window takes the size the dialog's layout asks for, and keeps it.
    if (m_child && !m_sized) {
        m_sized = true;
        m_child->adjustSize();
        m_child->setFixedSize(m_child->size());
    }
}

void TEditorDialog::AttachTo(QMdiSubWindow *child)
{
    if (m_child == child)
        return;
    if (m_child)
        disconnect(m_child, nullptr, this, nullptr);
    m_child = child;
    if (!child)
        return;
    connect(child, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                const bool was = oldState.testFlag(Qt::WindowActive);
                const bool is = newState.testFlag(Qt::WindowActive);
                if (!was && is)
                    FormActivate();
                else if (was && !is)
                    FormDeactivate();
            });
}

void TEditorDialog::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!FocusedEntryAccepted()) {
        event->ignore();
        return;
    }
    StoreBoundEdits();
    StoreExtra();
    m_context.Document.Record();
    m_closed = true;
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

} // namespace tremola
