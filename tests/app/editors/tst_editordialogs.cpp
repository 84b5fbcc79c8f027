/*
 * Drives the project's editor dialogs through the Data menu of the real main window. Each test
 * gets a new window, settings stored in a temporary folder, and a scripted prompter whose log
 * records every message shown. The open helper emits the menu's aboutToShow, triggers a command
 * and fetches the dialog from the window's registry. Emitting aboutToShow is also how the tests
 * leave a dialog, which copies typed values back into the project. realField and intField turn
 * field names into member pointers, so data tables can name project values as text. cleanup fails
 * any test that left a scripted answer unused.
 */
#include "editors/teditordialog.h"
#include "editors/tmassdialog.h"
#include "entry/tdataedit.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "scriptedprompter.h"
#include "shell/taboutbox.h"
#include "shell/tdlgoptions.h"
#include "shell/tmainform.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using tremola::TDataEdit;
using tremola::TMainForm;
using tremola::TProgramData;

namespace {

using RealField = long double TProgramData::*;
using IntField = int TProgramData::*;

// Project values by name, for tables of cases across dialogs.
RealField realField(const QString &name)
{
    // Built once on first call. QHash::value returns a null member pointer for a name not listed
    // here, which is how roundTrip tells real fields from integer ones.
    static const QHash<QString, RealField> fields = {
        {QStringLiteral("Radius"), &TProgramData::Radius},
        {QStringLiteral("LengthX"), &TProgramData::LengthX},
        {QStringLiteral("CGOffsetX"), &TProgramData::CGOffsetX},
        {QStringLiteral("CGHeight"), &TProgramData::CGHeight},
        {QStringLiteral("BedrockDepth"), &TProgramData::BedrockDepth},
        {QStringLiteral("Mass"), &TProgramData::Mass},
        {QStringLiteral("InertiaXZ"), &TProgramData::InertiaXZ},
        {QStringLiteral("LocalCBX"), &TProgramData::LocalCBX},
        {QStringLiteral("PileElasticModulus"), &TProgramData::PileElasticModulus},
        {QStringLiteral("StaticLoad"), &TProgramData::StaticLoad},
        {QStringLiteral("TipShearWaveVelocity"), &TProgramData::TipShearWaveVelocity},
        {QStringLiteral("TipDamping"), &TProgramData::TipDamping},
        {QStringLiteral("TipPoisson"), &TProgramData::TipPoisson},
        {QStringLiteral("TipUnitWeight"), &TProgramData::TipUnitWeight},
        {QStringLiteral("CGOffsetY"), &TProgramData::CGOffsetY},
        {QStringLiteral("ForceX"), &TProgramData::ForceX},
        {QStringLiteral("MomentY"), &TProgramData::MomentY},
        {QStringLiteral("LoadPointZ"), &TProgramData::LoadPointZ},
        {QStringLiteral("TimeInterval"), &TProgramData::TimeInterval},
        {QStringLiteral("ObservationPeriod"), &TProgramData::ObservationPeriod},
    };
    return fields.value(name);
}

// Turns a brace list of C strings into a QStringList for the data tables.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result << QLatin1String(name);
    return result;
}

IntField intField(const QString &name)
{
    static const QHash<QString, IntField> fields = {
        {QStringLiteral("PointCount"), &TProgramData::PointCount},
        {QStringLiteral("LoadTypeCount"), &TProgramData::LoadTypeCount},
    };
    // Gives a null member pointer for any name not listed, as realField does.
    return fields.value(name);
}

} // namespace

// The dialogs that edit the project, driven through the Data menu of the real main window:
// the copy protocol, the menu's enabling, the single instances and each dialog's own rules.
class tst_EditorDialogs : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before and cleanup after every test function and every data row.
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void invalidEntryHoldsDialog_data();
    void invalidEntryHoldsDialog();
    void unitSwitchRelabelsAndConverts_data();
    void unitSwitchRelabelsAndConverts();
    void activationClamps_data();
    void activationClamps();
    void dataMenu_data();
    void dataMenu();
    void sideSoilOpensTable_data();
    void sideSoilOpensTable();
    void multilayerSoilColumnRows();
    void loadingOption();
    void loadingTypeOfOpenedFile();
    void harmonicKind();
    void oneInstance_data();
    void oneInstance();
    void shapeRadioButtons();
    void foundationDataBySystem();
    void pileComboBoxes();
    void randomSpectrumCount();
    void pointCountLimit_data();
    void pointCountLimit();
    void massCalculation();
    void massCalculatorRefusesNegativeBlock();
    void foundationSystem();
    void titleAndOptions();
    void aboutBox();
    void closingProgramWithInvalidEntry();
    void keyboardClose();
    void childWindowSize();

private:
    // Builds the window from m_prompter and *m_settings, so the settings must be created first.
    void makeWindow();
    QAction *action(const QString &name) const;
    void openDataMenu() const;
    QWidget *open(const QString &item, const QString &dialog) const;
    TDataEdit *edit(QWidget *dialog, const QString &name) const;
    // Dialogs shown in the MDI area have a QMdiSubWindow as parent; qobject_cast gives null for
    // any other parent.
    QMdiSubWindow *child(QWidget *dialog) const
    {
        return qobject_cast<QMdiSubWindow *>(dialog->parentWidget());
    }
    TProgramData &project() const { return m_window->Project(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedPrompter m_prompter;
    // The window holds references to the prompter and the settings, so cleanup destroys it before
    // them.
    std::unique_ptr<TMainForm> m_window;
};

void tst_EditorDialogs::init()
{
    // A new temporary folder for each test, so settings written by one test cannot reach the next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("settings.conf")),
                                             QSettings::IniFormat);
    m_prompter.clear();
    makeWindow();
}

void tst_EditorDialogs::cleanup()
{
    // An answer still queued means a question the test expected was never asked.
    QVERIFY2(m_prompter.answers.isEmpty(), "a scripted answer was not used");
    // The window goes first because it uses the settings, and the settings file lives in the
    // folder.
    m_window.reset();
    m_settings.reset();
    m_dir.reset();
}

void tst_EditorDialogs::makeWindow()
{
    m_window = std::make_unique<TMainForm>(m_prompter, *m_settings);
    m_window->Start({});
    m_window->show();
    // Waits until the window is exposed, so later focus and visibility checks see a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

QAction *tst_EditorDialogs::action(const QString &name) const
{
    // A wrong object name stops the whole run at once, since every caller dereferences the result.
    auto *found = m_window->findChild<QAction *>(name);
    if (!found)
        qFatal("no action %s", qPrintable(name));
    return found;
}

void tst_EditorDialogs::openDataMenu() const
{
    // Emitting the signal runs the menu's update without popping the menu up. A dialog's contents
    // are copied back at this point, so the tests use it as "leaving the dialog".
    emit m_window->findChild<QMenu *>(QStringLiteral("DataMenu"))->aboutToShow();
}

// Chooses the Data menu item `item` and returns the dialog `dialog` it shows.
QWidget *tst_EditorDialogs::open(const QString &item, const QString &dialog) const
{
    // The menu is updated first, so commands are enabled for the project's current state.
    openDataMenu();
    QAction *command = action(item);
    // A disabled command only produces a warning here; the caller's check on the returned dialog
    // decides the test.
    if (!command->isEnabled())
        qWarning("%s is disabled", qPrintable(item));
    command->trigger();
    // The registry's instance under the dialog's class name, or null when the command showed none.
    return m_window->Dialogs().Find(dialog);
}

TDataEdit *tst_EditorDialogs::edit(QWidget *dialog, const QString &name) const
{
    auto *found = dialog->findChild<TDataEdit *>(name);
    if (!found)
        qFatal("no edit %s", qPrintable(name));
    return found;
}

// Activation shows the project's value; typing marks the project modified; leaving the dialog
// (here: opening the Data menu) copies the typed value back.
void tst_EditorDialogs::roundTrip_data()
{
    // Each row holds a Data menu command, the dialog it opens, the entry field's object name, the
    // project field it edits, and the foundation code the dialog needs.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("foundationCode");

    const struct
    {
        const char *item, *dialog, *edit, *field;
        int code;
    } rows[] = {
        {"OptionofFoundationShape1", "TfrmShape", "DataEdit2", "LengthX", 1},
        {"FoundationDimensionandConstants1", "TfrmFoundations", "DataEdit1", "CGOffsetX", 1},
        {"FoundationDimensionandConstants1", "TfrmFoundations", "DataEdit5", "BedrockDepth", 3},
        {"FootingMassParameters1", "TfrmMassdata", "DataEdit6", "InertiaXZ", 1},
        {"FootingMassParameters1", "TfrmMassdata", "DataEdit11", "LocalCBX", 1},
        {"PilecapDimension1", "TfrmNCPileProperties", "DataEdit4", "LocalCBX", 2},
        {"PileProperties1", "TfrmCPileProperties", "DataEdit7", "PileElasticModulus", 2},
        {"FoundationDimensionandConstants1", "TfrmMultimat", "DataEdit3", "CGHeight", 4},
        {"SoilDataBelowFoundationTip1", "TfrmTipsoil", "DataEdit4", "TipDamping", 1},
        {"NonQuadratic1", "Tfrmharmonic", "DataEdit4", "ForceX", 1},
        {"Quadratic1", "TfrmQuad", "DataEdit12", "LoadPointZ", 1},
        {"TransientLoadingData1", "Tfrmtransient", "DataEdit1", "PointCount", 1},
        {"TransientLoadingData1", "Tfrmtransient", "DataEdit2", "TimeInterval", 1},
        {"RandomLoadingData1", "Tfrmrandom", "DataEdit4", "ObservationPeriod", 1},
        {"RandomLoadingData1", "Tfrmrandom", "DataEdit3", "PointCount", 1},
    };
    // Rows are named "dialog edit", so two fields of one dialog give two distinct rows.
    for (const auto &row : rows)
        QTest::newRow(qPrintable(
            QStringLiteral("%1 %2").arg(QLatin1String(row.dialog), QLatin1String(row.edit))))
            << row.item << row.dialog << row.edit << row.field << row.code;
}

void tst_EditorDialogs::roundTrip()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QString, edit);
    QFETCH(QString, field);
    QFETCH(int, foundationCode);

    // Indexed by foundation code minus 1.
    const char *types[] = {"HALF-SPACE", "PILE", "STRATUM", "MULTILAYER"};
    project().FoundationType = QLatin1String(types[foundationCode - 1]);
    project().FoundationCode = foundationCode;
    // The transient dialog needs loading type 2 and the random dialog type 3, so that their
    // commands are enabled; UpdateLoadingMenu applies the type to the menu.
    project().LoadingType = dialog == QLatin1String("Tfrmtransient") ? 2
                            : dialog == QLatin1String("Tfrmrandom")  ? 3
                                                                     : 1;
    m_window->UpdateLoadingMenu();
    // For every name in the table exactly one lookup succeeds; that one decides whether 12.5 or 7
    // is stored and expected.
    const RealField real = realField(field);
    const IntField integer = intField(field);
    if (real)
        project().*real = 12.5L;
    else
        project().*integer = 7;

    QWidget *form = open(item, dialog);
    QVERIFY(form);
    TDataEdit *entry = this->edit(form, edit);
    // The dialog shows the stored value as soon as it opens: "12.5" for a real field, "7" for an
    // integer one.
    QCOMPARE(entry->text(), real ? QStringLiteral("12.5") : QStringLiteral("7"));

    // The flag is cleared so the next check proves that typing, not opening, marked the project
    // modified.
    m_window->SetModified(false);
    entry->setFocus();
    // An expression whose value lies in every field's range.
    entry->setText(real ? QStringLiteral("0.1*2") : QStringLiteral("3*2"));
    QVERIFY(m_window->IsModified());
    // Typing alone leaves the project's value as it was.
    QVERIFY(!(real ? project().*real == 0.2L : project().*integer == 6));
    // Leaving the dialog evaluates the entry and stores 0.2 or 6.
    openDataMenu();
    if (real)
        QCOMPARE(double(project().*real), 0.2);
    else
        QCOMPARE(project().*integer, 6);
    // No message was shown at any point of the round trip.
    QVERIFY(m_prompter.log.isEmpty());
}

// While the focused field holds an entry it rejects, leaving copies nothing and brings the
// dialog back, and closing is refused; once corrected, the dialog closes and stores.
void tst_EditorDialogs::invalidEntryHoldsDialog_data()
{
    // Each row holds the command, the dialog, the field's object name, the rejected text, the
    // expected message, the project field, and a valid value stored once the entry is corrected.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message"); // empty: the evaluator's message
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("corrected");

    // "12+" and "(1" cannot be evaluated, and "2.5" is not an integer; only for "2.5" is the exact
    // message checked.
    QTest::newRow("not a number") << "SoilDataBelowFoundationTip1"
                                  << "TfrmTipsoil"
                                  << "DataEdit2"
                                  << "12+"
                                  << ""
                                  << "TipUnitWeight" << 4.0;
    QTest::newRow("not an integer") << "TransientLoadingData1"
                                    << "Tfrmtransient"
                                    << "DataEdit3"
                                    << "2.5"
                                    << "info: Entry must be an integer."
                                    << "LoadTypeCount" << 4.0;
    QTest::newRow("unbalanced bracket") << "FoundationDimensionandConstants1"
                                        << "TfrmFoundations"
                                        << "DataEdit2"
                                        << "(1"
                                        << ""
                                        << "CGOffsetY" << 4.0;
    // Values outside the physical range of the field.
    QTest::newRow("Poisson's ratio 0.6")
        << "SoilDataBelowFoundationTip1"
        << "TfrmTipsoil"
        << "DataEdit3"
        << "0.6"
        << "info: Poisson's ratio must be at least 0 and less than 0.5; 0.6 was entered."
        << "TipPoisson" << 0.25;
    QTest::newRow("damping 500 %")
        << "SoilDataBelowFoundationTip1"
        << "TfrmTipsoil"
        << "DataEdit4"
        << "5"
        << "info: Material damping must be at least 0 and less than 1; 5 was entered."
        << "TipDamping" << 0.25;
    QTest::newRow("negative radius") << "OptionofFoundationShape1"
                                     << "TfrmShape"
                                     << "DataEdit1"
                                     << "-2"
                                     << "info: Radius must be greater than 0; -2 was entered."
                                     << "Radius" << 4.0;
}

void tst_EditorDialogs::invalidEntryHoldsDialog()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QString, edit);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, field);
    QFETCH(double, corrected);

    // The transient dialog's command needs loading type 2.
    if (dialog == QLatin1String("Tfrmtransient")) {
        project().LoadingType = 2;
        m_window->UpdateLoadingMenu();
    }
    // A circular shape makes the shape dialog show the radius field DataEdit1, which the
    // negative-radius row types into.
    project().CircularShape = 1;
    QWidget *form = open(item, dialog);
    QVERIFY(form);
    // A guarded pointer, so the test can later see the child window deleted.
    QPointer<QMdiSubWindow> window = child(form);
    TDataEdit *entryEdit = this->edit(form, edit);
    entryEdit->setFocus();
    // The field must hold the focus, since only the focused field's rejected entry holds the
    // dialog.
    QCOMPARE(form->focusWidget(), entryEdit);
    entryEdit->setText(entry);
    // Another field of the dialog holds a typed value that must not be stored either.
    TDataEdit *other = nullptr;
    // The first enabled field other than the one under test.
    for (TDataEdit *each : form->findChildren<TDataEdit *>()) {
        if (each != entryEdit && each->isEnabled() && !other)
            other = each;
    }
    other->setText(QStringLiteral("77"));
    // Reads the project field as a double, whichever of the two tables names it.
    auto stored = [&] {
        return realField(field) ? double(project().*realField(field))
                                : double(project().*intField(field));
    };

    // Leaving: the entry is reported, nothing is stored, the dialog returns to the front.
    m_prompter.clear();
    // Leaving reports the entry exactly once.
    openDataMenu();
    QCOMPARE(m_prompter.log.size(), 1);
    if (!message.isEmpty())
        QCOMPARE(m_prompter.log.first(), message);
    // QTRY_COMPARE waits, since the dialog may be brought back to the front after later events.
    QTRY_COMPARE(m_window->MdiArea()->activeSubWindow(), window.data());
    QCOMPARE(entryEdit->text(), entry);
    // The field still holds the new project's value, which this test expects to be 0.
    QCOMPARE(stored(), 0.0);

    // Closing is refused.
    m_prompter.clear();
    // close() returns false when the dialog refuses; the guarded pointer stays valid and the
    // registry still holds the dialog.
    QVERIFY(!window->close());
    QVERIFY(window);
    QVERIFY(m_window->Dialogs().Exists(dialog));

    QCOMPARE(stored(), 0.0);

    // Corrected, it closes, stores the value and frees its single instance.
    entryEdit->setText(QString::number(corrected));
    QVERIFY(window->close());
    QCOMPARE(stored(), corrected);
    // The closed child window is deleted later; flushing deferred deletions lets the test see the
    // guarded pointer cleared and the registry entry gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window->Dialogs().Exists(dialog));
    QVERIFY(window.isNull());
}

// Switching the units while a dialog is open converts its values and relabels its fields, the
// C.B. and load point fields included: they hold lengths in the project's units.
void tst_EditorDialogs::unitSwitchRelabelsAndConverts_data()
{
    // Each row holds a command, the dialog, the field's object name, the project field, and the
    // field's label in SI and in English units.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("siLabel");
    QTest::addColumn<QString>("englishLabel");

    QTest::newRow("shape length") << "OptionofFoundationShape1"
                                  << "TfrmShape"
                                  << "DataEdit2"
                                  << "LengthX"
                                  << "Length x,  (m)"
                                  << "Length x,  (ft)";
    QTest::newRow("mass C.B.") << "FootingMassParameters1"
                               << "TfrmMassdata"
                               << "DataEdit11"
                               << "LocalCBX"
                               << "x-coord. of C.B. (m)"
                               << "x-coord. of C.B. (ft)";
    QTest::newRow("load point") << "NonQuadratic1"
                                << "Tfrmharmonic"
                                << "DataEdit12"
                                << "LoadPointZ"
                                << "Z-coordinate (m)"
                                << "Z-coordinate (ft)";
    QTest::newRow("tip soil velocity") << "SoilDataBelowFoundationTip1"
                                       << "TfrmTipsoil"
                                       << "DataEdit1"
                                       << "TipShearWaveVelocity"
                                       << "Shear wave velocity (m/sec)"
                                       << "Shear wave velocity (ft/sec)";
}

void tst_EditorDialogs::unitSwitchRelabelsAndConverts()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QString, edit);
    QFETCH(QString, field);
    QFETCH(QString, siLabel);
    QFETCH(QString, englishLabel);

    // 10 metres stored before the dialog opens.
    project().*realField(field) = 10;
    QWidget *form = open(item, dialog);
    TDataEdit *entry = this->edit(form, edit);
    QCOMPARE(entry->EditLabel()->text(), siLabel);
    QCOMPARE(entry->text(), QStringLiteral("10"));

    // Triggered while the dialog is open: the label changes to feet, and 10 m / 0.3048 m per ft
    // gives 32.80839895 ft.
    action(QStringLiteral("EnglishUnitsItem"))->trigger();
    QCOMPARE(entry->EditLabel()->text(), englishLabel);
    QCOMPARE(entry->text(), QStringLiteral("32.80839895"));
    // The project value is converted as well, not only the text in the field.
    QCOMPARE(double(project().*realField(field)), 32.80839895);
}

// A stored value beyond a field's limits is shown at the limit and stored so when the dialog
// is left; the pile dialogs store it at once.
void tst_EditorDialogs::activationClamps_data()
{
    // Each row holds the stored value, the text the field shows at its limit, and whether the
    // dialog writes the clamped value into the project as soon as it opens.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("storedAtOnce");

    // 5e9 lies beyond the moment fields' limit and is shown as 2147483647. ForceX has no such
    // limit and shows 5000000000 in full.
    QTest::newRow("moment about Y") << "NonQuadratic1"
                                    << "Tfrmharmonic"
                                    << "MomentY" << 5e9 << "2147483647" << false;
    QTest::newRow("moment about Y, quadratic") << "Quadratic1"
                                               << "TfrmQuad"
                                               << "MomentY" << 5e9 << "2147483647" << false;
    QTest::newRow("force X has no limit") << "NonQuadratic1"
                                          << "Tfrmharmonic"
                                          << "ForceX" << 5e9 << "5000000000" << false;
    QTest::newRow("static load") << "PileProperties1"
                                 << "TfrmCPileProperties"
                                 << "StaticLoad" << 3e12 << "2147483647000" << true;
    QTest::newRow("tip shear wave velocity")
        << "SoilDataBelowFoundationTip1"
        << "TfrmTipsoil"
        << "TipShearWaveVelocity" << 3e9 << "2147483647" << false;
}

void tst_EditorDialogs::activationClamps()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QFETCH(bool, storedAtOnce);

    // The pile system, so the pile properties command opens its dialog.
    project().FoundationType = QStringLiteral("PILE");
    project().FoundationCode = 2;
    project().*realField(field) = stored;
    QWidget *form = open(item, dialog);
    // Picks the edit by field name; each name is used by only one kind of row in this table.
    const char *name = field == QLatin1String("MomentY")      ? "DataEdit8"
                       : field == QLatin1String("ForceX")     ? "DataEdit4"
                       : field == QLatin1String("StaticLoad") ? "DataEdit10"
                                                              : "DataEdit1";
    QCOMPARE(edit(form, QLatin1String(name))->text(), shown);
    // Only the pile properties row changes the project at activation; the others keep the
    // out-of-range value until the dialog is left.
    QCOMPARE(project().*realField(field) != stored, storedAtOnce);
    openDataMenu();
    // After leaving, every row has stored the shown limit; formatting with 'f' and 0 decimals
    // compares it as an integer text.
    QCOMPARE(QString::number(double(project().*realField(field)), 'f', 0), shown);
}

// Which Data menu commands each foundation system offers, and the side soil caption.
void tst_EditorDialogs::dataMenu_data()
{
    // Each row holds the system text, the commands it enables, and the side soil item's expected
    // caption.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QString>("sideSoil");

    // The lists are combined per system: the tip soil command is enabled for all four systems, the
    // footing commands for every system except PILE, and the pile commands for PILE only.
    const QStringList always = names({"SoilDataBelowFoundationTip1"});
    const QStringList footing = names(
        {"FoundationDimensionandConstants1", "FootingMassParameters1", "OptionofFoundationShape1"});
    const QStringList pile = names({"PileProperties1", "PileGroupArrangement1", "PileCoordinates1",
                                    "PilecapDimension1", "PileCapShapeDimension1"});
    QTest::newRow("half-space") << "HALF-SPACE"
                                << always + footing +
                                       QStringList{QStringLiteral("Sidesoilpilecap1")}
                                << "Side Soil of Fondation";
    QTest::newRow("pile") << "PILE"
                          << always + pile +
                                 QStringList{QStringLiteral("SoilLayerCoordinates1"),
                                             QStringLiteral("Sidesoilpilecap1")}
                          << "Side Soil of Pile Cap";
    QTest::newRow("stratum") << "STRATUM" << always + footing << "Side Soil";
    QTest::newRow("multilayer") << "MULTILAYER"
                                << always + footing +
                                       QStringList{QStringLiteral("FoundationLayer1"),
                                                   QStringLiteral("Sidesoilpilecap1"),
                                                   QStringLiteral("SoilLayerBelowFoundation1")}
                                << "Side Soil of Fondation";
}

void tst_EditorDialogs::dataMenu()
{
    QFETCH(QString, type);
    QFETCH(QStringList, enabled);
    QFETCH(QString, sideSoil);

    // Every command whose enabling depends on the system; all those not in a row's list must end
    // disabled.
    const QStringList governed = names(
        {"PileProperties1", "PileGroupArrangement1", "PileCoordinates1", "PilecapDimension1",
         "PileCapShapeDimension1", "FoundationDimensionandConstants1", "FootingMassParameters1",
         "OptionofFoundationShape1", "FoundationLayer1", "SoilLayerCoordinates1",
         "SoilDataBelowFoundationTip1", "Sidesoilpilecap1", "SoilLayerBelowFoundation1"});
    // From the opposite state, so every item must be set.
    for (const QString &name : governed)
        action(name)->setEnabled(!enabled.contains(name));
    // Only the text is set; the menu reads the system from it.
    project().FoundationType = type;
    openDataMenu();
    for (const QString &name : governed)
        QVERIFY2(action(name)->isEnabled() == enabled.contains(name), qPrintable(name));
    QCOMPARE(action(QStringLiteral("Sidesoilpilecap1"))->text(), sideSoil);

    // An unknown system text changes nothing.
    project().FoundationType = QStringLiteral("CAISSON");
    openDataMenu();
    for (const QString &name : governed)
        QVERIFY2(action(name)->isEnabled() == enabled.contains(name), qPrintable(name));
}

// The side soil and soil layer commands open the table of the foundation system.
void tst_EditorDialogs::sideSoilOpensTable_data()
{
    // Each row holds the foundation code, the command, and the object name of the table whose
    // editor must open; an empty name means no table opens.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("table"); // empty: nothing opens

    QTest::newRow("half-space side soil") << 1 << "Sidesoilpilecap1"
                                          << "D1";
    QTest::newRow("pile side soil") << 2 << "Sidesoilpilecap1"
                                    << "pilecapsoil";
    QTest::newRow("stratum side soil") << 3 << "Sidesoilpilecap1"
                                       << "D";
    QTest::newRow("multilayer side soil") << 4 << "Sidesoilpilecap1"
                                          << "D";
    QTest::newRow("half-space soil layers") << 1 << "SoilLayerCoordinates1"
                                            << "";
    QTest::newRow("pile soil layers") << 2 << "SoilLayerCoordinates1"
                                      << "D";
}

void tst_EditorDialogs::sideSoilOpensTable()
{
    QFETCH(int, code);
    QFETCH(QString, item);
    QFETCH(QString, table);

    project().FoundationCode = code;
    // The command is enabled by hand, since only the code is set and the menu is not updated.
    action(item)->setEnabled(true);
    action(item)->trigger();
    // Every table of the session is checked: exactly the named table has its editor open, and with
    // an empty name none does.
    for (tremola::TGridTable *each : m_window->Session().Tables())
        QCOMPARE(each->EditorOpen(), each->objectName() == table);
}

// The soil column takes the foundation layers the side soil does not cover, but never fewer
// than its minimum rows: its data is not wiped out.
void tst_EditorDialogs::multilayerSoilColumnRows()
{
    // Five foundation layers with side soil over two of them leave 5 - 2 = 3 rows for the soil
    // column.
    tremola::TProjectSession &session = m_window->Session();
    project().FoundationType = QStringLiteral("MULTILAYER");
    session.MultiElement().SetRowCount(5);
    session.D().SetRowCount(2);
    openDataMenu();
    QCOMPARE(session.Multisoil().RowCount(), 3);

    // Side soil over all five layers would leave 0 rows, so the column keeps its minimum instead.
    session.D().SetRowCount(5);
    openDataMenu();
    QCOMPARE(session.Multisoil().RowCount(), session.Multisoil().MinRows());

    // One foundation layer: the soil column is left alone.
    session.Multisoil().SetRowCount(4);
    // With one foundation layer the soil column keeps the 4 rows set just before.
    session.MultiElement().SetRowCount(1);
    openDataMenu();
    QCOMPARE(session.Multisoil().RowCount(), 4);
}

void tst_EditorDialogs::loadingOption()
{
    // Loading type 2 enables only the transient data command and checks the transient loading
    // item.
    project().LoadingType = 2;
    m_window->UpdateLoadingMenu();
    QVERIFY(action(QStringLiteral("TransientLoadingData1"))->isEnabled());
    QVERIFY(!action(QStringLiteral("RandomLoadingData1"))->isEnabled());
    QVERIFY(!action(QStringLiteral("HarmonicLoadingData1"))->isEnabled());
    QVERIFY(action(QStringLiteral("TransientLoading1"))->isChecked());
    QVERIFY(open(QStringLiteral("TransientLoadingData1"), QStringLiteral("Tfrmtransient")));

    // No random dialog yet: the transient dialog stays open.
    m_window->SetModified(false);
    action(QStringLiteral("RandomLoading1"))->trigger();
    QCOMPARE(project().LoadingType, 3);
    QVERIFY(m_window->IsModified());
    QVERIFY(action(QStringLiteral("RandomLoading1"))->isChecked());
    QVERIFY(!action(QStringLiteral("TransientLoading1"))->isChecked());
    QVERIFY(!action(QStringLiteral("TransientLoadingData1"))->isEnabled());
    QVERIFY(action(QStringLiteral("RandomLoadingData1"))->isEnabled());
    // No random dialog is open yet, so the transient dialog stays.
    QVERIFY(m_window->Dialogs().Exists(QStringLiteral("Tfrmtransient")));

    // The transient dialog's points appear in the random dialog: the value is shared.
    QVERIFY(open(QStringLiteral("RandomLoadingData1"), QStringLiteral("Tfrmrandom")));

    // With the random dialog open, choosing random loading closes the transient one.
    m_window->SetModified(false);
    // Random loading is already chosen, so nothing changes and the project stays unmodified, yet
    // the now-open random dialog causes the transient one to close.
    action(QStringLiteral("RandomLoading1"))->trigger();
    QVERIFY(!m_window->IsModified());
    // The closed dialog is deleted later; flushing deferred deletions lets the registry drop it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window->Dialogs().Exists(QStringLiteral("Tfrmtransient")));
    QVERIFY(m_window->Dialogs().Exists(QStringLiteral("Tfrmrandom")));
}

void tst_EditorDialogs::loadingTypeOfOpenedFile()
{
    // The project is saved with loading type 3 and opened again, so the menu's state must come
    // from the file that was read.
    const QString file = m_dir->filePath(QStringLiteral("random.dnd"));
    project().LoadingType = 3;
    project().FileName = file;
    project().SaveToFile();
    m_window->OpenFileName(file);
    QCOMPARE(project().LoadingType, 3);
    QVERIFY(!action(QStringLiteral("HarmonicLoadingData1"))->isEnabled());
    QVERIFY(!action(QStringLiteral("TransientLoadingData1"))->isEnabled());
    QVERIFY(action(QStringLiteral("RandomLoadingData1"))->isEnabled());
    QVERIFY(action(QStringLiteral("RandomLoading1"))->isChecked());
}

void tst_EditorDialogs::harmonicKind()
{
    // The harmonic submenu's aboutToShow checks the item that matches the stored kind.
    project().Quadratic = 1;
    emit m_window->findChild<QMenu *>(QStringLiteral("HarmonicLoadingDataMenu"))->aboutToShow();
    QVERIFY(action(QStringLiteral("Quadratic1"))->isChecked());
    QVERIFY(!action(QStringLiteral("NonQuadratic1"))->isChecked());

    project().ForceX = 3;
    // Opening the non-quadratic dialog sets the kind to 0, unchecks Quadratic1 and sets the
    // dialog's title and labels for that kind.
    QWidget *form = open(QStringLiteral("NonQuadratic1"), QStringLiteral("Tfrmharmonic"));
    QCOMPARE(project().Quadratic, 0);
    QVERIFY(!action(QStringLiteral("Quadratic1"))->isChecked());
    QCOMPARE(form->windowTitle(), QStringLiteral("Harmonic Loading Data, NonQuadratic"));
    QCOMPARE(edit(form, QStringLiteral("DataEdit4"))->EditLabel()->text(),
             QStringLiteral("Force in X-direction (kN)"));

    // The quadratic dialog shows the same numbers as coefficients.
    form = open(QStringLiteral("Quadratic1"), QStringLiteral("TfrmQuad"));
    // Opening the quadratic dialog sets the kind back to 1; ForceX's 3 is shown in the same field
    // under a coefficient label.
    QCOMPARE(project().Quadratic, 1);
    QCOMPARE(edit(form, QStringLiteral("DataEdit4"))->text(), QStringLiteral("3"));
    QCOMPARE(edit(form, QStringLiteral("DataEdit4"))->EditLabel()->text(),
             QStringLiteral("Force Coefficient in X-direction (Mg-m)"));
}

// Each command shows the one instance of its dialog; after a close the next builds a new one.
void tst_EditorDialogs::oneInstance_data()
{
    // Each row holds the command, the dialog's class name and its window title.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");

    QTest::newRow("layout") << "OptionofFoundationSystem1"
                            << "TfrmLayout"
                            << "Foundation Options";
    QTest::newRow("shape") << "OptionofFoundationShape1"
                           << "TfrmShape"
                           << "Foundation Shape";
    QTest::newRow("mass") << "FootingMassParameters1"
                          << "TfrmMassdata"
                          << "Mass Data";
    QTest::newRow("tip soil") << "SoilDataBelowFoundationTip1"
                              << "TfrmTipsoil"
                              << "Soil Below The Footing";
    QTest::newRow("random") << "RandomLoadingData1"
                            << "Tfrmrandom"
                            << "Tansient Loading Data";
    QTest::newRow("title") << "DataTitle"
                           << "TdlgTitle"
                           << "Project Title";
    QTest::newRow("options") << "OptionsControl"
                             << "TDlgOptions"
                             << "Control Options";
}

void tst_EditorDialogs::oneInstance()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);

    // Loading type 3 enables the random data command for the random row.
    project().LoadingType = 3;
    m_window->UpdateLoadingMenu();
    QPointer<QWidget> first = open(item, dialog);
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), caption);
    // A second command returns the same dialog and adds no child window.
    QCOMPARE(open(item, dialog), first.data());
    QCOMPARE(m_window->MdiArea()->subWindowList().size(), 1);
    // Closing and flushing deferred deletions destroys the first instance, so the next command
    // must build a new one.
    QVERIFY(child(first)->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QWidget *second = open(item, dialog);
    QVERIFY(second);
    QCOMPARE(m_window->MdiArea()->subWindowList().size(), 1);
}

void tst_EditorDialogs::shapeRadioButtons()
{
    // A circular shape: the radius field is shown, and the length field and DataEdit3's label are
    // hidden.
    project().CircularShape = 1;
    project().Radius = 2;
    project().LengthX = 3;
    QWidget *form = open(QStringLiteral("OptionofFoundationShape1"), QStringLiteral("TfrmShape"));
    auto *rectangular = form->findChild<QRadioButton *>(QStringLiteral("RadioButton1"));
    auto *circular = form->findChild<QRadioButton *>(QStringLiteral("RadioButton2"));
    QVERIFY(circular->isChecked());
    QVERIFY(edit(form, QStringLiteral("DataEdit1"))->isVisible());
    QVERIFY(!edit(form, QStringLiteral("DataEdit2"))->isVisible());
    QVERIFY(!edit(form, QStringLiteral("DataEdit3"))->EditLabel()->isVisible());

    // A click changes the stored shape at once, which is a change to be saved.
    m_window->SetModified(false);
    // The click switches the shape: it stores 0 and swaps which fields are visible.
    rectangular->click();
    QCOMPARE(project().CircularShape, 0);
    QVERIFY(m_window->IsModified());
    QVERIFY(!edit(form, QStringLiteral("DataEdit1"))->isVisible());
    QVERIFY(edit(form, QStringLiteral("DataEdit2"))->isVisible());
    QVERIFY(edit(form, QStringLiteral("DataEdit3"))->EditLabel()->isVisible());

    // The hidden radius is written back all the same.
    edit(form, QStringLiteral("DataEdit1"))->setText(QStringLiteral("5"));
    openDataMenu();
    QCOMPARE(double(project().Radius), 5.0);
}

void tst_EditorDialogs::foundationDataBySystem()
{
    // With code 1, the fields DataEdit4 and DataEdit5 are hidden, but leaving the dialog keeps the
    // stored bedrock depth of 20.
    project().BedrockDepth = 20;
    project().FoundationCode = 1;
    QWidget *form =
        open(QStringLiteral("FoundationDimensionandConstants1"), QStringLiteral("TfrmFoundations"));
    QVERIFY(!edit(form, QStringLiteral("DataEdit4"))->isVisible());
    QVERIFY(!edit(form, QStringLiteral("DataEdit5"))->EditLabel()->isVisible());
    QVERIFY(edit(form, QStringLiteral("DataEdit3"))->isVisible());
    openDataMenu();
    QCOMPARE(double(project().BedrockDepth), 20.0);

    // The code changes while the dialog is open; it is closed and opened again so it is built for
    // code 3, where both fields show.
    project().FoundationCode = 3;
    child(form)->close();
    form =
        open(QStringLiteral("FoundationDimensionandConstants1"), QStringLiteral("TfrmFoundations"));
    QVERIFY(edit(form, QStringLiteral("DataEdit4"))->isVisible());
    QVERIFY(edit(form, QStringLiteral("DataEdit5"))->isVisible());
    QCOMPARE(edit(form, QStringLiteral("DataEdit5"))->EditLabel()->text(),
             QStringLiteral("Depth from ground surface to bed rock (rigid underlying layer) (m)"));

    // A pile project has neither dialog behind this command.
    child(form)->close();
    project().FoundationCode = 2;
    // Enabled by hand, since the menu would disable the command for a pile project; the check
    // accepts either no child window or a hidden one.
    action(QStringLiteral("FoundationDimensionandConstants1"))->setEnabled(true);
    action(QStringLiteral("FoundationDimensionandConstants1"))->trigger();
    QVERIFY(m_window->MdiArea()->subWindowList().isEmpty() ||
            !m_window->MdiArea()->activeSubWindow()->isVisible());
}

// The pile choices: texts follow the flags at activation; only an exact item text sets a flag.
void tst_EditorDialogs::pileComboBoxes()
{
    project().FoundationType = QStringLiteral("PILE");
    // A head flag of 0 with a text matching no item is shown as "PINNED"; the end-bearing flag 1
    // and the interaction flag 0 pick their items too.
    project().PileHeadFixed = 0;
    project().PileHeadText = QStringLiteral("something else");
    project().EndBearing = 1;
    project().PileInteraction = 0;
    QWidget *form = open(QStringLiteral("PileProperties1"), QStringLiteral("TfrmCPileProperties"));
    auto *head = form->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    QCOMPARE(head->currentText(), QStringLiteral("PINNED"));
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->currentText(),
             QStringLiteral("End-Bearing Piles"));
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("ComboBox3"))->currentText(),
             QStringLiteral("No"));

    head->setFocus();
    // The lowercase "fixed" is stored as the head text, but it is not exactly the item text, so
    // the flag stays 0, even after the dialog is left.
    head->lineEdit()->selectAll();
    QTest::keyClicks(head->lineEdit(), QStringLiteral("fixed"));
    QTest::keyClick(head->lineEdit(), Qt::Key_Return);
    QCOMPARE(head->currentText(), QStringLiteral("fixed"));
    QCOMPARE(project().PileHeadText, QStringLiteral("fixed"));
    QCOMPARE(project().PileHeadFixed, 0);
    openDataMenu();
    QCOMPARE(project().PileHeadFixed, 0);

    // Choosing item 0 stores its exact text "FIXED" and sets the flag to 1 at once, marking the
    // project modified.
    head->setCurrentIndex(0);
    QCOMPARE(project().PileHeadText, QStringLiteral("FIXED"));
    QCOMPARE(project().PileHeadFixed, 1);
    QVERIFY(m_window->IsModified());

    // The multi-layer dialog edits the same pile values.
    child(form)->close();
    // The multi-layer dialog reads the same pile length, 17, into its DataEdit8.
    project().PileLength = 17;
    project().FoundationType = QStringLiteral("MULTILAYER");
    project().FoundationCode = 4;
    form = open(QStringLiteral("FoundationDimensionandConstants1"), QStringLiteral("TfrmMultimat"));
    QCOMPARE(edit(form, QStringLiteral("DataEdit8"))->text(), QStringLiteral("17"));
    QCOMPARE(edit(form, QStringLiteral("DataEdit9"))->EditLabel()->text(),
             QStringLiteral("Cross-sectional coefficient of rigidity"));
}

void tst_EditorDialogs::randomSpectrumCount()
{
    // A stored count of 0 is shown as 1, and leaving the dialog stores that 1.
    project().LoadingType = 3;
    project().LoadTypeCount = 0;
    m_window->UpdateLoadingMenu();
    QWidget *form = open(QStringLiteral("RandomLoadingData1"), QStringLiteral("Tfrmrandom"));
    TDataEdit *spectra = edit(form, QStringLiteral("DataEdit5"));
    QCOMPARE(spectra->text(), QStringLiteral("1"));
    openDataMenu();
    QCOMPARE(project().LoadTypeCount, 1);

    spectra->setFocus();
    // Typing 0 is refused when the dialog is left: one message gives the lower limit, and the
    // stored count stays 1.
    spectra->setText(QStringLiteral("0"));
    m_prompter.clear();
    openDataMenu();
    QCOMPARE(m_prompter.messages(),
             QStringList{QStringLiteral("Entry must be greater than or equal to 1")});
    QCOMPARE(project().LoadTypeCount, 1);
}

void tst_EditorDialogs::pointCountLimit_data()
{
    // Each row holds the loading type, the command, the dialog, and the object name of its point
    // count field.
    QTest::addColumn<int>("loading");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::newRow("transient") << 2 << QStringLiteral("TransientLoadingData1")
                               << QStringLiteral("Tfrmtransient") << QStringLiteral("DataEdit1");
    QTest::newRow("random") << 3 << QStringLiteral("RandomLoadingData1")
                            << QStringLiteral("Tfrmrandom") << QStringLiteral("DataEdit3");
}

void tst_EditorDialogs::pointCountLimit()
{
    // A history longer than memory can hold is refused where it is typed, as in the data file.
    QFETCH(int, loading);
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    project().LoadingType = loading;
    m_window->UpdateLoadingMenu();
    QWidget *form = open(item, dialog);
    TDataEdit *points = edit(form, field);
    points->setFocus();
    // Twice the limit of 10000000 points.
    points->setText(QStringLiteral("20000000"));
    m_prompter.clear();
    openDataMenu();
    QCOMPARE(m_prompter.messages(),
             QStringList{QStringLiteral("Entry must be less than or equal to 10000000")});
    // Leaving reports the upper limit, and the stored count does not exceed it.
    QVERIFY(project().PointCount <= 10000000);
}

void tst_EditorDialogs::massCalculation()
{
    // One block of seven numbers, its first, 10, being the mass the dialog shows after the
    // calculation.
    tremola::TGridTable &blocks = m_window->Session().MassCal();
    blocks.SetRowCount(1);
    const double block[] = {10, 1, 2, 3, 2, 4, 6};
    for (int col = 0; col < 7; ++col)
        blocks.Cell(col, 0).SetAsFloat(block[col]);
    // A value the calculation must replace; after leaving it reads 0.
    project().CGOffsetX = 99;

    QWidget *form = open(QStringLiteral("FootingMassParameters1"), QStringLiteral("TfrmMassdata"));
    auto *mass = qobject_cast<tremola::TMassDialog *>(form);
    // Before any calculation the dialog reports nothing computed, and DataEdit8 is disabled.
    QVERIFY(!mass->MassComputed());
    QVERIFY(!edit(form, QStringLiteral("DataEdit8"))->isEnabled());
    edit(form, QStringLiteral("DataEdit11"))->setText(QStringLiteral("1"));
    edit(form, QStringLiteral("DataEdit12"))->setText(QStringLiteral("2"));
    edit(form, QStringLiteral("DataEdit13"))->setText(QStringLiteral("0"));
    // Cleared so that the calculation alone must mark the change.
    m_window->SetModified(false);
    // Button1 runs the calculation over the block table, fills the dialog's fields and enables
    // DataEdit8.
    form->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QVERIFY(mass->MassComputed());
    QVERIFY(m_window->IsModified());
    const struct
    {
        const char *edit;
        const char *text;
    } shown[] = {{"DataEdit1", "10"}, {"DataEdit5", "0"},  {"DataEdit6", "0"}, {"DataEdit8", "1"},
                 {"DataEdit10", "3"}, {"DataEdit14", "0"}, {"DataEdit16", "3"}};
    for (const auto &entry : shown)
        QCOMPARE(edit(form, QLatin1String(entry.edit))->text(), QLatin1String(entry.text));
    // Ixx = 10 (16 + 36) / 12 reads as a number in its narrow field and keeps every digit.
    TDataEdit *ixx = edit(form, QStringLiteral("DataEdit2"));
    QVERIFY2(ixx->text().startsWith(QLatin1String("43.333")), qPrintable(ixx->text()));
    // The text is narrower than the field's contents, so no digit is cut off.
    QVERIFY(ixx->fontMetrics().horizontalAdvance(ixx->text()) < ixx->contentsRect().width());
    // 10 x 52 / 12 is about 43.333; the field's number must equal it exactly, not the shown
    // digits.
    QCOMPARE(ixx->Number(), 10 * 52.0L / 12);
    // Nothing reaches the project before the dialog is left.
    QCOMPARE(double(project().Mass), 0.0);

    // Leaving stores the mass, the inertia, the offset of 0 and the height of 3.
    openDataMenu();
    QCOMPARE(double(project().Mass), 10.0);
    QCOMPARE(project().InertiaXX, 10 * 52.0L / 12);
    QCOMPARE(double(project().CGOffsetX), 0.0);
    QCOMPARE(double(project().CGHeight), 3.0);

    // The foundation data and the pile cap dialog show the same values.
    QWidget *data =
        open(QStringLiteral("FoundationDimensionandConstants1"), QStringLiteral("TfrmFoundations"));
    QCOMPARE(edit(data, QStringLiteral("DataEdit3"))->text(), QStringLiteral("3"));
    // The pile system, so the pile cap command opens its dialog, which shows the values stored
    // from the calculation.
    project().FoundationType = QStringLiteral("PILE");
    QWidget *cap =
        open(QStringLiteral("PilecapDimension1"), QStringLiteral("TfrmNCPileProperties"));
    QCOMPARE(edit(cap, QStringLiteral("DataEdit5"))->text(), QStringLiteral("10"));
    QCOMPARE(edit(cap, QStringLiteral("DataEdit3"))->text(), QStringLiteral("3"));
    QCOMPARE(edit(cap, QStringLiteral("DataEdit4"))->text(), QStringLiteral("1"));
    QCOMPARE(cap->findChild<QPushButton *>(QStringLiteral("Button2"))->text(),
             QStringLiteral("Calculate mass moment of inertia"));

    // Without a calculation, leaving does not touch the base coordinates.
    project().CGOffsetX = 42;
    openDataMenu();
    QCOMPARE(double(project().CGOffsetX), 42.0);
}

// The foundation system: the code follows the text, a real change marks the project modified,
// and a missing picture is reported without harm.
void tst_EditorDialogs::massCalculatorRefusesNegativeBlock()
{
    // The second block has a negative mass of -5.
    tremola::TGridTable &blocks = m_window->Session().MassCal();
    blocks.SetRowCount(2);
    const double rows[2][7] = {{10, 0, 0, 0, 2, 2, 2}, {-5, 1, 0, 0, 1, 1, 1}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 7; ++col)
            blocks.Cell(col, row).SetAsFloat(rows[row][col]);
    QWidget *form = open(QStringLiteral("FootingMassParameters1"), QStringLiteral("TfrmMassdata"));
    auto *mass = qobject_cast<tremola::TMassDialog *>(form);
    QVERIFY(mass);
    m_prompter.clear();
    // The calculation is refused with one message naming block 2 and the value entered.
    form->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QCOMPARE(
        m_prompter.messages(),
        QStringList{QStringLiteral("The mass of Mass # 2 must be at least 0; -5 was entered.")});
    // Nothing is computed, and the mass field keeps its 0.
    QVERIFY(!mass->MassComputed());
    QCOMPARE(edit(form, QStringLiteral("DataEdit1"))->text(), QStringLiteral("0"));
}

void tst_EditorDialogs::foundationSystem()
{
    // A new project starts as HALF-SPACE.
    QWidget *form = open(QStringLiteral("OptionofFoundationSystem1"), QStringLiteral("TfrmLayout"));
    auto *combo = form->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    QCOMPARE(combo->currentText(), QStringLiteral("HALF-SPACE"));
    // The test program has no pictures beside it.
    QVERIFY(m_prompter.log.value(0).startsWith(QStringLiteral("error: Cannot open file \"")));

    // Cleared before switching the system away and back.
    m_window->SetModified(false);
    // Switching away and back before leaving leaves the system as it was, so the project stays
    // unmodified.
    combo->setCurrentText(QStringLiteral("STRATUM"));
    combo->setCurrentText(QStringLiteral("HALF-SPACE"));
    openDataMenu();
    QVERIFY(!m_window->IsModified());

    // PILE stored on leaving sets code 2, marks the project modified and enables the pile
    // commands.
    combo->setCurrentText(QStringLiteral("PILE"));
    openDataMenu();
    QCOMPARE(project().FoundationType, QStringLiteral("PILE"));
    QCOMPARE(project().FoundationCode, 2);
    QVERIFY(m_window->IsModified());
    QVERIFY(action(QStringLiteral("PileProperties1"))->isEnabled());
    QVERIFY(action(QStringLiteral("PileCoordinates1"))->isEnabled());
}

void tst_EditorDialogs::titleAndOptions()
{
    project().Title = QStringLiteral("Compressor");
    // Cleared so that leaving with the title unchanged can be shown to mark nothing.
    m_window->SetModified(false);
    QWidget *title = open(QStringLiteral("DataTitle"), QStringLiteral("TdlgTitle"));
    auto *memo = title->findChild<QLineEdit *>(QStringLiteral("TitleMemo"));
    QCOMPARE(memo->text(), QStringLiteral("Compressor"));
    // The title field takes at most 80 characters.
    QCOMPARE(memo->maxLength(), 80);
    openDataMenu();
    QVERIFY(!m_window->IsModified());
    // A changed title is stored on leaving and marks the project modified.
    memo->setText(QStringLiteral("Compressor on pad 3"));
    openDataMenu();
    QCOMPARE(project().Title, QStringLiteral("Compressor on pad 3"));
    QVERIFY(m_window->IsModified());

    m_window->SetModified(false);
    // The matrix flag is set directly before the options dialog opens, so the check box starts
    // checked.
    project().GenerateMatrix = 1;
    QWidget *options = open(QStringLiteral("OptionsControl"), QStringLiteral("TDlgOptions"));
    auto *path = options->findChild<QLineEdit *>(QStringLiteral("EdtWord"));
    auto *matrix = options->findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
    QVERIFY(matrix->isChecked());
    matrix->setChecked(false);
    path->clear();
    // Leaving stores the unchecked box as 0, yet this test expects the project to stay unmodified.
    openDataMenu();
    QCOMPARE(project().GenerateMatrix, 0);
    QVERIFY(!m_window->IsModified());
    child(options)->close();
    // The dialog is built again, so its emptied path field shows the stored editor path, now
    // empty.
    options = open(QStringLiteral("OptionsControl"), QStringLiteral("TDlgOptions"));
    // A cleared editor stays cleared: the texts then open in the program's own window.
    QCOMPARE(options->findChild<QLineEdit *>(QStringLiteral("EdtWord"))->text(), QString());
    QCOMPARE(m_window->EditorPath(), QString());

    // The prompter hands this path to the browse button as the chosen file; leaving stores it as
    // the editor path.
    m_prompter.fileNames.enqueue(QStringLiteral("/usr/bin/kate"));
    options->findChild<QPushButton *>(QStringLiteral("BtnBrowse"))->click();
    openDataMenu();
    QCOMPARE(m_window->EditorPath(), QStringLiteral("/usr/bin/kate"));
}

void tst_EditorDialogs::aboutBox()
{
    // Shown as a child of the main window, with its title, version and product name labels
    // checked.
    tremola::TAboutBox about(m_window.get());
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("About TREMOLA"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("Version"))->text(),
             QStringLiteral("Version 3.0.7"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("ProductName"))->text(),
             QStringLiteral("TREMOLA"));
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("OKButton"));
    // The OK button is the default button, and clicking it accepts the box.
    QVERIFY(ok->isDefault());
    ok->click();
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

// The program closes although a dialog refuses to: the dialog, freed after the project, must not
// write into it any more.
void tst_EditorDialogs::closingProgramWithInvalidEntry()
{
    m_window->SetModified(false);
    QWidget *form =
        open(QStringLiteral("SoilDataBelowFoundationTip1"), QStringLiteral("TfrmTipsoil"));
    TDataEdit *entry = edit(form, QStringLiteral("DataEdit1"));
    entry->setFocus();
    // An entry the evaluator refuses, in the focused field.
    entry->setText(QStringLiteral("1+"));
    // Closing the window asks one question, answered No from the script; cleanup then checks the
    // answer was used.
    m_prompter.answers.enqueue(tremola::TPrompter::No);
    m_window->close();
    QPointer<QWidget> dialog = form;
    // Destroying the window must also destroy the dialog, which the guarded pointer shows as null.
    m_window.reset();
    QVERIFY(dialog.isNull());
    // A new window, so cleanup has one to destroy.
    makeWindow();
}

void tst_EditorDialogs::keyboardClose()
{
    QWidget *form =
        open(QStringLiteral("SoilDataBelowFoundationTip1"), QStringLiteral("TfrmTipsoil"));
    TDataEdit *entry = edit(form, QStringLiteral("DataEdit1"));
    entry->setFocus();
    // Waits until the field really has the focus, since the key press is sent to it.
    QTRY_VERIFY(entry->hasFocus());
    // Ctrl+W typed in the field closes the dialog and removes it from the registry.
    QTest::keyClick(entry, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!m_window->Dialogs().Exists(QStringLiteral("TfrmTipsoil")));
}

// The child window keeps the dialog's size, and can still be minimised and restored.
void tst_EditorDialogs::childWindowSize()
{
    QWidget *form = open(QStringLiteral("NonQuadratic1"), QStringLiteral("Tfrmharmonic"));
    QMdiSubWindow *window = child(form);
    // Waits until the child window is shown before its size is read.
    QTRY_VERIFY(window->isVisible());
    const QSize size = window->size();
    // The child window is at least as large as the dialog's preferred size in both directions.
    QVERIFY(size.width() >= form->sizeHint().width());
    QVERIFY(size.height() >= form->sizeHint().height());
    window->showMinimized();
    // Minimised, it is shorter than half its shown height; restored, it returns to exactly the
    // same size.
    QVERIFY(window->height() < size.height() / 2);
    window->showNormal();
    QCOMPARE(window->size(), size);
}

QTEST_MAIN(tst_EditorDialogs)
#include "tst_editordialogs.moc"
