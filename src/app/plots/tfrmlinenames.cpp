#include "plots/tfrmlinenames.h"

#include "plots/tplotpainter.h"
#include "shell/tprompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace tremola {

TfrmLineNames::TfrmLineNames(TPrompter *prompter, const QStringList &names, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmLineNames"));
    setWindowTitle(QStringLiteral("Legend"));
    Label1 = new QLabel(QStringLiteral("Select line to modify:"), this);
    lbLines = new QListWidget(this);
    lbLines->setObjectName(QStringLiteral("lbLines"));
    lbLines->addItems(names);
    Label2 = new QLabel(QStringLiteral("Type new legend below:"), this);
    edLine = new QLineEdit(this);
    edLine->setObjectName(QStringLiteral("edLine"));
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter belongs to the text box, not to a default button.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbLines, &QListWidget::currentRowChanged, this, &TfrmLineNames::SelectEntry);
    connect(lbLines, &QListWidget::itemDoubleClicked, this,
            [this] { SelectEntry(lbLines->currentRow()); });
    connect(edLine, &QLineEdit::editingFinished, this, &TfrmLineNames::CommitText);
    setMinimumSize(195, 167);
    resize(260, 300);
    if (lbLines->count() > 0) {
        lbLines->setCurrentRow(0);
        SelectEntry(0);
    }
}

QStringList TfrmLineNames::Names() const
{
    QStringList names;
    for (int i = 0; i < lbLines->count(); ++i)
        names << lbLines->item(i)->text();
    return names;
}

void TfrmLineNames::SelectEntry(int row)
{
    if (row < 0 || row >= lbLines->count())
        return;
    edLine->setText(lbLines->item(row)->text());
    QPalette palette = edLine->palette();
    palette.setColor(QPalette::Text, TPlotPainter::Palette(row));
    edLine->setPalette(palette);
}

void TfrmLineNames::CommitText()
{
    const int row = lbLines->currentRow();
    if (m_committing || row < 0)
        return;
    m_committing = true;
    if (edLine->text().isEmpty()) {
        if (m_prompter)
            m_prompter->Information(this, QStringLiteral("The line must have a name!"));
        edLine->setText(lbLines->item(row)->text());
    } else {
        lbLines->item(row)->setText(edLine->text());
    }
    m_committing = false;
}

void TfrmLineNames::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmLineNames::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormResize();
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmLineNames::FormResize()
{
    const int w = width() - 20;
    const int h1 = Label1->sizeHint().height();
    const int h2 = Label2->sizeHint().height();
    const int he = edLine->sizeHint().height();
    const int hb = btnOK->sizeHint().height();
    const int listHeight = qMax(0, height() - h1 - h2 - he - hb - 40);
    int y = 5;
    Label1->setGeometry(10, y, w, h1);
    y += h1 + 5;
    lbLines->setGeometry(10, y, w, listHeight);
    y += listHeight + 5;
    Label2->setGeometry(10, y, w, h2);
    y += h2 + 5;
    edLine->setGeometry(10, y, w, he);
    y += he + 5;
    const int bw = btnOK->sizeHint().width();
    btnOK->setGeometry(20, y, bw, hb);
    btnCancel->setGeometry(width() - 20 - bw, y, bw, hb);
}

} // namespace tremola
