#pragma once

#include "editors/teditordialog.h"

class QCheckBox;
class QLineEdit;

namespace tremola {

// "Control Options": the text editor program that opens the engine's output, and whether the
// engine generates the foundation stiffness matrix.
class TDlgOptions : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TDlgOptions(const TEditorContext &context);

    void BtnBrowseClick();

protected:
    void LoadExtra() override;
    void StoreExtra() override;

private:
    QCheckBox *m_matrix;
    QLineEdit *m_editor;
};

} // namespace tremola
