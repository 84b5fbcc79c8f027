#pragma once

#include "editors/teditordialog.h"

class QComboBox;
class QGridLayout;

namespace tremola {

// The ten constants shared by the pile dialog and the multi-layer foundation dialog: the
// position of the base, the pile material and length and the static load. At every activation
// the values are written into the fields and read straight back, so a value beyond a field's
// limits is held clamped from then on.
class TPileConstantsDialog : public TEditorDialog
{
    Q_OBJECT

protected:
    struct Captions
    {
        const char *x;
        const char *y;
        const char *z;
        const char *shear;
        const char *shearUnits;
        const char *shearNote; // a fixed note under the shear coefficient, or null
    };

    // The three coordinate fields go into `coordinates`, the others into `others`.
    TPileConstantsDialog(const TEditorContext &context, const QString &objectName,
                         const QString &caption);
    void AddConstants(QGridLayout *coordinates, QGridLayout *others, const Captions &captions);
    void LoadExtra() override;
};

} // namespace tremola
