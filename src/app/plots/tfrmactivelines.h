#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace tremola {

// "Active Curves": which curves have a legend entry and a menu item. Each entry shows the
// curve's state (" yes : " or " no  : ") and its name.
class TfrmActiveLines : public QDialog
{
    Q_OBJECT

public:
    static QString Yes() { return QStringLiteral(" yes : "); }
    static QString No() { return QStringLiteral(" no  : "); }

    TfrmActiveLines(const QStringList &names, const QStringList &states, QWidget *parent = nullptr);

    QStringList States() const { return m_states; }
    // Toggles the state of one entry and rebuilds its text.
    void SetKodeLines(int row);
    // "Activate/Desactivate Selected": the focused entry when exactly one is selected,
    // otherwise every selected entry.
    void ToggleSelected();
    void SetAll(bool active);

    QListWidget *lbLines;
    QPushButton *btnToggle;
    QPushButton *btnAll;
    QPushButton *btnNone;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void SetLineNames();
    void Resizes();

    QStringList m_names;
    QStringList m_states;
    QLabel *m_label;
    QLabel *m_activeLabel;
    QLabel *m_curveLabel;
};

} // namespace tremola
