#pragma once

#include "editors/teditordialog.h"

namespace tremola {

// The twelve values of harmonic loading: the frequency range, the force and moment amplitudes
// (or, for quadratic loading, their coefficients, which the engine multiplies by the squared
// frequency) and the point where the load acts. Both harmonic dialogs edit the same values.
class THarmonicDialog : public TEditorDialog
{
    Q_OBJECT

protected:
    THarmonicDialog(const TEditorContext &context, const QString &objectName, bool quadratic);
};

} // namespace tremola
