/*
 * Edits the footing shape. Two radio buttons choose rectangular (CircularShape 0) or circular (1).
 * Only the dimension edits for that shape are visible: the radius for circular, the length and
 * width for rectangular. LoadExtra sets the buttons and visibility from the project. A click
 * writes the shape straight into the project through ChooseShape and marks a real change as
 * modified.
 */
#include "editors/tfrmshape.h"

#include "entry/tdataedit.h"
#include "model/tprogramdata.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tremola {

TfrmShape::TfrmShape(const TEditorContext &context)
    : TEditorDialog(context, QStringLiteral("frmShape"), QStringLiteral("Foundation Shape"))
{
    auto *top = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Shape"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *radios = new QHBoxLayout(group);
    m_rectangular = new QRadioButton(QStringLiteral("Rectangular"), group);
    m_rectangular->setObjectName(QStringLiteral("RadioButton1"));
    m_circular = new QRadioButton(QStringLiteral("Circular"), group);
    m_circular->setObjectName(QStringLiteral("RadioButton2"));
    radios->addWidget(m_rectangular);
    radios->addWidget(m_circular);
    radios->addStretch();
    top->addWidget(group);

    auto *grid = new QGridLayout;
    m_radius = AddEdit(grid, QStringLiteral("DataEdit1"), QStringLiteral("Radius"),
                       QStringLiteral("L2"), IntMin, IntMax, &TProgramData::Radius);
    m_length = AddEdit(grid, QStringLiteral("DataEdit2"), QStringLiteral("Length x, "),
                       QStringLiteral("L2"), -Largest, Largest, &TProgramData::LengthX);
    m_width = AddEdit(grid, QStringLiteral("DataEdit3"), QStringLiteral("Width y, "),
                      QStringLiteral("L2"), -Largest, Largest, &TProgramData::WidthY);
    top->addLayout(grid);
    top->addStretch();

    // A click chooses the shape at once; a changed shape is a change to be saved.
    connect(m_rectangular, &QRadioButton::clicked, this, [this] { ChooseShape(0); });
    connect(m_circular, &QRadioButton::clicked, this, [this] { ChooseShape(1); });
    Edit(QStringLiteral("DataEdit1"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit2"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit3"))->SetRange(TEntryRange::Positive());
    FixSize();
}

void TfrmShape::LoadExtra()
{
    const int shape = Project().CircularShape;
    // A stored value other than 0 or 1 checks neither button and shows the rectangular edits,
    // because ShowShape then gets false.
    if (shape == 0)
        m_rectangular->setChecked(true);
    else if (shape == 1)
        m_circular->setChecked(true);
    ShowShape(shape == 1);
}

void TfrmShape::ChooseShape(int shape)
{
    // The comparison comes before the assignment, so clicking the shape that is already chosen
    // does not mark the project modified.
    if (Project().CircularShape != shape)
        SetModified();
    Project().CircularShape = shape;
    ShowShape(shape == 1);
}

void TfrmShape::ShowShape(bool circular)
{
    // Exactly one set of edits is visible. For example, circular == true shows the radius and
    // hides both the length and the width.
    SetEditShown(m_radius, circular);
    SetEditShown(m_length, !circular);
    SetEditShown(m_width, !circular);
}

} // namespace tremola
