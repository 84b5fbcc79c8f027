#pragma once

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

    // The evaluated text; raises EAssignError (or EArithError) when it does not evaluate.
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

private:
    void ExitCheck();
    void Reject(const QString &message);
    void Refocus();
    // The current value, or false when the text does not evaluate.
    bool CurrentNumber(long double &value) const;

    TPrompter *m_prompter = nullptr;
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
