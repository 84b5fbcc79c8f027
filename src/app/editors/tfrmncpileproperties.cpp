/*
 * Supplies the pile cap variant of TMassDialog: its object names, the pile cap captions and the
 * "pilecapmass" sketch. The layout and the calculation are the same as for a footing.
 */
#include "editors/tfrmncpileproperties.h"

namespace tremola {

namespace {

// These are in Field order too. The mass is DataEdit5, the C.B. coordinates are DataEdit4, 12 and
// 13, and the C.G. ones are DataEdit1 to 3. The button names appear in the reverse order of the
// footing dialog's.
const TMassDialog::Names PileCapNames = {{"DataEdit5", "DataEdit6", "DataEdit7", "DataEdit8",
                                          "DataEdit9", "DataEdit10", "DataEdit11", "DataEdit4",
                                          "DataEdit12", "DataEdit13", "DataEdit1", "DataEdit2",
                                          "DataEdit3", "DataEdit14", "DataEdit15", "DataEdit16"},
                                         "Button1",
                                         "Button2"};

} // namespace

TfrmNCPileProperties::TfrmNCPileProperties(const TEditorContext &context)
    : TMassDialog(context, QStringLiteral("frmNCPileProperties"),
                  QStringLiteral("Pile Cap Properties"), PileCapNames,
                  QStringLiteral("Total mass (including equipment) of footing"),
                  QStringLiteral("Combined Mass (including Self-Weight of Pile Cap)"),
                  QStringLiteral("pilecapmass"))
{}

} // namespace tremola
