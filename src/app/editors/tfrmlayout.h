#pragma once

#include "editors/teditordialog.h"

class QComboBox;
class QLabel;

namespace tremola {

// "Foundation Options": the choice of the foundation system, with a sketch of the chosen one.
class TfrmLayout : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TfrmLayout(const TEditorContext &context);

    // The picture file of a foundation system ("pile" for "PILE"), empty for an unknown text.
    static QString PictureName(const QString &foundationType);
    // The code of a foundation system (1 to 4), or 0 for an unknown text.
    static int CodeOf(const QString &foundationType);

protected:
    void LoadExtra() override;
    void StoreExtra() override;

private:
    void ComboChange();
    // Loads the picture of the current system; raises the file-open error when it is missing.
    void ShowPicture();
    void UpdateFootingType();

    QComboBox *m_combo;
    QLabel *m_image;
    QString m_activationText;
};

} // namespace tremola
