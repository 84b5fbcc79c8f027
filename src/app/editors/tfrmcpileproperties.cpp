#include "editors/tfrmcpileproperties.h"

#include "model/tprogramdata.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tremola {

namespace {

// One choice: its two item texts and the flag values they stand for.
struct Choice
{
    QString TProgramData::*text;
    int TProgramData::*flag;
    const char *first;
    int firstFlag;
    const char *second;
    int secondFlag;
};

const Choice HeadChoice{
    &TProgramData::PileHeadText, &TProgramData::PileHeadFixed, "FIXED", 1, "PINNED", 0};
const Choice TipChoice{&TProgramData::PileTipText, &TProgramData::EndBearing,
                       "Floating Piles",           0,
                       "End-Bearing Piles",        1};
const Choice InteractionChoice{
    &TProgramData::InteractionText, &TProgramData::PileInteraction, "Yes", 1, "No", 0};

// Sets the flag from the text when the text is one of the items exactly.
void FlagFromText(TProgramData &project, const Choice &choice)
{
    const QString &text = project.*choice.text;
    if (text == QLatin1String(choice.first))
        project.*choice.flag = choice.firstFlag;
    else if (text == QLatin1String(choice.second))
        project.*choice.flag = choice.secondFlag;
}

// Sets the text from the flag when the flag is one of the two values.
void TextFromFlag(TProgramData &project, const Choice &choice)
{
    const int flag = project.*choice.flag;
    if (flag == choice.firstFlag)
        project.*choice.text = QString::fromLatin1(choice.first);
    else if (flag == choice.secondFlag)
        project.*choice.text = QString::fromLatin1(choice.second);
}

QComboBox *AddChoice(QWidget *parent, QGridLayout *grid, const QString &name, const QString &label,
                     const Choice &choice)
{
    auto *caption = new QLabel(label, parent);
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // What is typed stays as typed: no completion and no new items.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItem(QString::fromLatin1(choice.first));
    combo->addItem(QString::fromLatin1(choice.second));
    caption->setBuddy(combo);
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(combo, row, 1);
    return combo;
}

} // namespace

TfrmCPileProperties::TfrmCPileProperties(const TEditorContext &context)
    : TPileConstantsDialog(context, QStringLiteral("frmCPileProperties"),
                           QStringLiteral("Pile Properties"))
{
    auto *top = new QVBoxLayout(this);
    auto *group =
        new QGroupBox(QStringLiteral("Global Coordinates of Center of Pile Cap Base "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *coordinates = new QGridLayout(group);
    top->addWidget(group);
    auto *others = new QGridLayout;
    top->addLayout(others);
    AddConstants(coordinates, others,
                 {"X Coordinate (Xc) ", "Y Coordinate (Yc)", "Z Coordinate (Zc)",
                  "Cross-sectional coefficient of rigidity for the effect of shear", "",
                  "(use 1.334 for solid circular sections; use 1.52 for rectangular sections)"});
    m_head =
        AddChoice(this, others, QStringLiteral("ComboBox1"),
                  QStringLiteral("The connection between the pile cap and pile head"), HeadChoice);
    m_tip =
        AddChoice(this, others, QStringLiteral("ComboBox2"),
                  QStringLiteral("Select either floating piles or  end-bearing piles"), TipChoice);
    m_interaction =
        AddChoice(this, others, QStringLiteral("ComboBox3"),
                  QStringLiteral("Consider the interaction of pile-soil-pile "), InteractionChoice);
    top->addStretch();

    const struct
    {
        QComboBox *combo;
        const Choice *choice;
    } choices[] = {{m_head, &HeadChoice}, {m_tip, &TipChoice}, {m_interaction, &InteractionChoice}};
    for (const auto &entry : choices) {
        const Choice *choice = entry.choice;
        connect(entry.combo, &QComboBox::currentTextChanged, this,
                [this, choice](const QString &text) {
                    // A changed choice is a change to be saved.
                    TProgramData &project = Project();
                    const int flag = project.*choice->flag;
                    const bool changed = project.*choice->text != text;
                    project.*choice->text = text;
                    FlagFromText(project, *choice);
                    if (changed || project.*choice->flag != flag)
                        SetModified();
                });
    }
    FixSize();
}

void TfrmCPileProperties::LoadExtra()
{
    TPileConstantsDialog::LoadExtra();
    TProgramData &project = Project();
    const struct
    {
        QComboBox *combo;
        const Choice *choice;
    } choices[] = {{m_head, &HeadChoice}, {m_tip, &TipChoice}, {m_interaction, &InteractionChoice}};
    for (const auto &entry : choices)
        TextFromFlag(project, *entry.choice);
    for (const auto &entry : choices)
        entry.combo->setCurrentText(project.*entry.choice->text);
}

void TfrmCPileProperties::StoreExtra()
{
    TProgramData &project = Project();
    for (const Choice *choice : {&HeadChoice, &TipChoice, &InteractionChoice})
        FlagFromText(project, *choice);
}

} // namespace tremola
