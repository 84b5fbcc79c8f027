#pragma once

#include "editors/teditordialog.h"

class QRadioButton;

namespace tremola {

// "Foundation Shape": rectangular or circular footing (or pile cap) with its dimensions.
class TfrmShape : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TfrmShape(const TEditorContext &context);

protected:
    void LoadExtra() override;

private:
    void ChooseShape(int shape);
    void ShowShape(bool circular);

    QRadioButton *m_rectangular;
    QRadioButton *m_circular;
    TDataEdit *m_radius;
    TDataEdit *m_length;
    TDataEdit *m_width;
};

} // namespace tremola
