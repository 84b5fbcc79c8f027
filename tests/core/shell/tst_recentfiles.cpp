#include "shell/trecentfiles.h"

#include <QTest>

using tremola::TRecentFiles;

class tst_RecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void updatePrevFile_data();
    void updatePrevFile();
    void storedEntries();
    void caption_data();
    void caption();
};

// "f0".."f(n-1)": a list of n files, newest first.
static QStringList files(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("/p/f%1.dnd").arg(i);
    return list;
}

void tst_RecentFiles::updatePrevFile_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("after");

    const QString fresh = QStringLiteral("/p/new.dnd");
    QTest::newRow("first file") << QStringList() << fresh << QStringList{fresh};
    QTest::newRow("entry 0 again") << files(6) << files(6)[0] << files(6);
    QStringList moved = files(10);
    moved.move(5, 0);
    QTest::newRow("entry 5 to the top") << files(10) << files(10)[5] << moved;
    QStringList lastMoved = files(10);
    lastMoved.move(9, 0);
    QTest::newRow("entry 9 to the top") << files(10) << files(10)[9] << lastMoved;
    QTest::newRow("new file on a short list")
        << files(3) << fresh << (QStringList{fresh} + files(3));
    QTest::newRow("eleventh file drops the oldest")
        << files(10) << fresh << (QStringList{fresh} + files(9));
    QTest::newRow("same name, other case is another file")
        << files(2) << QStringLiteral("/p/F1.dnd")
        << (QStringList{QStringLiteral("/p/F1.dnd")} + files(2));
}

void tst_RecentFiles::updatePrevFile()
{
    QFETCH(QStringList, before);
    QFETCH(QString, path);
    QFETCH(QStringList, after);

    TRecentFiles recent;
    recent.SetEntries(before);
    recent.UpdatePrevFile(path);

    QCOMPARE(recent.Count(), after.size());
    QCOMPARE(recent.Entries().size(), TRecentFiles::MaxCount);
    QCOMPARE(recent.Entries().mid(0, recent.Count()), after);
    for (int i = recent.Count(); i < TRecentFiles::MaxCount; ++i)
        QVERIFY(recent.Entry(i).isEmpty());
}

// Stored settings may hold gaps or more than ten values: the used entries come first and
// the menu never shows an empty entry in place of a file.
void tst_RecentFiles::storedEntries()
{
    TRecentFiles recent;
    recent.SetEntries({QString(), QStringLiteral("/a.dnd"), QString(), QStringLiteral("/b.dnd")});
    QCOMPARE(recent.Count(), 2);
    QCOMPARE(recent.Entry(0), QStringLiteral("/a.dnd"));
    QCOMPARE(recent.Entry(1), QStringLiteral("/b.dnd"));

    recent.SetEntries(files(12));
    QCOMPARE(recent.Count(), TRecentFiles::MaxCount);
    QCOMPARE(recent.Entries(), files(10));

    recent.Clear();
    QCOMPARE(recent.Count(), 0);
    QCOMPARE(recent.Entries().size(), TRecentFiles::MaxCount);
}

void tst_RecentFiles::caption_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("currentDir");
    QTest::addColumn<QString>("caption");

    QTest::newRow("in the current directory")
        << "/home/eng/jobs/bridge.dnd" << 0 << "/home/eng/jobs"
        << "1 bridge.dnd";
    QTest::newRow("below the current directory")
        << "/home/eng/jobs/a/pump.dnd" << 1 << "/home/eng/jobs"
        << "2 a/pump.dnd";
    QTest::newRow("elsewhere") << "/srv/x.dnd" << 2 << "/home/eng/jobs"
                               << "3 /srv/x.dnd";
    QTest::newRow("directory name is only a prefix")
        << "/home/eng/jobs2/x.dnd" << 0 << "/home/eng/jobs"
        << "1 /home/eng/jobs2/x.dnd";
    QTest::newRow("root directory") << "/x.dnd" << 0 << "/"
                                    << "1 x.dnd";
    QTest::newRow("tenth entry") << "/p/f9.dnd" << 9 << "/p"
                                 << "10 f9.dnd";
}

void tst_RecentFiles::caption()
{
    QFETCH(QString, path);
    QFETCH(int, index);
    QFETCH(QString, currentDir);
    QFETCH(QString, caption);

    QStringList entries = files(10);
    entries[index] = path;
    TRecentFiles recent;
    recent.SetEntries(entries);
    QCOMPARE(recent.Caption(index, currentDir), caption);
}

QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_recentfiles.moc"
