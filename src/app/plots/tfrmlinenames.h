#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tremola {

class TPrompter;

// "Legend": renames curves. The list holds every curve's name; the text box edits the selected
// one and refuses an empty name.
class TfrmLineNames : public QDialog
{
    Q_OBJECT

public:
    TfrmLineNames(TPrompter *prompter, const QStringList &names, QWidget *parent = nullptr);

    // The names as the list holds them now.
    QStringList Names() const;
    // Selects an entry: the text box takes its name and colour.
    void SelectEntry(int row);
    // What Enter and leaving the text box do: an empty text is refused with a message and the
    // entry's name comes back; otherwise the selected entry takes the text.
    void CommitText();

    QLabel *Label1;
    QListWidget *lbLines;
    QLabel *Label2;
    QLineEdit *edLine;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormResize();

    TPrompter *m_prompter;
    bool m_committing = false;
};

} // namespace tremola
