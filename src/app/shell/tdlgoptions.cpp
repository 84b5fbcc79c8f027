#include "shell/tdlgoptions.h"

#include "model/tprogramdata.h"
#include "shell/tprompter.h"
#include "shell/tusersettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tremola {

TDlgOptions::TDlgOptions(const TEditorContext &context)
    : TEditorDialog(context, QStringLiteral("DlgOptions"), QStringLiteral("Control Options"))
{
    auto *top = new QVBoxLayout(this);
    m_matrix = new QCheckBox(QStringLiteral("Generate Foundation Stiffness Matrix"), this);
    m_matrix->setObjectName(QStringLiteral("CheckBox1"));
    top->addWidget(m_matrix);
    auto *label = new QLabel(QStringLiteral("&Text Editor:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    top->addWidget(label);
    auto *row = new QHBoxLayout;
    m_editor = new QLineEdit(this);
    m_editor->setObjectName(QStringLiteral("EdtWord"));
    m_editor->setPlaceholderText(QStringLiteral("none: the program's own report window"));
    m_editor->setMinimumWidth(m_editor->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    label->setBuddy(m_editor);
    auto *browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("BtnBrowse"));
    row->addWidget(m_editor, 1);
    row->addWidget(browse);
    top->addLayout(row);
    top->addStretch();
    connect(browse, &QPushButton::clicked, this, [this] { BtnBrowseClick(); });
    FixSize();
}

void TDlgOptions::LoadExtra()
{
    m_editor->setText(Context().Settings.EditorPath);
    m_matrix->setChecked(Project().GenerateMatrix == 1);
}

void TDlgOptions::StoreExtra()
{
    // The editor path is a setting of the program, not of the project: it does not mark the
    // project modified and reaches the settings with their next write.
    Context().Settings.EditorPath = m_editor->text();
    Project().GenerateMatrix = m_matrix->isChecked() ? 1 : 0;
}

void TDlgOptions::BtnBrowseClick()
{
    const QString path =
        Context().Prompter.OpenFileName(this, QStringLiteral("Browse"), m_editor->text(),
                                        QStringLiteral("Programs (*.exe *.com);;All Files (*)"));
    if (!path.isEmpty())
        m_editor->setText(path);
}

} // namespace tremola
