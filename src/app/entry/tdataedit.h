#pragma once

#include "entry/tentryrange.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <cfloat>

class QLabel;

namespace tremola {

class TPrompter;

// The numeric entry field of the dialogs. It takes a number or an expression, checks it against
// the integer and range constraints when the user leaves it (or presses Enter, or the dialog calls
// Validate), rewrites it with the evaluated value, and keeps a companion label that reads
// "Caption (unit label)" for the current unit system. Entry errors are shown through the prompter
// and the focus returns to the field.
//
// A value put in with SetNumber is shown with as many significant digits as the field's width
// holds (at most 15), and Number gives the full value back as long as the text is not changed:
// a computed or converted value reads well and loses nothing on its way back to the project.
//
// A physical range (SetRange) and an order between two fields (SetAbove) are checked for what the
// user typed: the field refuses a value outside them, naming the field, the value and the range.
//
// Dialogs that set bounds before values (so that a value would be clamped by a bound that is
// about to change) wrap their set-up in BeginLoading() / EndLoading(): while loading, the bound
// and number setters store what they are given without clamping.
class TDataEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr long double LargestValue = LDBL_MAX; // 1.18973149535723176e4932

    explicit TDataEdit(TPrompter *prompter = nullptr, QWidget *parent = nullptr);

    void SetPrompter(TPrompter *prompter) { m_prompter = prompter; }
    TPrompter *Prompter() const { return m_prompter; }

    // The value put in by SetNumber while the text shows it, else the evaluated text; raises
    // EAssignError (or EArithError) when the text does not evaluate.
    long double Number() const;
    void SetNumber(long double value);

    long double MinVal() const { return m_minVal; }
    void SetMinVal(long double value);
    long double MaxVal() const { return m_maxVal; }
    void SetMaxVal(long double value);
    bool IntegerOnly() const { return m_integerOnly; }
    void SetIntegerOnly(bool integerOnly);
    bool Hex() const { return m_hex; }
    void SetHex(bool hex) { m_hex = hex; }

    const TEntryRange &Range() const { return m_range; }
    void SetRange(const TEntryRange &range) { m_range = range; }
    // The value typed here must be greater than `lower`'s, and the value typed in `lower` less
    // than this one's: a maximum frequency above its minimum.
    void SetAbove(TDataEdit *lower);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QLabel *EditLabel() const;
    void SetEditLabel(QLabel *label);
    QString UnitsString() const { return m_unitsString; }
    void SetUnitsString(const QString &unitsString);
    int Units() const { return m_units; }
    void SetUnits(int units); // stored clamped into 1..3

    // Runs the exit check now and tells whether the entry was accepted.
    bool Validate();
    // Whether the last exit check accepted the entry.
    bool IsValid() const { return m_valid; }

    QString FormatNumber(long double value) const;
    // The text that shows `value` in the field's current width.
    QString DisplayText(long double value) const;
    void UpdateLabel();

    void BeginLoading() { m_loading = true; }
    void EndLoading() { m_loading = false; }
    bool IsLoading() const { return m_loading; }

signals:
    // The exit check is about to read the entry (the field is being left, Enter was pressed, or
    // Validate was called).
    void exited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ExitCheck();
    // The message for a typed `value` outside the range or the order; empty when it is fine.
    QString Refusal(long double value) const;
    void Show(long double value);
    void Reject(const QString &message);
    void Refocus();
    // The current value, or false when the text does not evaluate.
    bool CurrentNumber(long double &value) const;

    TPrompter *m_prompter = nullptr;
    // The value behind the text `m_shown`.
    long double m_value = 0;
    QString m_shown;
    TEntryRange m_range;
    QPointer<TDataEdit> m_lower;
    QPointer<TDataEdit> m_upper;
    QPointer<QLabel> m_editLabel;
    QString m_caption;
    QString m_unitsString;
    int m_units = 1;
    long double m_minVal = -LargestValue;
    long double m_maxVal = LargestValue;
    bool m_integerOnly = false;
    bool m_hex = false;
    bool m_valid = false;
    bool m_loading = false;
    bool m_checking = false;
};

} // namespace tremola
