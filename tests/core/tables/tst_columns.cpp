/*
 * Checks how each column kind of TGridTable stores, shows and accepts values, and how the table
 * keeps its columns in step. OneColumn builds a three-row table with one column of a chosen kind;
 * most per-kind tests start from it. Later tests cover linked top and bottom depth columns,
 * same-in-group copying, and table columns that make one sub-table per row from the template
 * chosen by the row's item in the leading enumeration. The remaining tests cover host hooks that
 * stand in for sub-tables when a template is missing, and copying a whole table from a template.
 * Results are observed through cell values, the cellChanged and layoutChanged signals, QPointer
 * liveness and hook call logs.
 */
#include "entry/units.h"
#include "fakeeditorhost.h"
#include "tablefixtures.h"
#include "tables/tcolumnregistry.h"
#include "terrors.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace tremola;
using namespace fixtures;

class tst_Columns : public QObject
{
    Q_OBJECT

private slots:
    void registry();
    void kindSettings_data();
    void kindSettings();
    void wrongType_data();
    void wrongType();

    void enumShowsItemNumber();
    void typedText_data();
    void typedText();
    void typedTextWithoutEditor_data();
    void typedTextWithoutEditor();
    void floatText_data();
    void floatText();
    void floatHeader_data();
    void floatHeader();
    void sameInGroup_data();
    void sameInGroup();

    void depthLinkedRows();
    void depthLinkedValues();
    void topDepthNeedsFloatPartner();

    void subTablePerItem();
    void settingSameItemIsNoOp();
    void itemChangeRebuildsSubTable();
    void insertRenumbersSubTables();
    void deleteRenumbersSubTables();
    void itemListKeepsTemplatesInStep();
    void hostObjects();
    void hostObjectFreedWhenSetRowFails();
    void cloneCopiesSettings();
};

namespace {

// A table of one column of the given kind, with three rows.
struct OneColumn
{
    // Holds the rows under test; its single column is created in the constructor.
    TGridTable table;
    // The sub-table template for a table-column fixture. It is a member so it lives as long as the
    // table that refers to it.
    TGridTable templ;

    // Any kind not listed falls to a text column. The int column has range 1 to 10 and default 5,
    // which several later expectations rely on.
    explicit OneColumn(int kind)
    {
        makeLoadTemplate(templ);
        switch (kind) {
        case TColumn::EnumKind:
            addEnum(table, {QStringLiteral("A"), QStringLiteral("B")});
            break;
        case TColumn::IntKind:
            addInt(table, 1, 10, 5);
            break;
        case TColumn::FloatKind:
            addFloat(table, {QStringLiteral("Value")});
            break;
        case TColumn::TableKind:
            addTableColumn(table, {&templ});
            break;
        default:
            addString(table, QStringLiteral("x"));
        }
        // Three rows are made after the column is added, so every cell holds the kind's default.
        table.SetRowCount(3);
    }
    TColumn &column() const { return table.Column(0); }
};

} // namespace

// Kind numbers run contiguously from EnumKind to StringKind. KindOf maps a column's dynamic type
// back to the same number the column reports.
void tst_Columns::registry()
{
    for (int kind = TColumn::EnumKind; kind <= TColumn::StringKind; ++kind) {
        OneColumn fixture(kind);
        const TColumn &column = fixture.column();
        QCOMPARE(column.KindId(), kind);
        QCOMPARE(TColumnRegistry::KindOf(typeid(column)), kind);
        QVERIFY(TColumnRegistry::ClassOf(kind) != nullptr);
    }
    // 5 and -1 lie just outside that range and have no class.
    QVERIFY(TColumnRegistry::ClassOf(5) == nullptr);
    QVERIFY(TColumnRegistry::ClassOf(-1) == nullptr);
    // The abstract base type is not registered, so it maps to -1.
    QCOMPARE(TColumnRegistry::KindOf(typeid(TColumn)), -1);
}

void tst_Columns::kindSettings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("minWidth");
    QTest::addColumn<bool>("usesControls");

    QTest::newRow("enumeration") << int(TColumn::EnumKind) << 1.5 << true;
    QTest::newRow("integer") << int(TColumn::IntKind) << 0.5 << false;
    QTest::newRow("float") << int(TColumn::FloatKind) << 0.5 << false;
    QTest::newRow("table") << int(TColumn::TableKind) << 2.0 << true;
    QTest::newRow("text") << int(TColumn::StringKind) << 1.0 << false;
}

// The minimum widths in the rows are exact in binary, so comparing doubles with equality is exact.
void tst_Columns::kindSettings()
{
    QFETCH(int, kind);
    QFETCH(double, minWidth);
    QFETCH(bool, usesControls);
    OneColumn fixture(kind);
    QCOMPARE(double(fixture.column().MinWidthInches()), minWidth);
    QCOMPARE(fixture.column().UsesControls(), usesControls);
}

// Each pair names an accessor that the kind's cell must reject; table cells accept neither floats
// nor integer writes.
void tst_Columns::wrongType_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("access");

    const QList<std::pair<int, const char *>> wrong{
        {TColumn::EnumKind, "float"},    {TColumn::EnumKind, "table"},
        {TColumn::IntKind, "setFloat"},  {TColumn::IntKind, "object"},
        {TColumn::FloatKind, "integer"}, {TColumn::FloatKind, "setInteger"},
        {TColumn::StringKind, "float"},  {TColumn::StringKind, "integer"},
        {TColumn::TableKind, "float"},   {TColumn::TableKind, "setInteger"},
    };
    // Row names combine the kind number with the accessor so each failing pair is identifiable.
    for (const auto &[kind, access] : wrong)
        QTest::addRow("kind %d %s", kind, access) << kind << QString::fromLatin1(access);
}

void tst_Columns::wrongType()
{
    QFETCH(int, kind);
    QFETCH(QString, access);
    OneColumn fixture(kind);
    // Column 0, row 1: any cell of the fixture would do, since all hold defaults.
    TData &cell = fixture.table.Cell(0, 1);
    try {
        if (access == QLatin1String("float"))
            cell.AsFloat();
        else if (access == QLatin1String("setFloat"))
            cell.SetAsFloat(1);
        else if (access == QLatin1String("integer"))
            cell.AsInteger();
        else if (access == QLatin1String("setInteger"))
            cell.SetAsInteger(1);
        else if (access == QLatin1String("table"))
            cell.AsTable();
        else
            cell.AsObject();
        QFAIL("no error raised");
    } catch (const EInvalidCast &error) {
        QCOMPARE(error.Message, QStringLiteral("Data of wrong type"));
    }
}

// An enumeration cell shows its item number, not the item's text.
void tst_Columns::enumShowsItemNumber()
{
    OneColumn fixture(TColumn::EnumKind);
    // Extends the fixture from three to four rows; the new row also starts at item 1.
    fixture.table.SetRowCount(4);
    fixture.table.Cell(0, 3).SetAsInteger(2);
    QCOMPARE(fixture.table.Cell(0, 3).AsText(), QStringLiteral("2"));
    QCOMPARE(fixture.table.Cell(0, 0).AsText(), QStringLiteral("1"));
    // Numbers beyond the item list are kept as they are.
    fixture.table.Cell(0, 2).SetAsInteger(9);
    QCOMPARE(fixture.table.Cell(0, 2).AsInteger(), 9);
}

// Expectations assume the fixture defaults: enum 1, int 5 with range 1 to 10, float 0. A rejected
// entry leaves the default in place, which is what "shown" checks.
void tst_Columns::typedText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the cell's text afterwards
    QTest::addColumn<QString>("error"); // empty when accepted

    const int enumKind = TColumn::EnumKind;
    const int intKind = TColumn::IntKind;
    const int floatKind = TColumn::FloatKind;
    const int textKind = TColumn::StringKind;
    const QString integerError = QStringLiteral("Value must be an integer.");

    QTest::newRow("enum whole") << enumKind << "2"
                                << "2"
                                << "";
    QTest::newRow("enum fraction") << enumKind << "2.5"
                                   << "1" << integerError;
    // Even a tiny fraction makes an enumeration entry non-integer; compare the integer column's
    // tolerance below.
    QTest::newRow("enum tiny fraction") << enumKind << "2.0000000001"
                                        << "1" << integerError;
    // One past INT_MAX is refused, while INT_MIN below is accepted.
    QTest::newRow("enum beyond int") << enumKind << "2147483648"
                                     << "1" << integerError;
    QTest::newRow("enum lowest int") << enumKind << "-2147483648"
                                     << "-2147483648"
                                     << "";
    QTest::newRow("int inside") << intKind << "7"
                                << "7"
                                << "";
    QTest::newRow("int above") << intKind << "11"
                               << "5"
                               << "Entry must be between 1 and 10.";
    QTest::newRow("int below") << intKind << "0"
                               << "5"
                               << "Entry must be between 1 and 10.";
    QTest::newRow("int fraction") << intKind << "-2.5"
                                  << "5"
                                  << "Entry must be an integer.";
    // The integer column treats this as 3, so its test for a whole number tolerates this much
    // error, unlike the enumeration's.
    QTest::newRow("int near whole") << intKind << "3.00000000000001"
                                    << "3"
                                    << "";
    // Float cells show eight significant digits, so the fifth decimal rounds away.
    QTest::newRow("float") << floatKind << "1234.56789"
                           << "1234.5679"
                           << "";
    QTest::newRow("float rejected") << floatKind << "abc"
                                    << "0"
                                    << "Entry could not be evaluated:\rinvalid character(s) in "
                                       "expression";
    // Text columns do not evaluate expressions or trim spaces.
    QTest::newRow("text unchanged") << textKind << " 2*3 "
                                    << " 2*3 "
                                    << "";
}

void tst_Columns::typedText()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, error);

    QStringList log;
    FakeEditorHost host(log); // outlives the table, which closes its editor when destroyed
    OneColumn fixture(kind);
    fixture.table.SetEditorHost(&host);
    // With the editor shown, the integer column enforces its range and rejects fractions.
    fixture.table.ShowEditor();
    QString raised;
    try {
        // Column 0, row 1 of the fixture's single column.
        fixture.table.Cell(0, 1).SetAsText(text);
    } catch (const EAssignError &e) {
        raised = e.Message;
    }
    QCOMPARE(raised, error);
    QCOMPARE(fixture.table.Cell(0, 1).AsText(), shown);
}

// Without an editor the integer column skips its own range and fraction checks. It still rejects
// values outside the int range.
void tst_Columns::typedTextWithoutEditor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("above range") << "11" << 11 << "";
    // -2.5 rounds to -2 and not -3, so rounding here goes half to even.
    QTest::newRow("fraction rounds half to even") << "-2.5" << -2 << "";
    QTest::newRow("fraction rounds") << "3.7" << 4 << "";
    // The rejected entry leaves the default 5, and the message gives the full int range instead of
    // the column's.
    QTest::newRow("beyond int") << "3000000000" << 5
                                << "Entry must be between -2147483648 and 2147483647.";
}

void tst_Columns::typedTextWithoutEditor()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, error);

    OneColumn fixture(TColumn::IntKind);
    QString raised;
    try {
        fixture.table.Cell(0, 0).SetAsText(text);
    } catch (const EAssignError &e) {
        raised = e.Message;
    }
    QCOMPARE(raised, error);
    QCOMPARE(fixture.table.Cell(0, 0).AsInteger(), value);
}

// Fixed notation is used from 0.0001 upward, exponent notation below that and for values past
// eight digits. Exponents are written with an uppercase E and no padding.
void tst_Columns::floatText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("eight digits") << 1234.56789 << "1234.5679";
    QTest::newRow("small") << 0.000001 << "1E-6";
    QTest::newRow("smallest fixed") << 0.0001 << "0.0001";
    QTest::newRow("large") << 123456789.0 << "1.2345679E8";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -2.5 << "-2.5";
}

void tst_Columns::floatText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    OneColumn fixture(TColumn::FloatKind);
    fixture.table.Cell(0, 0).SetAsFloat(value);
    QCOMPARE(fixture.table.Cell(0, 0).AsText(), text);
}

// Units are shown only in the displayed headers, appended to the last line in the current unit
// system. The stored headers stay as given.
void tst_Columns::floatHeader_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("system");
    QTest::addColumn<QStringList>("shown");

    const QStringList weight{QStringLiteral("Unit weight"), QString()};
    // The unit goes on the empty second line, not the first.
    QTest::newRow("unit on last line")
        << weight << "F/L2^3" << 1
        << QStringList{QStringLiteral("Unit weight"), QStringLiteral(" (lbs/ft^3)  ")};
    QTest::newRow("si") << weight << "F/L2^3" << 2
                        << QStringList{QStringLiteral("Unit weight"),
                                       QStringLiteral(" (kN/m^3)  ")};
    QTest::newRow("fourth power") << QStringList{QStringLiteral("Inertia")} << "L2^4" << 1
                                  << QStringList{QStringLiteral("Inertia (ft^4)  ")};
    QTest::newRow("fourth power si") << QStringList{QStringLiteral("Inertia")} << "L2^4" << 2
                                     << QStringList{QStringLiteral("Inertia (m^4)  ")};
    // With no units text the headers are shown exactly as stored.
    QTest::newRow("no units") << weight << "" << 1 << weight;
}

void tst_Columns::floatHeader()
{
    QFETCH(QStringList, headers);
    QFETCH(QString, units);
    QFETCH(int, system);
    QFETCH(QStringList, shown);
    TGridTable table;
    TFloatColumn &column = addFloat(table, headers, units);
    // Switching the unit system must change the displayed unit name without any other call.
    table.SetUnits(system);
    QStringList actual;
    for (int i = 0; i < column.HeaderCount(); ++i)
        actual.append(column.GetHeader(i));
    QCOMPARE(actual, shown);
    // GetHeaders returns the raw headers, never the unit-decorated form.
    QCOMPARE(column.GetHeaders(), headers);
}

// The expected rows of each kind begin with its default text, which matches the fixture defaults.
void tst_Columns::sameInGroup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("same");
    QTest::addColumn<QString>("expected"); // texts of rows 0..4 after setting row 3

    const QString two = QStringLiteral("2");
    for (int kind : {int(TColumn::EnumKind), int(TColumn::IntKind), int(TColumn::FloatKind),
                     int(TColumn::StringKind)}) {
        const QString start = kind == TColumn::IntKind      ? QStringLiteral("5")
                              : kind == TColumn::StringKind ? QStringLiteral("x")
                              : kind == TColumn::FloatKind  ? QStringLiteral("0")
                                                            : QStringLiteral("1");
        QTest::addRow("kind %d in group", kind)
            << kind << true << QStringList{start, start, two, two, start}.join(QLatin1Char(' '));
        QTest::addRow("kind %d alone", kind)
            << kind << false << QStringList{start, start, start, two, start}.join(QLatin1Char(' '));
    }
}

// Row 4 forms a group alone, so it is never changed.
void tst_Columns::sameInGroup()
{
    QFETCH(int, kind);
    QFETCH(bool, same);
    QFETCH(QString, expected);
    OneColumn fixture(kind);
    fixture.table.SetRowGroup(2);
    // The group size is set before the rows are added.
    fixture.table.SetRowCount(5);
    fixture.column().SameInGroup = same;
    QSignalSpy cells(&fixture.table, &TGridTable::cellChanged);

    fixture.table.Cell(0, 3).SetAsText(QStringLiteral("2"));
    QStringList texts;
    for (int row = 0; row < 5; ++row)
        texts.append(fixture.table.Cell(0, row).AsText());
    QCOMPARE(texts.join(QLatin1Char(' ')), expected);
    // The copy into the other group row emits its own cellChanged, giving two signals in place of
    // one.
    QCOMPARE(cells.count(), same ? 2 : 1);
}

void tst_Columns::depthLinkedRows()
{
    TGridTable table;
    TFloatColumn &top = addFloat(table, {QStringLiteral("Top")}, QStringLiteral("L2"), -1);
    top.TopDepth = true;
    addFloat(table, {QStringLiteral("Bottom")}, QStringLiteral("L2"), -2);
    table.SetRowCount(3);
    // Each row's top equals the bottom of the row above: 0-10, 10-25, 25-40.
    const long double layers[3][2] = {{0, 10}, {10, 25}, {25, 40}};
    for (int row = 0; row < 3; ++row) {
        // Values go in through the column directly, so the depth linking done on cell edits does
        // not alter them.
        table.Column(0).SetAsFloat(row, layers[row][0]);
        table.Column(1).SetAsFloat(row, layers[row][1]);
    }
    auto shown = [&table] {
        QStringList rows;
        for (int row = 0; row < table.RowCount(); ++row)
            rows.append(table.Cell(0, row).AsText() + QLatin1Char('-') +
                        table.Cell(1, row).AsText());
        return rows.join(QLatin1Char(' '));
    };
    QCOMPARE(shown(), QStringLiteral("0-10 10-25 25-40"));

    // A new layer spans from the bottom of the layer above to the top of the layer below.
    table.InsertRows(1);
    // The inserted row at 1 takes the bottom of the row above (10) as its top. It takes the top of
    // the row below (10) as its bottom.
    QCOMPARE(shown(), QStringLiteral("0-10 10-10 10-25 25-40"));
    // Without a layer above or below, the new depths are the defaults.
    table.InsertRows(0);
    // Inserting at 0 has no row above, so the top is the default -1. The bottom still takes the
    // top of the row below (0).
    QCOMPARE(shown(), QStringLiteral("-1-0 0-10 10-10 10-25 25-40"));
    table.AddRows();
    // An appended row gets both defaults, -1 and -2, not the bottom of the row above.
    QCOMPARE(shown(), QStringLiteral("-1-0 0-10 10-10 10-25 25-40 -1--2"));

    // Deleting a layer moves the layer below up to the bottom of the layer above.
    table.DeleteRows(5);
    table.DeleteRows(0);
    table.DeleteRows(2);
    QCOMPARE(shown(), QStringLiteral("0-10 10-10 10-40"));
}

// Editing one depth also moves the linked depth in the neighbouring row. The spy checks the order
// of the resulting signals.
void tst_Columns::depthLinkedValues()
{
    TGridTable table;
    addFloat(table, {QStringLiteral("Top")}).TopDepth = true;
    addFloat(table, {QStringLiteral("Bottom")});
    table.SetRowCount(3);
    QSignalSpy cells(&table, &TGridTable::cellChanged);

    table.Cell(0, 1).SetAsFloat(12); // a top moves the bottom of the layer above
    QVERIFY(table.Cell(1, 0).AsFloat() == 12);
    table.Cell(1, 1).SetAsFloat(30); // a bottom moves the top of the layer below
    QVERIFY(table.Cell(0, 2).AsFloat() == 30);
    table.Cell(0, 0).SetAsFloat(1);  // the first top has no layer above
    table.Cell(1, 2).SetAsFloat(50); // the last bottom has no layer below
    QVERIFY(table.Cell(1, 0).AsFloat() == 12);
    QVERIFY(table.Cell(0, 2).AsFloat() == 30);

    // Signal arguments are column and row. For each linked edit, the neighbour's signal comes
    // before the edited cell's own. The last two edits have no neighbour and emit once.
    QList<QList<QVariant>> expected{{1, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 0}, {1, 2}};
    QCOMPARE(QList<QList<QVariant>>(cells.begin(), cells.end()), expected);
}

// A top-depth column followed by a non-float column is refused whenever rows are added.
void tst_Columns::topDepthNeedsFloatPartner()
{
    TGridTable table;
    addFloat(table, {QStringLiteral("Top")}).TopDepth = true;
    addInt(table, 0, 10);
    QSignalSpy layout(&table, &TGridTable::layoutChanged);
    const QString message =
        QStringLiteral("If column if a topdepth then the next column must be a float column");
    // Both ways of adding rows must raise the same error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (attempt == 0)
                table.SetRowCount(2);
            else
                table.AddRows();
            QFAIL("no error raised");
        } catch (const EGridError &error) {
            QCOMPARE(error.Message, message);
        }
    }
    // After the errors, no column has grown and no layout change was announced, so the check runs
    // before any row is added.
    QCOMPARE(table.RowCount(), 0);
    QCOMPARE(table.Column(0).RowCount(), 0);
    QCOMPARE(table.Column(1).RowCount(), 0);
    QCOMPARE(layout.count(), 0);
}

// Each row's item picks the template for its sub-table. A null template leaves the cell without a
// table.
void tst_Columns::subTablePerItem()
{
    TGridTable first;
    makeLoadTemplate(first);
    TGridTable third;
    makeLoadTemplate(third);
    third.Caption = QStringLiteral("Spectrum");
    third.Comments = QStringLiteral("note");
    third.TopLeft = QStringLiteral("No.");
    // These settings of the third template must be copied into every sub-table made from it.
    third.SetMinRows(2);
    third.MaxRows = 7;
    TGridTable table;
    makeLoadTable(table, {&first, nullptr, &third});
    // Rows 1 and 2 are then set to items 2 and 3, so each row uses a different template.
    table.SetRowCount(3);
    table.Cell(0, 1).SetAsInteger(2);
    table.Cell(0, 2).SetAsInteger(3);
    auto &column = static_cast<TTableColumn &>(table.Column(1));

    TGridTable *sub = table.Cell(1, 0).AsTable();
    QVERIFY(sub);
    QCOMPARE(sub->OwnerTable(), &table);
    // Button captions are the one-based row number, a colon and the sub-table's caption.
    QCOMPARE(column.ButtonCaption(0), QStringLiteral("1: Load Amplitude"));
    QCOMPARE(table.Cell(1, 1).AsObject(), nullptr);
    // With no sub-table the caption ends after the colon.
    QCOMPARE(column.ButtonCaption(1), QStringLiteral("2: "));
    column.ButtonClick(1); // no sub-table, no hook: nothing happens

    TGridTable *spectrum = table.Cell(1, 2).AsTable();
    QCOMPARE(column.ButtonCaption(2), QStringLiteral("3: Spectrum"));
    QCOMPARE(spectrum->Comments, QStringLiteral("note"));
    QCOMPARE(spectrum->TopLeft, QStringLiteral("No."));
    QCOMPARE(spectrum->MinRows(), 2);
    QCOMPARE(spectrum->MaxRows, 7);
    // A new sub-table starts with its minimum row count, 2, taken from the template.
    QCOMPARE(spectrum->RowCount(), 2);
    // OwnerRow is one-based: the sub-table of row 2 reports 3.
    QCOMPARE(spectrum->OwnerRow(), 3);
    // Each sub-table gets its own identifier, not the template's.
    QVERIFY(spectrum->Identifier() != third.Identifier());
    // A table cell has no text of its own.
    QCOMPARE(table.Cell(1, 0).AsText(), QString());
}

// Setting a row to the item it already has must not rebuild the sub-table or emit any change.
void tst_Columns::settingSameItemIsNoOp()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable table;
    makeLoadTable(table, {&templ, &templ, &templ});
    table.SetRowCount(2);
    QPointer<TGridTable> sub = table.Cell(1, 1).AsTable();
    // The value written into the sub-table shows whether the same sub-table survives.
    sub->Cell(0, 0).SetAsFloat(42);
    QSignalSpy cells(&table, &TGridTable::cellChanged);

    table.Cell(0, 1).SetAsInteger(1);
    table.Cell(0, 1).SetAsText(QStringLiteral("1"));
    QCOMPARE(cells.count(), 0);
    QVERIFY(sub);
    QVERIFY(sub->Cell(0, 0).AsFloat() == 42);
}

// The first table column uses templates load, spectrum, none; the second uses spectrum, load,
// load. Changing row 1 from item 1 to item 2 rebuilds both its sub-tables.
void tst_Columns::itemChangeRebuildsSubTable()
{
    TGridTable load;
    makeLoadTemplate(load);
    TGridTable spectrum;
    makeLoadTemplate(spectrum);
    spectrum.Caption = QStringLiteral("Spectrum");
    TGridTable table;
    makeLoadTable(table, {&load, &spectrum, nullptr});
    addTableColumn(table, {&spectrum, &load, &load});
    table.SetRowCount(2);
    QPointer<TGridTable> old = table.Cell(1, 1).AsTable();
    QPointer<TGridTable> other = table.Cell(1, 0).AsTable();
    QSignalSpy cells(&table, &TGridTable::cellChanged);

    table.Cell(0, 1).SetAsText(QStringLiteral("2"));
    // The replaced sub-table is destroyed, not kept; row 0's sub-table is untouched.
    QVERIFY(!old);
    QVERIFY(other);
    QCOMPARE(table.Cell(1, 1).AsTable()->Caption, QStringLiteral("Spectrum"));
    QCOMPARE(table.Cell(1, 1).AsTable()->OwnerRow(), 2);
    // Every table column follows the row's item, and the editor hears of each cell.
    QCOMPARE(table.Cell(2, 1).AsTable()->Caption, QStringLiteral("Load Amplitude"));
    QCOMPARE(cells.count(), 3);
    // One signal each for the two table cells and the item cell. The item cell is announced last.
    QCOMPARE(cells.last(), QList<QVariant>({0, 1}));

    table.Cell(0, 1).SetAsInteger(3);
    // Item 3 has no template in the first table column, so its sub-table is removed without a
    // replacement.
    QCOMPARE(table.Cell(1, 1).AsTable(), nullptr);
}

// Inserting a row shifts the sub-tables below it down. Each one's one-based owner row and editor
// title must follow.
void tst_Columns::insertRenumbersSubTables()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable table;
    makeLoadTable(table, {&templ, &templ, &templ});
    table.SetRowCount(2);
    TGridTable *first = table.Cell(1, 0).AsTable();
    TGridTable *second = table.Cell(1, 1).AsTable();
    QSignalSpy firstTitle(first, &TGridTable::titleChanged);

    table.InsertRows(0);
    TGridTable *inserted = table.Cell(1, 0).AsTable();
    // The new row gets a fresh sub-table; the existing ones move down, not rebuilt.
    QVERIFY(inserted && inserted != first);
    QCOMPARE(inserted->OwnerRow(), 1);
    QCOMPARE(table.Cell(1, 1).AsTable(), first);
    QCOMPARE(first->OwnerRow(), 2);
    QCOMPARE(second->OwnerRow(), 3);
    // The title is the caption, two spaces and the one-based owner row.
    QCOMPARE(first->EditorTitle(), QStringLiteral("Load Amplitude  2"));
    // The shifted sub-table announces its new title exactly once.
    QCOMPARE(firstTitle.count(), 1);
    auto &column = static_cast<TTableColumn &>(table.Column(1));
    QCOMPARE(column.ButtonCaption(2), QStringLiteral("3: Load Amplitude"));
}

void tst_Columns::deleteRenumbersSubTables()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable table;
    makeLoadTable(table, {&templ, &templ, &templ});
    table.SetRowCount(3);
    QPointer<TGridTable> deleted = table.Cell(1, 0).AsTable();
    TGridTable *last = table.Cell(1, 2).AsTable();
    table.DeleteRows(0);
    // The sub-table of a deleted row is destroyed with it.
    QVERIFY(!deleted);
    // The last row moves from third to second, so its one-based owner row drops from 3 to 2.
    QCOMPARE(last->OwnerRow(), 2);
}

// Changing the items of the leading enumeration resizes the table column's template list to match,
// one template per item.
void tst_Columns::itemListKeepsTemplatesInStep()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable table;
    makeLoadTable(table, {&templ, &templ, &templ});
    auto &items = static_cast<TEnumColumn &>(table.Column(0));
    auto &column = static_cast<TTableColumn &>(table.Column(1));
    QSignalSpy layout(&table, &TGridTable::layoutChanged);

    items.SetItems({QStringLiteral("X"), QStringLiteral("Y")});
    QCOMPARE(column.Templates.Count(), 2);
    // Shrinking keeps the surviving templates.
    QCOMPARE(column.Templates.Table(1), &templ);
    items.SetItems(
        {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("W")});
    QCOMPARE(column.Templates.Count(), 4);
    // Growing adds empty references for the new items.
    QCOMPARE(column.Templates.Table(2), nullptr);
    // Each item change announces one layout change.
    QCOMPARE(layout.count(), 2);

    // An enumeration that is not the first column has no say.
    TEnumColumn &later = addEnum(table, {QStringLiteral("only")});
    later.SetItems({});
    QCOMPARE(column.Templates.Count(), 4);

    // Without an enumeration in front, a table column has one template.
    TGridTable plain;
    addFloat(plain, {QStringLiteral("Value")});
    TTableColumn &single = addTableColumn(plain, {&templ, &templ});
    // With a float column in front, only the first of the two given templates is kept.
    QCOMPARE(single.Templates.Count(), 1);
}

// With every template missing, the table column holds host objects made and managed through the
// table's hooks. The log records the order of the hook calls.
void tst_Columns::hostObjects()
{
    TGridTable table;
    QStringList calls;
    // Names each object after its row and item at creation, so the log shows which object a later
    // hook received.
    table.OnInitRow = [&](TGridTable &sender, int col, int row, int enumType, QObject *&data) {
        QCOMPARE(&sender, &table);
        data = new QObject;
        data->setObjectName(QStringLiteral("host %1 item %2").arg(row).arg(enumType));
        calls.append(QStringLiteral("init %1 col %2").arg(row).arg(col));
    };
    table.OnSetRow = [&](TGridTable &, int, QObject *data, int row) {
        calls.append(QStringLiteral("row %1 %2").arg(data->objectName()).arg(row));
    };
    table.OnGetButtonCaption = [](TGridTable &, int, int, QObject *data, QString &caption) {
        caption = data->objectName();
    };
    table.OnButtonClick = [&](TGridTable &, int, int row, QObject *data) {
        calls.append(QStringLiteral("click %1 %2").arg(row).arg(data->objectName()));
    };
    table.OnSetUnits = [&](TGridTable &, int, int row, QObject *, int units) {
        calls.append(QStringLiteral("units %1 %2").arg(row).arg(units));
    };
    table.OnHide = [&](TGridTable &, int, int row, QObject *) {
        calls.append(QStringLiteral("hide %1").arg(row));
    };
    // All three templates are null, so no sub-tables are built and OnInitRow runs for each row.
    makeLoadTable(table, {nullptr, nullptr, nullptr});
    table.SetRowCount(1);
    // Changing the item makes a new host object with item 3 for row 0.
    table.Cell(0, 0).SetAsInteger(3);
    auto &column = static_cast<TTableColumn &>(table.Column(1));
    QCOMPARE(column.ButtonCaption(0), QStringLiteral("1: host 0 item 3"));
    // Only the calls made after setup are compared.
    calls.clear();

    table.InsertRows(0);
    column.ButtonClick(1);
    table.SetUnits(Units::SI);
    table.HideEditor();
    // Inserting at 0 first moves the existing object to row 1 through OnSetRow. It then creates
    // and places the new row 0 object with item 1. Hook rows are zero-based, unlike button
    // captions and OwnerRow.
    QCOMPARE(
        calls,
        QStringList({QStringLiteral("row host 0 item 3 1"), QStringLiteral("init 0 col 1"),
                     QStringLiteral("row host 0 item 1 0"), QStringLiteral("click 1 host 0 item 3"),
                     QStringLiteral("units 0 2"), QStringLiteral("units 1 2"),
                     QStringLiteral("hide 0"), QStringLiteral("hide 1")}));
    // Host-object cells never hold a sub-table.
    QCOMPARE(table.Cell(1, 1).AsTable(), nullptr);
}

// If OnSetRow throws for a newly created object, the object is deleted and the cell is left empty.
// The exception still reaches the caller.
void tst_Columns::hostObjectFreedWhenSetRowFails()
{
    TGridTable table;
    QPointer<QObject> made;
    table.OnInitRow = [&](TGridTable &, int, int, int, QObject *&data) {
        data = new QObject;
        made = data;
    };
    table.OnSetRow = [](TGridTable &, int, QObject *, int) {
        throw std::runtime_error("refused");
    };
    addTableColumn(table, {nullptr});
    addFloat(table, {QStringLiteral("Value")});
    // The table column comes first, so the exception is raised while its row is being set up.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, table.SetRowCount(1));
    QVERIFY(!made);
    QCOMPARE(table.Cell(0, 0).AsObject(), nullptr);
    // The float column still grew to one row.
    QCOMPARE(table.Column(1).RowCount(), 1);
}

// Copying a table from a template keeps the column layout, headers, visibility, templates, units
// and defaults. Row grouping, HardwiredButton and SameInGroup are reset.
void tst_Columns::cloneCopiesSettings()
{
    TGridTable inner;
    makeLoadTemplate(inner);
    TGridTable templ;
    templ.SetRowGroup(2);
    templ.HardwiredButton = true;
    makeLoadTable(templ, {&inner, nullptr, &inner});
    templ.Caption = QStringLiteral("Everything");
    TFloatColumn &depth = addFloat(templ, {QStringLiteral("Top"), QStringLiteral("depth")},
                                   QStringLiteral("L2"), 3.5L);
    depth.TopDepth = true;
    depth.SameInGroup = true;
    addFloat(templ, {QStringLiteral("Bottom")}).Visible = false;
    addInt(templ, -3, 30, 7);
    addString(templ, QStringLiteral("name")).WidthInches = 2.25L;

    TGridTable owner;
    // The test takes ownership of the copy through unique_ptr; 4 becomes the copy's owner row.
    std::unique_ptr<TGridTable> copy(TGridTable::CreateFromTemplate(owner, 4, templ));
    QCOMPARE(copy->RowGroup(), 1);
    QVERIFY(!copy->HardwiredButton);
    QCOMPARE(copy->OwnerRow(), 4);
    // The copy starts with one row filled with the column defaults.
    QCOMPARE(copy->RowCount(), 1);
    QCOMPARE(copy->ColumnCount(), templ.ColumnCount());
    for (int col = 0; col < copy->ColumnCount(); ++col) {
        QCOMPARE(copy->Column(col).Headers, templ.Column(col).Headers);
        QCOMPARE(copy->Column(col).Visible, templ.Column(col).Visible);
        // SameInGroup is cleared on every column, including the depth column that had it set.
        QVERIFY(!copy->Column(col).SameInGroup);
    }
    QCOMPARE(static_cast<TEnumColumn &>(copy->Column(0)).Items().size(), 3);
    const auto &templates = static_cast<TTableColumn &>(copy->Column(1)).Templates;
    QCOMPARE(templates.Count(), 3);
    // Template references are copied as positions, not identifiers.
    QVERIFY(!templates.Item(0).IsIdentifier);
    QCOMPARE(templates.Table(0), &inner);
    QCOMPARE(templates.Table(1), nullptr);
    const auto &copiedDepth = static_cast<TFloatColumn &>(copy->Column(2));
    QVERIFY(copiedDepth.TopDepth);
    QCOMPARE(copiedDepth.UnitsText, QStringLiteral("L2"));
    QVERIFY(copy->Cell(2, 0).AsFloat() == 3.5L);
    const auto &count = static_cast<TIntColumn &>(copy->Column(4));
    QCOMPARE(count.MinValue, -3);
    QCOMPARE(count.MaxValue, 30);
    QCOMPARE(copy->Cell(4, 0).AsInteger(), 7);
    QVERIFY(static_cast<TStringColumn &>(copy->Column(5)).WidthInches == 2.25L);
    QCOMPARE(copy->Cell(5, 0).AsText(), QStringLiteral("name"));
    // Row 0 has item 1, whose template is the inner table, so a sub-table is built from it at
    // once.
    QCOMPARE(copy->Cell(1, 0).AsTable()->Caption, QStringLiteral("Load Amplitude"));
}

QTEST_GUILESS_MAIN(tst_Columns)
#include "tst_columns.moc"
