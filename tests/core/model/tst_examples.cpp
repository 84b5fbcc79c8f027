/*
 * Opens every .dnd example project in the source tree's examples folder, saves it into a temporary
 * folder and compares both written files, byte for byte, with the files it read.
 */
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tremola;

// The bundled example projects are what a new user opens first: each must read without a
// message and be written back unchanged.
class tst_Examples : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
};

namespace {

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_Examples::roundTrip_data()
{
    QTest::addColumn<QString>("fileName");
    const QDir examples(QStringLiteral(TREMOLA_SOURCE_DIR "/examples"));
    const QStringList names = examples.entryList({QStringLiteral("*.dnd")}, QDir::Files);
    // Requiring at least four names makes a missing or misplaced examples folder fail instead of
    // running no rows.
    QVERIFY(names.size() >= 4);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << examples.filePath(name);
}

void tst_Examples::roundTrip()
{
    QFETCH(QString, fileName);
    TProjectSession session;
    // OpenProject returns an empty string when it reports no message.
    QCOMPARE(session.OpenProject(fileName), QString());
    QVERIFY(!session.IsModified());

    QTemporaryDir dir;
    const QString copy = dir.filePath(QFileInfo(fileName).fileName());
    session.Project().FileName = copy;
    session.Project().SaveToFile();
    QCOMPARE(contents(copy), contents(fileName));
    // chopped(4) removes ".dnd", so this is the geometry file that belongs to the example.
    const QString geometry = fileName.chopped(4) + QStringLiteral(".dnt");
    QCOMPARE(contents(copy.chopped(4) + QStringLiteral(".dnt")), contents(geometry));
}

QTEST_GUILESS_MAIN(tst_Examples)
#include "tst_examples.moc"
