#pragma once

#include "editors/teditordialog.h"

class QLineEdit;

namespace tremola {

// "Project Title": one line of at most 80 characters that describes the project.
class TdlgTitle : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TdlgTitle(const TEditorContext &context);

protected:
    void LoadExtra() override;
    void StoreExtra() override;

private:
    QLineEdit *m_memo;
};

} // namespace tremola
