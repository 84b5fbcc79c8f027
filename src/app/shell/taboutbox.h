#pragma once

#include <QDialog>

class QLabel;

namespace tremola {

// The about box: the program icon, name, version and a one-sentence description. Shown modally.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_version;
};

} // namespace tremola
