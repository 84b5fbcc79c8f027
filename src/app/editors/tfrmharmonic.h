#pragma once

#include "editors/tharmonicdialog.h"

namespace tremola {

// "Harmonic Loading Data, NonQuadratic": harmonic loading given by force and moment amplitudes.
class Tfrmharmonic : public THarmonicDialog
{
    Q_OBJECT

public:
    explicit Tfrmharmonic(const TEditorContext &context)
        : THarmonicDialog(context, QStringLiteral("frmharmonic"), false)
    {}
};

} // namespace tremola
