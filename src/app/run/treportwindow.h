#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tremola {

class TPrompter;

// A read-only child window showing one of the project's texts (the output text, the run notes
// or the data file) in a fixed-width font, with find, copy, print and export to PDF. It is the
// program's own reader, used when no external text editor is set.
class TReportWindow : public QWidget
{
    Q_OBJECT

public:
    TReportWindow(TPrompter &prompter, QWidget *parent = nullptr);

    // Shows the file's text under `title`; false (the text unchanged) when it cannot be read,
    // with the reason in ReadFailure().
    bool Open(const QString &fileName, const QString &title);
    // Reads the file again, as after a new run; false when it cannot be read.
    bool Reload();
    QString FileName() const { return m_fileName; }
    QString ReadFailure() const { return m_failure; }
    // Room for the report's tables, about a hundred columns by thirty lines.
    QSize sizeHint() const override;

    // Selects the next (previous) occurrence of the find field's text, going round the end of
    // the text; false, with a note under the text, when there is none.
    bool FindNext();
    bool FindPrevious();
    void ShowFind();
    void Copy();
    void Print();
    // Asks for a file name and writes the text there as a PDF.
    void ExportPdf();

private:
    bool Find(bool backward);
    void AddAction(const QString &text, const QString &name, const QKeySequence &shortcut,
                   const std::function<void()> &handler);

    TPrompter &m_prompter;
    QString m_fileName;
    QString m_title;
    QString m_failure;
    QPlainTextEdit *m_text = nullptr;
    QLineEdit *m_find = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace tremola
