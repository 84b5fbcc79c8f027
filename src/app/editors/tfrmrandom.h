#pragma once

#include "editors/teditordialog.h"

namespace tremola {

// "Tansient Loading Data" (random loading): the frequency range, the number of points, the
// observation period and the number of spectra; the spectra are entered in the random loading
// table.
class Tfrmrandom : public TEditorDialog
{
    Q_OBJECT

public:
    explicit Tfrmrandom(const TEditorContext &context);
};

} // namespace tremola
