/*
 * Adds a row to a dialog's box layout: a note label that takes the spare width, with a "Data
 * Button" at its right that runs the given callback when clicked. The transient and random loading
 * dialogs both use it to open their data tables.
 */
#include "editors/tloaddatarow.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tremola {

void TLoadDataRow::Add(QWidget *dialog, QBoxLayout *layout, const QString &note,
                       const std::function<void()> &open)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(note, dialog);
    label->setObjectName(QStringLiteral("Label4"));
    auto *button = new QPushButton(QStringLiteral("Data Button"), dialog);
    button->setObjectName(QStringLiteral("Button1"));
    // The label's stretch factor of 1 pushes the button to the right edge.
    row->addWidget(label, 1);
    row->addWidget(button);
    layout->addLayout(row);
    // The dialog is the connection's context, so the callback stops being called once the dialog
    // is destroyed. Qt keeps its own copy of open.
    QObject::connect(button, &QPushButton::clicked, dialog, open);
}

} // namespace tremola
