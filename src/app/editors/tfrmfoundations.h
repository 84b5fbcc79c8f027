#pragma once

#include "editors/teditordialog.h"

namespace tremola {

// "Foundation Data": the global coordinates of the foundation base, and for a footing on a
// stratum the depths of the base and of the bed rock.
class TfrmFoundations : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TfrmFoundations(const TEditorContext &context);

protected:
    void LoadExtra() override;
};

} // namespace tremola
