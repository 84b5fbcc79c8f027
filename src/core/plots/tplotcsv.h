#pragma once

#include <QString>

namespace tremola {

class TGraphPlot;

// The curves of a plot definition as comma-separated text for a spreadsheet: a header line with
// the frequency column and one column per curve (its name and the Y unit label), then one line
// per point with the frequency in Hz and each curve's value, 18 significant digits, '.' as
// decimal separator. Line ends are CR LF.
class TPlotCsv
{
public:
    static QString Text(const TGraphPlot &plot);
    // A field quoted when it holds a comma, a quote or a line break.
    static QString Field(const QString &text);
};

} // namespace tremola
