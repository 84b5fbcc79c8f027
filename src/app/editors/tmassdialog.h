#pragma once

#include "editors/teditordialog.h"

class QPushButton;

namespace tremola {

// The common body of the two mass dialogs: the combined mass with its moments and products of
// inertia, the centre of the base (C.B.) typed in local coordinates, the computed centre of
// gravity (C.G.) and the computed C.B. in global coordinates, a button that opens the table of
// mass blocks and one that runs the mass calculator. After a calculation, leaving the dialog
// also moves the computed C.B. into the coordinates of the foundation base.
class TMassDialog : public TEditorDialog
{
    Q_OBJECT

public:
    // Component names of the sixteen entry fields (in the order mass, XX, YY, ZZ, XY, XZ, YZ,
    // local C.B. x, y, z, C.G. x, y, z, global C.B. X, Y, Z) and of the two buttons.
    struct Names
    {
        const char *edits[16];
        const char *inputButton;
        const char *calculateButton;
    };

    // Whether a calculation ran in this instance.
    bool MassComputed() const { return m_massComputed; }
    // Runs the mass calculator on the mass blocks and shows its results.
    void CalculateClick();

protected:
    TMassDialog(const TEditorContext &context, const QString &objectName, const QString &caption,
                const Names &names, const QString &massCaption, const QString &groupCaption,
                const QString &pictureName);
    void StoreExtra() override;

private:
    TDataEdit *m_edits[16];
    bool m_massComputed = false;
};

} // namespace tremola
