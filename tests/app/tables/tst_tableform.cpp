/*
 * Drives TTableForm, the editor window of a TGridTable, through real key and mouse events, with a
 * ScriptedPrompter in place of modal message boxes. Helpers build tables, install a TTableEditors
 * host, and open and activate a form. Other helpers address grid cells as (row, column), while
 * `current()` reports the current cell as QPoint(column, row). Each slot builds its own prompter
 * and tables and declares the prompter first, so it is destroyed after the tables and editors that
 * were given its address. Rejected entries are observed through `prompter.messages()`, and focus
 * changes are polled with QTRY macros because they arrive through later events.
 */
#include "scriptedprompter.h"
#include "tablefixtures.h"
#include "tables/tenumcolumn.h"
#include "tables/tfloatcolumn.h"
#include "tables/tgridtable.h"
#include "tables/tintcolumn.h"
#include "tables/ttablecolumn.h"
#include "tables/ttableeditors.h"
#include "tables/ttableform.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tremola;
using namespace fixtures;

namespace {

// A table of `rows` rows with two float columns, "Depth" in length units and "Weight".
void makeLayers(TGridTable &table, int rows)
{
    table.Caption = QStringLiteral("Soil Properties");
    table.TopLeft = QStringLiteral("Layer");
    addFloat(table, {QStringLiteral("Depth")}, QStringLiteral("L2"));
    addFloat(table, {QStringLiteral("Unit"), QStringLiteral("weight")}, QStringLiteral("F/L2^3"));
    table.SetRowCount(rows);
    // Column 0 holds 1..rows and column 1 holds 100..99+rows. With 3 rows, for example, depths are
    // 1, 2, 3 and weights are 100, 101, 102; later tests compare against these numbers.
    for (int row = 0; row < rows; ++row) {
        table.Cell(0, row).SetAsFloat(row + 1);
        table.Cell(1, row).SetAsFloat(100 + row);
    }
}

// Like the program's transient loading: six load kinds, each row holding its load history in a
// sub-table made from the "Load Amplitude" template; the last kind has no template.
struct TransientLoads
{
    TransientLoads()
    {
        amplitude.Caption = QStringLiteral("Load Amplitude");
        amplitude.TopLeft = QStringLiteral("Step");
        addFloat(amplitude, {QStringLiteral("Load Amplitude")}, QStringLiteral("F"));

        loads.Caption = QStringLiteral("Transient Loading Data");
        addEnum(loads,
                {QStringLiteral("Force in X-direction"), QStringLiteral("Force in Y-direction"),
                 QStringLiteral("Force in Z-direction"), QStringLiteral("Moment about X-axis"),
                 QStringLiteral("Moment about Y-axis"), QStringLiteral("No load")});
        // Five kinds share the one amplitude template and the sixth gets nullptr, so choosing "No
        // load" leaves its row with no sub-table.
        addTableColumn(loads,
                       {&amplitude, &amplitude, &amplitude, &amplitude, &amplitude, nullptr});
        // Both rows start on the first kind, so each row opens with a sub-table; the grid shows
        // them as "1: Load Amplitude" and "2: Load Amplitude".
        loads.SetRowCount(2);
    }

    // Declared before `loads`, which holds pointers to it, so it is constructed first and
    // destroyed last.
    TGridTable amplitude;
    TGridTable loads;
};

// Gives `table` (and its sub-tables) editor windows; they go with the table.
void installEditors(TGridTable &table, ScriptedPrompter &prompter, QMdiArea *area = nullptr)
{
    // The host takes the prompter's address, so the prompter must outlive it; every caller
    // declares its prompter before the table.
    table.SetEditorHost(new TTableEditors(&prompter, area, &table));
}

// The open editor window of `table`, or nullptr.
TTableForm *formOf(const TGridTable &table)
{
    // The cast yields nullptr when no host is installed, and then formOf returns nullptr too.
    const auto *editors = dynamic_cast<const TTableEditors *>(table.EditorHost());
    return editors ? editors->Form(table) : nullptr;
}

// Returns nullptr when no form opened or its window never became active, so callers can QVERIFY
// the result before typing into it.
TTableForm *openEditor(TGridTable &table, ScriptedPrompter &prompter, QMdiArea *area = nullptr)
{
    installEditors(table, prompter, area);
    table.ShowEditor();
    TTableForm *form = formOf(table);
    if (!form)
        return nullptr;
    // window() is the top-level widget that holds the form, which is not the form itself when it
    // sits in an MDI area or a host widget. Key clicks reach only the focus widget of the active
    // window, which is why that window is activated.
    QWidget *window = form->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return form;
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

QModelIndex cell(const TTableForm &form, int row, int column)
{
    return form.Grid()->model()->index(row, column);
}

void setCurrent(TTableForm &form, int row, int column)
{
    form.Grid()->setCurrentIndex(cell(form, row, column));
}

// Makes a cell current and types into its editor.
void typeInto(TTableForm &form, int row, int column, const QString &text)
{
    QTableView *grid = form.Grid();
    setCurrent(form, row, column);
    const QModelIndex index = cell(form, row, column);
    grid->edit(index);
    // The editor is fetched as the index widget of that cell, which is where grid->edit placed it.
    QTest::keyClicks(grid->indexWidget(index), text);
}

QString cellText(const TTableForm &form, int row, int column)
{
    return cell(form, row, column).data().toString();
}

QString header(const TTableForm &form, int section, Qt::Orientation orientation = Qt::Horizontal)
{
    return form.Grid()->model()->headerData(section, orientation).toString();
}

// x is the column and y the row, matching the (column, row) points in the data tables below.
QPoint current(const TTableForm &form)
{
    const QModelIndex index = form.Grid()->currentIndex();
    return QPoint(index.column(), index.row());
}

void clickCell(TTableForm &form, int row, int column)
{
    QTableView *grid = form.Grid();
    // Clicks the centre of the cell's visual rectangle, so the cell must be scrolled into view for
    // the click to land on it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(cell(form, row, column)).center());
}

// The drop-down list open over a cell, or nullptr.
QComboBox *listAt(const TTableForm &form, int row, int column)
{
    // qobject_cast also yields nullptr when the cell holds an editor of another kind.
    return qobject_cast<QComboBox *>(form.Grid()->indexWidget(cell(form, row, column)));
}

QPushButton *button(const TTableForm &form, const char *name)
{
    // Looks the button up by object name; the tests use "BtnAdd", "BtnIns" and "BtnDel".
    return form.findChild<QPushButton *>(QLatin1String(name));
}

QByteArray pngOf(QSize size)
{
    // A blank white image whose only property of interest is its size, so picture-layout checks
    // can work from known dimensions.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TstTableForm : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTable();
    void typedExpressionIsStoredAndShown();
    void typedTextPerColumnKind_data();
    void typedTextPerColumnKind();
    void rejectedTextIsNotLeft_data();
    void rejectedTextIsNotLeft();
    void waysOfLeavingARejectedCell_data();
    void waysOfLeavingARejectedCell();
    void navigatingKeepsFullPrecision();
    void enterMovesDownThenToTheNextColumn_data();
    void enterMovesDownThenToTheNextColumn();
    void rowButtons_data();
    void rowButtons();
    void addingRowsScrollsToTheNewLastRow();
    void insertAndDeleteAtTheCurrentRow();
    void dropDownListRebuildsTheRowsSubTable();
    void subTableOpensFromItsCell_data();
    void subTableOpensFromItsCell();
    void buttonOpensTheSubTablesEditor();
    void rejectedTextKeepsTheButtonsShut();
    void subTableOfAModalEditorIsModal();
    void editorGoesWithItsTable_data();
    void editorGoesWithItsTable();
    void unitSwitchRelabelsAnOpenEditor();
    void snapsToWholeRowsAndColumns();
    void childWindowOfTheMainWindow();
    void switchingWindowsCommitsTheCell();
    void embeddedInItsFormParent();
    void tableGoneTakesTheEditorWithIt();
    void longTableOpensAtOnce();
};

void TstTableForm::showsTheTable()
{
    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, 4);
    // A row group of 2 numbers rows in pairs: rows 0 and 1 show "1", and rows 2 and 3 show "2".
    table.SetRowGroup(2);
    // The stored comment breaks its line with "\r", and the label is expected to show it as "\n".
    table.Comments = QStringLiteral("Depths below the base\rof the footing");
    table.SetHelpPicture(pngOf(QSize(40, 30)));
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);

    QCOMPARE(form->windowTitle(), QStringLiteral("Soil Properties "));
    QTableView *grid = form->Grid();
    QCOMPARE(grid->objectName(), QStringLiteral("Grid"));
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(grid->model()->columnCount(), 2);
    QCOMPARE(form->HeaderRows(), 2);
    // The two-part "Unit weight" title makes two header lines. The one-line Depth header carries a
    // trailing "\n" so that both headers have the same number of lines.
    QCOMPARE(header(*form, 0), QStringLiteral("Depth (ft)  \n"));
    QCOMPARE(header(*form, 1), QStringLiteral("Unit\nweight (lbs/ft^3)  "));
    // Rows of one group share their number.
    QCOMPARE(header(*form, 1, Qt::Vertical), QStringLiteral("1"));
    QCOMPARE(header(*form, 2, Qt::Vertical), QStringLiteral("2"));
    QCOMPARE(cellText(*form, 3, 1), QStringLiteral("103"));

    auto *comments = form->findChild<QLabel *>(QStringLiteral("lblComments"));
    QVERIFY(comments->isVisible());
    QCOMPARE(comments->text(), QStringLiteral("Depths below the base\nof the footing"));
    auto *help = form->findChild<QLabel *>(QStringLiteral("imgHelp"));
    QCOMPARE(help->pixmap().size(), QSize(40, 30));
    QVERIFY(help->y() > comments->y());
    // The form ends logicalDpiX()/20 pixels below the picture. At 96 dpi that margin is 96/20 = 4
    // pixels under integer division.
    QCOMPARE(form->height(), help->y() + help->height() + form->logicalDpiX() / 20);
    // Changing the picture while the editor is open must resize both the label and the form to the
    // new 90-pixel height.
    table.SetHelpPicture(pngOf(QSize(40, 90)));
    QCOMPARE(help->height(), 90);
    QCOMPARE(form->height(), help->y() + help->height() + form->logicalDpiX() / 20);

    table.Comments.clear();
    table.ReopenEditor();
    // The reopened editor may be another widget, so the pointer is fetched again instead of
    // reusing the old one.
    form = formOf(table);
    QVERIFY(form);
    QVERIFY(form->findChild<QLabel *>(QStringLiteral("lblComments"))->isHidden());
}

void TstTableForm::typedExpressionIsStoredAndShown()
{
    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, 3);
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);

    // Row 1 of column 0 holds 2, and the typed expression replaces it with 2*3 = 6.
    typeInto(*form, 1, 0, QStringLiteral("2*3"));
    // Tab commits the cell and moves right, from (column 0, row 1) to (column 1, row 1).
    QTest::keyClick(focused(), Qt::Key_Tab);

    // An empty log means no dialog of any kind was shown for a valid entry.
    QVERIFY(prompter.log.isEmpty());
    QCOMPARE(table.Cell(0, 1).AsFloat(), 6.0L);
    QCOMPARE(cellText(*form, 1, 0), QStringLiteral("6"));
    QCOMPARE(current(*form), QPoint(1, 1));
    QVERIFY(table.GetChanged());
}

// Each kind of text column shows its value in its own format and reads typed text by its own
// rules; a value the program sets later shows in the cell, whatever was typed there before.
void TstTableForm::typedTextPerColumnKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");

    // The kind codes select which column type the slot builds.
    const int real = TColumn::FloatKind;
    const int whole = TColumn::IntKind;
    const int text = TColumn::StringKind;
    // Shown values keep eight significant digits: 1234.56789 shows as 1234.5679 and 123456789 as
    // 1.2345679E8. "after" is the column's GetAsText once the typed text has been committed.
    QTest::newRow("float, eight digits") << real << "1234.56789"
                                         << "1234.5679"
                                         << "1/8"
                                         << ""
                                         << "0.125";
    QTest::newRow("float, small") << real << "0.000001"
                                  << "1E-6"
                                  << "-2e-3"
                                  << ""
                                  << "-0.002";
    // "(" is refused, so the value stays; it reads back in the same eight-digit form that the cell
    // shows.
    QTest::newRow("float, large")
        << real << "123456789"
        << "1.2345679E8"
        << "("
        << "Entry could not be evaluated:\rinvalid character(s) in expression"
        << "1.2345679E8";
    QTest::newRow("integer, expression") << whole << "3"
                                         << "3"
                                         << "4/2"
                                         << ""
                                         << "2";
    // 0 lies below the 1..10 range given to addInt, so the stored 3 stays.
    QTest::newRow("integer, below range") << whole << "3"
                                          << "3"
                                          << "0"
                                          << "Entry must be between 1 and 10."
                                          << "3";
    // Text columns keep surrounding spaces and do not evaluate "2*3".
    QTest::newRow("text, kept as typed") << text << "abc"
                                         << "abc"
                                         << " 2*3 "
                                         << ""
                                         << " 2*3 ";
    QTest::newRow("text, blank") << text << "abc"
                                 << "abc"
                                 << ""
                                 << ""
                                 << "";
}

void TstTableForm::typedTextPerColumnKind()
{
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, after);

    ScriptedPrompter prompter;
    TGridTable table;
    // Column 0 is of the kind under test, and the float column "Next" gives the test another cell
    // to click into.
    if (kind == TColumn::FloatKind)
        addFloat(table, {QStringLiteral("Value")});
    else if (kind == TColumn::IntKind)
        addInt(table, 1, 10, 1);
    else
        addString(table, QString());
    addFloat(table, {QStringLiteral("Next")});
    table.SetRowCount(2);
    table.Column(0).SetAsText(0, stored);
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);
    QCOMPARE(cellText(*form, 0, 0), shown);

    typeInto(*form, 0, 0, QString());
    // setText replaces the whole editor content, so a blank entry or leading spaces reach the
    // column exactly as listed.
    qobject_cast<QLineEdit *>(focused())->setText(typed);
    // Clicking another cell is what commits the typed text.
    clickCell(*form, 0, 1);

    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(table.Column(0).GetAsText(0), after);
    // Committing sets the changed flag, also for text that is then refused.
    QVERIFY(table.GetChanged());
    if (!message.isEmpty()) {
        // On rejection the cursor stays on the cell and the editor reopens with the text as typed.
        // QTRY waits for focus to come back after the message box.
        QCOMPARE(current(*form), QPoint(0, 0));
        QTRY_VERIFY(qobject_cast<QLineEdit *>(focused()));
        QCOMPARE(qobject_cast<QLineEdit *>(focused())->text(), typed);
        return;
    }
    QCOMPARE(current(*form), QPoint(1, 0));
    QCOMPARE(cellText(*form, 0, 0), after);
    // A value written by the program after an edit must replace whatever the cell showed.
    table.Column(0).SetAsText(0, QStringLiteral("7"));
    QCOMPARE(cellText(*form, 0, 0), QStringLiteral("7"));
}

// Typed text that its column rejects shows the column's message and is not left: the cursor stays
// in the cell with the text as typed, and the stored value stays.
void TstTableForm::rejectedTextIsNotLeft_data()
{
    QTest::addColumn<bool>("integerColumn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("float, not a number")
        << false << "abc"
        << "Entry could not be evaluated:\rinvalid character(s) in expression";
    QTest::newRow("float, blank") << false << ""
                                  << "Entry could not be evaluated:\rentry cannot be blank";
    QTest::newRow("integer, above range") << true << "11"
                                          << "Entry must be between 1 and 10.";
    QTest::newRow("integer, fraction") << true << "-2.5"
                                       << "Entry must be an integer.";
}

void TstTableForm::rejectedTextIsNotLeft()
{
    QFETCH(bool, integerColumn);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    ScriptedPrompter prompter;
    TGridTable table;
    if (integerColumn)
        addInt(table, 1, 10, 1);
    else
        addFloat(table, {QStringLiteral("Depth")});
    addFloat(table, {QStringLiteral("Width")});
    table.SetRowCount(2);
    // Row 1 of column 0 gets "4", the value that must survive the rejected entry.
    table.Cell(0, 1).SetAsText(QStringLiteral("4"));
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);

    // Only making the cell current is enough to put a line editor with focus into a text cell;
    // drop-down cells behave differently.
    setCurrent(*form, 1, 0);
    auto *editor = qobject_cast<QLineEdit *>(focused());
    QVERIFY(editor);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Tab);

    QCOMPARE(prompter.messages(), QStringList{message});
    QCOMPARE(current(*form), QPoint(0, 1));
    QCOMPARE(table.Cell(0, 1).AsText(), QStringLiteral("4"));
    // Polled because focus returns to the reopened editor only after later events are processed.
    QTRY_VERIFY(qobject_cast<QLineEdit *>(focused()));
    QCOMPARE(qobject_cast<QLineEdit *>(focused())->text(), typed);
}

void TstTableForm::waysOfLeavingARejectedCell_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("tab") << "tab";
    QTest::newRow("enter") << "enter";
    QTest::newRow("click on another cell") << "click";
    QTest::newRow("add row") << "add";
    QTest::newRow("close") << "close";
}

void TstTableForm::waysOfLeavingARejectedCell()
{
    QFETCH(QString, way);

    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, 3);
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);
    // A QPointer turns null if the form is deleted, so it shows that no way of leaving destroyed
    // the window.
    QPointer<TTableForm> alive(form);

    // Row 0 of column 1 holds 100, which must still be stored after each refused exit.
    typeInto(*form, 0, 1, QStringLiteral("abc"));
    QTableView *grid = form->Grid();
    if (way == QLatin1String("tab")) {
        QTest::keyClick(focused(), Qt::Key_Tab);
    } else if (way == QLatin1String("enter")) {
        QTest::keyClick(focused(), Qt::Key_Return);
    } else if (way == QLatin1String("click")) {
        // This local rectangle hides the helper cell() for the rest of the branch. The target is
        // row 2 of column 0.
        const QRect cell = grid->visualRect(grid->model()->index(2, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    } else if (way == QLatin1String("add")) {
        QTest::mouseClick(button(*form, "BtnAdd"), Qt::LeftButton);
    } else {
        // close() returns false when the window refuses to close.
        QVERIFY(!form->close());
    }

    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY(alive);
    QCOMPARE(formOf(table), form);
    QCOMPARE(current(*form), QPoint(1, 0));
    // Even the Add button must not add a row while the entry is rejected: the count stays at 3.
    QCOMPARE(table.RowCount(), 3);
    QCOMPARE(table.Cell(1, 0).AsFloat(), 100.0L);
    QTRY_VERIFY(qobject_cast<QLineEdit *>(focused()));
    QCOMPARE(qobject_cast<QLineEdit *>(focused())->text(), QStringLiteral("abc"));

    // Once corrected, the window lets the user go.
    qobject_cast<QLineEdit *>(focused())->setText(QStringLiteral("7"));
    // With valid text, closing commits 7 and removes the form, so formOf then yields nullptr.
    QVERIFY(form->close());
    QCOMPARE(table.Cell(1, 0).AsFloat(), 7.0L);
    QVERIFY(!formOf(table));
}

void TstTableForm::navigatingKeepsFullPrecision()
{
    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, 2);
    // The value has more digits than the grid shows, which shows it as 1234.5679.
    table.Cell(0, 0).SetAsFloat(1234.56789L);
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);

    QCOMPARE(cellText(*form, 0, 0), QStringLiteral("1234.5679"));
    setCurrent(*form, 0, 0);
    // With 2 rows, the two Returns go from (0,0) to (0,1) and then to (1,0), passing an editor
    // that showed the rounded text. The stored value must keep all its digits and the changed flag
    // must stay clear.
    QTest::keyClick(focused(), Qt::Key_Return);
    QTest::keyClick(focused(), Qt::Key_Return);

    QCOMPARE(table.Cell(0, 0).AsFloat(), 1234.56789L);
    QVERIFY(!table.GetChanged());
}

void TstTableForm::enterMovesDownThenToTheNextColumn_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    // (column, row)
    QTest::newRow("down") << QPoint(0, 0) << QPoint(0, 1);
    // With 3 rows, row 2 is the last one, so Enter moves on to the top of the next column.
    QTest::newRow("last row to next column") << QPoint(0, 2) << QPoint(1, 0);
    QTest::newRow("last cell wraps to the first") << QPoint(1, 2) << QPoint(0, 0);
}

void TstTableForm::enterMovesDownThenToTheNextColumn()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, 3);
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);

    // setCurrent takes the row first, while the data points hold the column first.
    setCurrent(*form, from.y(), from.x());
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(current(*form), to);
    QVERIFY(qobject_cast<QLineEdit *>(focused()));

    // The same without an open cell editor.
    setCurrent(*form, from.y(), from.x());
    // The grid gets focus with no cell editor open, and the keypad Enter is used instead of
    // Return.
    form->Grid()->setFocus();
    QTest::keyClick(form->Grid(), Qt::Key_Enter);
    QCOMPARE(current(*form), to);
}

void TstTableForm::rowButtons_data()
{
    QTest::addColumn<int>("minRows");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("deleteEnabled");

    // Per the row names, maxRows 0 means no upper limit.
    QTest::newRow("no upper limit") << 1 << 0 << 3 << true << true << true;
    QTest::newRow("at the fewest") << 1 << 0 << 1 << true << true << false;
    // When the fewest and the most are equal, all three row buttons are hidden.
    QTest::newRow("fixed count") << 4 << 4 << 4 << false << false << false;
    QTest::newRow("at the most") << 1 << 5 << 5 << true << false << true;
    // The test is that the count differs from the limit, so a table read with more rows than its
    // limit can still grow.
    QTest::newRow("beyond the most") << 1 << 5 << 7 << true << true << true;
    // The table is opened with 1 row against a minimum of 3, so it grows to 3. Delete is disabled
    // at that minimum.
    QTest::newRow("opened below the fewest") << 3 << 0 << 1 << true << true << false;
}

void TstTableForm::rowButtons()
{
    QFETCH(int, minRows);
    QFETCH(int, maxRows);
    QFETCH(int, rows);
    QFETCH(bool, visible);
    QFETCH(bool, addEnabled);
    QFETCH(bool, deleteEnabled);

    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, rows);
    table.SetMinRows(minRows);
    table.MaxRows = maxRows;
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);

    // Opening raises the row count to minRows when the table has fewer rows.
    QCOMPARE(table.RowCount(), std::max(rows, minRows));
    QPushButton *add = button(*form, "BtnAdd");
    QPushButton *insert = button(*form, "BtnIns");
    QPushButton *remove = button(*form, "BtnDel");
    QCOMPARE(add->text(), QStringLiteral("&Add Row"));
    QCOMPARE(insert->text(), QStringLiteral("&Insert Row"));
    QCOMPARE(remove->text(), QStringLiteral("&Delete Row"));
    for (QPushButton *b : {add, insert, remove})
        QCOMPARE(b->isVisible(), visible);
    QCOMPARE(add->isEnabled(), addEnabled);
    // Insert adds a row too, so its enabled state is expected to follow Add's.
    QCOMPARE(insert->isEnabled(), addEnabled);
    QCOMPARE(remove->isEnabled(), deleteEnabled);
}

void TstTableForm::addingRowsScrollsToTheNewLastRow()
{
    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, 25);
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);
    // 25 rows open with only 10 shown and a vertical scroll bar.
    QCOMPARE(form->ShownRows(), 10);
    QVERIFY(form->Grid()->verticalScrollBar()->isVisible());
    QCOMPARE(form->FirstShownRow(), 0);

    QTest::mouseClick(button(*form, "BtnAdd"), Qt::LeftButton);

    QCOMPARE(table.RowCount(), 26);
    QCOMPARE(form->Grid()->model()->rowCount(), 26);
    QCOMPARE(form->ShownRows(), 10);
    // After Add there are 26 rows and the grid scrolls so the new row sits at the bottom: the
    // first shown row is 26 - 10 = 16, and the last visible row is 25.
    QCOMPARE(form->FirstShownRow(), 16);
    QCOMPARE(form->Grid()->rowAt(0), 16);
    QCOMPARE(form->Grid()->rowAt(form->Grid()->viewport()->height() - 1), 25);
    QVERIFY(table.GetChanged());
    QCOMPARE(header(*form, 25, Qt::Vertical), QStringLiteral("26"));
}

void TstTableForm::insertAndDeleteAtTheCurrentRow()
{
    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, 3);
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);
    // Three rows fit within the 10 shown, so inserting a row is expected to make the form taller.
    const int heightOfThree = form->height();

    setCurrent(*form, 1, 0);
    // Inserting at row 1 puts a new row holding 0 above the old row 1 (depth 2), which moves down
    // to row 2.
    QTest::mouseClick(button(*form, "BtnIns"), Qt::LeftButton);
    QCOMPARE(table.RowCount(), 4);
    QCOMPARE(cellText(*form, 1, 0), QStringLiteral("0"));
    QCOMPARE(cellText(*form, 2, 0), QStringLiteral("2"));
    QCOMPARE(form->ShownRows(), 4);
    QVERIFY(form->height() > heightOfThree);
    QVERIFY(table.GetChanged());

    setCurrent(*form, 0, 0);
    // Starting from depths 1, 0, 2, 3, three deletes at row 0 leave only the row holding 3. The
    // test expects Delete to be disabled at that single row.
    QTest::mouseClick(button(*form, "BtnDel"), Qt::LeftButton);
    QTest::mouseClick(button(*form, "BtnDel"), Qt::LeftButton);
    QTest::mouseClick(button(*form, "BtnDel"), Qt::LeftButton);
    QCOMPARE(table.RowCount(), 1);
    QCOMPARE(table.Cell(0, 0).AsFloat(), 3.0L);
    QVERIFY(!button(*form, "BtnDel")->isEnabled());
    QCOMPARE(form->ShownRows(), 1);
    QVERIFY(prompter.log.isEmpty());
}

void TstTableForm::dropDownListRebuildsTheRowsSubTable()
{
    ScriptedPrompter prompter;
    TransientLoads fixture;
    TGridTable &loads = fixture.loads;
    TTableForm *form = openEditor(loads, prompter);
    QVERIFY(form);

    QCOMPARE(cellText(*form, 0, 0), QStringLiteral("Force in X-direction"));
    // A sub-table cell shows its row number followed by the sub-table's caption.
    QCOMPARE(cellText(*form, 0, 1), QStringLiteral("1: Load Amplitude"));
    QCOMPARE(cellText(*form, 1, 1), QStringLiteral("2: Load Amplitude"));
    // Cell takes (column, row), so this is the sub-table of row 0.
    const TGridTable *before = loads.Cell(1, 0).AsTable();
    QVERIFY(before);

    // Drop-down cells take no typed text: passing over one opens nothing, a click opens its list.
    setCurrent(*form, 1, 0);
    QCOMPARE(current(*form), QPoint(0, 1));
    // Passing over a drop-down cell must open no editor widget in it.
    QVERIFY(!form->Grid()->indexWidget(cell(*form, 1, 0)));
    clickCell(*form, 0, 0);
    QCOMPARE(current(*form), QPoint(0, 0));
    QComboBox *kind = listAt(*form, 0, 0);
    QVERIFY(kind);
    QCOMPARE(kind->count(), 6);
    QCOMPARE(kind->currentIndex(), 0);
    // The list is expected to allow 11 visible items, although it holds only 6 kinds.
    QCOMPARE(kind->maxVisibleItems(), 11);
    QTRY_VERIFY(kind->view()->isVisible());
    kind->hidePopup();

    // Index 5 is "No load", stored as 6, one more than the list index. Its nullptr template frees
    // the row's sub-table, so the cell shows "1: " with no caption.
    kind->setCurrentIndex(5);
    QCOMPARE(loads.Cell(0, 0).AsInteger(), 6);
    QCOMPARE(loads.Cell(1, 0).AsTable(), nullptr);
    QCOMPARE(cellText(*form, 0, 1), QStringLiteral("1: "));
    QVERIFY(loads.GetChanged());

    // Going back to a kind that has a template builds a new sub-table for the row.
    kind->setCurrentIndex(1);
    QVERIFY(loads.Cell(1, 0).AsTable());
    QCOMPARE(cellText(*form, 0, 1), QStringLiteral("1: Load Amplitude"));

    // A value set by the program shows in its cell.
    loads.Cell(0, 1).SetAsInteger(3);
    QCOMPARE(cellText(*form, 1, 0), QStringLiteral("Force in Z-direction"));
    QVERIFY(prompter.log.isEmpty());
}

void TstTableForm::subTableOpensFromItsCell_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("click") << "click";
    QTest::newRow("enter") << "enter";
    QTest::newRow("space") << "space";
}

void TstTableForm::subTableOpensFromItsCell()
{
    QFETCH(QString, way);

    ScriptedPrompter prompter;
    TransientLoads fixture;
    TTableForm *form = openEditor(fixture.loads, prompter);
    QVERIFY(form);
    // ShowEditor opens a modeless editor, and its sub-tables must open modeless too.
    QVERIFY(!form->IsModal());

    if (way == QLatin1String("click")) {
        clickCell(*form, 0, 1);
    } else {
        setCurrent(*form, 0, 1);
        form->Grid()->setFocus();
        QTest::keyClick(form->Grid(),
                        way == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Space);
    }

    // The title ends with the sub-table's row number, 1. The header converts the template's "F"
    // unit, which the test expects to show as lbs.
    TGridTable *history = fixture.loads.Cell(1, 0).AsTable();
    auto *sub = formOf(*history);
    QVERIFY(sub);
    QVERIFY(!sub->IsModal());
    QCOMPARE(sub->windowTitle(), QStringLiteral("Load Amplitude  1"));
    QCOMPARE(header(*sub, 0), QStringLiteral("Load Amplitude (lbs)  "));
    // Only the chosen row's sub-table opens; row 1's stays shut.
    QVERIFY(!formOf(*fixture.loads.Cell(1, 1).AsTable()));
}

void TstTableForm::buttonOpensTheSubTablesEditor()
{
    ScriptedPrompter prompter;
    TransientLoads fixture;
    TTableForm *form = openEditor(fixture.loads, prompter);
    QVERIFY(form);

    clickCell(*form, 0, 1);
    TGridTable *history = fixture.loads.Cell(1, 0).AsTable();
    auto *sub = formOf(*history);
    QVERIFY(sub);

    // A row inserted above renumbers the sub-table, its window title and the buttons.
    setCurrent(*form, 0, 0);
    QTest::mouseClick(button(*form, "BtnIns"), Qt::LeftButton);
    QCOMPARE(fixture.loads.Cell(1, 1).AsTable(), history);
    QCOMPARE(sub->windowTitle(), QStringLiteral("Load Amplitude  2"));
    QCOMPARE(cellText(*form, 1, 1), QStringLiteral("2: Load Amplitude"));

    // Choosing another kind for the row frees its sub-table and the sub-table's window.
    QPointer<TTableForm> subWindow(sub);
    clickCell(*form, 1, 0);
    QComboBox *kind = listAt(*form, 1, 0);
    QVERIFY(kind);
    // The click opened the list; it is closed before the index is set directly.
    kind->hidePopup();
    kind->setCurrentIndex(2);
    QTRY_VERIFY(!subWindow);
}

// A press on a button while the current cell holds rejected text leaves the user on that cell
// and opens nothing.
void TstTableForm::rejectedTextKeepsTheButtonsShut()
{
    ScriptedPrompter prompter;
    TransientLoads fixture;
    // A third float column, "Factor", becomes column 2 and provides a cell that can take rejected
    // text.
    addFloat(fixture.loads, {QStringLiteral("Factor")});
    TTableForm *form = openEditor(fixture.loads, prompter);
    QVERIFY(form);

    typeInto(*form, 0, 2, QStringLiteral("abc"));
    // Clicking the sub-table cell must show one message and keep the cursor at (column 2, row 0)
    // without opening row 0's sub-table.
    clickCell(*form, 0, 1);

    QCOMPARE(prompter.messages().size(), 1);
    QCOMPARE(current(*form), QPoint(2, 0));
    QVERIFY(!formOf(*fixture.loads.Cell(1, 0).AsTable()));
    QTRY_VERIFY(qobject_cast<QLineEdit *>(focused()));
    QCOMPARE(qobject_cast<QLineEdit *>(focused())->text(), QStringLiteral("abc"));
}

void TstTableForm::subTableOfAModalEditorIsModal()
{
    ScriptedPrompter prompter;
    TransientLoads fixture;
    // The host is only installed here; ShowEditorModal below opens the editor and blocks.
    installEditors(fixture.loads, prompter);

    QStringList seen;
    // Runs inside the modal editor's own event loop: opens the sub-table from the first row's
    // button, and records and closes each window.
    QTimer::singleShot(0, this, [&] {
        auto *outer = dynamic_cast<TTableForm *>(QApplication::activeModalWidget());
        if (!outer)
            return;
        seen << outer->windowTitle() + (outer->IsModal() ? QStringLiteral(" modal") : QString());
        // If the window never activates, closing it lets ShowEditorModal return, so the test fails
        // at the comparison instead of hanging.
        if (!QTest::qWaitForWindowActive(outer)) {
            outer->close();
            return;
        }
        // Queued before the click so that it is expected to fire inside the modal loop the click
        // starts for the sub-table.
        QTimer::singleShot(0, this, [&seen, outer] {
            auto *inner = dynamic_cast<TTableForm *>(QApplication::activeModalWidget());
            if (inner && inner != outer)
                seen << inner->windowTitle() +
                            (inner->IsModal() ? QStringLiteral(" modal") : QString());
            if (inner)
                inner->close();
            // The outer window is closed only after the inner loop has returned, through a further
            // timer tied to the outer window.
            QTimer::singleShot(0, outer, [outer] { outer->close(); });
        });
        clickCell(*outer, 0, 1);
    });
    fixture.loads.ShowEditorModal();

    // Each title carries " modal" only if its form reported IsModal(). Both forms are expected to,
    // and both must be gone once ShowEditorModal returns.
    QCOMPARE(seen, (QStringList{QStringLiteral("Transient Loading Data  modal"),
                                QStringLiteral("Load Amplitude  1 modal")}));
    QVERIFY(!formOf(fixture.loads));
    QVERIFY(!formOf(*fixture.loads.Cell(1, 0).AsTable()));
}

void TstTableForm::editorGoesWithItsTable_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("sub-table's row deleted") << "row";
    QTest::newRow("owner table destroyed") << "owner";
    QTest::newRow("editors freed first") << "editors";
}

// An editor never outlives its table, and the tables outlive the editors without a dangling
// host.
void TstTableForm::editorGoesWithItsTable()
{
    QFETCH(QString, what);
    ScriptedPrompter prompter;
    auto fixture = std::make_unique<TransientLoads>();
    TGridTable &loads = fixture->loads;
    // The host is created directly, so the "editors" case can delete it on its own.
    auto *editors = new TTableEditors(&prompter, nullptr, &loads);
    loads.SetEditorHost(editors);
    loads.ShowEditor();
    // Opens the sub-table editor of row 1, the one the "row" case removes.
    loads.Cell(1, 1).AsTable()->ShowEditor();
    QPointer<TTableForm> outer = editors->Form(loads);
    QPointer<TTableForm> sub = editors->Form(*loads.Cell(1, 1).AsTable());
    QVERIFY(outer && sub);

    if (what == QLatin1String("row")) {
        // The sub-table's window must go, while the outer window stays open on the same table.
        loads.DeleteRows(1);
        QTRY_VERIFY(!sub);
        QVERIFY(outer && outer->isVisible());
        QCOMPARE(outer->Table(), &loads);
        return;
    }
    if (what == QLatin1String("owner")) {
        // Destroying the fixture destroys both tables, and both windows must follow them.
        fixture.reset();
        QTRY_VERIFY(!outer && !sub);
        return;
    }
    // When the host is freed first, both tables must drop their pointer to it. ShowEditor then
    // opens nothing instead of using a freed host.
    delete editors;
    QTRY_VERIFY(!outer && !sub);
    QCOMPARE(loads.EditorHost(), nullptr);
    QCOMPARE(loads.Cell(1, 1).AsTable()->EditorHost(), nullptr);
    loads.ShowEditor();
    QVERIFY(!loads.EditorOpen());
}

void TstTableForm::unitSwitchRelabelsAnOpenEditor()
{
    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, 2);
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);

    // The header is expected to switch to metres. Row 1 holds a depth of 2, shown as 2 × 0.3048 =
    // 0.6096.
    table.SetUnits(2);
    QCOMPARE(header(*form, 0), QStringLiteral("Depth (m)  \n"));
    QCOMPARE(cellText(*form, 1, 0), QStringLiteral("0.6096"));
}

// Dragging the window's bottom or right edge snaps it to whole rows and columns.
void TstTableForm::snapsToWholeRowsAndColumns()
{
    ScriptedPrompter prompter;
    TGridTable table;
    makeLayers(table, 25);
    // Two layer columns plus six extras make 8 columns, all shown at the opening size.
    for (int i = 0; i < 6; ++i)
        addFloat(table, {QStringLiteral("Extra %1").arg(i)});
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);
    QCOMPARE(form->ShownRows(), 10);
    QCOMPARE(form->ShownCols(), 8);
    const QSize opened = form->size();
    const int rowHeight = form->Grid()->rowHeight(0);

    // Shrinking by 3.5 row heights drops the shown rows from 10 to 6. The height settles 4 whole
    // rows below the opening height, so the partial row is dropped, not kept.
    form->resize(opened.width(), opened.height() - 3 * rowHeight - rowHeight / 2);
    QTRY_COMPARE(form->ShownRows(), 6);
    QCOMPARE(form->size(), QSize(opened.width(), opened.height() - 4 * rowHeight));
    QCOMPARE(form->ShownCols(), 8);

    // Growing by 100 rows stops at all 25 rows, leaving nothing to scroll.
    form->resize(opened.width(), opened.height() + 100 * rowHeight);
    QTRY_COMPARE(form->ShownRows(), 25);
    QVERIFY(!form->Grid()->verticalScrollBar()->isVisible());

    const int columnWidth = form->Grid()->columnWidth(7);
    // Narrowing by 2.5 columns leaves 5 of 8 columns, and the width never exceeds the width asked
    // for.
    form->resize(opened.width() - 2 * columnWidth - columnWidth / 2, form->height());
    QTRY_COMPARE(form->ShownCols(), 5);
    QVERIFY(form->Grid()->horizontalScrollBar()->isVisible());
    QCOMPARE(form->ShownRows(), 25);
    QVERIFY(form->width() <= opened.width() - 2 * columnWidth - columnWidth / 2);

    // Dragging the left edge keeps the right edge where it is.
    const QRect before = form->geometry();
    // Moving the left edge right by 1.5 columns takes the window from 5 shown columns to 3.
    form->setGeometry(before.adjusted(columnWidth + columnWidth / 2, 0, 0, 0));
    QTRY_COMPARE(form->ShownCols(), 3);
    QCOMPARE(form->geometry().right(), before.right());
    QVERIFY(form->geometry().left() > before.left());
}

void TstTableForm::childWindowOfTheMainWindow()
{
    ScriptedPrompter prompter;
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    TGridTable table;
    makeLayers(table, 3);
    TTableForm *form = openEditor(table, prompter, &area);
    QVERIFY(form);

    QMdiSubWindow *sub = form->SubWindow();
    QVERIFY(sub);
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(sub->windowTitle(), QStringLiteral("Soil Properties "));
    // The sub-window's widget takes the form's size hint.
    QCOMPARE(sub->widget()->size(), form->sizeHint());

    // Showing it again brings the same window forward.
    table.ShowEditor();
    QCOMPARE(formOf(table), form);
    QCOMPARE(area.subWindowList().size(), 1);

    // Closing the child window commits the current cell first.
    typeInto(*form, 0, 0, QStringLiteral("abc"));
    // Rejected text makes close() return false and keeps the form registered for the table.
    QVERIFY(!sub->close());
    QCOMPARE(prompter.messages().size(), 1);
    QCOMPARE(formOf(table), form);
    QTRY_VERIFY(qobject_cast<QLineEdit *>(focused()));
    qobject_cast<QLineEdit *>(focused())->setText(QStringLiteral("2.5"));
    QPointer<QMdiSubWindow> closing(sub);
    // Once the entry is corrected to 2.5, closing succeeds and commits it.
    QVERIFY(sub->close());
    QVERIFY(!formOf(table));
    QCOMPARE(table.Cell(0, 0).AsFloat(), 2.5L);
    // The sub-window is deleted later, so its QPointer is polled.
    QTRY_VERIFY(!closing);
    QVERIFY(area.subWindowList().isEmpty());
}

void TstTableForm::switchingWindowsCommitsTheCell()
{
    ScriptedPrompter prompter;
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    TGridTable first;
    makeLayers(first, 3);
    TGridTable second;
    makeLayers(second, 3);
    TTableForm *one = openEditor(first, prompter, &area);
    TTableForm *two = openEditor(second, prompter, &area);
    QVERIFY(one && two);

    area.setActiveSubWindow(one->SubWindow());
    typeInto(*one, 0, 0, QStringLiteral("2*3"));
    // Activating the other sub-window commits "2*3" in the first window as 6 without any message.
    area.setActiveSubWindow(two->SubWindow());
    QCOMPARE(first.Cell(0, 0).AsFloat(), 6.0L);
    QCOMPARE(cellText(*one, 0, 0), QStringLiteral("6"));
    QVERIFY(prompter.log.isEmpty());

    // Rejected text brings its window back.
    area.setActiveSubWindow(one->SubWindow());
    typeInto(*one, 1, 0, QStringLiteral("abc"));
    // Rejected "abc" in row 1 shows one message and brings the first window back with its editor
    // focused. The stored 2 stays.
    area.setActiveSubWindow(two->SubWindow());
    QCOMPARE(prompter.messages().size(), 1);
    QTRY_COMPARE(area.activeSubWindow(), one->SubWindow());
    QTRY_VERIFY(qobject_cast<QLineEdit *>(focused()));
    QVERIFY(one->isAncestorOf(focused()));
    QCOMPARE(first.Cell(0, 1).AsFloat(), 2.0L);
}

void TstTableForm::embeddedInItsFormParent()
{
    ScriptedPrompter prompter;
    QWidget host;
    host.resize(600, 500);
    host.show();
    TGridTable table;
    makeLayers(table, 3);
    // With a FormParent the form is expected to become a child widget at (0,0) instead of a window
    // of its own.
    table.FormParent = &host;
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);

    QCOMPARE(form->parentWidget(), &host);
    QVERIFY(!form->isWindow());
    QCOMPARE(form->pos(), QPoint(0, 0));
    QVERIFY(form->isVisible());
}

void TstTableForm::tableGoneTakesTheEditorWithIt()
{
    ScriptedPrompter prompter;
    auto table = std::make_unique<TGridTable>();
    makeLayers(*table, 3);
    QPointer<TTableForm> form(openEditor(*table, prompter));
    QVERIFY(form);
    // The editor is left open with uncommitted text. Destroying the table must not ask anything,
    // as shown by the empty log.
    typeInto(*form, 0, 0, QStringLiteral("5"));

    table.reset();
    // Right after the reset the form may already be gone or only hidden; QTRY then waits until it
    // is deleted.
    QVERIFY(!form || form->isHidden());
    QTRY_VERIFY(!form);
    QVERIFY(prompter.log.isEmpty());
}

// The grid asks for the cells it shows only: a load history of 100,000 rows opens in far less
// time than making a cell of every row would take.
void TstTableForm::longTableOpensAtOnce()
{
    ScriptedPrompter prompter;
    TGridTable table;
    addFloat(table, {QStringLiteral("Load Amplitude")}, QStringLiteral("F"));
    table.SetRowCount(100000);
    // Only the last row gets a value, which is checked after scrolling to the bottom.
    table.Cell(0, 99999).SetAsFloat(2.5L);

    QElapsedTimer timer;
    timer.start();
    TTableForm *form = openEditor(table, prompter);
    QVERIFY(form);
    // On failure, the elapsed milliseconds appear in the test message.
    QVERIFY2(timer.elapsed() < 1500, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(form->ShownRows(), 10);

    form->Grid()->scrollToBottom();
    // With 10 rows shown, the bottom view starts at 100000 - 10 = 99990.
    QCOMPARE(form->FirstShownRow(), 99990);
    QCOMPARE(header(*form, 99999, Qt::Vertical), QStringLiteral("100000"));
    QCOMPARE(cellText(*form, 99999, 0), QStringLiteral("2.5"));
}

QTEST_MAIN(TstTableForm)
#include "tst_tableform.moc"
