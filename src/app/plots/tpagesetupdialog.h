#pragma once

#include <functional>
#include <QFlags>

class QPrinter;
class QDialog;
class QWidget;

namespace tremola {

// Page margins for printing, kept in thousandths of inches or hundredths of millimetres, with
// smallest margins that a margin never goes below. Execute runs the platform's page setup dialog
// on a printer and keeps the margins and paper size the user accepts.
class TPageSetupDialog
{
public:
    enum TPageSetupFlag {
        poDefaultMinMargins = 0x1,
        poDisableMargins = 0x2,
        poMargins = 0x4,
        poMinMargins = 0x8,
        poDisableOrientation = 0x10,
        poDisablePaper = 0x20,
        poDisablePrinter = 0x40,
        poHundredthsOfMillimeters = 0x80,
        poThousandthsOfInches = 0x100,
    };
    Q_DECLARE_FLAGS(TPageOptions, TPageSetupFlag)

    TPageOptions Options() const { return m_options; }
    // The pairs DefaultMinMargins / MinMargins and HundredthsOfMillimeters / ThousandthsOfInches
    // exclude each other: a member newly added removes the other; when both are added at once,
    // DefaultMinMargins and HundredthsOfMillimeters win.
    void SetOptions(TPageOptions options);

    // A margin is never below its minimum; a minimum never above its margin.
    int MarginLeft() const { return m_margin[0]; }
    int MarginTop() const { return m_margin[1]; }
    int MarginRight() const { return m_margin[2]; }
    int MarginBottom() const { return m_margin[3]; }
    void SetMarginLeft(int value) { SetMargin(0, value); }
    void SetMarginTop(int value) { SetMargin(1, value); }
    void SetMarginRight(int value) { SetMargin(2, value); }
    void SetMarginBottom(int value) { SetMargin(3, value); }
    int MinMarginLeft() const { return m_minMargin[0]; }
    int MinMarginTop() const { return m_minMargin[1]; }
    int MinMarginRight() const { return m_minMargin[2]; }
    int MinMarginBottom() const { return m_minMargin[3]; }
    void SetMinMarginLeft(int value) { SetMinMargin(0, value); }
    void SetMinMarginTop(int value) { SetMinMargin(1, value); }
    void SetMinMarginRight(int value) { SetMinMargin(2, value); }
    void SetMinMarginBottom(int value) { SetMinMargin(3, value); }
    int PaperLength() const { return m_paperLength; }
    int PaperWidth() const { return m_paperWidth; }

    // Margins in inches, whatever unit they are kept in.
    double MarginInches(int side) const;

    // Shows the page setup dialog for `printer` with the margins; when accepted, keeps the
    // paper size and the margins the user chose and returns true.
    bool Execute(QPrinter &printer, QWidget *parent);
    // Runs a modal dialog; replaced by tests.
    std::function<int(QDialog &)> RunDialog;

private:
    void SetMargin(int side, int value);
    void SetMinMargin(int side, int value);
    double UnitsPerInch() const;
    void BuildMarginsDialog(QDialog &dialog, QPrinter &printer) const;
    void ApplyMarginsDialog(QDialog &dialog, QPrinter &printer) const;

    TPageOptions m_options = TPageOptions(poDefaultMinMargins) | poHundredthsOfMillimeters;
    int m_margin[4] = {0, 0, 0, 0};
    int m_minMargin[4] = {0, 0, 0, 0};
    int m_paperLength = 0;
    int m_paperWidth = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TPageSetupDialog::TPageOptions)

} // namespace tremola
