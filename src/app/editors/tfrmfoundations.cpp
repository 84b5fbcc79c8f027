/*
 * Builds the Foundation Data editor. Three coordinate edits sit in a group box and two depth edits
 * sit below them, each bound through AddEdit to a field of TProgramData. After creation, the depth
 * edits get tighter ranges. LoadExtra then decides whether the depths are shown, based on the
 * foundation code that the Foundation Options dialog stores.
 */
#include "editors/tfrmfoundations.h"

#include "entry/tdataedit.h"
#include "model/tprogramdata.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace tremola {

TfrmFoundations::TfrmFoundations(const TEditorContext &context)
    : TEditorDialog(context, QStringLiteral("frmFoundations"), QStringLiteral("Foundation Data"))
{
    auto *top = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Global Coordinates of Foundation Base"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *coordinates = new QGridLayout(group);
    AddEdit(coordinates, QStringLiteral("DataEdit1"), QStringLiteral("X Coordinate (Xc)"),
            QStringLiteral("L2"), IntMin, IntMax, &TProgramData::CGOffsetX);
    AddEdit(coordinates, QStringLiteral("DataEdit2"), QStringLiteral("Y Coordinate (Yc) "),
            QStringLiteral("L2"), -Largest, Largest, &TProgramData::CGOffsetY);
    AddEdit(coordinates, QStringLiteral("DataEdit3"), QStringLiteral("Z Coordinate (Zc) "),
            QStringLiteral("L2"), -Largest, Largest, &TProgramData::CGHeight);
    top->addWidget(group);

    auto *depths = new QGridLayout;
    AddEdit(depths, QStringLiteral("DataEdit4"),
            QStringLiteral("Depth from ground surface to base of foundation"), QStringLiteral("L2"),
            -Largest, Largest, &TProgramData::FoundationDepth);
    AddEdit(depths, QStringLiteral("DataEdit5"),
            QStringLiteral("Depth from ground surface to bed rock (rigid underlying layer)"),
            QStringLiteral("L2"), -Largest, Largest, &TProgramData::BedrockDepth);
    top->addLayout(depths);
    top->addStretch();
    // The base depth may be zero (NonNegative), but the bed rock depth must be above zero
    // (Positive).
    Edit(QStringLiteral("DataEdit4"))->SetRange(TEntryRange::NonNegative());
    Edit(QStringLiteral("DataEdit5"))->SetRange(TEntryRange::Positive());
    FixSize();
}

void TfrmFoundations::LoadExtra()
{
    // The depths mean something only for a footing on a stratum; hidden, they are still
    // written back unchanged.
    const int code = Project().FoundationCode;
    // Only codes 1 (HALF-SPACE) and 3 (STRATUM) switch the depths. Code 3 shows them and code 1
    // hides them. Codes 2, 4 and 0 leave both edits as they already were.
    if (code == 1 || code == 3) {
        SetEditShown(Edit(QStringLiteral("DataEdit4")), code == 3);
        SetEditShown(Edit(QStringLiteral("DataEdit5")), code == 3);
    }
}

} // namespace tremola
