#pragma once

#include "editors/tharmonicdialog.h"

namespace tremola {

// "Harmonic Loading Data, Quadratic": harmonic loading given by force and moment coefficients.
class TfrmQuad : public THarmonicDialog
{
    Q_OBJECT

public:
    explicit TfrmQuad(TMainForm &main) : THarmonicDialog(main, QStringLiteral("frmQuad"), true) {}
};

} // namespace tremola
