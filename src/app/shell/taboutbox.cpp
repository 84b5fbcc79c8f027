#include "shell/taboutbox.h"

#include "shell/tversioninfo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tremola {

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About ") + TVersionInfo::ProgramName());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    auto *names = new QVBoxLayout;
    auto *product = new QLabel(TVersionInfo::ProgramName(), this);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont large = product->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.6);
    product->setFont(large);
    m_version = new QLabel(QStringLiteral("Version 3.0"), this);
    m_version->setObjectName(QStringLiteral("Version"));
    names->addWidget(product);
    names->addWidget(m_version);
    head->addWidget(icon);
    head->addSpacing(12);
    head->addLayout(names);
    head->addStretch();
    top->addLayout(head);

    auto *comments = new QLabel(
        QStringLiteral("A program for Dynamic Analysis of Both Shallow and Deep Foundations Under "
                       "Harmonic, Transient and Random Loading"),
        this);
    comments->setObjectName(QStringLiteral("Comments"));
    comments->setAlignment(Qt::AlignCenter);
    comments->setWordWrap(true);
    comments->setMinimumWidth(comments->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 22);
    top->addWidget(comments);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(ok, 0, Qt::AlignHCenter);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    m_version->setText(QStringLiteral("Version ") + TVersionInfo::Version());
    QDialog::showEvent(event);
}

} // namespace tremola
