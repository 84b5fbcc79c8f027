#include "editors/teditorsmenu.h"
#include "entry/tdataedit.h"
#include "model/tprogramdata.h"
#include "scriptedprompter.h"
#include "shell/tdialogregistry.h"
#include "shell/tdocument.h"
#include "shell/teditorcontext.h"
#include "shell/tfilecommands.h"
#include "shell/tfilenames.h"
#include "shell/tusersettings.h"
#include "verdict/tdlgoperatingdata.h"
#include "verdict/toperatingdatafile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tremola;

namespace {

const QString Example = QStringLiteral("compressor-halfspace");

// What the side file holds before the dialog opens: besides the fields it edits, a variation
// and lines of a newer version, which it must keep.
const QByteArray Before = "RunningSpeed=3000 rpm\n"
                          "Criteria=machines, future-set\n"
                          "Variation=stiff; soil=2; mass=1\n"
                          "FutureKey=42\n";

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace

// The Operating Data dialog: every field reaches the side file beside the data file and comes
// back from it, the data file itself never changes with them, refused entries are said and
// undone, and a project never saved keeps its operating data until it is saved.
class tst_OperatingDataDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openedFromTheDataMenu();
    void roundTripsEveryField();
    void refusedEntries_data();
    void refusedEntries();
    void untouchedDialogWritesNothing();
    void neverSavedProjectWritesOnSave();
    void sideFileNotWritten();
    void unusableLinesReportedOnOpen();
    void pointsFollowTheUnitSystem();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString dataFile() const { return path(Example + QStringLiteral(".dnd")); }
    QString sideFile() const { return TOperatingDataFile::FileName(dataFile()); }
    TEditorContext context() { return {*m_document, m_prompter, *m_dialogs, m_settings}; }
    TDlgOperatingData *open();
    void close();
    template <class T> T *field(const QString &name) const
    {
        T *widget = m_dialog->findChild<T *>(name);
        if (!widget)
            qFatal("no field %s", qPrintable(name));
        return widget;
    }
    void type(const QString &name, const QString &text);
    void setPoint(int row, const QStringList &texts);
    QStringList pointRow(int row) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TDocument> m_document;
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<TDialogRegistry> m_dialogs;
    std::unique_ptr<QSettings> m_store;
    std::unique_ptr<QWidget> m_window;
    QMenu *m_menu = nullptr;
    TFileCommands *m_file = nullptr;
    TDlgOperatingData *m_dialog = nullptr;
    TUserSettings m_settings;
    ScriptedPrompter m_prompter;
};

void tst_OperatingDataDialog::init()
{
    m_prompter.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::copy(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/") + Example +
                            QStringLiteral(".dnd"),
                        dataFile()));
    QFile::setPermissions(dataFile(), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(write(sideFile(), Before));
    m_document = std::make_unique<TDocument>();
    QCOMPARE(m_document->OpenProject(dataFile()), QString());
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 900);
    m_area->show();
    m_dialogs = std::make_unique<TDialogRegistry>(m_area.get());
    m_store =
        std::make_unique<QSettings>(path(QStringLiteral("settings.ini")), QSettings::IniFormat);
    m_window = std::make_unique<QWidget>();
    m_menu = new QMenu(m_window.get());
    m_file = new TFileCommands(m_menu, context(), *m_store, m_window.get());
}

void tst_OperatingDataDialog::cleanup()
{
    QVERIFY2(m_prompter.fileNames.isEmpty(), "a scripted file name was not used");
    m_dialogs->CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_window.reset();
    m_area.reset();
    m_dialogs.reset();
    m_document.reset();
}

TDlgOperatingData *tst_OperatingDataDialog::open()
{
    m_dialog = TEditorDialog::ShowSingle<TDlgOperatingData>(context());
    return m_dialog;
}

void tst_OperatingDataDialog::close()
{
    m_dialogs->Close(TEditorDialog::NameOf<TDlgOperatingData>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dialog = nullptr;
}

void tst_OperatingDataDialog::type(const QString &name, const QString &text)
{
    auto *edit = field<QLineEdit>(name);
    edit->setText(text);
    emit edit->editingFinished();
}

void tst_OperatingDataDialog::setPoint(int row, const QStringList &texts)
{
    auto *table = field<QTableWidget>(QStringLiteral("Points"));
    for (int column = 0; column < texts.size(); ++column)
        table->item(row, column)->setText(texts[column]);
}

QStringList tst_OperatingDataDialog::pointRow(int row) const
{
    auto *table = field<QTableWidget>(QStringLiteral("Points"));
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->item(row, column)->text();
    return texts;
}

void tst_OperatingDataDialog::openedFromTheDataMenu()
{
    auto *data = new QMenu(m_window.get());
    new TEditorsMenu(data, context(), m_window.get());
    emit data->aboutToShow();
    QAction *item = data->findChild<QAction *>(QStringLiteral("OperatingData1"));
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("Operating &Data..."));
    item->trigger();
    QVERIFY(m_dialogs->Exists(TEditorDialog::NameOf<TDlgOperatingData>()));
    QCOMPARE(m_prompter.log, QStringList());
}

void tst_OperatingDataDialog::roundTripsEveryField()
{
    // The data file as a save writes it before the operating data change.
    QVERIFY(m_file->FileSave());
    const QByteArray savedBefore = contents(dataFile());

    QVERIFY(open());
    QCOMPARE(field<QLineEdit>(QStringLiteral("RunningSpeeds"))->text(), QStringLiteral("3000 rpm"));
    type(QStringLiteral("RunningSpeeds"), QStringLiteral("1500 rpm, 25.5 Hz"));
    field<TDataEdit>(QStringLiteral("ResonanceMargin"))->setText(QStringLiteral("12.5"));
    auto *criteria = field<QListWidget>(QStringLiteral("Criteria"));
    for (int i = 0; i < criteria->count(); ++i) {
        const QString id = criteria->item(i)->data(Qt::UserRole).toString();
        const bool chosen =
            id == QLatin1String("severity-3") || id == QLatin1String("people-horizontal");
        criteria->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    type(QStringLiteral("LimitLines"), QStringLiteral("4.5 mm/s, 0.08 mm, 0.5 m/s2"));
    type(QStringLiteral("SoilFactors"), QStringLiteral("0.6 1 1.8"));
    field<QComboBox>(QStringLiteral("ImpedanceModel"))->setCurrentIndex(1);
    const QStringList phases{QStringLiteral("0"),  QStringLiteral("90"), QStringLiteral("-45"),
                             QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("180")};
    const char *const components[] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
    for (int i = 0; i < 6; ++i)
        field<TDataEdit>(QStringLiteral("Phase") + QLatin1String(components[i]))
            ->setText(phases[i]);
    m_dialog->AddPointClick();
    m_dialog->AddPointClick();
    setPoint(0, {QStringLiteral("Pump"), QStringLiteral("1.25"), QStringLiteral("-0.5"),
                 QStringLiteral("2*0.25")});
    setPoint(1, {QStringLiteral("Motor"), QStringLiteral("3"), QStringLiteral("0"),
                 QStringLiteral("0")});
    close();
    QCOMPARE(m_prompter.log, QStringList());

    TOperatingData expected;
    expected.RunningSpeeds = {{1500, TRunningSpeed::Unit::Rpm}, {25.5L, TRunningSpeed::Unit::Hz}};
    expected.MarginPercent = 12.5L;
    expected.Criteria = {QStringLiteral("severity-3"), QStringLiteral("people-horizontal"),
                         QStringLiteral("future-set")};
    expected.LimitLines = {{TLimitLine::Quantity::Velocity, 4.5e-3L},
                           {TLimitLine::Quantity::Displacement, 0.08e-3L},
                           {TLimitLine::Quantity::Acceleration, 0.5L}};
    expected.SoilFactors = {0.6L, 1, 1.8L};
    expected.Variations = {{QStringLiteral("stiff"), 2, 1}};
    expected.PhaseDegrees = {0, 90, -45, 10, 20, 180};
    expected.ImpedanceModel = TImpedanceModel::Rigorous;
    expected.Points = {{QStringLiteral("Pump"), 1.25L, -0.5L, 0.5L},
                       {QStringLiteral("Motor"), 3, 0, 0}};
    expected.UnknownLines = {QStringLiteral("FutureKey=42")};
    const TOperatingDataFile::TReadResult read = TOperatingDataFile::Read(sideFile());
    QCOMPARE(read.Problems, QStringList());
    QCOMPARE(QString::fromUtf8(TOperatingDataFile::Text(read.Data)),
             QString::fromUtf8(TOperatingDataFile::Text(expected)));
    QCOMPARE(QString::fromUtf8(TOperatingDataFile::Text(m_document->OperatingData())),
             QString::fromUtf8(TOperatingDataFile::Text(expected)));

    // The side file was written at once; the data file is untouched and the project unmodified.
    QCOMPARE(contents(dataFile()), savedBefore);
    QVERIFY(!m_document->IsModified());
    // A save writes the same data file as before the operating data changed.
    QVERIFY(m_file->FileSave());
    QCOMPARE(contents(dataFile()), savedBefore);

    // Opened again, from the file, the dialog shows what was stored.
    QCOMPARE(m_document->OpenProject(dataFile()), QString());
    QVERIFY(open());
    QCOMPARE(field<QLineEdit>(QStringLiteral("RunningSpeeds"))->text(),
             QStringLiteral("1500 rpm, 25.5 Hz"));
    QCOMPARE(field<QLineEdit>(QStringLiteral("LimitLines"))->text(),
             QStringLiteral("4.5 mm/s, 0.08 mm, 0.5 m/s2"));
    QCOMPARE(field<QLineEdit>(QStringLiteral("SoilFactors"))->text(),
             QStringLiteral("0.6, 1, 1.8"));
    QCOMPARE(double(field<TDataEdit>(QStringLiteral("ResonanceMargin"))->Number()), 12.5);
    QCOMPARE(double(field<TDataEdit>(QStringLiteral("PhaseFz"))->Number()), -45.0);
    QCOMPARE(field<QComboBox>(QStringLiteral("ImpedanceModel"))->currentIndex(), 1);
    QStringList checked;
    criteria = field<QListWidget>(QStringLiteral("Criteria"));
    for (int i = 0; i < criteria->count(); ++i) {
        QListWidgetItem *item = criteria->item(i);
        if (item->checkState() == Qt::Checked)
            checked << item->data(Qt::UserRole).toString();
    }
    QCOMPARE(checked,
             (QStringList{QStringLiteral("severity-3"), QStringLiteral("people-horizontal")}));
    QCOMPARE(pointRow(0), (QStringList{QStringLiteral("Pump"), QStringLiteral("1.25"),
                                       QStringLiteral("-0.5"), QStringLiteral("0.5")}));
    QCOMPARE(pointRow(1), (QStringList{QStringLiteral("Motor"), QStringLiteral("3"),
                                       QStringLiteral("0"), QStringLiteral("0")}));
    // Closed without a change, the side file is not written again.
    QVERIFY(QFile::remove(sideFile()));
    close();
    QVERIFY(!QFileInfo::exists(sideFile()));
}

void tst_OperatingDataDialog::refusedEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column"); // of the points table; -1 for a list field
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("speed unit") << QStringLiteral("RunningSpeeds") << -1
                                << QStringLiteral("25 Hz, 25 furlongs")
                                << QStringLiteral("Running speeds, entry 2: the unit of a running "
                                                  "speed is rpm or Hz.\n\"25 Hz, 25 furlongs\" "
                                                  "was not taken.");
    QTest::newRow("speed zero") << QStringLiteral("RunningSpeeds") << -1 << QStringLiteral("0 Hz")
                                << QStringLiteral("Running speeds, entry 1: the running speed must "
                                                  "be a number above 0.\n\"0 Hz\" was not taken.");
    QTest::newRow("limit unit")
        << QStringLiteral("LimitLines") << -1 << QStringLiteral("3 parsecs")
        << QStringLiteral("Limit lines, entry 1: unknown unit \"parsecs\" (m, mm, um, in, m/s, "
                          "mm/s, in/s, m/s2 or g).\n\"3 parsecs\" was not taken.");
    QTest::newRow("negative soil factor")
        << QStringLiteral("SoilFactors") << -1 << QStringLiteral("0.5, -1")
        << QStringLiteral("Soil factors: soil factors are numbers above 0.\n\"0.5, -1\" was not "
                          "taken.");
    QTest::newRow("no soil factor") << QStringLiteral("SoilFactors") << -1 << QString()
                                    << QStringLiteral("Soil factors: at least one soil factor is "
                                                      "needed.\n\"\" was not taken.");
    QTest::newRow("point name with a blank")
        << QStringLiteral("Points") << 0 << QStringLiteral("two words")
        << QStringLiteral("A point's name is one word without blanks or commas.");
    QTest::newRow("point name with a comma")
        << QStringLiteral("Points") << 0 << QStringLiteral("a,b")
        << QStringLiteral("A point's name is one word without blanks or commas.");
    QTest::newRow("coordinate") << QStringLiteral("Points") << 2 << QStringLiteral("abc")
                                << QStringLiteral("Entry could not be evaluated:");
}

void tst_OperatingDataDialog::refusedEntries()
{
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const TOperatingData before = m_document->OperatingData();
    QVERIFY(open());
    QString shown;
    if (column < 0) {
        shown = field<QLineEdit>(name)->text();
        type(name, text);
        QCOMPARE(field<QLineEdit>(name)->text(), shown);
    } else {
        m_dialog->AddPointClick();
        shown = pointRow(0)[column];
        field<QTableWidget>(name)->item(0, column)->setText(text);
        QCOMPARE(pointRow(0)[column], shown);
    }
    QCOMPARE(m_prompter.log.size(), 1);
    QVERIFY2(m_prompter.log[0].startsWith(QStringLiteral("info: ") + message),
             qPrintable(m_prompter.log[0]));
    // What was refused does not reach the side file.
    m_prompter.clear();
    close();
    QCOMPARE(m_prompter.log, QStringList());
    const TOperatingData after = TOperatingDataFile::Read(sideFile()).Data;
    QCOMPARE(after.RunningSpeeds.size(), before.RunningSpeeds.size());
    QCOMPARE(after.SoilFactors, before.SoilFactors);
    QCOMPARE(after.LimitLines.size(), before.LimitLines.size());
    if (column >= 0)
        QCOMPARE(after.Points.front().Name, QStringLiteral("P1"));
}

void tst_OperatingDataDialog::untouchedDialogWritesNothing()
{
    // A project without a side file: looking at its defaults leaves none behind.
    QVERIFY(QFile::remove(sideFile()));
    QCOMPARE(m_document->OpenProject(dataFile()), QString());
    QVERIFY(open());
    close();
    QVERIFY(!QFileInfo::exists(sideFile()));
    QVERIFY(!m_document->IsModified());
    QCOMPARE(m_prompter.log, QStringList());
}

void tst_OperatingDataDialog::neverSavedProjectWritesOnSave()
{
    m_document->NewProject();
    QVERIFY(!m_document->IsModified());
    QVERIFY(open());
    type(QStringLiteral("RunningSpeeds"), QStringLiteral("50 Hz"));
    close();
    // Kept in the document, which now counts as modified: the save question will not lose it.
    QCOMPARE(m_document->OperatingData().RunningSpeeds.size(), size_t(1));
    QVERIFY(m_document->IsModified());
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.dnv")}),
             QStringList{QFileInfo(sideFile()).fileName()});
    QVERIFY(!QFileInfo::exists(TOperatingDataFile::FileName(TFileNames::NewDataFileName())));

    const QString saved = path(QStringLiteral("new job.dnd"));
    m_prompter.fileNames << saved;
    QVERIFY(m_file->FileSave());
    const TOperatingDataFile::TReadResult read =
        TOperatingDataFile::Read(TOperatingDataFile::FileName(saved));
    QCOMPARE(read.Problems, QStringList());
    QCOMPARE(read.Data.RunningSpeeds.size(), size_t(1));
    QCOMPARE(double(read.Data.RunningSpeeds[0].Hz()), 50.0);
    QVERIFY(!m_document->IsModified());

    // The data file is the one a project without operating data writes.
    TDocument plain;
    plain.NewProject();
    plain.Project().FileName = path(QStringLiteral("plain.dnd"));
    plain.Project().SaveToFile();
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("plain.dnv"))));
    QCOMPARE(contents(saved), contents(path(QStringLiteral("plain.dnd"))));
}

void tst_OperatingDataDialog::sideFileNotWritten()
{
    // Something that is not a file stands where the side file goes.
    QVERIFY(QFile::remove(sideFile()));
    QVERIFY(QDir().mkpath(sideFile()));
    const QByteArray dataBefore = contents(dataFile());
    QVERIFY(open());
    type(QStringLiteral("RunningSpeeds"), QStringLiteral("50 Hz"));
    close();
    QCOMPARE(m_prompter.log.size(), 1);
    QVERIFY2(m_prompter.log[0].startsWith(QStringLiteral("error: The operating data file ") +
                                          QDir::toNativeSeparators(sideFile()) +
                                          QStringLiteral(" could not be written")),
             qPrintable(m_prompter.log[0]));
    // Kept, and the project modified, so that a save tries again; a save that cannot write the
    // side file leaves the data file as it was.
    QCOMPARE(m_document->OperatingData().RunningSpeeds.size(), size_t(1));
    QVERIFY(m_document->IsModified());
    m_prompter.clear();
    QVERIFY(!m_file->FileSave());
    QCOMPARE(m_prompter.log.size(), 1);
    QVERIFY(m_prompter.log[0].startsWith(QStringLiteral("error: The operating data file ")));
    QCOMPARE(contents(dataFile()), dataBefore);
    QVERIFY(m_document->IsModified());

    QVERIFY(QDir(sideFile()).removeRecursively());
    m_prompter.clear();
    QVERIFY(m_file->FileSave());
    QCOMPARE(m_prompter.log, QStringList());
    QCOMPARE(TOperatingDataFile::Read(sideFile()).Data.RunningSpeeds.size(), size_t(1));
}

void tst_OperatingDataDialog::unusableLinesReportedOnOpen()
{
    QVERIFY(write(sideFile(), "RunningSpeed=25 Hz\nResonanceMargin=150\nPoint=A 1 2\n"));
    m_file->OpenFileName(dataFile());
    QCOMPARE(m_prompter.log,
             QStringList{QStringLiteral(
                 "info: Some of the operating data beside the project were not used; the "
                 "defaults stand for them:\n"
                 "Line 2: the resonance margin is a percentage from 0 to below 100.\n"
                 "Line 3: a point is a name and its X, Y and Z.")});
    QCOMPARE(m_document->OperatingData().RunningSpeeds.size(), size_t(1));
    QCOMPARE(double(m_document->OperatingData().MarginPercent), 20.0);
}

void tst_OperatingDataDialog::pointsFollowTheUnitSystem()
{
    TOperatingData data = m_document->OperatingData();
    data.Points = {{QStringLiteral("P1"), 1, 2, 0.5}};
    m_document->SetOperatingData(data);
    const QByteArray onDisk = contents(sideFile());
    const int units = m_document->Project().UnitSystem;
    const double factor = units == 2 ? 3.280839895 : 1 / 3.280839895;
    const auto xIs = [this](double x) {
        return qAbs(double(m_document->OperatingData().Points.at(0).X) - x) < 1e-12 * x;
    };
    m_document->SetUnitSystem(units == 2 ? 1 : 2);
    QVERIFY(xIs(factor));
    QVERIFY(qAbs(double(m_document->OperatingData().Points.at(0).Z) - 0.5 * factor) < 1e-12);
    // The side file stays in the units of the data file on disk until the project is saved.
    QCOMPARE(contents(sideFile()), onDisk);
    m_document->Undo();
    QVERIFY(xIs(1));
    m_document->Redo();
    QVERIFY(xIs(factor));
}

QTEST_MAIN(tst_OperatingDataDialog)
#include "tst_operatingdatadialog.moc"
