#include "run/tdllerrors.h"
#include "run/tdynamiclibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tremola::EDLLError;
using tremola::TDynamicLibrary;

// Loading, looking up and unloading a library, and how each kind of load failure is reported.
class tst_DynamicLibrary : public QObject
{
    Q_OBJECT

private slots:
    void openAndLookUp();
    void getProcWhileNotOpen();
    void renameUnloads();
    void openFailures_data();
    void openFailures();
};

namespace {

QString engine(const char *variant = "")
{
    return QStringLiteral(TREMOLA_TEST_ENGINE_DIR "/libtrem-testengine") + QLatin1String(variant) +
           QStringLiteral(".so");
}

} // namespace

void tst_DynamicLibrary::openAndLookUp()
{
    TDynamicLibrary library;
    QVERIFY(!library.IsOpen());
    library.Close(); // nothing loaded: nothing happens
    library.SetLibraryName(engine());
    library.Open();
    QVERIFY(library.IsOpen());
    library.Open(); // loaded already
    QVERIFY(library.IsOpen());
    QVERIFY(library.GetProc(QStringLiteral("_ITREMOLA")) != nullptr);
    // A missing entry point is no error, just no address.
    QVERIFY(library.GetProc(QStringLiteral("ITREMOLA")) == nullptr);
    library.Close();
    QVERIFY(!library.IsOpen());
    library.Close();
    QVERIFY(!library.IsOpen());
}

void tst_DynamicLibrary::getProcWhileNotOpen()
{
    TDynamicLibrary library(engine());
    try {
        library.GetProc(QStringLiteral("_ITREMOLA"));
        QFAIL("no error");
    } catch (const tremola::EDLLNotOpenError &error) {
        QCOMPARE(error.Message, QStringLiteral("Library is not open"));
    }
}

void tst_DynamicLibrary::renameUnloads()
{
    TDynamicLibrary library(engine());
    library.Open();
    library.SetLibraryName(engine("-noentry"));
    QVERIFY(!library.IsOpen());
    QCOMPARE(library.LibraryName(), engine("-noentry"));
    library.Open();
    QVERIFY(library.IsOpen());
    QVERIFY(library.GetProc(QStringLiteral("_ITREMOLA")) == nullptr);
}

void tst_DynamicLibrary::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail"); // a part of the loader's explanation

    const QString located = QStringLiteral("Library could not be located");
    const QString init = QStringLiteral("Library failed to properly initialize");
    QTest::newRow("no such file") << QStringLiteral(TREMOLA_TEST_ENGINE_DIR "/libnothing.so")
                                  << located << QStringLiteral("libnothing.so does not exist");
    QTest::newRow("no name") << QString() << located << QString();
    QTest::newRow("needed library missing")
        << engine("-needsdep") << located << QStringLiteral("libtrem-testdependency.so");
    QTest::newRow("unresolved symbol")
        << engine("-unresolved") << init << QStringLiteral("trem_test_symbol_nobody_defines");
    QTest::newRow("not a library") << QStringLiteral("notalibrary.so") << init << QString();
}

void tst_DynamicLibrary::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    if (name == QLatin1String("notalibrary.so")) {
        name = dir.filePath(name);
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("TITLE=not a library\r\n");
    }

    TDynamicLibrary library(name);
    try {
        library.Open();
        QFAIL("no error");
    } catch (const EDLLError &error) {
        QCOMPARE(error.Message, message);
        QVERIFY2(error.Detail.contains(detail), qPrintable(error.Detail));
        QCOMPARE(library.LoaderError(), error.Detail);
    }
    QVERIFY(!library.IsOpen());
    QVERIFY_THROWS_EXCEPTION(tremola::EDLLNotOpenError,
                             library.GetProc(QStringLiteral("_ITREMOLA")));
    // Still usable: pointed at a good library it loads.
    library.SetLibraryName(engine());
    library.Open();
    QVERIFY(library.IsOpen());
}

QTEST_GUILESS_MAIN(tst_DynamicLibrary)
#include "tst_dynamiclibrary.moc"
