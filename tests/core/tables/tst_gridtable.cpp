/*
 * Exercises TGridTable through Qt Test slots: row counts and grouped row edits, cell handles that
 * follow their rows, index errors, visible columns and limits, the static table registry and
 * identifiers, template lists, unit switching, changed flags, editor titles and the editor host
 * lifecycle. Tables are built with the fixture helpers, changed, and then checked in three ways:
 * through cell values, through QSignalSpy counts on layoutChanged, cellChanged and titleChanged,
 * and through the string log a FakeEditorHost keeps of show and destroy requests. Each slot makes
 * its own tables on the stack or in unique_ptr, so the global registry sees them come and go as
 * the slots run.
 */
#include "entry/units.h"
#include "fakeeditorhost.h"
#include "tablefixtures.h"
#include "terrors.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace tremola;
using namespace fixtures;

namespace {

// Builds a QStringList from UTF-8 literals so that an expected editor-host log can be written as
// one brace list; an empty initializer list gives an empty list.
QStringList texts(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

} // namespace

// Each private slot is one Qt Test case, run in declaration order; setRowCount and
// rowOperationsInGroups have _data companions, and QTest runs the test once for each newRow there.
class tst_GridTable : public QObject
{
    Q_OBJECT

private slots:
    void registryPositionsAfterRemovals();
    void manySubTablesInLinearTime();
    void setRowCount_data();
    void setRowCount();
    void shrinkingFreesSubTables();
    void rowOperationsInGroups_data();
    void rowOperationsInGroups();
    void rowOperationsReportLayout();
    void rowIndexErrors();
    void handlesFollowTheirRows();
    void cellIndexErrors();
    void visibleColumns();
    void settingLimits();

    void identifiersAreUnique();
    void identifierSwap();
    void registryFollowsLifetime();
    void templateReferences();

    void unitSwitchConverts();
    void unitSwitchToSameSystemDoesNothing();
    void subTableStartsInOwnerUnits();

    void changedStateRecursesIntoSubTables();
    void changedStateOfHostObjects();

    void titles();
    void editorNeedsVisibleColumn();
    void editorLifecycle();
    void subTableEditorsFollowOwnerMode();
    void hidingHidesSubTableEditors();
    void destroyingTableDestroysEditors();
    void cyclicTemplateMakesNoSubTable();
};

void tst_GridTable::setRowCount_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");

    // Each row gives the start count, the requested count and the resulting count; the negative
    // case shows that a negative request gives zero rows and does not raise.
    QTest::newRow("negative") << 2 << -3 << 0;
    QTest::newRow("grow") << 2 << 5 << 5;
    QTest::newRow("shrink") << 5 << 1 << 1;
    QTest::newRow("empty") << 3 << 0 << 0;
}

void tst_GridTable::setRowCount()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, expected);

    TGridTable table;
    // Each column gets a default that new rows must carry: 1.5 for the float column, 4 for the
    // integer column and "none" for the string column, as the checks below confirm.
    addFloat(table, {QStringLiteral("Depth")}, QStringLiteral("L2"), 1.5L);
    addInt(table, 0, 9, 4);
    addString(table, QStringLiteral("none"));
    table.SetRowCount(start);
    for (int row = 0; row < start; ++row)
        table.Cell(0, row).SetAsFloat(100 + row);
    // The spy is attached after setup so that it counts only the resize under test; SetRowCount
    // must emit no layoutChanged, unlike the row operations tested further down.
    QSignalSpy layout(&table, &TGridTable::layoutChanged);

    table.SetRowCount(count);
    QCOMPARE(table.RowCount(), expected);
    for (int col = 0; col < table.ColumnCount(); ++col)
        QCOMPARE(table.Column(col).RowCount(), expected);
    // Rows below start keep the values written above, 100 + row; rows added by growing take the
    // column defaults. For example, growing from 2 to 5 leaves 100 and 101 in rows 0 and 1 and
    // gives 1.5, 4 and "none" in rows 2 to 4.
    for (int row = 0; row < expected; ++row) {
        const bool kept = row < start;
        QVERIFY(table.Cell(0, row).AsFloat() == (kept ? 100 + row : 1.5L));
        if (!kept) {
            QCOMPARE(table.Cell(1, row).AsInteger(), 4);
            QCOMPARE(table.Cell(2, row).AsText(), QStringLiteral("none"));
        }
    }
    QCOMPARE(layout.count(), 0);
}

void tst_GridTable::shrinkingFreesSubTables()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable table;
    makeLoadTable(table, {&templ, &templ, &templ});
    table.SetRowCount(5);
    // QPointer becomes null when the QObject it tracks is destroyed, so it shows which sub-tables
    // SetRowCount freed: shrinking to one row must destroy the sub-table of row 4 and keep the one
    // in row 0.
    QPointer<TGridTable> kept = table.Cell(1, 0).AsTable();
    QPointer<TGridTable> last = table.Cell(1, 4).AsTable();
    QVERIFY(kept && last);

    table.SetRowCount(1);
    QVERIFY(kept);
    QVERIFY(!last);
}

void tst_GridTable::rowOperationsInGroups_data()
{
    QTest::addColumn<int>("rowGroup");
    QTest::addColumn<int>("startRows");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected"); // values of the float column, -1 for new rows

    // With a row group of n, add appends n rows, insert puts n new rows before the group that
    // holds the row, and delete removes that whole group. For example, with a group of 2 and rows
    // 0 1 2 3, row 3 lies in the group that starts at 2, so insert gives 0 1 -1 -1 2 3 and delete
    // gives 0 1.
    QTest::newRow("add") << 1 << 3 << "add" << 0 << "0 1 2 -1";
    QTest::newRow("insert first") << 1 << 3 << "insert" << 0 << "-1 0 1 2";
    QTest::newRow("insert at end") << 1 << 3 << "insert" << 3 << "0 1 2 -1";
    QTest::newRow("delete middle") << 1 << 3 << "delete" << 1 << "0 2";
    QTest::newRow("add group") << 2 << 4 << "add" << 0 << "0 1 2 3 -1 -1";
    QTest::newRow("insert before group") << 2 << 4 << "insert" << 3 << "0 1 -1 -1 2 3";
    QTest::newRow("delete group") << 2 << 4 << "delete" << 3 << "0 1";
    // A count that is not a multiple of the group leaves a short last group.
    QTest::newRow("delete short group") << 2 << 5 << "delete" << 4 << "0 1 2 3";
    // SetRowCount is not rounded to the group size: asking for 3 rows with a group of 2 gives
    // exactly 3 new rows.
    QTest::newRow("grow to short group") << 2 << 0 << "count" << 3 << "-1 -1 -1";
}

void tst_GridTable::rowOperationsInGroups()
{
    QFETCH(int, rowGroup);
    QFETCH(int, startRows);
    QFETCH(QString, operation);
    QFETCH(int, row);
    QFETCH(QString, expected);

    TGridTable table;
    table.SetRowGroup(rowGroup);
    // The float column's default of -1 marks new rows in the expected strings; the string column
    // is there to check that every column is resized together.
    addFloat(table, {QStringLiteral("Value")}, QString(), -1);
    addString(table, QString());
    table.SetRowCount(startRows);
    for (int r = 0; r < startRows; ++r)
        table.Cell(0, r).SetAsFloat(r);

    // Any operation other than add, insert or delete is a row-count request, with row used as the
    // new count.
    if (operation == QLatin1String("add"))
        table.AddRows();
    else if (operation == QLatin1String("insert"))
        table.InsertRows(row);
    else if (operation == QLatin1String("delete"))
        table.DeleteRows(row);
    else
        table.SetRowCount(row);

    QStringList values;
    // Values are read back as text, so whole numbers must print without a fraction to match the
    // expected strings.
    for (int r = 0; r < table.RowCount(); ++r)
        values.append(table.Cell(0, r).AsText());
    QCOMPARE(values.join(QLatin1Char(' ')), expected);
    QCOMPARE(table.Column(1).RowCount(), table.RowCount());
}

void tst_GridTable::rowOperationsReportLayout()
{
    TGridTable table;
    addFloat(table, {QStringLiteral("Value")});
    table.SetRowCount(2);
    QSignalSpy layout(&table, &TGridTable::layoutChanged);
    table.AddRows();
    table.InsertRows(0);
    table.DeleteRows(1);
    // Each of AddRows, InsertRows and DeleteRows emits layoutChanged once, giving three in total.
    QCOMPARE(layout.count(), 3);
}

void tst_GridTable::rowIndexErrors()
{
    TGridTable table;
    addFloat(table, {QStringLiteral("Value")});
    table.SetRowCount(2);
    // InsertRows accepts 0 to RowCount, where RowCount appends, and DeleteRows accepts 0 to
    // RowCount - 1; anything outside these ranges raises EListError.
    QVERIFY_THROWS_EXCEPTION(EListError, table.InsertRows(3));
    QVERIFY_THROWS_EXCEPTION(EListError, table.InsertRows(-1));
    QVERIFY_THROWS_EXCEPTION(EListError, table.DeleteRows(2));
    table.SetRowCount(0);
    QVERIFY_THROWS_EXCEPTION(EListError, table.DeleteRows(0));
    // The failed delete on an empty table leaves the column at zero rows.
    QCOMPARE(table.Column(0).RowCount(), 0);
}

void tst_GridTable::handlesFollowTheirRows()
{
    TGridTable table;
    addFloat(table, {QStringLiteral("Value")});
    addInt(table, 0, 1000);
    table.SetRowCount(200);
    for (int row = 0; row < table.RowCount(); ++row) {
        table.Cell(0, row).SetAsFloat(row);
        table.Cell(1, row).SetAsInteger(row);
    }

    // Cell returns a reference to a TData that moves with its row. Trace: row 150 becomes 151
    // after the insert at 0 and 152 after the insert at 100; deleting row 10 brings it back to
    // 151; the row it holds, 150, stays in it throughout.
    TData &handle = table.Cell(0, 150);
    table.InsertRows(0);
    table.InsertRows(100);
    QCOMPARE(handle.Row(), 152);
    QVERIFY(handle.AsFloat() == 150);
    // The handle is the same object that Cell now returns for its new row, not a copy.
    QCOMPARE(&table.Cell(0, 152), &handle);
    table.DeleteRows(10);
    QCOMPARE(handle.Row(), 151);
    QVERIFY(handle.AsFloat() == 150);
    table.DeleteRows(160); // below the handle: no effect on it
    QCOMPARE(handle.Row(), 151);

    // Every handle knows its own row after the edits.
    for (int col = 0; col < table.ColumnCount(); ++col) {
        for (int row = 0; row < table.RowCount(); ++row)
            QCOMPARE(table.Cell(col, row).Row(), row);
    }
}

void tst_GridTable::cellIndexErrors()
{
    TGridTable table;
    addFloat(table, {QStringLiteral("Value")});
    table.SetRowCount(2);
    // CellExists checks bounds without throwing, while Cell and Column raise EListError for the
    // same out-of-range column or row, negatives included.
    QVERIFY(table.CellExists(0, 1));
    QVERIFY(!table.CellExists(1, 0));
    QVERIFY(!table.CellExists(0, 2));
    QVERIFY(!table.CellExists(-1, 0));
    QVERIFY_THROWS_EXCEPTION(EListError, table.Cell(0, 2));
    QVERIFY_THROWS_EXCEPTION(EListError, table.Cell(1, 0));
    QVERIFY_THROWS_EXCEPTION(EListError, table.Cell(0, -1));
    QVERIFY_THROWS_EXCEPTION(EListError, table.Column(1));
}

void tst_GridTable::visibleColumns()
{
    TGridTable table;
    TFloatColumn &hidden =
        addFloat(table, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // A hidden column is skipped by the visible-index functions, and VisibleIndexOf returns -1 for
    // it.
    hidden.Visible = false;
    TFloatColumn &first = addFloat(table, {QStringLiteral("A")});
    TFloatColumn &second = addFloat(table, {QStringLiteral("A"), QStringLiteral("B")});

    QCOMPARE(table.VisibleColumnCount(), 2);
    QCOMPARE(&table.VisibleColumn(0), &first);
    QCOMPARE(&table.VisibleColumn(1), &second);
    QCOMPARE(table.VisibleIndexOf(second), 1);
    QCOMPARE(table.VisibleIndexOf(hidden), -1);
    // HeaderRowCount is 2 even though the hidden column has three header lines, so only visible
    // columns count toward it.
    QCOMPARE(table.HeaderRowCount(), 2);
    try {
        table.VisibleColumn(2);
        QFAIL("no error raised");
    } catch (const EListError &error) {
        // The error text is compared exactly, so changing the message breaks this test.
        QCOMPARE(error.Message, QStringLiteral("Index out of bounds"));
    }
}

void tst_GridTable::settingLimits()
{
    TGridTable table;
    // The defaults are MinRows 1, MaxRows 0 and RowGroup 1.
    QCOMPARE(table.MinRows(), 1);
    QCOMPARE(table.MaxRows, 0);
    QCOMPARE(table.RowGroup(), 1);
    try {
        // SetMinRows rejects 0 with EGridError and keeps the old value, whereas SetRowGroup turns
        // -2 into 1 without raising.
        table.SetMinRows(0);
        QFAIL("no error raised");
    } catch (const EGridError &error) {
        QCOMPARE(error.Message, QStringLiteral("Value must be greater than 0"));
    }
    QCOMPARE(table.MinRows(), 1);
    table.SetRowGroup(-2);
    QCOMPARE(table.RowGroup(), 1);
}

void tst_GridTable::identifiersAreUnique()
{
    TGridTable a;
    TGridTable b;
    TGridTable c;
    // Three live tables must have pairwise distinct identifiers.
    QVERIFY(a.Identifier() != b.Identifier());
    QVERIFY(b.Identifier() != c.Identifier());
    QVERIFY(a.Identifier() != c.Identifier());
}

void tst_GridTable::identifierSwap()
{
    TGridTable table;
    TGridTable other;
    TGridTable bystander;
    const int own = table.Identifier();
    const int taken = other.Identifier();
    const int untouched = bystander.Identifier();

    // Taking an identifier that another table holds swaps the two: the other table gets this
    // table's old identifier, and a third table is untouched.
    table.SetIdentifier(taken);
    QCOMPARE(table.Identifier(), taken);
    QCOMPARE(other.Identifier(), own);
    QCOMPARE(bystander.Identifier(), untouched);

    // -1 is ignored, and setting the identifier a table already holds changes no other table.
    table.SetIdentifier(-1);
    QCOMPARE(table.Identifier(), taken);
    QCOMPARE(other.Identifier(), own);

    table.SetIdentifier(taken);
    QCOMPARE(other.Identifier(), own);
}

void tst_GridTable::registryFollowsLifetime()
{
    auto table = std::make_unique<TGridTable>();
    const TGridTable *address = table.get();
    // Constructing a table appends it to the end of the static AllTables list, and destroying it
    // removes it.
    QVERIFY(TGridTable::AllTables().contains(address));
    QCOMPARE(TGridTable::AllTables().last(), address);
    table.reset();
    QVERIFY(!TGridTable::AllTables().contains(address));
}

// Tables go in any order; the positions of the others close up as in a list.
void tst_GridTable::registryPositionsAfterRemovals()
{
    // The snapshot covers tables already registered, so expected is built on top of it instead of
    // assuming an empty registry.
    const QList<TGridTable *> before = TGridTable::AllTables();
    std::vector<std::unique_ptr<TGridTable>> tables;
    for (int i = 0; i < 300; ++i)
        tables.push_back(std::make_unique<TGridTable>());
    QList<TGridTable *> expected = before;
    for (const auto &table : tables)
        expected.append(table.get());
    // A fixed seed makes the removals repeatable. Picking a freed slot skips the round, so fewer
    // than 250 tables go, and every fifth round that does remove one also appends a new table at
    // the end.
    QRandomGenerator random(7);
    for (int round = 0; round < 250; ++round) {
        const int i = random.bounded(int(tables.size()));
        if (!tables[size_t(i)])
            continue;
        expected.removeOne(tables[size_t(i)].get());
        tables[size_t(i)].reset();
        if (round % 5 == 0) {
            tables.push_back(std::make_unique<TGridTable>());
            expected.append(tables.back().get());
        }
    }
    // The registry must equal the model list in order, and each table's Position must be its index
    // in it.
    QCOMPARE(TGridTable::AllTables(), expected);
    QCOMPARE(TGridTable::TableCount(), expected.size());
    for (int k = 0; k < expected.size(); ++k) {
        QCOMPARE(TGridTable::TableAt(k), expected[k]);
        QCOMPARE(expected[k]->Position(), k);
    }
    // TableAt returns nullptr outside 0 to count - 1 instead of raising.
    QCOMPARE(TGridTable::TableAt(int(expected.size())), nullptr);
    QCOMPARE(TGridTable::TableAt(-1), nullptr);
}

// Making and freeing sub-tables costs about the same for each, however many there are. Ten times
// the load histories took over a hundred times as long while removal was linear in the number of
// tables; the bound leaves room for the larger tables' cache misses on a busy machine.
void tst_GridTable::manySubTablesInLinearTime()
{
    TGridTable templ;
    fixtures::makeLoadTemplate(templ);
    // churn times one run: it builds a table with sub-tables in column 1, fills count rows,
    // rebuilds every other row and clears the table. The best of three attempts reduces noise from
    // scheduling.
    const auto churn = [&templ](int count) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 3; ++attempt) {
            QElapsedTimer timer;
            timer.start();
            TGridTable table;
            fixtures::makeLoadTable(table, {&templ});
            table.SetRowCount(count);
            // Rebuilding a row frees its sub-table in the middle of the registry.
            for (int row = 0; row < count; row += 2)
                static_cast<TTableColumn &>(table.Column(1)).RebuildRow(row);
            table.SetRowCount(0);
            best = std::min(best, timer.nsecsElapsed());
        }
        return best;
    };
    // The large run has ten times the rows, so a linear cost gives about 10x; the check fails only
    // above 30x, and the message prints both times in milliseconds.
    const qint64 small = churn(20000);
    const qint64 large = churn(200000);
    QVERIFY2(large <= 30 * small, qPrintable(QStringLiteral("20,000: %1 ms, 200,000: %2 ms")
                                                 .arg(small / 1000000)
                                                 .arg(large / 1000000)));
}

void tst_GridTable::templateReferences()
{
    TGridTable first;
    auto second = std::make_unique<TGridTable>();
    const int position = int(TGridTable::AllTables().indexOf(&first));

    // A TGridTableList holds entries of three kinds: by identifier, by registry index, and by
    // direct pointer.
    TGridTableList list;
    list.AddIdentifier(second->Identifier());
    list.AddIndex(position);
    list.AddTable(second.get());
    list.AddIdentifier(-1);
    list.AddIndex(TGridTable::AllTables().size());
    // After the insert at 0 the entries are: 0 null, 1 the identifier of second, 2 the index of
    // first, 3 a pointer to second, 4 identifier -1 and 5 an index one past the last table.
    list.InsertTable(0, nullptr);

    QCOMPARE(list.Count(), 6);
    QCOMPARE(list.Table(0), nullptr);
    QCOMPARE(list.Table(1), second.get());
    // ResolvedIndex gives the registry position of an entry, or -1 for an entry that does not
    // resolve and for an index beyond the list.
    QCOMPARE(list.ResolvedIndex(2), position);
    QCOMPARE(list.Table(2), &first);
    QCOMPARE(list.Table(3), second.get());
    QCOMPARE(list.ResolvedIndex(4), -1);
    QCOMPARE(list.ResolvedIndex(5), -1);
    QCOMPARE(list.ResolvedIndex(6), -1); // beyond the list

    // An identifier follows its table through a swap.
    const int identifier = second->Identifier();
    // first takes second's identifier in a swap, so entry 1 now resolves to first.
    first.SetIdentifier(identifier);
    QCOMPARE(list.Table(1), &first);

    second.reset();
    // The pointer entry becomes null once its table is destroyed, while the list keeps the entry.
    QCOMPARE(list.Table(3), nullptr);
    list.Delete(0);
    QCOMPARE(list.Count(), 5);
    QVERIFY_THROWS_EXCEPTION(EListError, list.Delete(5));
}

void tst_GridTable::unitSwitchConverts()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable table;
    makeLoadTable(table, {&templ, &templ, &templ});
    TFloatColumn &weight =
        addFloat(table, {QStringLiteral("Unit weight")}, QStringLiteral("F/L2^3"));
    addFloat(table, {QStringLiteral("Poisson's"), QStringLiteral("ratio")});
    table.SetRowCount(2);
    table.Cell(2, 1).SetAsFloat(120);
    table.Cell(3, 1).SetAsFloat(0.35L);
    TGridTable *sub = table.Cell(1, 1).AsTable();
    sub->Cell(0, 0).SetAsFloat(1000);
    QCOMPARE(weight.GetHeader(0), QStringLiteral("Unit weight (lbs/ft^3)  "));
    QSignalSpy layout(&table, &TGridTable::layoutChanged);

    // Switching to SI converts the table and its existing sub-tables, emits layoutChanged once and
    // relabels the header, and the ratio column, which has no unit, stays exactly 0.35.
    table.SetUnits(Units::SI);
    QCOMPARE(table.Units(), int(Units::SI));
    QCOMPARE(sub->Units(), int(Units::SI));
    QCOMPARE(layout.count(), 1);
    // In the expected SI weight, l2 appears once for each L2 in F/L2^3, so it is cubed, and the
    // value is divided by the second constant; the sub-table cell is only divided by that
    // constant.
    const long double l2 = 3.280839895L;
    QVERIFY(std::fabs(double(table.Cell(2, 1).AsFloat() - 120 * l2 * l2 * l2 / 224.8089237L)) <
            1e-12);
    QVERIFY(table.Cell(3, 1).AsFloat() == 0.35L);
    QVERIFY(std::fabs(double(sub->Cell(0, 0).AsFloat() - 1000 / 224.8089237L)) < 1e-12);
    QCOMPARE(weight.GetHeader(0), QStringLiteral("Unit weight (kN/m^3)  "));

    // Switching back restores the original values to within 1e-9.
    table.SetUnits(Units::English);
    QVERIFY(std::fabs(double(table.Cell(2, 1).AsFloat()) - 120) < 1e-9);
    QVERIFY(std::fabs(double(sub->Cell(0, 0).AsFloat()) - 1000) < 1e-9);
}

void tst_GridTable::unitSwitchToSameSystemDoesNothing()
{
    TGridTable table;
    addFloat(table, {QStringLiteral("Depth")}, QStringLiteral("L2"));
    table.SetRowCount(1);
    table.Cell(0, 0).SetAsFloat(10);
    QSignalSpy layout(&table, &TGridTable::layoutChanged);
    QSignalSpy cells(&table, &TGridTable::cellChanged);
    // Setting the current unit system must change nothing: no signals are sent and the value stays
    // the same.
    table.SetUnits(table.Units());
    QCOMPARE(layout.count(), 0);
    QCOMPARE(cells.count(), 0);
    QVERIFY(table.Cell(0, 0).AsFloat() == 10);
}

void tst_GridTable::subTableStartsInOwnerUnits()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable table;
    table.SetUnits(Units::SI);
    makeLoadTable(table, {&templ, &templ, &templ});
    table.SetRowCount(1);
    // A sub-table made after the owner switched to SI starts in SI, while its template stays
    // English.
    QCOMPARE(templ.Units(), int(Units::English));
    QCOMPARE(table.Cell(1, 0).AsTable()->Units(), int(Units::SI));
}

void tst_GridTable::changedStateRecursesIntoSubTables()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable inner;
    makeLoadTable(inner, {&templ, &templ, &templ});
    inner.Caption = QStringLiteral("Inner");
    TGridTable outer;
    makeLoadTable(outer, {&inner, &inner, &inner});
    outer.SetRowCount(2);
    TGridTable *middle = outer.Cell(1, 1).AsTable();
    TGridTable *deepest = middle->Cell(1, 0).AsTable();
    QVERIFY(!outer.GetChanged());

    // A table reports changed if its own flag or that of any sub-table is set, here two levels
    // below the outer table.
    deepest->SetChanged(true);
    QVERIFY(middle->GetChanged());
    QVERIFY(outer.GetChanged());

    // SetChanged(false) clears the flags down through the sub-tables, whereas SetChanged(true)
    // sets only the table's own flag.
    outer.SetChanged(false);
    QVERIFY(!deepest->GetChanged());
    QVERIFY(!outer.GetChanged());

    // Setting the own flag touches no sub-table.
    outer.SetChanged(true);
    QVERIFY(!middle->GetChanged());
    outer.ResetChanged();
    QVERIFY(!outer.GetChanged());
}

void tst_GridTable::changedStateOfHostObjects()
{
    TGridTable table;
    QSet<int> changedRows{1};
    QList<int> resetRows;
    // OnInitRow gives each row a host QObject. GetChanged then asks OnGetChanged row by row, which
    // returns true for row 1 here, and SetChanged(false) calls OnResetChanged for rows 0 and 1 in
    // order, which empties the model set.
    table.OnInitRow = [](TGridTable &, int, int, int, QObject *&data) {
        data = new QObject;
    };
    table.OnGetChanged = [&](TGridTable &, int, int row, QObject *, bool &changed) {
        changed = changedRows.contains(row);
    };
    table.OnResetChanged = [&](TGridTable &, int, int row, QObject *) {
        resetRows.append(row);
        changedRows.remove(row);
    };
    addTableColumn(table, {nullptr});
    table.SetRowCount(2);
    QVERIFY(table.GetChanged());
    table.SetChanged(false);
    QCOMPARE(resetRows, QList<int>({0, 1}));
    QVERIFY(!table.GetChanged());
}

void tst_GridTable::titles()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable inner;
    makeLoadTable(inner, {&templ, &templ, &templ});
    inner.Caption = QStringLiteral("Inner");
    TGridTable outer;
    makeLoadTable(outer, {&inner, &inner, &inner});
    outer.Caption = QStringLiteral("Soil Properties");
    outer.SetRowCount(3);
    TGridTable *middle = outer.Cell(1, 2).AsTable();
    TGridTable *deepest = middle->Cell(1, 0).AsTable();

    // EditorTitle is the caption, a space, then the owner row of each level counted from 1,
    // outermost first, each preceded by a space; a top-level table has no numbers.
    QCOMPARE(outer.EditorTitle(), QStringLiteral("Soil Properties "));
    QCOMPARE(middle->EditorTitle(), QStringLiteral("Inner  3"));
    QCOMPARE(deepest->EditorTitle(), QStringLiteral("Load Amplitude  3 1"));

    // Inserting a row in front renumbers every title below it.
    QSignalSpy middleTitle(middle, &TGridTable::titleChanged);
    QSignalSpy deepestTitle(deepest, &TGridTable::titleChanged);
    // Inserting at row 0 moves middle down one row, so OwnerRow reports 4, and both middle and the
    // deeper table emit titleChanged once.
    outer.InsertRows(0);
    QCOMPARE(middle->OwnerRow(), 4);
    QCOMPARE(deepest->EditorTitle(), QStringLiteral("Load Amplitude  4 1"));
    QCOMPARE(middleTitle.count(), 1);
    QCOMPARE(deepestTitle.count(), 1);
}

void tst_GridTable::editorNeedsVisibleColumn()
{
    QStringList log;
    FakeEditorHost host(log);
    TGridTable table;
    table.SetEditorHost(&host);
    // Neither a table with no columns nor one whose only column is hidden asks the host for an
    // editor.
    table.ShowEditor();
    addFloat(table, {QStringLiteral("Value")}).Visible = false;
    table.ShowEditorModal();
    QVERIFY(log.isEmpty());
    QVERIFY(!table.EditorOpen());
}

void tst_GridTable::editorLifecycle()
{
    QStringList log;
    FakeEditorHost host(log);
    TGridTable table;
    table.Caption = QStringLiteral("Soil Properties");
    addFloat(table, {QStringLiteral("Value")});
    // Without a host (as in the command line program) every request is a no-op.
    table.ShowEditor();
    table.ShowEditorModal();
    table.ReopenEditor();
    table.HideEditor();
    QVERIFY(!table.EditorOpen());
    table.SetEditorHost(&host);
    // A host is set, but no editor has been shown yet.
    table.ReopenEditor(); // nothing open: nothing happens

    table.ShowEditor();
    QVERIFY(table.EditorOpen());
    QVERIFY(!table.EditorModal());
    // Showing an open editor asks the host to show it again without destroying it. ReopenEditor
    // then logs a destroy and a fresh show, the first HideEditor a destroy and the second
    // HideEditor nothing.
    table.ShowEditor(); // the same window again
    table.ReopenEditor();
    table.HideEditor();
    QVERIFY(!table.EditorOpen());
    table.HideEditor();
    QCOMPARE(log, texts({"show Soil Properties  modeless", "show Soil Properties  modeless",
                         "destroy Soil Properties ", "show Soil Properties  modeless",
                         "destroy Soil Properties "}));

    // A window that closed itself is not reopened.
    table.ShowEditor();
    // EditorClosed tells the table that the host closed its window, so ReopenEditor finds nothing
    // to reopen.
    host.EditorClosed(table);
    log.clear();
    table.ReopenEditor();
    QVERIFY(log.isEmpty());
}

void tst_GridTable::subTableEditorsFollowOwnerMode()
{
    QStringList log;
    FakeEditorHost host(log);
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable table;
    makeLoadTable(table, {&templ, &templ, &templ});
    table.SetRowCount(2);
    // Sub-tables made before the host was set use it as well.
    table.SetEditorHost(&host);
    auto &column = static_cast<TTableColumn &>(table.Column(1));

    // ButtonClick on a row of the table column shows that row's sub-table editor: modeless before
    // the owner is shown modally, and modal after.
    column.ButtonClick(0);
    table.ShowEditorModal();
    column.ButtonClick(1);
    QCOMPARE(log, texts({"show Load Amplitude  1 modeless", "show Transient Loading Data  modal",
                         "show Load Amplitude  2 modal"}));

    // A sub-table made later takes the host too.
    table.AddRows();
    column.ButtonClick(2);
    QCOMPARE(log.last(), QStringLiteral("show Load Amplitude  3 modal"));
}

void tst_GridTable::hidingHidesSubTableEditors()
{
    QStringList log;
    FakeEditorHost host(log);
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable table;
    makeLoadTable(table, {&templ, &templ, &templ});
    table.Caption = QStringLiteral("Loads");
    table.SetEditorHost(&host);
    table.SetRowCount(2);
    table.ShowEditor();
    table.Cell(1, 1).AsTable()->ShowEditor();
    log.clear();

    // HideEditor on the owner destroys its own editor first and then the open sub-table editors.
    table.HideEditor();
    QCOMPARE(log, texts({"destroy Loads ", "destroy Load Amplitude  2"}));
    QVERIFY(!table.Cell(1, 1).AsTable()->EditorOpen());
}

void tst_GridTable::destroyingTableDestroysEditors()
{
    QStringList log;
    FakeEditorHost host(log);
    TGridTable templ;
    makeLoadTemplate(templ);
    {
        TGridTable table;
        makeLoadTable(table, {&templ, &templ, &templ});
        table.Caption = QStringLiteral("Loads");
        table.SetEditorHost(&host);
        table.SetRowCount(2);
        table.ShowEditor();
        table.Cell(1, 0).AsTable()->ShowEditor();
        table.Cell(1, 1).AsTable()->ShowEditor();
        // A deleted row takes its sub-table's editor with it.
        log.clear();
        table.DeleteRows(1);
        QCOMPARE(log, texts({"destroy Load Amplitude  2"}));
        log.clear();
    }
    // Leaving the scope destroys the table, whose editor goes before the editor of the sub-table
    // that remains.
    QCOMPARE(log, texts({"destroy Loads ", "destroy Load Amplitude  1"}));
}

void tst_GridTable::cyclicTemplateMakesNoSubTable()
{
    // A template whose own table column names itself would nest without end.
    TGridTable looped;
    looped.Caption = QStringLiteral("Looped");
    addFloat(looped, {QStringLiteral("Value")});
    addTableColumn(looped, {&looped});
    looped.SetRowCount(1);
    // Inside its own template the self-reference yields no sub-table.
    QCOMPARE(looped.Cell(1, 0).AsTable(), nullptr);

    TGridTable holder;
    addTableColumn(holder, {&looped});
    holder.SetRowCount(1);
    // A copy made through another table stops at the same place, so nesting ends after one level.
    TGridTable *sub = holder.Cell(0, 0).AsTable();
    QVERIFY(sub);
    QCOMPARE(sub->Caption, QStringLiteral("Looped"));
    QCOMPARE(sub->Cell(1, 0).AsTable(), nullptr);
}

// QTEST_GUILESS_MAIN builds a main on QCoreApplication that runs every slot; the moc include
// supplies the meta-object for the class declared in this .cpp.
QTEST_GUILESS_MAIN(tst_GridTable)
#include "tst_gridtable.moc"
