/*
 * Supplies the footing variant of TMassDialog: its object names, captions and the "footingmass"
 * sketch. All layout and behaviour live in TMassDialog.
 */
#include "editors/tfrmmassdata.h"

namespace tremola {

namespace {

// The edit names are listed in Field order (MassF, XX…YZ, CBx…CBz, CGx…CGz, GBX…GBZ). So C.B. x is
// DataEdit11 and C.G. x is DataEdit8. The two button names follow the edits.
const TMassDialog::Names MassDataNames = {{"DataEdit1", "DataEdit2", "DataEdit3", "DataEdit4",
                                           "DataEdit5", "DataEdit6", "DataEdit7", "DataEdit11",
                                           "DataEdit12", "DataEdit13", "DataEdit8", "DataEdit9",
                                           "DataEdit10", "DataEdit14", "DataEdit15", "DataEdit16"},
                                          "Button2",
                                          "Button1"};

} // namespace

TfrmMassdata::TfrmMassdata(const TEditorContext &context)
    : TMassDialog(context, QStringLiteral("frmMassdata"), QStringLiteral("Mass Data"),
                  MassDataNames, QStringLiteral("Total mass (self weight only) of the foundation"),
                  QStringLiteral("Combined Mass (including self-weight) on Foundation  "),
                  QStringLiteral("footingmass"))
{}

} // namespace tremola
