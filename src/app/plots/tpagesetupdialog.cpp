#include "plots/tpagesetupdialog.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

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

bool TPageSetupDialog::Execute(QPrinter &printer, QWidget *parent)
{
    const double toMm = 25.4 / UnitsPerInch();
    printer.setFullPage(false);
    printer.setPageMargins(
        QMarginsF(m_margin[0] * toMm, m_margin[1] * toMm, m_margin[2] * toMm, m_margin[3] * toMm),
        QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    const int result = RunDialog ? RunDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return false;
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
