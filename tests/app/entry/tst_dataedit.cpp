/*
 * Exercises TDataEdit, a numeric entry field that evaluates typed expressions, clamps to bounds,
 * checks ranges and drives a caption label, through Qt Test slots that are mostly paired with
 * `_data` tables read back by QFETCH. Every field reports to a ScriptedPrompter: `log` holds each
 * prompt prefixed with its kind, such as "info: " or "error: ", while `messages()` is compared
 * against the bare text. Plain fields are driven by calling Validate directly. Focus and key tests
 * use the Dialog helper so that leaving a field, pressing Enter and hitting the default button
 * happen in a real active window.
 */
#include "entry/tdataedit.h"
#include "scriptedprompter.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using tremola::TDataEdit;
using tremola::TEntryRange;

// Registers TEntryRange with the meta-type system; `addColumn<TEntryRange>` in
// rangeRefusesTypedValues_data needs this to store it in a test row.
Q_DECLARE_METATYPE(TEntryRange)

namespace {

// Shared by several rows and tests; the "\r" separates the heading from the reason in the text the
// prompter receives.
const QString NotEvaluated =
    QStringLiteral("Entry could not be evaluated:\rinvalid character(s) in expression");

// A dialog with a numeric field, a second field to move to and a default button that must not
// see the Enter key the field takes.
struct Dialog
{
    // All three widgets are children of `window`, so they are destroyed with the Dialog; both
    // fields report to the same prompter, so one log shows which field complained.
    explicit Dialog(ScriptedPrompter &prompter)
        : edit(new TDataEdit(&prompter, &window)), other(new TDataEdit(&prompter, &window)),
          ok(new QPushButton(QStringLiteral("OK"), &window))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        layout->addWidget(ok);
        // With OK as the default button, an Enter the field lets through would click it and raise
        // `accepted`, so a count of 0 proves the key was consumed.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &window, [this] { ++accepted; });
    }

    // Returns false rather than asserting, so callers can QVERIFY it; keys typed before the window
    // is active or before the field holds focus would be lost and leaving the field would never
    // trigger its exit check.
    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        // TabFocusReason is used as a user tabbing in would be, which is what makes the field
        // select its whole text in the operator tests.
        edit->setFocus(Qt::TabFocusReason);
        return edit->hasFocus();
    }

    QDialog window;
    TDataEdit *edit;
    TDataEdit *other;
    QPushButton *ok;
    // Counts clicks on the default button.
    int accepted = 0;
};

} // namespace

// Each private slot runs as one test, and a slot with a matching `_data` slot runs once per row.
class TstDataEdit : public QObject
{
    Q_OBJECT

private slots:
    void exitCheck_data();
    void exitCheck();
    void leavingARejectedFieldKeepsTheFocus();
    void enterChecksSelectsAndIsSwallowed();
    void operatorTypedOverSelectionIsAppended_data();
    void operatorTypedOverSelectionIsAppended();
    void arithmeticFaultIsNotAnEntryError();
    void boundsClampTheShownValue();
    void loadingStoresWithoutClamping();
    void integerOnlyKeepsBoundsInThirtyTwoBits();
    void hexadecimal();
    void shownValueFitsTheField_data();
    void shownValueFitsTheField();
    void typedTextReplacesTheKeptValue();
    void rangeRefusesTypedValues_data();
    void rangeRefusesTypedValues();
    void aboveKeepsTwoFieldsInOrder_data();
    void aboveKeepsTwoFieldsInOrder();
    void label_data();
    void label();
    void labelFollowsEnabledState();
};

// Each entry is checked on Validate; the message and the text left behind are what the user sees.
void TstDataEdit::exitCheck_data()
{
    QTest::addColumn<bool>("integerOnly");
    QTest::addColumn<double>("minVal");
    QTest::addColumn<double>("maxVal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("textAfter");

    // Bounds this wide stay out of the way in rows that test evaluation only.
    const double big = 1e300;
    // 1.5 exceeds the maximum of 1, so it is refused and the text is replaced by the bound it
    // broke.
    QTest::newRow("above max") << false << 0.0 << 1.0 << "1.5"
                               << "Entry must be less than or equal to 1"
                               << "1";
    QTest::newRow("below min") << false << 2.5 << 10.0 << "0.5"
                               << "Entry must be greater than or equal to 2.5"
                               << "2.5";
    // A failed integer check leaves the text as typed, unlike a failed bound, which clamps it.
    QTest::newRow("not whole") << true << -big << big << "2.5"
                               << "Entry must be an integer."
                               << "2.5";
    QTest::newRow("not a number, integer") << true << -big << big << "abc"
                                           << "Entry must be a valid integer."
                                           << "abc";
    QTest::newRow("not a number") << false << -big << big << "abc" << NotEvaluated << "abc";
    // An empty field is an evaluation failure with its own reason, not a zero.
    QTest::newRow("blank") << false << -big << big << ""
                           << "Entry could not be evaluated:\rentry cannot be blank"
                           << "";
    // A valid entry is replaced by its evaluated value, with an empty message meaning no prompt at
    // all.
    QTest::newRow("expression") << false << -big << big << "2*3" << QString() << "6";
    QTest::newRow("normalised") << false << -big << big << "1e3" << QString() << "1000";
    // 10/4 is 2.5 along the way, but only the final result of 5 has to be whole.
    QTest::newRow("whole expression") << true << 0.0 << 10.0 << "10/4*2" << QString() << "5";
    QTest::newRow("on the bound") << false << 0.0 << 1.0 << "1" << QString() << "1";
}

void TstDataEdit::exitCheck()
{
    QFETCH(bool, integerOnly);
    QFETCH(double, minVal);
    QFETCH(double, maxVal);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, textAfter);

    ScriptedPrompter prompter;
    TDataEdit edit(&prompter);
    edit.SetIntegerOnly(integerOnly);
    edit.SetMaxVal(maxVal);
    edit.SetMinVal(minVal);
    edit.setText(typed);
    QSignalSpy exits(&edit, &TDataEdit::exited);

    // Validate's result and the stored IsValid state must agree with whether a message was
    // expected.
    QCOMPARE(edit.Validate(), message.isEmpty());
    QCOMPARE(edit.IsValid(), message.isEmpty());
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(edit.text(), textAfter);
    // `exited` is emitted exactly once per check, whether the entry was accepted or refused.
    QCOMPARE(exits.count(), 1);
}

void TstDataEdit::leavingARejectedFieldKeepsTheFocus()
{
    ScriptedPrompter prompter;
    Dialog dialog(prompter);
    dialog.edit->SetMaxVal(1);
    dialog.edit->SetMinVal(0);
    dialog.other->setText(QStringLiteral("abc"));
    QVERIFY(dialog.show());

    // Typing 1.5 into a field bounded 0..1 and then moving the focus away is what triggers the
    // exit check.
    QTest::keyClicks(dialog.edit, QStringLiteral("1.5"));
    dialog.other->setFocus(Qt::TabFocusReason);

    QCOMPARE(prompter.log,
             QStringList{QStringLiteral("info: Entry must be less than or equal to 1")});
    QCOMPARE(dialog.edit->text(), QStringLiteral("1"));
    // QTRY_VERIFY keeps processing events until its timeout, so the focus may be handed back after
    // setFocus has returned.
    QTRY_VERIFY(dialog.edit->hasFocus());
    // The other field only held the focus in passing: its own bad text was not checked.
    QCOMPARE(prompter.log.size(), 1);

    // Once the first field holds an accepted "1", leaving it raises nothing and the other field
    // keeps the focus with its whole text selected.
    prompter.clear();
    dialog.other->setFocus(Qt::TabFocusReason);
    QVERIFY(prompter.log.isEmpty());
    QVERIFY(dialog.other->hasFocus());
    QCOMPARE(dialog.other->selectedText(), QStringLiteral("abc"));
}

void TstDataEdit::enterChecksSelectsAndIsSwallowed()
{
    ScriptedPrompter prompter;
    Dialog dialog(prompter);
    QVERIFY(dialog.show());

    // 2*(3+4) evaluates to 14; Enter checks the entry in place and selects the result, so the next
    // key typed replaces it.
    QTest::keyClicks(dialog.edit, QStringLiteral("2*(3+4)"));
    QTest::keyClick(dialog.edit, Qt::Key_Return);
    QCOMPARE(dialog.edit->text(), QStringLiteral("14"));
    QCOMPARE(dialog.edit->selectedText(), QStringLiteral("14"));
    QVERIFY(dialog.edit->IsValid());
    QCOMPARE(dialog.accepted, 0);

    // "x" is not an operator, so it replaces the selected 14 and the field then fails evaluation
    // on Enter.
    QTest::keyClicks(dialog.edit, QStringLiteral("x"));
    // Key_Enter from the keypad is handled like Key_Return, and neither reaches the default
    // button.
    QTest::keyClick(dialog.edit, Qt::Key_Enter);
    QCOMPARE(prompter.messages(), QStringList{NotEvaluated});
    QCOMPARE(dialog.edit->text(), QStringLiteral("x"));
    QVERIFY(!dialog.edit->IsValid());
    QCOMPARE(dialog.accepted, 0);
}

void TstDataEdit::operatorTypedOverSelectionIsAppended_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<QString>("checked");

    // Each row types over the selected "12": an operator key appends to the selection, while a
    // digit replaces it.
    QTest::newRow("times") << "*2"
                           << "12*2"
                           << "24";
    QTest::newRow("minus") << "-2"
                           << "12-2"
                           << "10";
    QTest::newRow("power") << "^2"
                           << "12^2"
                           << "144";
    // 12! is 479001600, which shows that a postfix operator typed over a selection is appended as
    // well.
    QTest::newRow("factorial") << "!"
                               << "12!"
                               << "479001600";
    QTest::newRow("digit replaces") << "5"
                                    << "5"
                                    << "5";
}

void TstDataEdit::operatorTypedOverSelectionIsAppended()
{
    QFETCH(QString, keys);
    QFETCH(QString, typedText);
    QFETCH(QString, checked);

    ScriptedPrompter prompter;
    Dialog dialog(prompter);
    dialog.edit->SetNumber(12);
    QVERIFY(dialog.show());
    // The field arrived by tab focus, so its whole text is selected before any key is typed.
    QCOMPARE(dialog.edit->selectedText(), QStringLiteral("12"));

    QTest::keyClicks(dialog.edit, keys);
    QCOMPARE(dialog.edit->text(), typedText);
    QTest::keyClick(dialog.edit, Qt::Key_Return);
    QCOMPARE(dialog.edit->text(), checked);
    QVERIFY(prompter.log.isEmpty());
}

// Division by zero is reported as an error, not as an info message about the entry, and the text
// is left as typed.
void TstDataEdit::arithmeticFaultIsNotAnEntryError()
{
    ScriptedPrompter prompter;
    TDataEdit edit(&prompter);
    edit.setText(QStringLiteral("1/0"));

    QVERIFY(!edit.Validate());
    QCOMPARE(prompter.log.size(), 1);
    QVERIFY(prompter.log.first().startsWith(QStringLiteral("error: ")));
    QCOMPARE(edit.text(), QStringLiteral("1/0"));
}

void TstDataEdit::boundsClampTheShownValue()
{
    ScriptedPrompter prompter;
    TDataEdit edit(&prompter);
    // A new field shows "0", and its bounds default to plus and minus LargestValue.
    QCOMPARE(edit.text(), QStringLiteral("0"));
    QCOMPARE(edit.MaxVal(), TDataEdit::LargestValue);
    QCOMPARE(edit.MinVal(), -TDataEdit::LargestValue);

    // Trace: 20 is clamped to a new maximum of 10; 5 is raised to a new minimum of 7.5; after
    // that, SetNumber clamps directly, so 100 shows 10 and -100 shows 7.5.
    edit.SetNumber(20);
    edit.SetMaxVal(10);
    QCOMPARE(edit.text(), QStringLiteral("10"));
    edit.SetNumber(5);
    edit.SetMinVal(7.5);
    QCOMPARE(edit.text(), QStringLiteral("7.5"));
    edit.SetNumber(100);
    QCOMPARE(edit.text(), QStringLiteral("10"));
    edit.SetNumber(-100);
    QCOMPARE(edit.text(), QStringLiteral("7.5"));

    // A bound never crosses the other one.
    edit.SetMaxVal(1);
    // The maximum asked for was 1 but stops at the minimum of 7.5; the minimum asked for next was
    // 50 but stops at that maximum of 7.5.
    QCOMPARE(edit.MaxVal(), 7.5L);
    edit.SetMinVal(50);
    QCOMPARE(edit.MinVal(), 7.5L);

    // A text that does not evaluate is left alone by a new bound.
    edit.SetMaxVal(20);
    edit.setText(QStringLiteral("abc"));
    edit.SetMaxVal(15);
    // The bound is stored even though the text was not clamped, and no prompt is raised.
    QCOMPARE(edit.text(), QStringLiteral("abc"));
    QCOMPARE(edit.MaxVal(), 15.0L);
    QVERIFY(prompter.log.isEmpty());
}

void TstDataEdit::loadingStoresWithoutClamping()
{
    ScriptedPrompter prompter;
    TDataEdit edit(&prompter);
    edit.SetMaxVal(3);

    // Between BeginLoading and EndLoading, values and bounds are stored as given: without the
    // bracket, 5 would be clamped to the maximum of 3 and a minimum of 4 would be held back by it.
    edit.BeginLoading();
    edit.SetNumber(5);
    edit.SetMinVal(4);
    edit.SetMaxVal(6);
    edit.EndLoading();

    QCOMPARE(edit.text(), QStringLiteral("5"));
    QCOMPARE(edit.MinVal(), 4.0L);
    QCOMPARE(edit.MaxVal(), 6.0L);
    // After loading, 5 lies inside 4..6, so the field checks clean.
    QVERIFY(edit.Validate());
}

void TstDataEdit::integerOnlyKeepsBoundsInThirtyTwoBits()
{
    ScriptedPrompter prompter;
    TDataEdit edit(&prompter);
    // Switching to integers narrows the default bounds to the 32-bit signed range.
    edit.SetIntegerOnly(true);
    QCOMPARE(edit.MaxVal(), 2147483647.0L);
    QCOMPARE(edit.MinVal(), -2147483648.0L);

    // A larger maximum is capped at 2147483647.
    edit.SetMaxVal(1e12);
    QCOMPARE(edit.MaxVal(), 2147483647.0L);
    // 3000000000 exceeds the cap, so it is refused and clamped to 2147483647.
    edit.setText(QStringLiteral("3000000000"));
    QVERIFY(!edit.Validate());
    QCOMPARE(prompter.messages(),
             QStringList{QStringLiteral("Entry must be less than or equal to 2147483647")});
    QCOMPARE(edit.text(), QStringLiteral("2147483647"));
}

void TstDataEdit::hexadecimal()
{
    ScriptedPrompter prompter;
    TDataEdit edit(&prompter);
    edit.SetHex(true);

    // Hex text starts with "$" and has at least four digits: 255 becomes $00FF, while 74565 needs
    // five and becomes $12345.
    edit.SetNumber(255);
    QCOMPARE(edit.text(), QStringLiteral("$00FF"));
    edit.SetNumber(74565);
    QCOMPARE(edit.text(), QStringLiteral("$12345"));
    // -1 is shown as its 32-bit pattern, $FFFFFFFF, yet Number still returns -1.
    edit.SetNumber(-1);
    QCOMPARE(edit.text(), QStringLiteral("$FFFFFFFF"));
    QCOMPARE(edit.Number(), -1.0L);

    // Lowercase "$ff" reads as 255, and checking rewrites it in the field's own form, $00FF.
    edit.setText(QStringLiteral("$ff"));
    QCOMPARE(edit.Number(), 255.0L);
    QVERIFY(edit.Validate());
    QCOMPARE(edit.text(), QStringLiteral("$00FF"));
}

void TstDataEdit::label_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("unitsString");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("storedUnits");
    QTest::addColumn<QString>("text");

    // Each row gives the caption, the units string, the units requested, the units that end up
    // stored and the label text that results.
    QTest::newRow("english") << "Mass moment of inertia"
                             << "F6-L2^2" << 1 << 1 << "Mass moment of inertia (slug-ft^2)";
    QTest::newRow("si") << "Mass moment of inertia"
                        << "F6-L2^2" << 2 << 2 << "Mass moment of inertia (Mg-m^2)";
    // Units 7 are above the handled range and stored as 3, and the label then shows the units
    // string unconverted.
    QTest::newRow("symbolic above range") << "Mass"
                                          << "F6" << 7 << 3 << "Mass (F6)";
    // Units 0 are below the range and stored as 1, and the units string is then shown as
    // "tons-in".
    QTest::newRow("below range") << "Force"
                                 << "F2-L" << 0 << 1 << "Force (tons-in)";
    // With no units string, the label shows the caption alone.
    QTest::newRow("no units") << "Number of piles" << QString() << 2 << 2 << "Number of piles";
}

void TstDataEdit::label()
{
    QFETCH(QString, caption);
    QFETCH(QString, unitsString);
    QFETCH(int, units);
    QFETCH(int, storedUnits);
    QFETCH(QString, text);

    ScriptedPrompter prompter;
    QWidget window;
    auto *edit = new TDataEdit(&prompter, &window);
    auto *label = new QLabel(&window);
    edit->SetEditLabel(label);
    edit->SetCaption(caption);
    edit->SetUnitsString(unitsString);
    edit->SetUnits(units);

    QCOMPARE(edit->Units(), storedUnits);
    QCOMPARE(label->text(), text);
    // SetEditLabel also makes the field the label's buddy, so the label's mnemonic moves the focus
    // to it.
    QCOMPARE(label->buddy(), edit);
}

void TstDataEdit::labelFollowsEnabledState()
{
    ScriptedPrompter prompter;
    QWidget window;
    QWidget group(&window);
    // The label is not inside `group`, so disabling the group can reach it only through the field.
    auto *edit = new TDataEdit(&prompter, &group);
    auto *label = new QLabel(&window);
    edit->SetEditLabel(label);

    edit->setEnabled(false);
    QVERIFY(!label->isEnabled());
    edit->setEnabled(true);
    QVERIFY(label->isEnabled());
    // A parent being disabled counts too, even though the field's own enabled flag was never
    // changed.
    group.setEnabled(false);
    QVERIFY(!label->isEnabled());

    // The field outlives a label that is gone.
    delete label;
    // Once the label is deleted, the field drops its pointer, and later changes such as a new
    // caption do not touch it.
    group.setEnabled(true);
    edit->SetCaption(QStringLiteral("Width"));
    QCOMPARE(edit->EditLabel(), nullptr);
}

void TstDataEdit::shownValueFitsTheField_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("value");
    // Each row gives a field width in pixels, the value set and the text expected.
    QTest::addColumn<QString>("shown"); // empty: whatever fits, checked below
    // A computed moment of inertia and a converted length (250 mm in inches).
    QTest::newRow("inertia, wide") << 400 << 365.0 / 12 << QStringLiteral("30.4166666666667");
    // Narrow rows accept any text that fits inside the field and lies within 0.1% of the value.
    QTest::newRow("inertia, narrow") << 70 << 365.0 / 12 << QString();
    QTest::newRow("converted, wide") << 400 << 250 / 25.4 << QStringLiteral("9.84251968503937");
    QTest::newRow("converted, narrow") << 60 << 250 / 25.4 << QString();
    QTest::newRow("small, narrow") << 60 << 1.23456789e-7 << QString();
    // Whole numbers keep every digit, however narrow the field.
    QTest::newRow("whole, narrow") << 40 << 2147483647.0 << QStringLiteral("2147483647");
}

void TstDataEdit::shownValueFitsTheField()
{
    QFETCH(int, width);
    QFETCH(double, value);
    QFETCH(QString, shown);
    ScriptedPrompter prompter;
    QDialog window;
    auto *edit = new TDataEdit(&prompter, &window);
    edit->setFixedWidth(width);
    window.show();
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    // In long double, as the project computes it: more digits than a double holds.
    const long double full = value == 365.0 / 12 ? 365.0L / 12 : value;
    edit->SetNumber(full);
    if (!shown.isEmpty()) {
        QCOMPARE(edit->text(), shown);
    } else {
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) < edit->contentsRect().width(),
                 qPrintable(edit->text()));
        // The relative tolerance allows for rounding: "30.42" for 30.4166… is off by about 0.01%.
        QVERIFY(qAbs(edit->text().toDouble() - value) < 1e-3 * qAbs(value));
    }
    // The full value goes back, also after the field was checked and left.
    QCOMPARE(edit->Number(), full);
    QVERIFY(edit->Validate());
    QCOMPARE(edit->Number(), full);
    // Only SetNumber changed the text; Validate on an unedited value keeps the full number and
    // does not rewrite the field.
    QCOMPARE(changes.count(), 1);

    // A wider field shows more, without telling the dialog the entry changed.
    edit->setFixedWidth(width + 300);
    // Widening the field must not change the number, and the text-change count must stay at one.
    QCOMPARE(edit->Number(), full);
    QCOMPARE(changes.count(), 1);
    QVERIFY(prompter.log.isEmpty());
}

void TstDataEdit::typedTextReplacesTheKeptValue()
{
    ScriptedPrompter prompter;
    TDataEdit edit(&prompter);
    // The long double kept from SetNumber applies only while the text is unchanged; once new text
    // is set, Number evaluates that text instead.
    edit.SetNumber(365.0L / 12);
    edit.setText(QStringLiteral("2*3"));
    QCOMPARE(edit.Number(), 6.0L);
    QVERIFY(edit.Validate());
    QCOMPARE(edit.text(), QStringLiteral("6"));
    QCOMPARE(edit.Number(), 6.0L);
}

void TstDataEdit::rangeRefusesTypedValues_data()
{
    QTest::addColumn<TEntryRange>("range");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: accepted
    // Each row gives a range, the caption, the typed text and the refusal expected, with an empty
    // message meaning the entry is accepted.
    QTest::newRow("Poisson 0.6") << TEntryRange::PoissonsRatio()
                                 << QStringLiteral("Poisson's ratio") << QStringLiteral("0.6")
                                 << QStringLiteral("Poisson's ratio must be at least 0 and less "
                                                   "than 0.5; 0.6 was entered.");
    QTest::newRow("Poisson 0.3") << TEntryRange::PoissonsRatio()
                                 << QStringLiteral("Poisson's ratio") << QStringLiteral("0.3")
                                 << QString();
    QTest::newRow("damping 500 %")
        << TEntryRange::Damping() << QStringLiteral("Material damping") << QStringLiteral("5")
        << QStringLiteral("Material damping must be at least 0 and less than 1; 5 was entered.");
    // The message drops the caption's trailing ", " and quotes the entry as typed, "2-4", not its
    // result of -2.
    QTest::newRow("negative length, as an expression")
        << TEntryRange::Positive() << QStringLiteral("Length x, ") << QStringLiteral("2-4")
        << QStringLiteral("Length x must be greater than 0; 2-4 was entered.");
    // Positive is strict, so 0 is refused.
    QTest::newRow("zero mass") << TEntryRange::Positive() << QStringLiteral("Total mass")
                               << QStringLiteral("0")
                               << QStringLiteral("Total mass must be greater than 0; 0 was "
                                                 "entered.");
}

void TstDataEdit::rangeRefusesTypedValues()
{
    QFETCH(TEntryRange, range);
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    TDataEdit edit(&prompter);
    edit.SetCaption(caption);
    edit.SetRange(range);
    // What the program puts in is shown as it is, even outside the range.
    edit.SetNumber(0);
    QVERIFY(edit.Validate());
    // Selecting all text first makes the typed keys replace the "0" instead of being appended to
    // it.
    edit.selectAll();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), typed);
    QCOMPARE(edit.Validate(), message.isEmpty());
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused entry stays as typed, and stays refused until it is corrected.
    if (!message.isEmpty()) {
        QCOMPARE(edit.text(), typed);
        QVERIFY(!edit.Validate());
    }
}

void TstDataEdit::aboveKeepsTwoFieldsInOrder_data()
{
    QTest::addColumn<bool>("typeInMaximum");
    QTest::addColumn<double>("maximumBefore"); // 0: not entered yet
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The maximum must be strictly greater than the minimum, which is always 10 in these rows.
    QTest::newRow("maximum above") << true << 50.0 << QStringLiteral("60") << QString();
    QTest::newRow("maximum below")
        << true << 50.0 << QStringLiteral("5")
        << QStringLiteral("Maximum Frequency must be greater than Minimum Frequency (10); 5 was "
                          "entered.");
    // Equal values are refused as well.
    QTest::newRow("maximum equal")
        << true << 50.0 << QStringLiteral("10")
        << QStringLiteral("Maximum Frequency must be greater than Minimum Frequency (10); 10 was "
                          "entered.");
    // The order is checked from the minimum's side too, although only the maximum was linked to
    // it.
    QTest::newRow("minimum below") << false << 50.0 << QStringLiteral("20") << QString();
    // A new project: the minimum may be typed before the maximum.
    QTest::newRow("maximum not entered yet") << false << 0.0 << QStringLiteral("70") << QString();
    // With a maximum of 50 entered, a minimum of 70 is refused, and the message names the other
    // field and its value.
    QTest::newRow("minimum above")
        << false << 50.0 << QStringLiteral("70")
        << QStringLiteral("Minimum Frequency must be less than Maximum Frequency (50); 70 was "
                          "entered.");
}

void TstDataEdit::aboveKeepsTwoFieldsInOrder()
{
    QFETCH(bool, typeInMaximum);
    QFETCH(double, maximumBefore);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    TDataEdit maximum(&prompter);
    TDataEdit minimum(&prompter);
    maximum.SetCaption(QStringLiteral("Maximum Frequency"));
    minimum.SetCaption(QStringLiteral("Minimum Frequency"));
    maximum.SetRange(TEntryRange::Positive());
    minimum.SetRange(TEntryRange::Positive());
    // Links the two fields so the maximum must stay above the minimum.
    maximum.SetAbove(&minimum);
    // The maximum of 0 is set by the program, so the Positive range does not refuse it.
    maximum.SetNumber(maximumBefore);
    minimum.SetNumber(10);
    TDataEdit &edit = typeInMaximum ? maximum : minimum;
    edit.setText(typed);
    QCOMPARE(edit.Validate(), message.isEmpty());
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

// Creates the application object the widget tests need and runs every slot in turn; the moc
// include supplies the code for the Q_OBJECT class declared in this file.
QTEST_MAIN(TstDataEdit)
#include "tst_dataedit.moc"
