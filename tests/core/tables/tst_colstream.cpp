/*
 * Checks the byte format that TColStreamWriter writes and TColStreamReader reads, and the
 * column-definition records TGridTable builds on it. The first group pins exact bytes for
 * integers, 10-byte extended floats, strings and booleans, then decodes them again. It also checks
 * which wider encodings the reader accepts and which errors it raises. The second group writes
 * column definitions from one table, reads them into another and compares them. It covers the
 * error messages, keeping columns read before a failure, older record layouts, and template
 * references whose table no longer exists.
 */
#include "tablefixtures.h"
#include "tables/tcolstreamreader.h"
#include "tables/tcolstreamwriter.h"
#include "terrors.h"

#include <QTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

using namespace tremola;
using namespace fixtures;

class tst_ColStream : public QObject
{
    Q_OBJECT

private slots:
    void integerTags_data();
    void integerTags();
    void extendedBytes_data();
    void extendedBytes();
    void extendedRoundTrip_data();
    void extendedRoundTrip();
    void stringTags();
    void readerAcceptsWiderForms();
    void readerErrors_data();
    void readerErrors();

    void definitionsRoundTrip();
    void definitionErrors_data();
    void definitionErrors();
    void failedColumnIsDiscarded();
    void olderFloatRecord();
    void olderTableRecord_data();
    void olderTableRecord();
    void missingTemplateReadsBackAsNone();
};

namespace {

// Builds the expected byte streams from hex text so each test row can state them inline.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Returns the message of the EGridError raised by ReadColumnDefinitions, or an empty string when
// the stream reads without error. This lets data rows compare messages directly.
QString definitionError(const QByteArray &stream)
{
    TGridTable table;
    try {
        table.ReadColumnDefinitions(stream);
    } catch (const EGridError &error) {
        return error.Message;
    }
    return QString();
}

} // namespace

// Each boundary row pairs a value with the shortest tagged form that holds it. 127 stays in the
// one-byte form and 128 moves to the two-byte form; -128 and -129 mark the same edge from below.
void tst_ColStream::integerTags_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("zero") << 0 << hex("0200");
    QTest::newRow("int8 low") << -128 << hex("0280");
    QTest::newRow("int8 high") << 127 << hex("027f");
    QTest::newRow("int16 above int8") << 128 << hex("038000");
    QTest::newRow("int16 below int8") << -129 << hex("037fff");
    QTest::newRow("int16 high") << 32767 << hex("03ff7f");
    QTest::newRow("int32 above int16") << 32768 << hex("0400800000");
    QTest::newRow("int32 low") << INT_MIN << hex("0400000080");
    QTest::newRow("int32 high") << INT_MAX << hex("04ffffff7f");
}

// Checks both directions with the same bytes, so a change to either the writer's tag choice or the
// reader's decoding fails here.
void tst_ColStream::integerTags()
{
    QFETCH(int, value);
    QFETCH(QByteArray, bytes);
    TColStreamWriter writer;
    writer.WriteInteger(value);
    QCOMPARE(writer.Data().toHex(), bytes.toHex());
    TColStreamReader reader(bytes);
    QCOMPARE(reader.ReadInteger(), value);
}

// Floats are always written as one tag plus a 10-byte extended value, so every row is 11 bytes,
// including zero and infinity.
void tst_ColStream::extendedBytes_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("zero") << 0.0 << hex("0500000000000000000000");
    QTest::newRow("one") << 1.0 << hex("050000000000000080ff3f");
    QTest::newRow("minus two") << -2.0 << hex("05000000000000008000c0");
    QTest::newRow("one and a half") << 1.5 << hex("0500000000000000c0ff3f");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                              << hex("050000000000000080ff7f");
}

void tst_ColStream::extendedBytes()
{
    QFETCH(double, value);
    QFETCH(QByteArray, bytes);
    TColStreamWriter writer;
    writer.WriteFloat(value);
    QCOMPARE(writer.Data().toHex(), bytes.toHex());
    TColStreamReader reader(bytes);
    // The reader returns a long double; it is narrowed to compare with the double column, which is
    // exact for these values.
    QCOMPARE(double(reader.ReadFloat()), value);
}

// These values need the full long double range and precision: extremes, denormals and signed zero.
// Byte-exact rows would not exercise all of them.
void tst_ColStream::extendedRoundTrip_data()
{
    QTest::addColumn<long double>("value");

    QTest::newRow("tenth") << 0.1L;
    QTest::newRow("negative") << -1234.56789L;
    QTest::newRow("largest") << LDBL_MAX;
    QTest::newRow("smallest normal") << LDBL_MIN;
    QTest::newRow("denormal") << LDBL_MIN / 1024;
    QTest::newRow("smallest denormal") << std::numeric_limits<long double>::denorm_min();
    QTest::newRow("negative zero") << -0.0L;
    QTest::newRow("minus infinity") << -std::numeric_limits<long double>::infinity();
}

// Goes straight through the static encode and decode helpers, without tags.
void tst_ColStream::extendedRoundTrip()
{
    QFETCH(long double, value);
    const QByteArray bytes = TColStreamWriter::EncodeExtended(value);
    QCOMPARE(bytes.size(), 10);
    const long double back = TColStreamReader::DecodeExtended(bytes);
    // Equality alone cannot tell -0.0 from 0.0, hence the separate sign check.
    QVERIFY(back == value);
    QCOMPARE(std::signbit(back), std::signbit(value));
}

// Writes strings on both sides of the length limit of the short form. 255 characters still use a
// one-byte length; 256 switch to the tag with a four-byte length.
void tst_ColStream::stringTags()
{
    TColStreamWriter writer;
    writer.WriteString(QStringLiteral("abc"));
    writer.WriteString(QString(255, QLatin1Char('x')));
    writer.WriteString(QString(256, QLatin1Char('y')));
    // A character outside Latin-1 must survive the round trip, so text is not stored as single
    // bytes here.
    writer.WriteString(QString::fromUtf8("ft²"));
    writer.WriteBoolean(false);
    writer.WriteBoolean(true);
    const QByteArray data = writer.Data();
    // The first string takes five bytes: tag, length 3 and the three characters.
    QCOMPARE(data.left(5).toHex(), hex("0603616263").toHex());
    QCOMPARE(quint8(data.at(5)), quint8(6));
    QCOMPARE(quint8(data.at(6)), quint8(255));
    // Skips the 5 bytes of "abc" plus the 2-byte header and 255 bytes of the second string,
    // landing on the header of the 256-character string.
    QCOMPARE(data.mid(5 + 2 + 255, 5).toHex(), hex("0c00010000").toHex());
    // The two booleans are bare tags with no payload, so they are the last two bytes.
    QCOMPARE(data.right(2).toHex(), hex("0809").toHex());

    TColStreamReader reader(data);
    QCOMPARE(reader.ReadString(), QStringLiteral("abc"));
    QCOMPARE(reader.ReadString(), QString(255, QLatin1Char('x')));
    QCOMPARE(reader.ReadString(), QString(256, QLatin1Char('y')));
    QCOMPARE(reader.ReadString(), QString::fromUtf8("ft²"));
    QCOMPARE(reader.ReadBoolean(), false);
    QCOMPARE(reader.ReadBoolean(), true);
}

// Each read asks for a narrower or different type than the tag holds, and the reader widens or
// converts instead of failing.
void tst_ColStream::readerAcceptsWiderForms()
{
    // An int32 tag for a small value, an integer for a float, single-byte text of old files.
    TColStreamReader reader(hex("0405000000"
                                "0207"
                                "0303ff"
                                "0601e9"));
    QCOMPARE(reader.ReadInteger(), 5);
    QCOMPARE(double(reader.ReadFloat()), 7.0);
    // The int16 tag holds -253 here, and ReadFloat accepts it as an integer converted to a float.
    QCOMPARE(double(reader.ReadFloat()), -253.0);
    // A one-byte character in the short string form maps to the Unicode code point with the same
    // number.
    QCOMPARE(reader.ReadString(), QString(QChar(0xE9)));
}

// Type mismatches give "Invalid property value" and running out of bytes gives "Stream read
// error". A negative length in the long string form counts as a bad value rather than a short
// read.
void tst_ColStream::readerErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("message");

    QTest::newRow("string for integer") << hex("0600") << "integer"
                                        << "Invalid property value";
    QTest::newRow("float for integer") << hex("050000000000000080ff3f") << "integer"
                                       << "Invalid property value";
    QTest::newRow("boolean for string") << hex("08") << "string"
                                        << "Invalid property value";
    QTest::newRow("integer for boolean") << hex("0201") << "boolean"
                                         << "Invalid property value";
    QTest::newRow("missing list") << hex("0600") << "list"
                                  << "Invalid property value";
    QTest::newRow("empty") << QByteArray() << "integer"
                           << "Stream read error";
    QTest::newRow("short integer") << hex("04010000") << "integer"
                                   << "Stream read error";
    QTest::newRow("short float") << hex("0500000000") << "float"
                                 << "Stream read error";
    QTest::newRow("short string") << hex("060561") << "string"
                                  << "Stream read error";
    QTest::newRow("negative long string") << hex("0cffffffff") << "string"
                                          << "Invalid property value";
    // A list start followed by one string but no terminator runs off the end of the data.
    QTest::newRow("unterminated list") << hex("010600") << "list"
                                       << "Stream read error";
}

void tst_ColStream::readerErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);
    QFETCH(QString, message);
    TColStreamReader reader(bytes);
    // The string names which read to try; any other value falls through to ReadStringList.
    try {
        if (read == QLatin1String("integer"))
            reader.ReadInteger();
        else if (read == QLatin1String("float"))
            reader.ReadFloat();
        else if (read == QLatin1String("string"))
            reader.ReadString();
        else if (read == QLatin1String("boolean"))
            reader.ReadBoolean();
        else
            reader.ReadStringList();
        // Reached only if the read returned normally; every row expects an EGridError.
        QFAIL("no error raised");
    } catch (const EGridError &error) {
        QCOMPARE(error.Message, message);
    }
}

// Builds one column of each kind, with non-default flags, units, defaults and widths, so the round
// trip covers every field of each record type.
void tst_ColStream::definitionsRoundTrip()
{
    TGridTable templ;
    makeLoadTemplate(templ);
    TGridTable source;
    source.HardwiredButton = true;
    // The three template references are the template, none, and the template again; the checks
    // below expect them back in that order.
    makeLoadTable(source, {&templ, nullptr, &templ});
    TFloatColumn &depth =
        addFloat(source, {QStringLiteral("Depth"), QString()}, QStringLiteral("L2"), 2.5L);
    depth.TopDepth = true;
    depth.Visible = false;
    TFloatColumn &bottom = addFloat(source, {QStringLiteral("Bottom")}, QString(), 0.1L);
    bottom.SameInGroup = true;
    addInt(source, -5, 70000, 3);
    // A 300-character default forces the long string form inside a record.
    addString(source, QString(300, QLatin1Char('s'))).WidthInches = 1.25L;

    const QByteArray stream = source.WriteColumnDefinitions();
    TGridTable copy;
    // Gives the target a row before reading, so the read columns must be sized to the existing row
    // count.
    copy.SetRowCount(1);
    copy.ReadColumnDefinitions(stream);
    // Writing the read table again must give identical bytes; no field may be lost or reordered on
    // reading.
    QCOMPARE(copy.WriteColumnDefinitions(), stream);

    QCOMPARE(copy.ColumnCount(), 6);
    QCOMPARE(copy.Column(0).KindId(), int(TColumn::EnumKind));
    QCOMPARE(static_cast<TEnumColumn &>(copy.Column(0)).Items().size(), 3);
    auto &table = static_cast<TTableColumn &>(copy.Column(1));
    QCOMPARE(table.Templates.Count(), 3);
    QCOMPARE(table.Templates.Table(0), &templ);
    // A null template reference stays null after the read.
    QCOMPARE(table.Templates.Table(1), nullptr);
    auto &readDepth = static_cast<TFloatColumn &>(copy.Column(2));
    QCOMPARE(readDepth.Headers, depth.Headers);
    QVERIFY(readDepth.TopDepth);
    QVERIFY(!readDepth.Visible);
    QCOMPARE(readDepth.UnitsText, QStringLiteral("L2"));
    QVERIFY(readDepth.Default == 2.5L);
    QVERIFY(static_cast<TFloatColumn &>(copy.Column(3)).SameInGroup);
    auto &count = static_cast<TIntColumn &>(copy.Column(4));
    QCOMPARE(count.Default, 3);
    QCOMPARE(count.MinValue, -5);
    QCOMPARE(count.MaxValue, 70000);
    auto &name = static_cast<TStringColumn &>(copy.Column(5));
    QCOMPARE(name.Default.size(), 300);
    QVERIFY(name.WidthInches == 1.25L);

    // The columns joined a table that already had a row: they hold it, with their defaults.
    QCOMPARE(copy.Cell(4, 0).AsInteger(), 3);
    // The table column built a sub-table for the existing row from its first template.
    QVERIFY(copy.Cell(1, 0).AsTable() != nullptr);
}

// The first rows fail on the column count itself. The later rows fail inside a record and are
// reported with the zero-based index of the column being created.
void tst_ColStream::definitionErrors_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("message");

    TGridTable valid;
    addInt(valid, 0, 1);
    // Removes the two bytes of the leading column count, leaving one integer record that can be
    // spliced after a different count.
    const QByteArray intRecord = valid.WriteColumnDefinitions().mid(2);

    QTest::newRow("empty") << QByteArray() << "Error reading column count";
    QTest::newRow("count not an integer") << hex("0600") << "Error reading column count";
    QTest::newRow("negative count") << hex("02ff") << "Error reading column count";
    // Count 2, one valid record, then a record whose kind has no registered class; the error names
    // column 1.
    QTest::newRow("unknown kind in second record")
        << hex("0202") + intRecord + hex("0207")
        << "Error occured when creating column 1: Error Column Class not defined";
    QTest::newRow("negative kind") << hex("0201"
                                          "02ff")
                                   << "Error occured when creating column 0: Error Column "
                                      "Class not defined";
    // A count of 1 and a valid kind, then the record stops partway into its first field.
    QTest::newRow("truncated record") << hex("0201"
                                             "0201"
                                             "01")
                                      << "Error occured when creating column 0: Stream read error";
    QTest::newRow("bad value in record")
        << hex("0201"
               "0201"
               "0100"
               "09"
               "08"
               "0600")
        << "Error occured when creating column 0: Invalid property value";
    // The count promises two records but only one follows, so the second read fails at the end of
    // the data.
    QTest::newRow("more records counted than stored")
        << hex("0202") + intRecord << "Error occured when creating column 1: Stream read error";
}

void tst_ColStream::definitionErrors()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, message);
    QCOMPARE(definitionError(stream), message);
}

// The stream holds an integer and a text column; cutting its end breaks only the text column's
// record.
void tst_ColStream::failedColumnIsDiscarded()
{
    TGridTable valid;
    addInt(valid, 0, 1);
    addString(valid, QStringLiteral("x"));
    QByteArray stream = valid.WriteColumnDefinitions();
    stream.chop(3); // into the text column's width

    TGridTable table;
    table.SetRowCount(2);
    // The table starts with an unrelated float column and two rows, to show that reading replaces
    // existing columns.
    addFloat(table, {QStringLiteral("Old")});
    try {
        table.ReadColumnDefinitions(stream);
        QFAIL("no error raised");
    } catch (const EGridError &error) {
        QCOMPARE(error.Message,
                 QStringLiteral("Error occured when creating column 1: Stream read error"));
    }
    // Afterwards only the integer column read before the failure remains. The old float column and
    // the failed text column are both gone.
    QCOMPARE(table.ColumnCount(), 1);
    QCOMPARE(table.Column(0).KindId(), int(TColumn::IntKind));
    // The kept column was sized to the table's existing two rows.
    QCOMPARE(table.Column(0).RowCount(), 2);
}

// Hand-writes a float record in the older layout: count, kind, headers and three flags, with the
// units string directly after them.
void tst_ColStream::olderFloatRecord()
{
    TColStreamWriter writer;
    writer.WriteInteger(1);
    writer.WriteInteger(TColumn::FloatKind);
    writer.WriteStringList({QStringLiteral("Unit weight")});
    writer.WriteBoolean(true);
    writer.WriteBoolean(false);
    writer.WriteBoolean(false);
    writer.WriteString(QStringLiteral("F/L2^3")); // units where the marker stands, no default
    TGridTable table;
    table.ReadColumnDefinitions(writer.Data());
    auto &column = static_cast<TFloatColumn &>(table.Column(0));
    QCOMPARE(column.UnitsText, QStringLiteral("F/L2^3"));
    // With no default stored in the older record, the default reads as zero.
    QVERIFY(column.Default == 0);

    // Written again, the record takes the current form.
    TColStreamReader reader(table.WriteColumnDefinitions());
    reader.ReadInteger();
    reader.ReadInteger();
    reader.ReadStringList();
    reader.ReadBoolean();
    reader.ReadBoolean();
    reader.ReadBoolean();
    // The current layout puts a marker string before the units and then writes the default as a
    // float.
    QCOMPARE(reader.ReadString(), QStringLiteral("FLOATCOLUMN2"));
    QCOMPARE(reader.ReadString(), QStringLiteral("F/L2^3"));
    QVERIFY(reader.ReadFloat() == 0);
}

// Older table-column records store one integer after a "FLEXCOLUMN" marker instead of a template
// list. The rows show how that one value is spread over the templates.
void tst_ColStream::olderTableRecord_data()
{
    QTest::addColumn<bool>("enumFirst");
    QTest::addColumn<bool>("hardwired");
    QTest::addColumn<QString>("expected"); // per reference: "i<position>" or "d<identifier>"

    // With no enumeration in front there is one template, holding the stored value as a position.
    QTest::newRow("table column first") << false << false << "i7";
    // With an enumeration of three items and HardwiredButton set, each template gets the same
    // position value.
    QTest::newRow("hardwired button") << true << true << "i7 i7 i7";
    // Without HardwiredButton, each item gets an identifier reference numbered from 1 by item, and
    // the stored 7 is not used.
    QTest::newRow("identifiers by item") << true << false << "d1 d2 d3";
}

void tst_ColStream::olderTableRecord()
{
    QFETCH(bool, enumFirst);
    QFETCH(bool, hardwired);
    QFETCH(QString, expected);

    TColStreamWriter writer;
    // The column count is 2 only when an enumeration record is written first.
    writer.WriteInteger(enumFirst ? 2 : 1);
    if (enumFirst) {
        writer.WriteInteger(TColumn::EnumKind);
        writer.WriteStringList({});
        writer.WriteBoolean(true);
        writer.WriteBoolean(false);
        writer.WriteStringList({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    }
    writer.WriteInteger(TColumn::TableKind);
    writer.WriteStringList({});
    writer.WriteBoolean(true);
    writer.WriteBoolean(false);
    writer.WriteString(QStringLiteral("FLEXCOLUMN"));
    writer.WriteInteger(7);

    TGridTable table;
    table.HardwiredButton = hardwired;
    table.ReadColumnDefinitions(writer.Data());
    const auto &templates = static_cast<TTableColumn &>(table.Column(enumFirst ? 1 : 0)).Templates;
    QStringList actual;
    for (int i = 0; i < templates.Count(); ++i) {
        const TIntWrapper &item = templates.Item(i);
        actual.append((item.IsIdentifier ? QLatin1Char('d') : QLatin1Char('i')) +
                      QString::number(item.Value));
    }
    QCOMPARE(actual.join(QLatin1Char(' ')), expected);
}

// Writes definitions after the referenced template has been destroyed. On reading, each reference
// must come back as none, and rows must go to the host hook.
void tst_ColStream::missingTemplateReadsBackAsNone()
{
    auto templ = std::make_unique<TGridTable>();
    makeLoadTemplate(*templ);
    TGridTable source;
    makeLoadTable(source, {templ.get(), templ.get(), templ.get()});
    // Destroying the template before writing makes the writer record references to a table that no
    // longer exists.
    templ.reset();
    const QByteArray stream = source.WriteColumnDefinitions();

    TGridTable copy;
    int initRows = 0;
    // With no template, each new row of the table column asks the host for an object. enumType is
    // the row's item, which starts at 1.
    copy.OnInitRow = [&](TGridTable &, int col, int row, int enumType, QObject *&data) {
        QCOMPARE(col, 1);
        QCOMPARE(row, initRows++);
        QCOMPARE(enumType, 1);
        data = new QObject;
    };
    copy.ReadColumnDefinitions(stream);
    copy.SetRowCount(2);
    const auto &templates = static_cast<TTableColumn &>(copy.Column(1)).Templates;
    for (int i = 0; i < templates.Count(); ++i) {
        // A reference that cannot be resolved reads back with value -1 and no table.
        QCOMPARE(templates.Item(i).Value, -1);
        QCOMPARE(templates.Table(i), nullptr);
    }
    QCOMPARE(initRows, 2);
    // The cell holds the host's object in place of a sub-table.
    QCOMPARE(copy.Cell(1, 1).AsTable(), nullptr);
    QVERIFY(copy.Cell(1, 1).AsObject() != nullptr);
}

QTEST_GUILESS_MAIN(tst_ColStream)
#include "tst_colstream.moc"
