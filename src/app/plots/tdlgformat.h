#pragma once

#include <QDialog>
#include <QImage>

class QRadioButton;

namespace tremola {

class TDataEdit;
class TPrompter;

// "Save Attributes": the size of a saved image in inches and its resolution. OK computes the
// size in pixels; when an image of that size cannot be made, the result is Abort instead.
class TdlgFormat : public QDialog
{
    Q_OBJECT

public:
    enum { Abort = 3 };
    // The colours a saved image keeps.
    enum TColors { BlackAndWhite, Colors16, Colors256, HighColor, TrueColor };

    explicit TdlgFormat(TPrompter *prompter, QWidget *parent = nullptr);

    TDataEdit *deHeight;
    TDataEdit *deWidth;
    TDataEdit *dePPI;
    QRadioButton *rbBW;
    QRadioButton *rb16;
    QRadioButton *rb256;
    QRadioButton *rbHigh;
    QRadioButton *rbTrue;

    // The image sized by OK (null before OK, or after Abort) and its resolution.
    QImage Bitmap;
    int PixelsPerInch() const { return m_ppi; }
    TColors Colors() const;
    double WidthInches() const { return m_width; }
    double HeightInches() const { return m_height; }

    // The size and resolution the dialog proposes; sizes below the 2 in minimum are raised
    // to it.
    void SetDefaults(double widthInches, double heightInches, int pixelsPerInch);

    void btnOKClick();

private:
    int m_ppi = 72;
    double m_width = 6;
    double m_height = 4;
};

} // namespace tremola
