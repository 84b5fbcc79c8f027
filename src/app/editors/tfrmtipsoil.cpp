/*
 * Builds a four-field editor for the soil below the footing or pile tips, with each edit bound to
 * a Tip field of TProgramData. After all edits exist, the velocity and unit weight get positive
 * ranges, and Poisson's ratio and damping get the named ranges TEntryRange provides for them.
 */
#include "editors/tfrmtipsoil.h"

#include "entry/tdataedit.h"

#include "model/tprogramdata.h"

#include <QGridLayout>

namespace tremola {

TfrmTipsoil::TfrmTipsoil(const TEditorContext &context)
    : TEditorDialog(context, QStringLiteral("frmTipsoil"), QStringLiteral("Soil Below The Footing"))
{
    auto *grid = new QGridLayout(this);
    // The unit text for the velocity is the length token "L2" per second, and the unit weight's is
    // "F/L2^3".
    AddEdit(grid, QStringLiteral("DataEdit1"), QStringLiteral("Shear wave velocity"),
            QStringLiteral("L2/sec"), IntMin, IntMax, &TProgramData::TipShearWaveVelocity);
    AddEdit(grid, QStringLiteral("DataEdit2"), QStringLiteral("Unit weight"),
            QStringLiteral("F/L2^3"), -Largest, Largest, &TProgramData::TipUnitWeight);
    AddEdit(grid, QStringLiteral("DataEdit3"), QStringLiteral("Poisson's ratio"), QString(),
            -Largest, Largest, &TProgramData::TipPoisson);
    AddEdit(grid, QStringLiteral("DataEdit4"), QStringLiteral("Material damping"), QString(),
            -Largest, Largest, &TProgramData::TipDamping);
    Edit(QStringLiteral("DataEdit1"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit2"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit3"))->SetRange(TEntryRange::PoissonsRatio());
    Edit(QStringLiteral("DataEdit4"))->SetRange(TEntryRange::Damping());
    FixSize();
}

} // namespace tremola
