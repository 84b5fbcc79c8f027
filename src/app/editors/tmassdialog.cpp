/*
 * Builds the mass dialog shared by the footing and pile cap editors. It has sixteen edits, one per
 * Field: the help memo and the C.B. inputs sit on the left, and the mass, inertias and computed
 * coordinates sit on the right. Callers vary only the object names, captions and sketch.
 * CalculateClick reads the C.B. and C.G. edits, runs ComputeMassProperties over the session's
 * MassCal table and fills thirteen edits with the result. That sets m_massComputed, and only then
 * does StoreExtra copy the C.B. offsets into the foundation's C.G. offset fields.
 */
#include "editors/tmassdialog.h"

#include "editors/tmassproperties.h"
#include "editors/tpicture.h"
#include "entry/tdataedit.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "shell/tdocument.h"
#include "shell/tprompter.h"
#include "terrors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tremola {

namespace {

// Indexes both m_edits and names.edits. The run MassF to YZ is also the tab order of the right
// column.
enum Field { MassF, XX, YY, ZZ, XY, XZ, YZ, CBx, CBy, CBz, CGx, CGy, CGz, GBX, GBY, GBZ };

// The memo's minimum width is measured from the second of these lines.
const char *const HelpLines[] = {
    "Mass moment of inertia should include all equipment masses and",
    "the self weight of the footing. Either type the combined mass and",
    "its moments and products of inertia directly, or compute them:",
    "1. Click \"Input all the mass components\" and enter one row per",
    "   mass block (footing, machine, motor...): its mass, the local",
    "   coordinates x, y, z of its centre and its length, width and",
    "   thickness.",
    "2. Enter the local coordinates of the centre of the base (C.B.).",
    "3. Click \"Calculate mass moment of inertia\".",
    "Local coordinates x, y, z have z upwards; global coordinates",
    "X, Y, Z start at the C.G. with Z downwards. The computed values,",
    "the C.G. and the C.B. in global coordinates in the boxes",
    "at the right side will be filled out with the computed data.",
};

} // namespace

TMassDialog::TMassDialog(const TEditorContext &context, const QString &objectName,
                         const QString &caption, const Names &names, const QString &massCaption,
                         const QString &groupCaption, const QString &pictureName)
    : TEditorDialog(context, objectName, caption)
{
    // Maps a Field to the object name given in the caller's table.
    auto name = [&names](int field) {
        return QString::fromLatin1(names.edits[field]);
    };
    const QString mass = QStringLiteral("F6");
    const QString inertia = QStringLiteral("F6-L2^2");
    const QString length = QStringLiteral("L2");

    auto *top = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setAlignment(Qt::AlignCenter);
    TPicture::TryShow(picture, pictureName, 720);
    top->addWidget(picture);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *help = new QPlainTextEdit(this);
    help->setObjectName(QStringLiteral("Memo1"));
    help->setReadOnly(true);
    help->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (const char *line : HelpLines)
        lines << QString::fromLatin1(line);
    help->setPlainText(lines.join(QLatin1Char('\n')));
    // The memo is tall enough for 14 lines, so all 13 help lines fit. Its width is the second line
    // plus 40 pixels. Since wrapping is off, anything wider scrolls.
    help->setMinimumHeight(help->fontMetrics().lineSpacing() * 14);
    help->setMinimumWidth(help->fontMetrics().horizontalAdvance(lines.value(1)) + 40);
    // NoFocus keeps the read-only memo out of the tab chain.
    help->setFocusPolicy(Qt::NoFocus);
    left->addWidget(help);

    auto *cbGroup = new QGroupBox(QStringLiteral("Local coordinates of C.B."), this);
    auto *cbGrid = new QGridLayout(cbGroup);
    left->addWidget(cbGroup);
    auto *input = new QPushButton(QStringLiteral("Input all the mass components"), this);
    input->setObjectName(QString::fromLatin1(names.inputButton));
    auto *calculate = new QPushButton(QStringLiteral("Calculate mass moment of inertia"), this);
    calculate->setObjectName(QString::fromLatin1(names.calculateButton));
    left->addWidget(input);
    left->addWidget(calculate);
    left->addStretch();

    auto *right = new QVBoxLayout;
    auto *massGroup = new QGroupBox(groupCaption, this);
    auto *massGrid = new QGridLayout(massGroup);
    auto *cgGroup =
        new QGroupBox(QStringLiteral("Computed Coordinates of C.G. in local coordinates"), this);
    auto *cgGrid = new QGridLayout(cgGroup);
    auto *gbGroup =
        new QGroupBox(QStringLiteral("Computed Coordinates of C.B. in global coordinates"), this);
    auto *gbGrid = new QGridLayout(gbGroup);
    right->addWidget(massGroup);
    right->addWidget(cgGroup);
    right->addWidget(gbGroup);
    right->addStretch();
    body->addLayout(left);
    body->addLayout(right);
    top->addLayout(body);

    m_edits[MassF] =
        AddEdit(massGrid, name(MassF), massCaption, mass, IntMin, IntMax, &TProgramData::Mass);
    // The caption and project field of each inertia edit, all using the "F6-L2^2" unit text and
    // the -Largest to Largest bounds.
    const struct
    {
        Field field;
        const char *caption;
        RealField value;
    } inertias[] = {
        {XX, "Mass moment of inertia about X-axis", &TProgramData::InertiaXX},
        {YY, "Mass moment of inertia about Y-axis", &TProgramData::InertiaYY},
        {ZZ, "Mass moment of inertia about Z-axis", &TProgramData::InertiaZZ},
        {XY, "Cross product X-Y (product of inertia)", &TProgramData::InertiaXY},
        {XZ, "Cross product X-Z (product of inertia)", &TProgramData::InertiaXZ},
        {YZ, "Cross product Y-Z (product of inertia)", &TProgramData::InertiaYZ},
    };
    for (const auto &entry : inertias)
        m_edits[entry.field] =
            AddEdit(massGrid, name(entry.field), QString::fromLatin1(entry.caption), inertia,
                    -Largest, Largest, entry.value);

    // Each coordinate edit's group grid, caption, project field and whether the user may type into
    // it.
    const struct
    {
        Field field;
        QGridLayout *grid;
        const char *caption;
        RealField value;
        bool enabled;
    } coordinates[] = {
        {CBx, cbGrid, "x-coord. of C.B.", &TProgramData::LocalCBX, true},
        {CBy, cbGrid, "y-coord. of C.B.", &TProgramData::LocalCBY, true},
        {CBz, cbGrid, "z-coord. of C.B.", &TProgramData::LocalCBZ, true},
        {CGx, cgGrid, "x-coord. of C.G.", &TProgramData::LocalCGX, false},
        {CGy, cgGrid, "y-coord. of C.G.", &TProgramData::LocalCGY, false},
        {CGz, cgGrid, "z-coord. of C.G.", &TProgramData::LocalCGZ, false},
        {GBX, gbGrid, "X-coord. of C.B.", &TProgramData::CBOffsetX, false},
        {GBY, gbGrid, "Y-coord. of C.B.", &TProgramData::CBOffsetY, false},
        {GBZ, gbGrid, "Z-coord. of C.B.", &TProgramData::CBOffsetZ, false},
    };
    for (const auto &entry : coordinates) {
        // Every length is labelled in the project's units, the C.B. edits included: the
        // project stores them in its own unit system.
        TDataEdit *edit = AddEdit(entry.grid, name(entry.field), QString::fromLatin1(entry.caption),
                                  length, -Largest, Largest, entry.value);
        // Only the three local C.B. edits are enabled. The C.G. and global C.B. edits are outputs
        // and change only through CalculateClick.
        edit->setEnabled(entry.enabled);
        m_edits[entry.field] = edit;
    }

    // The tab order runs down the left column, then down the right one.
    setTabOrder(m_edits[CBx], m_edits[CBy]);
    setTabOrder(m_edits[CBy], m_edits[CBz]);
    setTabOrder(m_edits[CBz], input);
    setTabOrder(input, calculate);
    setTabOrder(calculate, m_edits[MassF]);
    // Chains MassF, XX, YY, ZZ, XY, XZ and YZ. The disabled coordinate edits take no focus, so
    // they are left out.
    for (int field = MassF; field < YZ; ++field)
        setTabOrder(m_edits[field], m_edits[field + 1]);

    connect(input, &QPushButton::clicked, this,
            [this] { Context().Document.Session().MassCal().ShowEditor(); });
    connect(calculate, &QPushButton::clicked, this, [this] { CalculateClick(); });
    m_edits[MassF]->SetRange(TEntryRange::Positive());
    FixSize();
}

void TMassDialog::CalculateClick()
{
    // Entries the fields reject count as zero; the fields report them when they are left.
    auto number = [this](Field field) {
        try {
            return m_edits[field]->Number();
        } catch (...) {
            return 0.0L;
        }
    };
    TMassProperties result;
    try {
        // Only the six coordinates come from the edits; the mass blocks come from the session's
        // MassCal table. On ETremolaError the message is shown, no edit changes and m_massComputed
        // keeps its value.
        result =
            ComputeMassProperties(Context().Document.Session().MassCal(), number(CBx), number(CBy),
                                  number(CBz), number(CGx), number(CGy), number(CGz));
    } catch (const ETremolaError &error) {
        Context().Prompter.Information(this, error.Message);
        return;
    }
    // The mass and the six inertias go into their edits, then the local C.G. and global C.B.
    // coordinates. The three C.B. inputs are left as typed.
    m_edits[MassF]->SetNumber(result.Mass);
    m_edits[XX]->SetNumber(result.InertiaXX);
    m_edits[YY]->SetNumber(result.InertiaYY);
    m_edits[ZZ]->SetNumber(result.InertiaZZ);
    m_edits[XY]->SetNumber(result.InertiaXY);
    m_edits[XZ]->SetNumber(result.InertiaXZ);
    m_edits[YZ]->SetNumber(result.InertiaYZ);
    m_edits[CGx]->SetNumber(result.LocalCGX);
    m_edits[CGy]->SetNumber(result.LocalCGY);
    m_edits[CGz]->SetNumber(result.LocalCGZ);
    m_edits[GBX]->SetNumber(result.CBOffsetX);
    m_edits[GBY]->SetNumber(result.CBOffsetY);
    m_edits[GBZ]->SetNumber(result.CBOffsetZ);
    // Once set, the flag stays true for the life of the dialog, so every later store copies the
    // offsets.
    m_massComputed = true;
    // Marks a calculation as a change to be saved, even when the results equal the old values.
    SetModified();
}

void TMassDialog::StoreExtra()
{
    // Without a calculation in this dialog, the foundation base coordinates are left alone.
    if (!m_massComputed)
        return;
    TProgramData &project = Project();
    // Copies project fields, not edits, so the values used are whatever CBOffsetX, Y and Z hold
    // when StoreExtra runs. CGOffsetX, CGOffsetY and CGHeight are the Xc, Yc and Zc fields of the
    // Foundation Data dialog.
    project.CGOffsetX = project.CBOffsetX;
    project.CGOffsetY = project.CBOffsetY;
    project.CGHeight = project.CBOffsetZ;
}

} // namespace tremola
