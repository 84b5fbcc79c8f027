#include "plots/tplotcsv.h"

#include "entry/numberformat.h"
#include "plots/tgraphplot.h"

namespace tremola {

namespace {

// Frequencies in Hz are the plot file's circular frequencies divided by 6.2832, a constant of
// five significant digits: more digits would only show its difference from 2 pi
// ("0.499998830785268653" for 0.5 Hz).
constexpr int FrequencyDigits = 5;

} // namespace

QString TPlotCsv::Field(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString TPlotCsv::Text(const TGraphPlot &plot)
{
    const QString eol = QStringLiteral("\r\n");
    const QString yUnits =
        plot.YUnits.isEmpty() ? QString() : TGraphPlot::PlotUnitLabel(plot.YUnits, plot.Units());
    QString text = QStringLiteral("Frequency (Hz)");
    for (const auto &line : plot.Lines()) {
        QString name = line->LineName();
        if (!yUnits.isEmpty())
            name += QStringLiteral(" (") + yUnits + QLatin1Char(')');
        text += QLatin1Char(',') + Field(name);
    }
    text += eol;
    const int n = plot.PointsPerLine();
    for (int j = 0; j < n; ++j) {
        text += NumberFormat::General(plot.Points(0, j).X, FrequencyDigits);
        for (const auto &line : plot.Lines()) {
            text += QLatin1Char(',');
            if (size_t(j) < line->Points.size())
                text += NumberFormat::G18(line->Points[size_t(j)].Y);
        }
        text += eol;
    }
    return text;
}

} // namespace tremola
