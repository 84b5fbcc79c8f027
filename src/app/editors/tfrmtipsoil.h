#pragma once

#include "editors/teditordialog.h"

namespace tremola {

// "Soil Below The Footing": the soil under the footing base or under the pile tips.
class TfrmTipsoil : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TfrmTipsoil(const TEditorContext &context);
};

} // namespace tremola
