#include "entry/tdataedit.h"

#include "entry/evaluator.h"
#include "entry/numberformat.h"
#include "entry/units.h"
#include "shell/tprompter.h"
#include "terrors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tremola {

namespace {

constexpr long double Int32Min = -2147483648.0L;
// Digits beyond these are noise of the arithmetic that computed or converted a value.
constexpr int MostShownDigits = 15;
// Whole numbers below this are shown with every digit.
constexpr long double WholeShownBelow = 1e15L;
// Pixels of the field's width that the text cannot use.
constexpr int TextPadding = 6;
constexpr long double Int32Max = 2147483647.0L;

// The field that is taking the focus back after a rejected entry. The field that loses the focus
// to it only held it in passing, so it is not checked.
QPointer<TDataEdit> refocusing;

long double clampToInt32(long double value)
{
    return std::clamp(value, Int32Min, Int32Max);
}

bool isAppendedOperator(const QString &typed)
{
    static const QString operators = QStringLiteral("+-/*^=%!");
    return typed.size() == 1 && operators.contains(typed.at(0));
}

} // namespace

TDataEdit::TDataEdit(TPrompter *prompter, QWidget *parent) : QLineEdit(parent), m_prompter(prompter)
{
    Show(0);
}

long double TDataEdit::Number() const
{
    if (text() == m_shown)
        return m_value;
    return Evaluator::Evaluate(text());
}

void TDataEdit::SetNumber(long double value)
{
    if (!m_loading)
        value = std::clamp(value, m_minVal, m_maxVal);
    Show(value);
}

void TDataEdit::Show(long double value)
{
    m_value = value;
    m_shown = DisplayText(value);
    setText(m_shown);
}

void TDataEdit::SetAbove(TDataEdit *lower)
{
    m_lower = lower;
    if (lower)
        lower->m_upper = this;
}

void TDataEdit::SetMinVal(long double value)
{
    if (m_loading) {
        m_minVal = value;
        return;
    }
    value = std::min(value, m_maxVal);
    if (m_integerOnly)
        value = clampToInt32(value);
    m_minVal = value;
    long double current = 0;
    if (CurrentNumber(current) && current < value)
        SetNumber(value);
}

void TDataEdit::SetMaxVal(long double value)
{
    if (m_loading) {
        m_maxVal = value;
        return;
    }
    value = std::max(value, m_minVal);
    if (m_integerOnly)
        value = clampToInt32(value);
    // Stored before the text is clamped, so the text takes the new bound and not the old one.
    m_maxVal = value;
    long double current = 0;
    if (CurrentNumber(current) && current > value)
        SetNumber(value);
}

void TDataEdit::SetIntegerOnly(bool integerOnly)
{
    m_integerOnly = integerOnly;
    if (!integerOnly || m_loading)
        return;
    SetMaxVal(m_maxVal);
    SetMinVal(m_minVal);
}

void TDataEdit::SetCaption(const QString &caption)
{
    m_caption = caption;
    UpdateLabel();
}

QLabel *TDataEdit::EditLabel() const
{
    return m_editLabel;
}

void TDataEdit::SetEditLabel(QLabel *label)
{
    m_editLabel = label;
    if (label)
        label->setBuddy(this);
    UpdateLabel();
}

void TDataEdit::SetUnitsString(const QString &unitsString)
{
    m_unitsString = unitsString;
    UpdateLabel();
}

void TDataEdit::SetUnits(int units)
{
    m_units = std::clamp(units, 1, 3);
    UpdateLabel();
}

bool TDataEdit::Validate()
{
    ExitCheck();
    return m_valid;
}

QString TDataEdit::FormatNumber(long double value) const
{
    if (!m_hex)
        return NumberFormat::G18(value);
    // Negative values are written as 32-bit two's complement, the form the evaluator reads back.
    const long double rounded = std::round(std::clamp(value, -9.2e18L, 9.2e18L));
    const auto whole = static_cast<std::int64_t>(rounded);
    const quint64 bits =
        whole < 0 && whole >= INT32_MIN ? quint64(quint32(qint32(whole))) : quint64(whole);
    return QLatin1Char('$') +
           QString::number(bits, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString TDataEdit::DisplayText(long double value) const
{
    if (m_hex || !std::isfinite(value))
        return FormatNumber(value);
    QString text = NumberFormat::General(value, MostShownDigits);
    if (std::fabs(value) < WholeShownBelow && value == std::trunc(value))
        return text;
    const int room = contentsRect().width() - TextPadding;
    for (int digits = MostShownDigits - 1;
         digits >= 1 && fontMetrics().horizontalAdvance(text) > room; --digits)
        text = NumberFormat::General(value, digits);
    return text;
}

void TDataEdit::UpdateLabel()
{
    if (!m_editLabel)
        return;
    m_editLabel->setEnabled(isEnabled());
    if (m_unitsString.isEmpty()) {
        m_editLabel->setText(m_caption);
        return;
    }
    m_editLabel->setText(m_caption + QStringLiteral(" (") +
                         Units::EntryUnitLabel(m_unitsString, m_units) + QLatin1Char(')'));
}

void TDataEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Entering the field selects its text (not for a click, which places the caret, nor when a
    // menu closes), so that a new entry replaces the value and an operator is appended to it.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
        selectAll();
}

void TDataEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening a menu does not leave the field.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (refocusing && refocusing != this)
        return;
    ExitCheck();
}

void TDataEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ExitCheck();
        selectAll();
        event->accept();
        return;
    }
    if (isAppendedOperator(event->text()) && selectedText().size() == text().size()) {
        deselect();
        end(false);
    }
    QLineEdit::keyPressEvent(event);
}

void TDataEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateLabel();
}

void TDataEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (text() != m_shown || event->size().width() == event->oldSize().width())
        return;
    // Only the look changes: no change of the entry to tell anyone about.
    const QSignalBlocker blocker(this);
    m_shown = DisplayText(m_value);
    setText(m_shown);
}

QString TDataEdit::Refusal(long double value) const
{
    if (!m_range.Contains(value))
        return m_range.Refusal(m_caption, text());
    long double other = 0;
    // A neighbour still outside its own range (a frequency not entered yet) sets no order.
    if (m_lower && m_lower->CurrentNumber(other) && m_lower->m_range.Contains(other) &&
        !(value > other))
        return m_caption.trimmed() + QStringLiteral(" must be greater than ") +
               m_lower->Caption().trimmed() + QStringLiteral(" (") + m_lower->DisplayText(other) +
               QStringLiteral("); ") + text() + QStringLiteral(" was entered.");
    if (m_upper && m_upper->CurrentNumber(other) && m_upper->m_range.Contains(other) &&
        !(value < other))
        return m_caption.trimmed() + QStringLiteral(" must be less than ") +
               m_upper->Caption().trimmed() + QStringLiteral(" (") + m_upper->DisplayText(other) +
               QStringLiteral("); ") + text() + QStringLiteral(" was entered.");
    return {};
}

void TDataEdit::ExitCheck()
{
    if (m_checking)
        return;
    QScopedValueRollback<bool> guard(m_checking, true);
    m_valid = false;
    emit exited();
    // What the program put in is not refused for its range; what the user typed is.
    const bool typed = text() != m_shown || isModified();
    long double value = 0;
    try {
        value = Number();
    } catch (const EAssignError &error) {
        Reject(m_integerOnly ? QStringLiteral("Entry must be a valid integer.") : error.Message);
        return;
    } catch (const EArithError &error) {
        // Not an entry error: shown as any other fault would be, without holding the user here.
        if (m_prompter)
            m_prompter->Error(this, error.Message);
        return;
    }
    if (m_integerOnly && value != std::trunc(value)) {
        Reject(QStringLiteral("Entry must be an integer."));
        return;
    }
    if (value < m_minVal) {
        SetNumber(m_minVal);
        Reject(QStringLiteral("Entry must be greater than or equal to ") + FormatNumber(m_minVal));
        return;
    }
    if (!(value <= m_maxVal)) {
        SetNumber(m_maxVal);
        Reject(QStringLiteral("Entry must be less than or equal to ") + FormatNumber(m_maxVal));
        return;
    }
    if (typed) {
        const QString refusal = Refusal(value);
        if (!refusal.isEmpty()) {
            Reject(refusal);
            return;
        }
    }
    Show(value);
    m_valid = true;
}

void TDataEdit::Reject(const QString &message)
{
    if (m_prompter)
        m_prompter->Information(this, message);
    if (isVisible())
        Refocus();
}

// The focus is taken back once the focus change that ran the check has finished.
void TDataEdit::Refocus()
{
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        refocusing = this;
        setFocus(Qt::OtherFocusReason);
        refocusing = nullptr;
    });
}

bool TDataEdit::CurrentNumber(long double &value) const
{
    try {
        value = Number();
        return true;
    } catch (const ETremolaError &) {
        return false;
    }
}

} // namespace tremola
