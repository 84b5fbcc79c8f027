/*
 * Builds the session's grid tables from a fixed list of definitions and holds the current project,
 * which reads and writes those shared tables. The constructor turns each TableDefinition into a
 * TGridTable whose QObject parent is the session, in the order the accessors index by position.
 * NewProject and OpenProject drop the old project and create the new one between the
 * aboutToReplaceProject and projectReplaced signals. RestoreProject swaps in a project read from
 * bytes without emitting either signal. The modified state combines a session flag with each
 * table's own changed flag.
 */
#include "model/tprojectsession.h"

#include "model/tdatafilereader.h"
#include "model/tprogramdata.h"
#include "tables/tenumcolumn.h"
#include "tables/tfloatcolumn.h"
#include "tables/ttablecolumn.h"

#include <algorithm>

namespace tremola {

namespace {

// Column definitions of the session's tables. A float column has a unit placeholder text (empty
// for none); an enumeration lists its items; a table column names the identifier of the
// template table of its sub-tables, the same for every item of the table's first column.
struct ColumnDefinition
{
    // Only the fields for the column's kind are used: units for Float, items for Enumeration, and
    // templateIdentifier for SubTable, which stays -1 for the other kinds.
    enum Kind { Float, Enumeration, SubTable };
    Kind kind;
    QStringList headers;
    QString units;
    QStringList items;
    int templateIdentifier = -1;
};

// One table's settings. name becomes the table's objectName, which TableByName searches and the
// JSON export uses as the key. The other fields are copied into the table's fields of matching
// names.
struct TableDefinition
{
    const char *name;
    int identifier;
    const char *caption;
    int maxRows;
    const char *topLeft;
    std::vector<ColumnDefinition> columns;
};

// Each string becomes one list entry, read as Latin-1, so definition texts must stay within
// Latin-1.
QStringList Lines(std::initializer_list<const char *> lines)
{
    QStringList list;
    for (const char *line : lines)
        list << QString::fromLatin1(line);
    return list;
}

// With the default empty units text the column has no unit placeholder.
ColumnDefinition FloatColumn(std::initializer_list<const char *> headers, const char *units = "")
{
    return {ColumnDefinition::Float, Lines(headers), QString::fromLatin1(units), {}};
}

ColumnDefinition EnumColumn(std::initializer_list<const char *> headers,
                            std::initializer_list<const char *> items)
{
    return {ColumnDefinition::Enumeration, Lines(headers), {}, Lines(items)};
}

// The template identifier is stored here but only applied in BuildTable, once per item of the
// table's enumeration.
ColumnDefinition TableColumn(std::initializer_list<const char *> headers, int templateIdentifier)
{
    return {ColumnDefinition::SubTable, Lines(headers), {}, {}, templateIdentifier};
}

// Lines are separated by '\r'. The constructor places this text in the Comments of the first
// table.
const char *const WeakZoneHint =
    "Weak Zone Shear Moduli Ratio is suggested to be:\r- 0.25 to 0.50 for machine "
    "foundations,\r- less than 0.25 for seismic response.\rA value of 1 indicates no reduction "
    "will be considered\rA value of 0 may generate numerical errors.";

// In the order of TProjectSession::Tables().
std::vector<TableDefinition> Definitions()
{
    // Unit placeholder texts shared by the soil tables, so their velocity and weight columns stay
    // identical.
    const char *const velocity = "L2/SEC";
    const char *const weight = "F/L2^3";
    // Each entry's position is the index its accessor reads from m_tables. For example, TLoadtype
    // is entry 1 and TLoadtype() returns m_tables[1], so moving an entry changes which table each
    // accessor returns.
    return {
        {"D",
         1,
         "Soil Properties",
         20,
         "Layer",
         {FloatColumn({"Shear wave", "velocity, "}, velocity), FloatColumn({"Unit weight"}, weight),
          FloatColumn({"Poisson's", "ratio"}), FloatColumn({"Material", "damping"}),
          FloatColumn({"Weak zone shear", "modulus ratio"})}},
        {"TLoadtype",
         2,
         "Transient Loading Data",
         0,
         "Number",
         {EnumColumn({"Load type"},
                     {"Force in X-direction", "Force in Y-direction", "Force in Z-direction",
                      "Moment about X-axis", "Moment about Y-axis", "Moment about Z-axis"}),
          TableColumn({"Load amplitude"}, 8)}},
        {"PileData",
         3,
         "Pile Data",
         200,
         "Layer No.",
         {FloatColumn({"Layer ", "depth, "}, "L2"),
          FloatColumn({"Radius of pile", "(X-dir.) "}, "L2"),
          FloatColumn({"Radius of pile", "(Y-dir.)"}, "L2"),
          FloatColumn({"Cross-sectional", "area, "}, "L2^2"),
          FloatColumn({"Moment of inertia", "(X-dir.)"}, "L2^4"),
          FloatColumn({"Moment of inertia", "(Y-dir.)"}, "L2^4"),
          FloatColumn({"Torsional polar moment", "of inertia (Z-dir.)"}, "L2^4")}},
        {"pilecapsoil",
         4,
         "Side Weakened Soil Parameters",
         20,
         "Layer #",
         {FloatColumn({"Thickness of", "layer, "}, "L2"),
          FloatColumn({"Shear wave", "velocity, "}, velocity), FloatColumn({"Unit weight"}, weight),
          FloatColumn({"Poisson's", "ratio"}), FloatColumn({"Material", "damping"}),
          FloatColumn({"Weak zone", "shear moduli ratio"})}},
        {"Multisoil",
         5,
         "Soil Column Layer",
         20,
         "Layer #",
         {FloatColumn({"Shear Wave", "velocity,"}, velocity), FloatColumn({"Unit Weight"}, weight),
          FloatColumn({"Poisson's", "Ratio"}), FloatColumn({"Material", "Damping"}),
          FloatColumn({"Weak Zone Shear ", "Modulus Ratio"})}},
        {"MultiElement",
         6,
         "Multi-Layer Foundation",
         20,
         "Layer #",
         {FloatColumn({"Layer Depth"}, "L2"), FloatColumn({"Radius of Foundation", "(X), "}, "L2"),
          FloatColumn({"Radius of Foundation", "(Y), "}, "L2"),
          FloatColumn({"Cross-Section", "Area"}, "L2^2"),
          FloatColumn({"Moment of Inertia", "(X), "}, "L2^4"),
          FloatColumn({"Moment of Inertia", "(Y),"}, "L2^4"),
          FloatColumn({"Torsional", "Coefficient"})}},
        {"Pilecoord",
         7,
         "Pile Coordinations",
         200,
         "Pile #",
         {FloatColumn({"X-coord."}, "L2"), FloatColumn({"Y-coord."}, "L2"),
          FloatColumn({"Battered Angle", "(degrees)"}),
          EnumColumn({"Battered Plane", "(Z-vertical axis)"}, {"XZ-Plane", "YZ-Plane"})}},
        {"Dtransient", 8, "Load Amplitude", 0, "Number", {FloatColumn({"Load Amplitude"}, "F")}},
        {"Trandom",
         9,
         "Random Loading data",
         0,
         "Number",
         {EnumColumn({"Spectrum Coordinates"},
                     {"Force in X-directiin", "Force in Y-direction", "Force in Z-direction",
                      "Moment about X-axis", "Moment about Y-axis", "Moment about Z-axis"}),
          TableColumn({"Enter Data"}, 10)}},
        {"Tspectrum",
         10,
         "Random Spectrum Data",
         0,
         "Number",
         {FloatColumn({"Spectrum Data"}, "F")}},
        {"D1",
         11,
         "Soil Layer Data",
         20,
         "",
         {FloatColumn({"Thickness"}, "L2"), FloatColumn({"Shear Wave", "Velocity,"}, velocity),
          FloatColumn({"Unit Weight"}, weight), FloatColumn({"Poisson's", "Ratio"}),
          FloatColumn({"Material", "Damping"}), FloatColumn({"Weak Zone Shear", "Modulus Ratio"})}},
        {"TBattered",
         0,
         "Battered Pile Data",
         0,
         "Number",
         {EnumColumn({"Batter Plane", "(Z-vertical axis)"}, {"XZ-Plane", "YZ-Plane"}),
          FloatColumn({"Batter Angle"}, "DEGREES")}},
        {"MassCal",
         12,
         "Mass Components including equipment, and self weight of footing ",
         30,
         "Mass #",
         {FloatColumn({"Mass"}, "F6"), FloatColumn({"x-Coord."}, "L2"),
          FloatColumn({"y-Coord."}, "L2"), FloatColumn({"z-Coord."}, "L2"),
          FloatColumn({"Length ", "(x-direction)"}, "L2"),
          FloatColumn({"Width ", "(y-direction)"}, "L2"),
          FloatColumn({"Thickness", "(z-direction)"}, "L2")}},
    };
}

// The table is created with owner as its QObject parent, so the owner deletes it. That is why the
// session's destructor can be the default.
TGridTable *BuildTable(QObject &owner, const TableDefinition &definition)
{
    auto *table = new TGridTable(&owner);
    table->setObjectName(QString::fromLatin1(definition.name));
    table->SetIdentifier(definition.identifier);
    table->Caption = QString::fromLatin1(definition.caption);
    table->TopLeft = QString::fromLatin1(definition.topLeft);
    table->MaxRows = definition.maxRows;
    table->HardwiredButton = false;
    // The item count of the most recent enumeration column, or 1 if there was none. A later
    // sub-table column registers its template identifier once per item. For TLoadtype, the six
    // load types followed by TableColumn 8 give six template entries, all 8.
    int items = 1;
    for (const ColumnDefinition &def : definition.columns) {
        std::unique_ptr<TColumn> column;
        switch (def.kind) {
        case ColumnDefinition::Float: {
            auto floatColumn = std::make_unique<TFloatColumn>(*table);
            floatColumn->UnitsText = def.units;
            column = std::move(floatColumn);
            break;
        }
        case ColumnDefinition::Enumeration: {
            auto enumColumn = std::make_unique<TEnumColumn>(*table);
            enumColumn->SetItems(def.items);
            items = int(def.items.size());
            column = std::move(enumColumn);
            break;
        }
        case ColumnDefinition::SubTable: {
            auto tableColumn = std::make_unique<TTableColumn>(*table);
            for (int item = 0; item < items; ++item)
                tableColumn->Templates.AddIdentifier(def.templateIdentifier);
            column = std::move(tableColumn);
            break;
        }
        }
        // Headers are set the same way for every kind, after the kind-specific setup.
        column->Headers = def.headers;
        table->AddColumn(std::move(column));
    }
    return table;
}

} // namespace

// Tables are built in Definitions order, so m_tables lines up with the accessors' indexes. The
// hint can be attached only after D exists.
TProjectSession::TProjectSession(QObject *parent) : QObject(parent)
{
    for (const TableDefinition &definition : Definitions())
        m_tables << BuildTable(*this, definition);
    D().Comments = QString::fromLatin1(WeakZoneHint);
}

TProjectSession::~TProjectSession() = default;

// Each accessor returns the table at its fixed position in Definitions.
TGridTable &TProjectSession::D() const
{
    return *m_tables[0];
}

TGridTable &TProjectSession::TLoadtype() const
{
    return *m_tables[1];
}

TGridTable &TProjectSession::PileData() const
{
    return *m_tables[2];
}

TGridTable &TProjectSession::pilecapsoil() const
{
    return *m_tables[3];
}

TGridTable &TProjectSession::Multisoil() const
{
    return *m_tables[4];
}

TGridTable &TProjectSession::MultiElement() const
{
    return *m_tables[5];
}

TGridTable &TProjectSession::Pilecoord() const
{
    return *m_tables[6];
}

TGridTable &TProjectSession::Dtransient() const
{
    return *m_tables[7];
}

TGridTable &TProjectSession::Trandom() const
{
    return *m_tables[8];
}

TGridTable &TProjectSession::Tspectrum() const
{
    return *m_tables[9];
}

TGridTable &TProjectSession::D1() const
{
    return *m_tables[10];
}

TGridTable &TProjectSession::TBattered() const
{
    return *m_tables[11];
}

TGridTable &TProjectSession::MassCal() const
{
    return *m_tables[12];
}

// Linear search for an exact, case-sensitive objectName match. Returns the first match, or nullptr
// when no table has that name.
TGridTable *TProjectSession::TableByName(const QString &name) const
{
    for (TGridTable *table : m_tables) {
        if (table->objectName() == name)
            return table;
    }
    return nullptr;
}

// The new project's Create clears and resizes every shared table. Observers are told beforehand,
// and the old project is destroyed before its tables are reset under it.
void TProjectSession::NewProject()
{
    emit aboutToReplaceProject();
    m_project.reset();
    m_project = TProgramData::Create(*this);
    emit projectReplaced();
}

QString TProjectSession::OpenProject(const QString &fileName)
{
    emit aboutToReplaceProject();
    // The old project is dropped before reading, because creating and reading the new one rewrite
    // the tables it shares.
    m_project.reset();
    QString error;
    // If CreateFromFile throws, a fresh default project is installed and projectReplaced is still
    // emitted before rethrowing. Every aboutToReplaceProject is therefore paired with
    // projectReplaced, and m_project is never left empty.
    try {
        m_project = TProgramData::CreateFromFile(*this, fileName, &error);
    } catch (...) {
        // The session always has a project, also when reading failed in an unforeseen way.
        m_project = TProgramData::Create(*this);
        emit projectReplaced();
        throw;
    }
    emit projectReplaced();
    // This is the message CreateFromFile reported for a read that stopped early.
    return error;
}

// Requires a current project, since its FileName and ViewFileName are read. Create clears the
// shared tables at once, before the bytes are read. No replace signals are sent.
QString TProjectSession::RestoreProject(const QByteArray &dataFileText)
{
    std::unique_ptr<TProgramData> project = TProgramData::Create(*this);
    // FileName is set before reading, matching how CreateFromFile prepares a project.
    project->FileName = m_project->FileName;
    const QString error = TDataFileReader(*project).ReadBytes(dataFileText);
    // Assigned after reading, so the restored project keeps the current viewer file name whatever
    // the text set.
    project->ViewFileName = m_project->ViewFileName;
    m_project = std::move(project);
    return error;
}

// True when the session flag is set or any table reports a change.
bool TProjectSession::IsModified() const
{
    if (m_modified)
        return true;
    return std::any_of(m_tables.begin(), m_tables.end(),
                       [](const TGridTable *table) { return table->GetChanged(); });
}

// Setting true only raises the session flag. Setting false also clears every table's changed flag,
// so IsModified becomes false until the next edit.
void TProjectSession::SetModified(bool value)
{
    m_modified = value;
    if (value)
        return;
    for (TGridTable *table : m_tables)
        table->SetChanged(false);
}

// Every table gets the same host.
void TProjectSession::SetEditorHost(TTableEditorHost *host)
{
    for (TGridTable *table : m_tables)
        table->SetEditorHost(host);
}

} // namespace tremola
