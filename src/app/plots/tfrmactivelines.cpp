#include "plots/tfrmactivelines.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tremola {

TfrmActiveLines::TfrmActiveLines(const QStringList &names, const QStringList &states,
                                 QWidget *parent)
    : QDialog(parent), m_names(names), m_states(states)
{
    setObjectName(QStringLiteral("frmActiveLines"));
    setWindowTitle(QStringLiteral("Active Curves"));
    m_label = new QLabel(QStringLiteral("Select Curve to Active/Desactive"), this);
    m_activeLabel = new QLabel(QStringLiteral("Active :"), this);
    m_curveLabel = new QLabel(QStringLiteral("Curve"), this);
    lbLines = new QListWidget(this);
    lbLines->setObjectName(QStringLiteral("lbLines"));
    lbLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const auto button = [this](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btnToggle = button("btnToggle", "Activate/Desactivate Selected");
    btnAll = button("btnAll", "Activate All");
    btnNone = button("btnNone", "Desactivate All");
    btnOK = button("btnOK", "&OK");
    btnCancel = button("btnCancel", "&Cancel");
    connect(btnToggle, &QPushButton::clicked, this, &TfrmActiveLines::ToggleSelected);
    connect(btnAll, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbLines, &QListWidget::itemDoubleClicked, this,
            [this] { SetKodeLines(lbLines->currentRow()); });
    SetLineNames();
    if (lbLines->count() > 0)
        lbLines->setCurrentRow(0);
    setMinimumSize(190, 234);
    resize(300, 340);
}

void TfrmActiveLines::SetLineNames()
{
    lbLines->clear();
    for (int i = 0; i < m_names.size(); ++i)
        lbLines->addItem(m_states.value(i) + QStringLiteral("   ") + m_names[i]);
}

void TfrmActiveLines::SetKodeLines(int row)
{
    if (row < 0 || row >= m_states.size())
        return;
    m_states[row] = m_states[row] == Yes() ? No() : Yes();
    lbLines->item(row)->setText(m_states[row] + QStringLiteral("   ") + m_names[row]);
}

void TfrmActiveLines::ToggleSelected()
{
    const QList<QListWidgetItem *> selected = lbLines->selectedItems();
    if (selected.size() == 1) {
        SetKodeLines(lbLines->currentRow());
        return;
    }
    for (QListWidgetItem *item : selected)
        SetKodeLines(lbLines->row(item));
}

void TfrmActiveLines::SetAll(bool active)
{
    for (int i = 0; i < m_states.size(); ++i) {
        m_states[i] = active ? Yes() : No();
        lbLines->item(i)->setText(m_states[i] + QStringLiteral("   ") + m_names[i]);
    }
}

void TfrmActiveLines::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Resizes();
}

void TfrmActiveLines::Resizes()
{
    const int w = width() - 20;
    const int hl = m_label->sizeHint().height();
    const int hb = btnOK->sizeHint().height();
    int y = 10;
    m_label->setGeometry(10, y, w, hl);
    y += hl + 10;
    m_activeLabel->setGeometry(10, y, w / 3, hl);
    m_curveLabel->setGeometry(10 + w / 3, y, w - w / 3, hl);
    y += hl;
    const int listHeight = qMax(0, height() - y - 3 * hb - 50);
    lbLines->setGeometry(10, y, w, listHeight);
    y += listHeight + 10;
    btnToggle->setGeometry(15, y, w - 5, hb);
    y += hb + 10;
    const int bw = (w - 10) / 2;
    btnAll->setGeometry(10, y, bw, hb);
    btnNone->setGeometry(width() - 10 - bw, y, bw, hb);
    y += hb + 10;
    const int ow = btnOK->sizeHint().width();
    btnOK->setGeometry(20, y, ow, hb);
    btnCancel->setGeometry(width() - 20 - ow, y, ow, hb);
}

} // namespace tremola
