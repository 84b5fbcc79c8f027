#pragma once

#include "editors/tpileconstantsdialog.h"

class QComboBox;

namespace tremola {

// "Pile Properties": the pile cap base position, the pile constants, the fixity of the pile
// heads, the tip condition and the pile-soil-pile interaction. Each choice is kept in the project
// as a text and as a flag; only a text that equals an item exactly changes the flag.
class TfrmCPileProperties : public TPileConstantsDialog
{
    Q_OBJECT

public:
    explicit TfrmCPileProperties(const TEditorContext &context);

protected:
    void LoadExtra() override;
    void StoreExtra() override;

private:
    void SetFlagsFromTexts();

    QComboBox *m_head;
    QComboBox *m_tip;
    QComboBox *m_interaction;
};

} // namespace tremola
