#include "plots/tfrmgraphcaption.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tremola {

TfrmGraphCaption::TfrmGraphCaption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGraphCaption"));
    setWindowTitle(QStringLiteral("Graph Caption"));
    auto *label = new QLabel(QStringLiteral("Enter Graph Caption"), this);
    edtCaption = new QLineEdit(this);
    edtCaption->setObjectName(QStringLiteral("edtCaption"));
    label->setBuddy(edtCaption);
    auto *location = new QGroupBox(QStringLiteral("Caption Location"), this);
    auto *locationLayout = new QHBoxLayout(location);
    rbTop = new QRadioButton(QStringLiteral("Top"), location);
    rbTop->setObjectName(QStringLiteral("rbTop"));
    rbBottom = new QRadioButton(QStringLiteral("Bottom"), location);
    rbBottom->setObjectName(QStringLiteral("rbBottom"));
    locationLayout->addWidget(rbTop);
    locationLayout->addWidget(rbBottom);
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edtCaption);
    layout->addWidget(location);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(320, sizeHint().height());
}

} // namespace tremola
