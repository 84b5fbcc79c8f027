/*
 * Exercises the project model through TProjectSession, which owns the current TProgramData and its
 * grid tables. init gives each test a session with a fresh project, and the tests then drive
 * NewProject, OpenProject, SetModified and TProgramData::SetUnitSystem and read fields and cells
 * back. Most checks concern the switch between unit system 1 (English) and 2 (SI): which fields
 * and table cells it converts and by which factor, how requests out of range are clamped, when
 * unitsChanged fires, and that a value that would overflow stops the whole switch. Cells are
 * addressed as Cell(column, row), as the 1-based names in the overflow messages show.
 */
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace tremola;
using namespace Qt::StringLiterals;

class tst_ProgramData : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newProject();
    void templatesOfLoadTables();
    void modifiedState();
    void replacingClosesChildWindowsFirst();
    void unitConversion_data();
    void unitConversion();
    void quadraticCoefficients();
    void unitSystemUnchangedOrClamped_data();
    void unitSystemUnchangedOrClamped();
    void tablesFollowUnitSystem();
    void loadRowsConvertByLoadType_data();
    void loadRowsConvertByLoadType();
    void unitSwitchThatWouldOverflow_data();
    void unitSwitchThatWouldOverflow();

private:
    std::unique_ptr<TProjectSession> m_session;
    // Valid only between init and cleanup, since it reaches the project through the session that
    // init creates.
    TProgramData &Project() { return m_session->Project(); }
};

void tst_ProgramData::init()
{
    // A fresh session per test keeps tables, flags and signal connections made in one test out of
    // the next; NewProject gives the session the project that Project() returns.
    m_session = std::make_unique<TProjectSession>();
    m_session->NewProject();
}

void tst_ProgramData::cleanup()
{
    // Destroying the session also drops the lambdas that a test connected to its signals.
    m_session.reset();
}

void tst_ProgramData::newProject()
{
    // Leave something behind that a new project must clear.
    m_session->D1().SetRowCount(5);
    m_session->D1().Cell(0, 2).SetAsFloat(3);
    m_session->SetModified(true);
    Project().SetUnitSystem(1);

    // Every value set above differs from the defaults checked below, so each comparison shows
    // whether NewProject reset it.
    m_session->NewProject();
    const TProgramData &d = Project();
    QCOMPARE(d.FileName, u"NewData.dnd"_s);
    QCOMPARE(d.Title, u"New Pile"_s);
    QCOMPARE(d.UnitSystem, 2);
    QCOMPARE(d.FoundationType, u"HALF-SPACE"_s);
    QCOMPARE(d.FoundationCode, 1);
    QCOMPARE(d.LoadingType, 1);
    QCOMPARE(d.GenerateMatrix, 1);
    QCOMPARE(d.PileHeadFixed, 1);
    QCOMPARE(d.PileInteraction, 1);
    QVERIFY(d.WeakZoneRows);
    QVERIFY(!d.HasBatteredPiles);
    QVERIFY(!d.HasSideCapSoil);
    // Each of the 13 tables comes back with one row and in unit system 2.
    QCOMPARE(m_session->Tables().size(), 13);
    for (const TGridTable *table : m_session->Tables()) {
        QCOMPARE(table->RowCount(), 1);
        QCOMPARE(table->Units(), 2);
    }
    // The cell set above was in row 2, which the reset to one row removes; column 0 of the
    // remaining row 0 must hold the default 0.
    QCOMPARE(m_session->D1().Cell(0, 0).AsFloat(), 0.0L);
    QVERIFY(!m_session->IsModified());
}

// The load tables' sub-tables come from the template tables with identifiers 8 and 10, for
// every item of the first column.
void tst_ProgramData::templatesOfLoadTables()
{
    TGridTable &loads = m_session->TLoadtype();
    TGridTable &spectra = m_session->Trandom();
    QCOMPARE(m_session->Dtransient().Identifier(), 8);
    QCOMPARE(m_session->Tspectrum().Identifier(), 10);
    // For each item 1 to 6 in column 0 of row 0, column 1 of the same row must hold a sub-table
    // built from the template, recognised by its caption.
    for (int item = 1; item <= 6; ++item) {
        loads.Cell(0, 0).SetAsInteger(item);
        spectra.Cell(0, 0).SetAsInteger(item);
        QVERIFY(loads.Cell(1, 0).AsTable());
        QVERIFY(spectra.Cell(1, 0).AsTable());
        QCOMPARE(loads.Cell(1, 0).AsTable()->Caption, u"Load Amplitude"_s);
        QCOMPARE(spectra.Cell(1, 0).AsTable()->Caption, u"Random Spectrum Data"_s);
    }
    // Compares addresses, so TableByName must return the very table the accessor gives.
    QCOMPARE(m_session->TableByName(u"MassCal"_s), &m_session->MassCal());
    QCOMPARE(m_session->TableByName(u"pilecapsoil"_s)->Identifier(), 4);
    // The match includes a bare CR, so the comments text is checked as stored, CR included.
    QVERIFY(m_session->D().Comments.contains(u"seismic response.\rA value of 1"_s));
}

void tst_ProgramData::modifiedState()
{
    QVERIFY(!m_session->IsModified());
    // One table's changed flag is enough for IsModified, and SetModified(false) clears that flag
    // again, as the next checks show.
    m_session->PileData().SetChanged(true);
    QVERIFY(m_session->IsModified());
    m_session->SetModified(false);
    QVERIFY(!m_session->IsModified());
    QVERIFY(!m_session->PileData().GetChanged());

    // An edited sub-table counts too.
    m_session->TLoadtype().Cell(1, 0).AsTable()->SetChanged(true);
    QVERIFY(m_session->IsModified());
    m_session->SetModified(false);
    QVERIFY(!m_session->IsModified());

    // SetModified(true) marks the project modified without any table being changed.
    m_session->SetModified(true);
    QVERIFY(m_session->IsModified());
}

// Open editors write back into the project they belong to: the child windows are closed
// while the old project is still current.
void tst_ProgramData::replacingClosesChildWindowsFirst()
{
    TProgramData *old = &Project();
    old->Title = u"Old"_s;
    QStringList seen;
    // The handler records the title of the project current at emission time, or none; seeing Old
    // shows the signal comes before NewProject replaces the project.
    connect(m_session.get(), &TProjectSession::aboutToReplaceProject, this,
            [&] { seen << (m_session->HasProject() ? m_session->Project().Title : u"none"_s); });
    m_session->NewProject();
    QCOMPARE(seen, QStringList{u"Old"_s});
    Project().Title = u"Newer"_s;
    // Opening a path that cannot exist still emits the signal first with the current title, and
    // the session keeps a project afterwards.
    m_session->OpenProject(u"/nonexistent/folder/x.dnd"_s);
    QCOMPARE(seen, (QStringList{u"Old"_s, u"Newer"_s}));
    QVERIFY(m_session->HasProject());
}

namespace {

// Each converted field with its factor from English to SI units.
struct Field
{
    const char *name;
    // A pointer to member, so one table drives reading and writing any long double field of
    // TProgramData.
    long double TProgramData::*member;
    // Multiplier from system 1 to system 2; the unconverted fields use 1, so the same test checks
    // that they stay as they are.
    long double toSI;
};

// Every factor in the table is a product or quotient of L, F and M, so going from SI to English a
// length multiplies by L and an inertia by M·L·L.
constexpr long double L = 3.280839895L;
constexpr long double F = 224.8089237L;
constexpr long double M = 68.364249L;

const Field ConvertedFields[] = {
    {"Radius", &TProgramData::Radius, 1 / L},
    {"LengthX", &TProgramData::LengthX, 1 / L},
    {"WidthY", &TProgramData::WidthY, 1 / L},
    {"CGOffsetX", &TProgramData::CGOffsetX, 1 / L},
    {"CGOffsetY", &TProgramData::CGOffsetY, 1 / L},
    {"CGHeight", &TProgramData::CGHeight, 1 / L},
    {"LocalCGX", &TProgramData::LocalCGX, 1 / L},
    {"LocalCGY", &TProgramData::LocalCGY, 1 / L},
    {"LocalCGZ", &TProgramData::LocalCGZ, 1 / L},
    {"LocalCBX", &TProgramData::LocalCBX, 1 / L},
    {"LocalCBY", &TProgramData::LocalCBY, 1 / L},
    {"LocalCBZ", &TProgramData::LocalCBZ, 1 / L},
    {"CBOffsetX", &TProgramData::CBOffsetX, 1 / L},
    {"CBOffsetY", &TProgramData::CBOffsetY, 1 / L},
    {"CBOffsetZ", &TProgramData::CBOffsetZ, 1 / L},
    {"FoundationDepth", &TProgramData::FoundationDepth, 1 / L},
    {"BedrockDepth", &TProgramData::BedrockDepth, 1 / L},
    {"LoadPointX", &TProgramData::LoadPointX, 1 / L},
    {"LoadPointY", &TProgramData::LoadPointY, 1 / L},
    {"LoadPointZ", &TProgramData::LoadPointZ, 1 / L},
    {"PileLength", &TProgramData::PileLength, 1 / L},
    {"TipShearWaveVelocity", &TProgramData::TipShearWaveVelocity, 1 / L},
    {"TipUnitWeight", &TProgramData::TipUnitWeight, L *L *L / F},
    {"PileUnitWeight", &TProgramData::PileUnitWeight, L *L *L / F},
    {"PileElasticModulus", &TProgramData::PileElasticModulus, L *L / F},
    {"StaticLoad", &TProgramData::StaticLoad, 1 / F},
    {"Mass", &TProgramData::Mass, 1 / M},
    {"InertiaXX", &TProgramData::InertiaXX, 1 / (M * L * L)},
    {"InertiaYY", &TProgramData::InertiaYY, 1 / (M * L * L)},
    {"InertiaZZ", &TProgramData::InertiaZZ, 1 / (M * L * L)},
    {"InertiaXY", &TProgramData::InertiaXY, 1 / (M * L * L)},
    {"InertiaXZ", &TProgramData::InertiaXZ, 1 / (M * L * L)},
    {"InertiaYZ", &TProgramData::InertiaYZ, 1 / (M * L * L)},
    {"ForceX", &TProgramData::ForceX, 1 / F},
    {"ForceY", &TProgramData::ForceY, 1 / F},
    {"ForceZ", &TProgramData::ForceZ, 1 / F},
    {"MomentX", &TProgramData::MomentX, 1 / (F * L)},
    {"MomentY", &TProgramData::MomentY, 1 / (F * L)},
    {"MomentZ", &TProgramData::MomentZ, 1 / (F * L)},
    // Not converted
    {"PilePoisson", &TProgramData::PilePoisson, 1},
    {"PileDamping", &TProgramData::PileDamping, 1},
    {"ShearRigidityCoefficient", &TProgramData::ShearRigidityCoefficient, 1},
    {"TipPoisson", &TProgramData::TipPoisson, 1},
    {"TipDamping", &TProgramData::TipDamping, 1},
    {"MaxFrequency", &TProgramData::MaxFrequency, 1},
    {"MinFrequency", &TProgramData::MinFrequency, 1},
    {"FrequencyStep", &TProgramData::FrequencyStep, 1},
    {"TimeInterval", &TProgramData::TimeInterval, 1},
    {"RandomMaxFrequency", &TProgramData::RandomMaxFrequency, 1},
    {"RandomMinFrequency", &TProgramData::RandomMinFrequency, 1},
    {"ObservationPeriod", &TProgramData::ObservationPeriod, 1},
};

// Relative comparison scaled by the larger magnitude, so the tolerance follows the size of the
// values; two zeros compare equal because 0 <= 0.
bool Close(long double a, long double b, long double relative = 1e-15L)
{
    return std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

void tst_ProgramData::unitConversion_data()
{
    QTest::addColumn<int>("index");
    // One data row per field, named after it, so a failure names the field.
    for (int i = 0; i < int(std::size(ConvertedFields)); ++i)
        QTest::newRow(ConvertedFields[i].name) << i;
}

// English -> SI converts with the field's factor; SI -> English gives the value back.
void tst_ProgramData::unitConversion()
{
    QFETCH(int, index);
    const Field &field = ConvertedFields[index];
    TProgramData &d = Project();
    // Start in system 1 so that the values set below are English ones.
    d.SetUnitSystem(1);
    // Every field gets a value of its own, so that a field converted twice or with another
    // field's factor shows.
    for (int i = 0; i < int(std::size(ConvertedFields)); ++i)
        d.*ConvertedFields[i].member = 10.5L + i;
    const long double english = d.*field.member;

    // For example Radius at 10.5 must become 10.5/L in system 2.
    d.SetUnitSystem(2);
    QVERIFY2(Close(d.*field.member, english * field.toSI),
             qPrintable(QString::number(double(d.*field.member))));
    // Back in system 1 the value must return within the same relative 1e-15, so each direction of
    // the conversion is the inverse of the other.
    d.SetUnitSystem(1);
    QVERIFY2(Close(d.*field.member, english), qPrintable(QString::number(double(d.*field.member))));
}

void tst_ProgramData::quadraticCoefficients()
{
    TProgramData &d = Project();
    // With Quadratic at 1, ForceY and MomentZ convert with M·L and M·L·L instead of the force
    // factors; SI to English multiplies, so 2 becomes 2·M·L.
    d.Quadratic = 1;
    d.ForceY = 2;
    d.MomentZ = 3;
    d.SetUnitSystem(1);
    QVERIFY(Close(d.ForceY, 2 * M * L));
    QVERIFY(Close(d.MomentZ, 3 * M * L * L));

    // Changing the loading kind afterwards converts nothing.
    d.Quadratic = 0;
    QVERIFY(Close(d.ForceY, 2 * M * L));
    d.SetUnitSystem(2);
    QVERIFY(Close(d.ForceY, 2 * M * L / F));
}

void tst_ProgramData::unitSystemUnchangedOrClamped_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("converted");
    // A request equal to the current system changes nothing; above 2 becomes 2 and 0 or below
    // becomes 1, and each of these differs here from the starting system, so a conversion runs.
    QTest::newRow("SI again") << 2 << 2 << 2 << false;
    QTest::newRow("English again") << 1 << 1 << 1 << false;
    QTest::newRow("above 2 is SI") << 1 << 3 << 2 << true;
    QTest::newRow("zero is English") << 2 << 0 << 1 << true;
    QTest::newRow("negative is English") << 2 << -4 << 1 << true;
}

void tst_ProgramData::unitSystemUnchangedOrClamped()
{
    QFETCH(int, from);
    QFETCH(int, requested);
    QFETCH(int, result);
    QFETCH(bool, converted);
    TProgramData &d = Project();
    d.SetUnitSystem(from);
    d.LengthX = 10;
    int refreshes = 0;
    connect(m_session.get(), &TProjectSession::unitsChanged, this, [&refreshes] { ++refreshes; });
    d.SetUnitSystem(requested);
    QCOMPARE(d.UnitSystem, result);
    // LengthX is a length, so it moves from 10 exactly when a conversion ran; unitsChanged must
    // then fire once, and not at all otherwise.
    QCOMPARE(d.LengthX != 10, converted);
    QCOMPARE(refreshes, converted ? 1 : 0);
    // The tables take on the resulting system even when nothing was converted.
    for (const TGridTable *table : m_session->Tables())
        QCOMPARE(table->Units(), result);
}

void tst_ProgramData::tablesFollowUnitSystem()
{
    TGridTable &layers = m_session->D1();
    layers.Cell(0, 0).SetAsFloat(1);    // thickness, length
    layers.Cell(3, 0).SetAsFloat(0.3L); // Poisson's ratio, no unit
    TGridTable *history = m_session->TLoadtype().Cell(1, 0).AsTable();
    history->Cell(0, 0).SetAsFloat(1); // force
    // SI to English multiplies lengths by L and forces by F: thickness 1 becomes L, force 1
    // becomes F, and the unitless Poisson's ratio keeps exactly 0.3.
    Project().SetUnitSystem(1);
    QVERIFY(Close(layers.Cell(0, 0).AsFloat(), L));
    QCOMPARE(layers.Cell(3, 0).AsFloat(), 0.3L);
    QVERIFY(Close(history->Cell(0, 0).AsFloat(), F, 1e-9L));
}

void tst_ProgramData::loadRowsConvertByLoadType_data()
{
    QTest::addColumn<bool>("spectrum");
    QTest::addColumn<int>("loadType");
    QTest::addColumn<long double>("factor"); // SI to English
    // factor is what each value of the load-type row multiplies by going from SI to English.
    QTest::newRow("force history") << false << 2 << F;
    QTest::newRow("moment history") << false << 5 << F * L;
    QTest::newRow("force spectrum") << true << 1 << F * F;
    QTest::newRow("moment spectrum") << true << 6 << F * F * L * L;
}

// A moment history is force times length and a spectrum is per Hz of the squared load, though
// the table's value column names the force unit for every row.
void tst_ProgramData::loadRowsConvertByLoadType()
{
    QFETCH(bool, spectrum);
    QFETCH(int, loadType);
    QFETCH(long double, factor);
    // Row 0 gets item 1 and row 1 the load type under test; column 1 of each row holds that row's
    // sub-table.
    TGridTable &table = spectrum ? m_session->Trandom() : m_session->TLoadtype();
    table.SetRowCount(2);
    table.Cell(0, 0).SetAsInteger(1);
    table.Cell(0, 1).SetAsInteger(loadType);
    // force is the sub-table of the item-1 row, which converts by F in a history and by F·F in a
    // spectrum, whatever the load type of the other row.
    TGridTable *force = table.Cell(1, 0).AsTable();
    TGridTable *values = table.Cell(1, 1).AsTable();
    force->Cell(0, 0).SetAsFloat(3);
    // Both rows of column 0 of the values sub-table take the same factor, the negative value
    // included.
    values->SetRowCount(2);
    values->Cell(0, 0).SetAsFloat(2);
    values->Cell(0, 1).SetAsFloat(-0.5L);

    Project().SetUnitSystem(1);
    QVERIFY(Close(values->Cell(0, 0).AsFloat(), 2 * factor, 1e-12L));
    QVERIFY(Close(values->Cell(0, 1).AsFloat(), -0.5L * factor, 1e-12L));
    QVERIFY(Close(force->Cell(0, 0).AsFloat(), 3 * (spectrum ? F * F : F), 1e-12L));
    // Switching back must restore the SI values within 1e-12 relative.
    Project().SetUnitSystem(2);
    QVERIFY(Close(values->Cell(0, 0).AsFloat(), 2, 1e-12L));
    QVERIFY(Close(values->Cell(0, 1).AsFloat(), -0.5L, 1e-12L));
    QVERIFY(Close(force->Cell(0, 0).AsFloat(), 3, 1e-12L));
}

void tst_ProgramData::unitSwitchThatWouldOverflow_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("named");
    QTest::newRow("length") << u"LengthX"_s << u"LengthX"_s;
    QTest::newRow("mass") << u"Mass"_s << u"Mass"_s;
    QTest::newRow("table cell") << u"D1"_s << u"row 1, column 2 of \"Soil Layer Data\""_s;
    QTest::newRow("load history") << u"TLoadtype"_s << u"row 1, column 1"_s;
    // Finite in the force unit of the spectrum's column, not in its own (force x length)^2/Hz.
    QTest::newRow("moment spectrum") << u"Trandom"_s << u"row 1 of \"Random Loading data\""_s;
}

// A value that would no longer be a finite number in the other system stops the switch: the
// message names it and nothing is converted.
void tst_ProgramData::unitSwitchThatWouldOverflow()
{
    QFETCH(QString, where);
    QFETCH(QString, named);
    // Half the largest long double: it is finite itself, but any factor above 2 makes it infinite,
    // and L, M and F each exceed 2.
    constexpr long double huge = std::numeric_limits<long double>::max() / 2;
    TProgramData &d = Project();
    d.WidthY = 10;
    m_session->D1().Cell(0, 0).SetAsFloat(2);
    TGridTable *history = m_session->TLoadtype().Cell(1, 0).AsTable();
    // Only one value per row is made huge; WidthY and D1's cell (0, 0) hold ordinary values that
    // must survive the failed switch unchanged.
    if (where == u"LengthX"_s)
        d.LengthX = huge;
    else if (where == u"Mass"_s)
        d.Mass = huge;
    else if (where == u"D1"_s)
        m_session->D1().Cell(1, 0).SetAsFloat(huge); // shear wave velocity
    else if (where == u"TLoadtype"_s)
        history->Cell(0, 0).SetAsFloat(-huge);
    else {
        // huge/1e4 stays finite under the single factor F, which is below 1e4, but not under this
        // row's squared force-times-length factor.
        m_session->Trandom().Cell(0, 0).SetAsInteger(4);
        m_session->Trandom().Cell(1, 0).AsTable()->Cell(0, 0).SetAsFloat(huge / 1e4L);
    }
    try {
        // SetUnitSystem must throw EArithError; reaching QFAIL means the switch went through.
        d.SetUnitSystem(1);
        QFAIL("no error");
    } catch (const EArithError &e) {
        // A field is named by its member name and a cell by its 1-based row and column, so D1's
        // Cell(1, 0) reads row 1, column 2.
        QVERIFY2(e.Message.contains(named), qPrintable(e.Message));
    }
    // After the error the unit system, the ordinary values and the units of every table and of the
    // history sub-table are as before the call.
    QCOMPARE(d.UnitSystem, 2);
    QCOMPARE(d.WidthY, 10.0L);
    QCOMPARE(m_session->D1().Cell(0, 0).AsFloat(), 2.0L);
    for (const TGridTable *table : m_session->Tables())
        QCOMPARE(table->Units(), 2);
    QCOMPARE(history->Units(), 2);
}

QTEST_GUILESS_MAIN(tst_ProgramData)
#include "tst_programdata.moc"
