#include "shell/tqtprompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace tremola {

namespace {

// Messages of the core break lines with a carriage return; a message box breaks on '\n'.
QString LineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

void TQtPrompter::Information(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, QApplication::applicationName(), LineBreaks(text));
}

void TQtPrompter::Error(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, QApplication::applicationName(), LineBreaks(text));
}

TPrompter::Answer TQtPrompter::Confirm(QWidget *parent, const QString &text)
{
    const auto button = QMessageBox::question(
        parent, QApplication::applicationName(), LineBreaks(text),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    switch (button) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return Cancel;
    }
}

QString TQtPrompter::OpenFileName(QWidget *parent, const QString &title, const QString &directory,
                                  const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, directory, filter);
}

QString TQtPrompter::SaveFileName(QWidget *parent, const QString &title, const QString &fileName,
                                  const QString &filter, const QString &defaultSuffix,
                                  QString *selectedFilter)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    // A name typed without an extension gets the one of the filter chosen, not always the first.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, defaultSuffix](const QString &chosen) {
                         const QString suffix = TPrompter::FilterSuffix(chosen);
                         dialog.setDefaultSuffix(suffix.isEmpty() ? defaultSuffix : suffix);
                     });
    if (selectedFilter && !selectedFilter->isEmpty()) {
        dialog.selectNameFilter(*selectedFilter);
        const QString suffix = TPrompter::FilterSuffix(*selectedFilter);
        if (!suffix.isEmpty())
            dialog.setDefaultSuffix(suffix);
    }
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

bool TQtPrompter::ChoosePrinter(QWidget *parent, QPrinter &printer, bool offerSelection)
{
    QPrintDialog dialog(&printer, parent);
    if (offerSelection)
        dialog.setOption(QAbstractPrintDialog::PrintSelection);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tremola
