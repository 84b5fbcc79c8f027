#pragma once

#include "shell/tprompter.h"

#include <QPrinter>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

// Answers the program's questions from a script and records everything it was shown, so a test
// drives the windows without a modal dialog. A question that finds no scripted answer fails the
// running test and answers Cancel (or an empty file name).
class ScriptedPrompter : public tremola::TPrompter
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

    // Script
    QQueue<Answer> answers;
    QQueue<QString> fileNames;
    // The filter chosen in the next save dialogs; the one it started with when empty.
    QQueue<QString> filters;
    // The next print dialogs: each sets the printer up (a PDF file, say) and answers whether to
    // print.
    QQueue<std::function<bool(QPrinter &printer)>> printers;

    // Record, in order: "info: ...", "error: ...", "confirm: ...", "open: <title>",
    // "save: <title>", "print: <document name>".
    QStringList log;
    // What each save dialog proposed: the file name it started with and its filters.
    QStringList proposedNames;
    QStringList proposedFilters;
    QStringList messages() const; // the texts of information and error boxes, in order
    void clear();
};
