#include "shell/tdlgtitle.h"

#include "model/tprogramdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tremola {

TdlgTitle::TdlgTitle(const TEditorContext &context)
    : TEditorDialog(context, QStringLiteral("dlgTitle"), QStringLiteral("Project Title"))
{
    auto *top = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Enter text line for project description:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    // A single line: Enter does not start a new one.
    m_memo = new QLineEdit(this);
    m_memo->setObjectName(QStringLiteral("TitleMemo"));
    m_memo->setMaxLength(80);
    m_memo->setMinimumWidth(m_memo->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 40);
    label->setBuddy(m_memo);
    top->addWidget(label);
    top->addWidget(m_memo);
    top->addStretch();
    FixSize();
}

void TdlgTitle::LoadExtra()
{
    m_memo->setText(Project().Title);
}

void TdlgTitle::StoreExtra()
{
    if (m_memo->text() == Project().Title)
        return;
    Project().Title = m_memo->text();
    SetModified();
}

} // namespace tremola
