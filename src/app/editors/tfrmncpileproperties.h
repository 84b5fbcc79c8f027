#pragma once

#include "editors/tmassdialog.h"

namespace tremola {

// "Pile Cap Properties": the mass of a pile cap with its moments and products of inertia.
class TfrmNCPileProperties : public TMassDialog
{
    Q_OBJECT

public:
    explicit TfrmNCPileProperties(const TEditorContext &context);
};

} // namespace tremola
