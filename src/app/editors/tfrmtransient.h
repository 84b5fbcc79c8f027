#pragma once

#include "editors/teditordialog.h"

namespace tremola {

// "Transient Loading Data": the time grid of the load histories; the histories themselves are
// entered in the load type table.
class Tfrmtransient : public TEditorDialog
{
    Q_OBJECT

public:
    explicit Tfrmtransient(const TEditorContext &context);
};

} // namespace tremola
