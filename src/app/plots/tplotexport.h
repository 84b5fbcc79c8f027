#pragma once

#include "plots/tdlgformat.h"

#include <QString>

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace tremola {

class TPlotPainter;
class TPrompter;

// Saves a chart drawn by the plot painter: images (.png, .bmp), drawings (.svg), PDF pages and
// the curves' numbers (.csv). The chart's own layout is kept: it is restored after each file.
class TPlotExport
{
public:
    // Draws the chart on a PDF printer, laid out as the owner prints it.
    using PrintPdf = std::function<void(QPrinter &)>;
    // Runs a modal dialog and returns its result.
    using RunDialog = std::function<int(QDialog &)>;

    TPlotExport(TPlotPainter &chart, PrintPdf printPdf);

    // The filters of the save dialog, the first the one it starts with.
    static QString Filters();

    // Writes the chart into a file by its extension: images and drawings of `widthInches` ×
    // `heightInches` at `pixelsPerInch` in the colours chosen, PDF pages through the owner's
    // print, CSV the curves' numbers. Returns false with a message when it was not written.
    bool ExportTo(const QString &fileName, double widthInches, double heightInches,
                  int pixelsPerInch, QString *error = nullptr,
                  TdlgFormat::TColors colors = TdlgFormat::TrueColor);

    // The save command: asks for the file, starting at `fileBase` with the first filter; the
    // filter chosen decides the format and the extension. Images then ask for their size,
    // proposing the size `window` shows at the screen's resolution in full colour. Failures are
    // shown through the prompter.
    void Save(QWidget *window, TPrompter &prompter, const QString &fileBase, const RunDialog &run);

private:
    TPlotPainter &m_chart;
    PrintPdf m_printPdf;
};

} // namespace tremola
