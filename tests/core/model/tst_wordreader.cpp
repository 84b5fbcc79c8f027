/*
 * Checks TWordReader, which splits a whole byte buffer or file into lines and each line into
 * blank-separated words, then hands them out in order through NextWord, ReadFloat, ReadInteger and
 * ReadLine, all moving one shared position. The tests fix how lines and words are split, how word
 * reads and line reads move that position relative to each other, the 1-based line and item
 * numbers in error messages, and the exceptions at the end of input or for a missing file.
 */
#include "model/twordreader.h"
#include "terrors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tremola;
using namespace Qt::StringLiterals;

class tst_WordReader : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void words_data();
    void words();
    void readLineThenFloat();
    void floatThenReadLine();
    void wordsAcrossEmptyLines();
    void integers_data();
    void integers();
    void numberErrors_data();
    void numberErrors();
    void endOfFile();
    void remainingWords();
    void fromFile();
    void missingFile();
};

// Collects Text() of every line, the raw text before it is split into words.
static QStringList rawLines(const TWordReader &reader)
{
    QStringList lines;
    for (int i = 0; i < reader.LineCount(); ++i)
        lines << reader.Line(i).Text();
    return lines;
}

void tst_WordReader::lines_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("lines");
    // An empty buffer still yields one empty line, and so does a lone CRLF: a final line end adds
    // no further empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList{QString()};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{QString()};
    QTest::newRow("CR LF") << QByteArray("A\r\nB\r\n") << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("LF") << QByteArray("A\nB\n") << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("no final line end") << QByteArray("A\r\nB") << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("mixed") << QByteArray("A\nB\r\nC") << QStringList{u"A"_s, u"B"_s, u"C"_s};
    QTest::newRow("empty lines kept")
        << QByteArray("A\r\n\r\n\nB") << QStringList{u"A"_s, u""_s, u""_s, u"B"_s};
    // Only LF ends a line; a CR is dropped only when it comes right before LF.
    QTest::newRow("lone CR is text") << QByteArray("A\rB\n") << QStringList{u"A\rB"_s};
    QTest::newRow("blanks kept") << QByteArray("  RUN \r\n") << QStringList{u"  RUN "_s};
    // The bytes are decoded as UTF-8.
    QTest::newRow("utf-8") << QByteArray("TITLE=Fundament \xc3\xa4\r\n")
                           << QStringList{QString::fromUtf8("TITLE=Fundament \xc3\xa4")};
}

void tst_WordReader::lines()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, lines);
    const TWordReader reader = TWordReader::FromBytes(contents);
    QCOMPARE(rawLines(reader), lines);
    // AtEnd is false right after loading, even for an empty buffer.
    QVERIFY(!reader.AtEnd());
}

void tst_WordReader::words_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("words");
    // Blanks and tabs separate words; a control character inside a word stays in it, but one at
    // the start or end of a word is dropped.
    QTest::newRow("single blanks")
        << QByteArray("1 2.5 -3") << QStringList{u"1"_s, u"2.5"_s, u"-3"_s};
    QTest::newRow("leading and trailing blanks")
        << QByteArray("   1 2.5 -3 ") << QStringList{u"1"_s, u"2.5"_s, u"-3"_s};
    QTest::newRow("runs of blanks") << QByteArray("1    2") << QStringList{u"1"_s, u"2"_s};
    QTest::newRow("tabs and blanks mixed")
        << QByteArray("\t1\t 2 \t3\t\t4") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    QTest::newRow("control character inside a word") << QByteArray("a\x01"
                                                                   "b c")
                                                     << QStringList{QString::fromLatin1("a\x01"
                                                                                        "b"),
                                                                    u"c"_s};
    QTest::newRow("control character after a separator") << QByteArray("a \x01"
                                                                       "b")
                                                         << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("trailing control characters")
        << QByteArray("a b\x01\x02") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("blank line") << QByteArray("  \t ") << QStringList{};
    // Equals signs and commas do not split a word.
    QTest::newRow("keyword with equals")
        << QByteArray("RECTANGULAR=10,20") << QStringList{u"RECTANGULAR=10,20"_s};
}

void tst_WordReader::words()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, words);
    // A CRLF is appended so that each case is exactly one line.
    const TWordReader reader = TWordReader::FromBytes(line + "\r\n");
    QCOMPARE(reader.LineCount(), 1);
    const TWordContainer &container = reader.Line(0);
    QCOMPARE(container.Text(), QString::fromUtf8(line));
    QStringList got;
    for (int i = 0; i < container.Count(); ++i)
        got << container.Word(i);
    QCOMPARE(got, words);
    // WordCount gives the number of words on the current line, here the only one.
    QCOMPARE(reader.WordCount(), words.size());
}

void tst_WordReader::readLineThenFloat()
{
    TWordReader reader = TWordReader::FromBytes("A 1\r\n2\r\n");
    // ReadLine returns the current line whole and moves on, so the next number comes from the
    // second line.
    QCOMPARE(reader.ReadLine(), QStringLiteral("A 1"));
    QCOMPARE(reader.ReadFloat(), 2.0L);
}

void tst_WordReader::floatThenReadLine()
{
    TWordReader reader = TWordReader::FromBytes("1 2 \r\nNEXT\r\n3\r\n");
    QCOMPARE(reader.ReadFloat(), 1.0L);
    QCOMPARE(reader.ReadFloat(), 2.0L);
    // After words were read from a line, ReadLine returns that same line, trailing blank included,
    // instead of the next one; reading 3 and then calling ReadLine likewise returns the line "3"
    // and reaches the end.
    QCOMPARE(reader.ReadLine(), QStringLiteral("1 2 "));
    QCOMPARE(reader.ReadLine(), QStringLiteral("NEXT"));
    QCOMPARE(reader.ReadInteger(), 3);
    QCOMPARE(reader.ReadLine(), QStringLiteral("3"));
    QVERIFY(reader.AtEnd());
}

// A used-up line followed by lines without words: the next word comes from the first line that
// holds one, and an error there names that line.
void tst_WordReader::wordsAcrossEmptyLines()
{
    TWordReader reader = TWordReader::FromBytes("1\r\n\r\n \t \r\n2 x\r\n");
    QCOMPARE(reader.ReadFloat(), 1.0L);
    QCOMPARE(reader.ReadFloat(), 2.0L);
    QCOMPARE(reader.LineIndex(), 3);
    try {
        reader.ReadFloat();
        QFAIL("no error");
    } catch (const EInOutError &e) {
        // The location and the description are joined by a bare CR.
        QCOMPARE(e.Message, QStringLiteral("Error on Line 4 Item 2\r"
                                           "A floating point number was expected but not found."));
    }

    // Empty lines before the first word are skipped as well.
    TWordReader leading = TWordReader::FromBytes("\r\n\r\n7\r\n");
    QCOMPARE(leading.ReadInteger(), 7);
}

void tst_WordReader::integers_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QByteArray("12") << 12;
    // ReadInteger accepts float notation with no fraction, so 1.2E1 reads as 12, over the full
    // 32-bit range.
    QTest::newRow("with fraction zero") << QByteArray("12.0") << 12;
    QTest::newRow("exponent") << QByteArray("1.2E1") << 12;
    QTest::newRow("negative") << QByteArray("-7") << -7;
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483648LL);
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
}

void tst_WordReader::integers()
{
    QFETCH(QByteArray, word);
    QFETCH(int, value);
    TWordReader reader = TWordReader::FromBytes(word);
    QCOMPARE(reader.ReadInteger(), value);
}

void tst_WordReader::numberErrors_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<int>("reads"); // successful reads before the failing one
    QTest::addColumn<QString>("message");
    const QString floatText = QStringLiteral("A floating point number was expected but not found.");
    const QString intText = QStringLiteral("An integer was expected but not found.");
    QTest::newRow("comma as separator")
        << QByteArray("1,5") << false << 0 << u"Error on Line 1 Item 1\r"_s + floatText;
    QTest::newRow("fraction as integer")
        << QByteArray("1.5") << true << 0 << u"Error on Line 1 Item 1\r"_s + intText;
    QTest::newRow("second line, third item")
        << QByteArray("1 2\r\n3 4 x 5") << false << 4 << u"Error on Line 2 Item 3\r"_s + floatText;
    QTest::newRow("integer beyond 32 bits")
        << QByteArray("0 2147483648") << true << 1 << u"Error on Line 1 Item 2\r"_s + intText;
    QTest::newRow("text as integer")
        << QByteArray("RUN") << true << 0 << u"Error on Line 1 Item 1\r"_s + intText;
    // A word that gives no finite number is rejected, whether spelled inf or too large.
    QTest::newRow("infinity") << QByteArray("inf") << false << 0
                              << u"Error on Line 1 Item 1\r"_s + floatText;
    QTest::newRow("out of range") << QByteArray("1E99999") << false << 0
                                  << u"Error on Line 1 Item 1\r"_s + floatText;
}

void tst_WordReader::numberErrors()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, integer);
    QFETCH(int, reads);
    QFETCH(QString, message);
    TWordReader reader = TWordReader::FromBytes(contents);
    // The earlier reads use ReadFloat even in the integer cases, which works because every such
    // word is a number.
    for (int i = 0; i < reads; ++i)
        reader.ReadFloat();
    try {
        if (integer)
            reader.ReadInteger();
        else
            reader.ReadFloat();
        QFAIL("no error");
    } catch (const EInOutError &e) {
        QCOMPARE(e.Message, message);
    }
}

void tst_WordReader::endOfFile()
{
    TWordReader reader = TWordReader::FromBytes("A\r\nB C\r\n");
    QCOMPARE(reader.NextWord(), QStringLiteral("A"));
    QCOMPARE(reader.NextWord(), QStringLiteral("B"));
    QCOMPARE(reader.NextWord(), QStringLiteral("C"));
    // Taking the last word does not set AtEnd; only a read past the end does.
    QVERIFY(!reader.AtEnd());
    QVERIFY_THROWS_EXCEPTION(EInOutError, reader.NextWord());
    // A second read past the end is checked for its message.
    try {
        reader.NextWord();
    } catch (const EInOutError &e) {
        QCOMPARE(e.Message, QStringLiteral("This file either invalid or incomplete."));
    }
    QVERIFY(reader.AtEnd());
    // Once at the end, line and word queries throw EListError instead.
    QVERIFY_THROWS_EXCEPTION(EListError, reader.ReadLine());
    QVERIFY_THROWS_EXCEPTION(EListError, reader.WordCount());

    TWordReader empty = TWordReader::FromBytes(QByteArray());
    // An empty buffer has one empty line, so WordCount is 0 there, while ReadFloat finds no word
    // and throws.
    QCOMPARE(empty.WordCount(), 0);
    QVERIFY_THROWS_EXCEPTION(EInOutError, empty.ReadFloat());
}

void tst_WordReader::remainingWords()
{
    TWordReader reader = TWordReader::FromBytes("TITLE=x\r\n1 2 3\r\n\r\n4\r\n");
    // Counts words from the position to the end: 1 + 3 + 0 + 1 = 5 before any read.
    QCOMPARE(reader.RemainingWords(), 5);
    reader.ReadLine();
    QCOMPARE(reader.RemainingWords(), 4);
    reader.ReadFloat();
    reader.ReadFloat();
    QCOMPARE(reader.RemainingWords(), 2);
    reader.ReadLine();
    reader.ReadLine();
    reader.ReadLine();
    QCOMPARE(reader.RemainingWords(), 0);
    QVERIFY(reader.AtEnd());
}

void tst_WordReader::fromFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("words.dnd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("MASS \r\n1.5 2E-3 -4\r\n");
    file.close();

    // The path constructor reads the file, so a missing file throws there, as missingFile checks.
    TWordReader reader(path);
    QCOMPARE(reader.ReadLine(), QStringLiteral("MASS "));
    QCOMPARE(reader.ReadFloat(), 1.5L);
    QCOMPARE(reader.ReadFloat(), 2E-3L);
    QCOMPARE(reader.ReadInteger(), -4);
}

void tst_WordReader::missingFile()
{
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(EInOutError, TWordReader(dir.filePath(QStringLiteral("none.dnd"))));
}

QTEST_GUILESS_MAIN(tst_WordReader)
#include "tst_wordreader.moc"
