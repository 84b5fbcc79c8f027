/*
 * Lets the user pick one of four foundation systems and shows a sketch of it. FoundationTypes and
 * PictureNames are parallel arrays. CodeOf turns a text into its 1-based position, and PictureName
 * uses that position to choose the sketch file. Every combo change writes Project().FoundationType
 * at once and refreshes the picture and FoundationCode. StoreExtra marks the project modified only
 * when the final text differs from the text shown at load.
 */
#include "editors/tfrmlayout.h"

#include "editors/tpicture.h"
#include "model/tprogramdata.h"
#include "shell/tprompter.h"
#include "terrors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tremola {

namespace {

// The order here fixes FoundationCode: index + 1, so HALF-SPACE is 1 and STRATUM is 3, as the
// Foundation Data dialog tests. PictureNames must keep the same order.
const char *const FoundationTypes[] = {"HALF-SPACE", "PILE", "STRATUM", "MULTILAYER"};
const char *const PictureNames[] = {"halfspace", "pile", "stratum", "multilayer"};

} // namespace

TfrmLayout::TfrmLayout(const TEditorContext &context)
    : TEditorDialog(context, QStringLiteral("frmLayout"), QStringLiteral("Foundation Options"))
{
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Footing Type"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    label->setFont(bold);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboBox1"));
    for (const char *type : FoundationTypes)
        m_combo->addItem(QString::fromLatin1(type));
    m_combo->setCurrentIndex(0);
    label->setBuddy(m_combo);
    row->addWidget(label);
    row->addWidget(m_combo);
    row->addStretch();
    top->addLayout(row);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignCenter);
    top->addWidget(m_image, 0, Qt::AlignHCenter);

    connect(m_combo, &QComboBox::currentTextChanged, this, [this] { ComboChange(); });
    FixSize();
}

QString TfrmLayout::PictureName(const QString &foundationType)
{
    const int code = CodeOf(foundationType);
    // For example, "PILE" gives code 2, which picks PictureNames[1], "pile". An unknown text gives
    // code 0 and an empty name.
    return code == 0 ? QString() : QString::fromLatin1(PictureNames[code - 1]);
}

int TfrmLayout::CodeOf(const QString &foundationType)
{
    // This is an exact, case-sensitive match, so "pile" or "PILE " gives 0.
    for (int i = 0; i < 4; ++i) {
        if (foundationType == QLatin1String(FoundationTypes[i]))
            return i + 1;
    }
    return 0;
}

void TfrmLayout::LoadExtra()
{
    {
        // Blocking the signals keeps ComboChange from running while the stored text is applied, so
        // the project is not written before m_activationText is taken. If the stored text matches
        // no item, the combo keeps its current item.
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentText(Project().FoundationType);
    }
    m_activationText = m_combo->currentText();
    try {
        // A missing picture raises ETremolaError, which is shown as a message, and the dialog
        // still opens. Because UpdateFootingType comes after ShowPicture, it does not run when the
        // picture fails.
        ShowPicture();
        UpdateFootingType();
    } catch (const ETremolaError &error) {
        Context().Prompter.Error(this, error.Message);
    }
}

void TfrmLayout::ComboChange()
{
    // The project follows the combo at once, not only on store, so the picture and code helpers
    // read the new text.
    Project().FoundationType = m_combo->currentText();
    try {
        ShowPicture();
        UpdateFootingType();
    } catch (const ETremolaError &error) {
        Context().Prompter.Error(this, error.Message);
    }
}

void TfrmLayout::ShowPicture()
{
    const QString name = PictureName(Project().FoundationType);
    // An unknown type shows no picture and raises nothing.
    if (name.isEmpty())
        return;
    // The pictures live beside the program; they are found there by their full path, so the
    // current directory stays where the user's files are.
    TPicture::Show(m_image, name);
}

void TfrmLayout::UpdateFootingType()
{
    const int code = CodeOf(Project().FoundationType);
    // An unknown text leaves the previous FoundationCode in place.
    if (code != 0)
        Project().FoundationCode = code;
}

void TfrmLayout::StoreExtra()
{
    Project().FoundationType = m_combo->currentText();
    // The comparison is against the text shown at load, so switching to another system and back
    // does not count as a change.
    if (Project().FoundationType != m_activationText)
        SetModified();
    UpdateFootingType();
}

} // namespace tremola
