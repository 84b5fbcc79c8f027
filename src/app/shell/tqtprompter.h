#pragma once

#include "shell/tprompter.h"

namespace tremola {

// The program's prompter: Qt's message boxes, file and print dialogs.
class TQtPrompter : public TPrompter
{
public:
    void Information(QWidget *parent, const QString &text) override;
    void Error(QWidget *parent, const QString &text) override;
    Answer Confirm(QWidget *parent, const QString &text) override;
    QString OpenFileName(QWidget *parent, const QString &title, const QString &directory,
                         const QString &filter) override;
    QString SaveFileName(QWidget *parent, const QString &title, const QString &fileName,
                         const QString &filter, const QString &defaultSuffix,
                         QString *selectedFilter = nullptr) override;
    bool ChoosePrinter(QWidget *parent, QPrinter &printer, bool offerSelection = false) override;
};

} // namespace tremola
