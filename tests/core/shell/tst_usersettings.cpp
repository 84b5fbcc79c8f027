#include "shell/tusersettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using tremola::TRecentFiles;
using tremola::TUserSettings;

class tst_UserSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrip();
    void storedNames();
    void missingStore();
    void unreadableStore();
    void unwritableStore();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString settingsFile() const { return m_dir->filePath(QStringLiteral("TREMOLA.conf")); }
};

void tst_UserSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_UserSettings::roundTrip()
{
    TUserSettings written;
    written.EditorPath = QStringLiteral("/usr/bin/kate");
    written.RecentFiles.SetEntries({QStringLiteral("/a/one.dnd"), QStringLiteral("/b/two.dnd")});
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        QVERIFY(written.Write(settings));
    }
    QSettings settings(settingsFile(), QSettings::IniFormat);
    TUserSettings read;
    read.Read(settings);
    QCOMPARE(read.EditorPath, written.EditorPath);
    QCOMPARE(read.RecentFiles.Entries(), written.RecentFiles.Entries());
    QCOMPARE(read.RecentFiles.Count(), 2);
}

// Other programs of the package and older installations read the same names.
void tst_UserSettings::storedNames()
{
    TUserSettings written;
    written.EditorPath = QStringLiteral("gedit");
    written.RecentFiles.SetEntries({QStringLiteral("/a/one.dnd")});
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        QVERIFY(written.Write(settings));
    }
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.childGroups(), QStringList{QStringLiteral("3.0.7")});
    settings.beginGroup(QStringLiteral("3.0.7"));
    QStringList keys{QStringLiteral("Word Processor")};
    for (int i = 1; i <= TRecentFiles::MaxCount; ++i)
        keys << QStringLiteral("File%1").arg(i);
    QStringList stored = settings.childKeys();
    stored.sort();
    keys.sort();
    QCOMPARE(stored, keys);
    QCOMPARE(settings.value(QStringLiteral("Word Processor")).toString(), QStringLiteral("gedit"));
    QCOMPARE(settings.value(QStringLiteral("File1")).toString(), QStringLiteral("/a/one.dnd"));
    QCOMPARE(settings.value(QStringLiteral("File2")).toString(), QString());
}

void tst_UserSettings::missingStore()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    TUserSettings read;
    read.Read(settings);
    QCOMPARE(read.EditorPath, TUserSettings::DefaultEditorPath());
    QCOMPARE(read.RecentFiles.Count(), 0);
}

// A damaged store gives empty settings, not half of its values.
void tst_UserSettings::unreadableStore()
{
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[3.0.7]\nFile1=/a/one.dnd\nWord Processor=kate\n[broken\n\"\x01\x02=\n");
    file.close();

    QSettings settings(settingsFile(), QSettings::IniFormat);
    if (settings.status() != QSettings::FormatError)
        QSKIP("this Qt reads the damaged file without complaint");
    TUserSettings read;
    read.RecentFiles.SetEntries({QStringLiteral("/old.dnd")});
    read.Read(settings);
    QCOMPARE(read.EditorPath, TUserSettings::DefaultEditorPath());
    QCOMPARE(read.RecentFiles.Count(), 0);
}

void tst_UserSettings::unwritableStore()
{
    const QString blocked = m_dir->filePath(QStringLiteral("file-not-folder"));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QSettings settings(blocked + QStringLiteral("/TREMOLA.conf"), QSettings::IniFormat);
    TUserSettings written;
    written.RecentFiles.SetEntries({QStringLiteral("/a/one.dnd")});
    QVERIFY(!written.Write(settings));
}

QTEST_GUILESS_MAIN(tst_UserSettings)
#include "tst_usersettings.moc"
