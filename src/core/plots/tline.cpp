#include "plots/tline.h"

#include "entry/numberformat.h"
#include "plots/tgraphplot.h"

namespace tremola {

TLine::TLine(TGraphPlot *plot) : Plot(plot)
{
    if (!plot)
        return;
    Number = plot->LineCount() + 1;
    Points.resize(size_t(plot->PointsPerLine()));
}

int TLine::Index() const
{
    if (!Plot)
        return -1;
    const auto &lines = Plot->Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].get() == this)
            return int(i);
    }
    return -1;
}

QString TLine::LineName() const
{
    if (!GivenName.isEmpty())
        return GivenName;
    if (!Plot)
        return NumberFormat::General(Number, 15);
    const int i = Index();
    if (i >= 0 && i < Plot->CurveNames.size())
        return Plot->CurveNames[i];
    return Plot->CurveName + NumberFormat::General(Number, 15);
}

} // namespace tremola
