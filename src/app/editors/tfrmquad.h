#pragma once

#include "editors/tharmonicdialog.h"

namespace tremola {

// "Harmonic Loading Data, Quadratic": harmonic loading given by force and moment coefficients.
class TfrmQuad : public THarmonicDialog
{
    Q_OBJECT

public:
    explicit TfrmQuad(const TEditorContext &context)
        : THarmonicDialog(context, QStringLiteral("frmQuad"), true)
    {}
};

} // namespace tremola
