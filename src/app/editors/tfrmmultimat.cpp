#include "editors/tfrmmultimat.h"

#include <QGridLayout>

namespace tremola {

TfrmMultimat::TfrmMultimat(const TEditorContext &context)
    : TPileConstantsDialog(context, QStringLiteral("frmMultimat"),
                           QStringLiteral("Foundation Properties"))
{
    auto *grid = new QGridLayout(this);
    // The rigidity coefficient is a pure number (the project stores it unconverted), so its
    // label carries no unit.
    AddConstants(grid, grid,
                 {"Distance from center of foundation base to center of gravity (Xc) ",
                  "Distance from center of foundation base to center of gravity (Yc)",
                  "Height of center of gravity of foundation from the base (Zc)",
                  "Cross-sectional coefficient of rigidity", "", nullptr});
    FixSize();
}

} // namespace tremola
