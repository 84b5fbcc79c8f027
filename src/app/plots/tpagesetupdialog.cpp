#include "plots/tpagesetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

#include <memory>

namespace tremola {

void TPageSetupDialog::SetOptions(TPageOptions options)
{
    const TPageOptions added = options & ~m_options;
    const auto exclusive = [&](TPageSetupFlag winner, TPageSetupFlag other) {
        if (added.testFlag(winner))
            options &= ~TPageOptions(other);
        else if (added.testFlag(other))
            options &= ~TPageOptions(winner);
    };
    exclusive(poDefaultMinMargins, poMinMargins);
    exclusive(poHundredthsOfMillimeters, poThousandthsOfInches);
    m_options = options;
}

void TPageSetupDialog::SetMargin(int side, int value)
{
    m_margin[side] = qMax(value, m_minMargin[side]);
}

void TPageSetupDialog::SetMinMargin(int side, int value)
{
    m_minMargin[side] = qMin(value, m_margin[side]);
}

double TPageSetupDialog::UnitsPerInch() const
{
    return m_options.testFlag(poThousandthsOfInches) ? 1000.0 : 2540.0;
}

double TPageSetupDialog::MarginInches(int side) const
{
    return m_margin[side] / UnitsPerInch();
}

void TPageSetupDialog::BuildMarginsDialog(QDialog &dialog, QPrinter &printer) const
{
    auto *form = new QFormLayout(&dialog);
    auto *orientation = new QComboBox(&dialog);
    orientation->setObjectName(QStringLiteral("Orientation"));
    orientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    orientation->setCurrentIndex(printer.pageLayout().orientation() == QPageLayout::Landscape ? 1
                                                                                              : 0);
    form->addRow(QStringLiteral("&Orientation"), orientation);
    const char *names[4] = {"Left", "Top", "Right", "Bottom"};
    for (int side = 0; side < 4; ++side) {
        auto *edit = new QDoubleSpinBox(&dialog);
        edit->setObjectName(QString::fromLatin1(names[side]));
        edit->setDecimals(2);
        edit->setSingleStep(0.1);
        edit->setSuffix(QStringLiteral(" in"));
        edit->setRange(m_minMargin[side] / UnitsPerInch(), 10);
        edit->setValue(m_margin[side] / UnitsPerInch());
        form->addRow(QStringLiteral("&") + QString::fromLatin1(names[side]), edit);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
}

void TPageSetupDialog::ApplyMarginsDialog(QDialog &dialog, QPrinter &printer) const
{
    if (auto *orientation = dialog.findChild<QComboBox *>(QStringLiteral("Orientation")))
        printer.setPageOrientation(orientation->currentIndex() == 1 ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    const char *names[4] = {"Left", "Top", "Right", "Bottom"};
    double inches[4];
    for (int side = 0; side < 4; ++side) {
        auto *edit = dialog.findChild<QDoubleSpinBox *>(QString::fromLatin1(names[side]));
        inches[side] = edit ? edit->value() : m_margin[side] / UnitsPerInch();
    }
    printer.setPageMargins(
        QMarginsF(inches[0] * 25.4, inches[1] * 25.4, inches[2] * 25.4, inches[3] * 25.4),
        QPageLayout::Millimeter);
}

bool TPageSetupDialog::Execute(QPrinter &printer, QWidget *parent)
{
    const double toMm = 25.4 / UnitsPerInch();
    printer.setFullPage(false);
    printer.setPageMargins(
        QMarginsF(m_margin[0] * toMm, m_margin[1] * toMm, m_margin[2] * toMm, m_margin[3] * toMm),
        QPageLayout::Millimeter);
    // The platform's page setup dialog works only on installed printers; printing to a PDF file
    // gets a small dialog of its own with the margins and the orientation.
    std::unique_ptr<QDialog> dialog;
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        dialog = std::make_unique<QPageSetupDialog>(&printer, parent);
    } else {
        dialog = std::make_unique<QDialog>(parent);
        BuildMarginsDialog(*dialog, printer);
    }
    dialog->setWindowTitle(QStringLiteral("Page Setup"));
    const int result = RunDialog ? RunDialog(*dialog) : dialog->exec();
    if (result != QDialog::Accepted)
        return false;
    if (printer.outputFormat() != QPrinter::NativeFormat)
        ApplyMarginsDialog(*dialog, printer);
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    m_paperWidth = qRound(paper.width() / toMm);
    m_paperLength = qRound(paper.height() / toMm);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    SetMarginLeft(qRound(margins.left() / toMm));
    SetMarginTop(qRound(margins.top() / toMm));
    SetMarginRight(qRound(margins.right() / toMm));
    SetMarginBottom(qRound(margins.bottom() / toMm));
    return true;
}

} // namespace tremola
