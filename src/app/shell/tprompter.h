#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace tremola {

// Every message box, question, file and print dialog of the program goes through this interface:
// the program answers it with Qt's dialogs, the tests with a script, so no test waits on a
// modal window.
class TPrompter
{
public:
    enum Answer { Yes, No, Cancel };

    virtual ~TPrompter() = default;

    // Information box with an OK button.
    virtual void Information(QWidget *parent, const QString &text) = 0;
    // An error that reached the main window (a file that could not be read or written).
    virtual void Error(QWidget *parent, const QString &text) = 0;
    // Confirmation with Yes, No and Cancel.
    virtual Answer Confirm(QWidget *parent, const QString &text) = 0;
    // File dialogs; an empty result means the user cancelled. `filter` is in Qt's form
    // ("TREMOLA 3.0.7 (*.dnd);;All Files (*)"). `selectedFilter`, when given, names the filter
    // the dialog starts with and receives the one the user chose.
    virtual QString OpenFileName(QWidget *parent, const QString &title, const QString &directory,
                                 const QString &filter) = 0;
    virtual QString SaveFileName(QWidget *parent, const QString &title, const QString &fileName,
                                 const QString &filter, const QString &defaultSuffix,
                                 QString *selectedFilter = nullptr) = 0;
    // The print dialog: sets `printer` up (which printer or file, pages, paper) and says whether
    // to print; false when the user cancelled. `offerSelection` offers printing only what is
    // selected, which the printer's print range then says.
    virtual bool ChoosePrinter(QWidget *parent, QPrinter &printer, bool offerSelection = false) = 0;

    // The extension of a filter's first pattern, lower case: "png" for "PNG image (*.png)";
    // empty when it has none ("All Files (*)").
    static QString FilterSuffix(const QString &filter)
    {
        const qsizetype start = filter.indexOf(QLatin1String("*.")) + 2;
        if (start < 2)
            return {};
        qsizetype end = start;
        while (end < filter.size() && filter[end].isLetterOrNumber())
            ++end;
        return filter.mid(start, end - start).toLower();
    }
};

} // namespace tremola
