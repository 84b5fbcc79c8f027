#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace tremola {

// "Graph Caption": the title line of a chart and whether it stands at the top or the bottom.
class TfrmGraphCaption : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmGraphCaption(QWidget *parent = nullptr);

    QLineEdit *edtCaption;
    QRadioButton *rbTop;
    QRadioButton *rbBottom;
};

} // namespace tremola
