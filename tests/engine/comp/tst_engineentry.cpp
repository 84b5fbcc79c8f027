#include "datafilefixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>

// The engine library as the program loads it: from the program folder, by its entry point,
// with "names.dat" in the current folder.
class TestEngineEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyTheEntryPointIsExported();
    void runsWithoutNamesFileLeaveNothing();
    void badInputEndsAsErrorReport_data();
    void badInputEndsAsErrorReport();

private:
    void WriteNames(const QString &dataFile);

    QLibrary m_library;
    void (*m_entry)(int32_t) = nullptr;
    QString m_oldCurrent;
    QTemporaryDir m_dir;
};

void TestEngineEntry::initTestCase()
{
    // Tests are built beside the program folder.
    m_library.setFileName(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/../bin/libtrem3-comp.so"));
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    m_entry = reinterpret_cast<void (*)(int32_t)>(m_library.resolve("_ITREMOLA"));
    QVERIFY(m_entry);
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestEngineEntry::cleanupTestCase()
{
    QDir::setCurrent(m_oldCurrent);
    m_library.unload();
}

void TestEngineEntry::onlyTheEntryPointIsExported()
{
    // The core and the physics linked into the library stay private to it.
    QVERIFY(!m_library.resolve("_ZN7tremola12NumberFormat7GeneralEei"));
    QVERIFY(!m_library.resolve("_ZN5trem310TEngineRun9ReadNamesERK7QStringRNS0_5PathsE"));
}

void TestEngineEntry::WriteNames(const QString &dataFile)
{
    const QString base = m_dir.filePath(QStringLiteral("job"));
    QFile names(QStringLiteral("names.dat"));
    QVERIFY(names.open(QIODevice::WriteOnly));
    const QStringList lines{QStringLiteral("3.0.7"),       dataFile,
                            base + QStringLiteral(".dno"), base + QStringLiteral(".dnp"),
                            base + QStringLiteral(".dnr"), base + QStringLiteral(".dnt"),
                            base + QStringLiteral(".dnt")};
    names.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

void TestEngineEntry::runsWithoutNamesFileLeaveNothing()
{
    QFile::remove(QStringLiteral("names.dat"));
    m_entry(13);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("job.dno"))));
}

void TestEngineEntry::badInputEndsAsErrorReport_data()
{
    QTest::addColumn<QByteArray>("dataFile"); // empty: no data file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing data file") << QByteArray() << QStringLiteral("does not exist");
    QTest::newRow("no mass") << tremola::test::DataFile({"TITLE=x",
                                                         "MATRIX",
                                                         "GRAVITY=9.8",
                                                         "FOUNDATION=HALF-SPACE",
                                                         "RECTANGULAR=4,6",
                                                         "MASS ",
                                                         "0 0 0 0 0 0 0",
                                                         "CONSTANTS ",
                                                         "0 0 0 ",
                                                         "SOIL ",
                                                         "WEAK ",
                                                         "CONSTANTS=1",
                                                         "1 0 0 0 0 0 0 0 0 0.2",
                                                         "BELOW=200 18 0.3 0.05",
                                                         "LOAD ",
                                                         "HARMONIC ",
                                                         "CONSTANTS ",
                                                         "NONQUADRATIC ",
                                                         "314 0 6.28 ",
                                                         "1 0 0 ",
                                                         "0 0 0 ",
                                                         "0 0 0 ",
                                                         "RUN ",
                                                         "0"})
                             << QStringLiteral("mass of the foundation must be positive");
}

void TestEngineEntry::badInputEndsAsErrorReport()
{
    QFETCH(QByteArray, dataFile);
    QFETCH(QString, message);
    const QString data = m_dir.filePath(QStringLiteral("job.dnd"));
    QFile::remove(data);
    if (!dataFile.isEmpty()) {
        QFile f(data);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dataFile);
    }
    QFile stale(m_dir.filePath(QStringLiteral("job.dnp")));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    WriteNames(data);
    m_entry(13);
    QFile report(m_dir.filePath(QStringLiteral("job.dno")));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QString first = QString::fromUtf8(report.readLine());
    QVERIFY2(first.startsWith(QLatin1String("ERROR: ")) && first.contains(message),
             qPrintable(first));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("job.dnp"))));
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("job.dnr"))));
}

QTEST_GUILESS_MAIN(TestEngineEntry)
#include "tst_engineentry.moc"
