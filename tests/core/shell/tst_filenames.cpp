#include "shell/tfilenames.h"

#include <QDir>
#include <QTest>

using tremola::TFileNames;

class tst_FileNames : public QObject
{
    Q_OBJECT

private slots:
    void displayName_data();
    void displayName();
    void dataFileFromArgument_data();
    void dataFileFromArgument();
};

void tst_FileNames::displayName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    QTest::newRow("data file") << "/home/eng/myproject.dnd"
                               << "Myproject";
    QTest::newRow("bridge") << "/x/bridge.dnd"
                            << "Bridge";
    QTest::newRow("one character is not raised") << "/x/b.dnd"
                                                 << "b";
    QTest::newRow("extension in capitals") << "/x/pump.DND"
                                           << "Pump";
    QTest::newRow("cut at the first dot") << "/x/pump.v2.dnd"
                                          << "Pump";
    QTest::newRow("other extension stays") << "/x/notes.txt"
                                           << "Notes.txt";
    QTest::newRow("never saved") << "NewData.dnd"
                                 << "NewData";
    QTest::newRow("dot in the folder only") << "/x.y/pump"
                                            << "Pump";
    QTest::newRow("already upper case") << "/x/Bridge.dnd"
                                        << "Bridge";
    QTest::newRow("extension only") << "/x/.dnd"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_FileNames::displayName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(TFileNames::DisplayName(path), name);
}

void tst_FileNames::dataFileFromArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("no extension") << "/x/project"
                                  << "/x/project.dnd";
    QTest::newRow("with extension") << "/x/project.dnd"
                                    << "/x/project.dnd";
    QTest::newRow("other extension") << "/x/project.txt"
                                     << "/x/project.txt";
    QTest::newRow("dot only in a folder") << "/x.y/project"
                                          << "/x.y/project.dnd";
    QTest::newRow("relative") << "project" << QDir::currentPath() + QStringLiteral("/project.dnd");
}

void tst_FileNames::dataFileFromArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, fileName);
    QCOMPARE(TFileNames::DataFileFromArgument(argument), fileName);
}

QTEST_GUILESS_MAIN(tst_FileNames)
#include "tst_filenames.moc"
