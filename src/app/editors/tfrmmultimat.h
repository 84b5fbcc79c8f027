#pragma once

#include "editors/tpileconstantsdialog.h"

namespace tremola {

// "Foundation Properties": the constants of a multi-layer (embedded column) foundation.
class TfrmMultimat : public TPileConstantsDialog
{
    Q_OBJECT

public:
    explicit TfrmMultimat(const TEditorContext &context);
};

} // namespace tremola
