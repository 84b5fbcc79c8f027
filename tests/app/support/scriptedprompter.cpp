/*
 * Stands in for the program's prompter in tests: each dialog call appends a prefixed line to `log`
 * and takes its reply from the front of the matching scripted queue. When a call finds its queue
 * empty, the running test fails and the call returns a refusal, so the code under test can carry
 * on. `messages()` reads information and error texts back from the log, and `clear()` empties the
 * script and the record for reuse.
 */
#include "scriptedprompter.h"

#include <QTest>

void ScriptedPrompter::Information(QWidget *, const QString &text)
{
    log << QStringLiteral("info: ") + text;
}

void ScriptedPrompter::Error(QWidget *, const QString &text)
{
    log << QStringLiteral("error: ") + text;
}

tremola::TPrompter::Answer ScriptedPrompter::Confirm(QWidget *, const QString &text)
{
    log << QStringLiteral("confirm: ") + text;
    if (answers.isEmpty()) {
        // qFail records the failure but does not leave the code under test, so Cancel is still
        // returned for it to handle.
        QTest::qFail("unexpected question", __FILE__, __LINE__);
        return Cancel;
    }
    return answers.dequeue();
}

QString ScriptedPrompter::OpenFileName(QWidget *, const QString &title, const QString &,
                                       const QString &)
{
    log << QStringLiteral("open: ") + title;
    if (fileNames.isEmpty()) {
        QTest::qFail("unexpected open dialog", __FILE__, __LINE__);
        return {};
    }
    return fileNames.dequeue();
}

QString ScriptedPrompter::SaveFileName(QWidget *, const QString &title, const QString &fileName,
                                       const QString &filter, const QString &,
                                       QString *selectedFilter)
{
    log << QStringLiteral("save: ") + title;
    // The proposal is recorded before any check, so it is kept even for an unexpected save dialog.
    proposedNames << fileName;
    proposedFilters << filter;
    // A filter is used only when the caller asks for one; otherwise it stays queued for a later
    // dialog.
    if (selectedFilter && !filters.isEmpty())
        *selectedFilter = filters.dequeue();
    if (fileNames.isEmpty()) {
        QTest::qFail("unexpected save dialog", __FILE__, __LINE__);
        return {};
    }
    return fileNames.dequeue();
}

bool ScriptedPrompter::ChoosePrinter(QWidget *, QPrinter &printer, bool offerSelection)
{
    log << QStringLiteral("print: ") + printer.docName() +
               (offerSelection ? QStringLiteral(" (selection offered)") : QString());
    if (printers.isEmpty()) {
        QTest::qFail("unexpected print dialog", __FILE__, __LINE__);
        return false;
    }
    // The scripted function both sets the printer up and gives the answer, so one entry covers one
    // print dialog.
    return printers.dequeue()(printer);
}

QStringList ScriptedPrompter::messages() const
{
    QStringList texts;
    // Prefixes are cut by their lengths: 6 for "info: " and 7 for "error: ". Confirm, open, save
    // and print entries are skipped.
    for (const QString &entry : log) {
        if (entry.startsWith(QStringLiteral("info: ")))
            texts << entry.mid(6);
        else if (entry.startsWith(QStringLiteral("error: ")))
            texts << entry.mid(7);
    }
    return texts;
}

void ScriptedPrompter::clear()
{
    // Empties the scripted replies as well as the record, so leftover answers cannot reach a later
    // dialog.
    answers.clear();
    fileNames.clear();
    filters.clear();
    printers.clear();
    log.clear();
    proposedNames.clear();
    proposedFilters.clear();
}
