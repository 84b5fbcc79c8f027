#pragma once

#include <QByteArray>
#include <QString>

namespace tremola {

class TGridTable;
class TProgramData;
class TProjectSession;
class TWordReader;

// Reads a keyword data file into a freshly created project and the session's tables. Records
// are found by their position in the file; keywords only choose the branch that follows, and
// lines that older files lack are accepted where they may be missing. Besides the foundation
// system only "RUN ", after the loading, is checked: a loading of more or fewer values than its
// counts would otherwise shift load histories into the mass rows without a word.
//
// Reading never fails as a whole: when the file cannot be opened, ends early or holds
// something other than the expected number, reading stops there, the project keeps what was
// read and its defaults for the rest, and the message is returned. Either way every table ends
// with at least its MinRows rows and the project is not modified.
class TDataFileReader
{
public:
    explicit TDataFileReader(TProgramData &data);

    // Return the message of the error that stopped reading, or an empty text. Messages begin
    // with the file's name and the line ("job.dnd, line 24: ..." or "job.dnd: Error on Line 24
    // Item 1 ...").
    QString ReadFile(const QString &fileName);
    QString ReadBytes(const QByteArray &contents);

private:
    // `shownName` is the file name the messages put in front; empty for text from memory.
    template <typename Open> QString Read(Open open, const QString &shownName);
    static QString Located(const QString &shownName, int lineNumber, const QString &text);
    int ReadPointCount();
    void ReadAll();
    void Finish();

    void ReadHead();
    void ReadPileHead();
    void ReadConstants();
    void ReadElements();
    void ReadPileOptions();
    void ReadPileSoil();
    void ReadMultiLayerSoil();
    void ReadHalfSpaceSoil();
    void ReadTipSoil();
    void ReadSideCapSoil();
    void ReadLoading();
    void ReadHarmonic();
    // Raises "incomplete" naming `lineNumber` when fewer than `words` words are left.
    void RequireWords(long long words, int lineNumber);
    void ReadLoadHistories(TGridTable &table, int types, int points, bool repeatedItem);
    void ReadMass();

    // Rows of `table` from the file: a row number (unused), then `values` numbers for columns
    // 0.. and `unused` numbers more.
    void ReadRowValues(TGridTable &table, int values, int unused);
    // The same, then the line of the last row is finished when there was one.
    void ReadRows(TGridTable &table, int values, int unused);
    // Sets the row count of a table whose rows follow, each taking `wordsPerRow` words; a count
    // the rest of the file cannot hold is rejected before any row is made.
    // `lineNumber` is the 1-based line the count came from.
    void SetRowCount(TGridTable &table, int count, long long wordsPerRow, int lineNumber);

    QString NextLine();
    void SkipBlankLines();
    // Numbers inside a line read as a whole; `lineNumber` is the 1-based line they came from.
    static long double LineFloat(const QString &text, int lineNumber);
    static int LineInteger(const QString &text, int lineNumber);
    int LastLineNumber() const;

    TProgramData &m_data;
    TProjectSession &m_session;
    TWordReader *m_reader = nullptr;
    // The line an error belongs to when it is not the one the reader is at (a row count).
    int m_errorLine = 0;
};

} // namespace tremola
