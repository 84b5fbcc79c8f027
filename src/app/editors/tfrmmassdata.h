#pragma once

#include "editors/tmassdialog.h"

namespace tremola {

// "Mass Data": the mass of a footing with its moments and products of inertia.
class TfrmMassdata : public TMassDialog
{
    Q_OBJECT

public:
    explicit TfrmMassdata(const TEditorContext &context);
};

} // namespace tremola
