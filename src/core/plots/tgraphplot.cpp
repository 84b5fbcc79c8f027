#include "plots/tgraphplot.h"

namespace tremola {

TGraphPlot::TGraphPlot(const QString &name) : Name(name) {}

TGraphPlot::~TGraphPlot() = default;

void TGraphPlot::SetUnits(int value)
{
    m_units = qBound(1, value, 3);
}

void TGraphPlot::SetLineCount(int n)
{
    n = qMax(0, n);
    while (int(m_lines.size()) > n)
        m_lines.pop_back();
    while (int(m_lines.size()) < n)
        m_lines.push_back(std::make_unique<TLine>(this));
}

void TGraphPlot::SetPointCount(int n)
{
    n = qMax(0, n);
    for (const auto &line : m_lines)
        line->Points.resize(size_t(n));
}

QString TGraphPlot::PlotUnitLabel(const QString &placeholder, int units)
{
    if (units >= 3)
        return placeholder;
    const bool english = units != 2;
    QString text = placeholder;
    if (text.contains(QLatin1String("F2")))
        text.replace(QLatin1String("F2"), english ? QLatin1String("tons") : QLatin1String("kN"));
    else if (text.contains(QLatin1String("F1")))
        text.replace(QLatin1String("F1"), english ? QLatin1String("kips") : QLatin1String("kN"));
    else
        text.replace(QLatin1String("F"), english ? QLatin1String("lbs") : QLatin1String("kN"));
    if (text.contains(QLatin1String("L2")))
        text.replace(QLatin1String("L2"), english ? QLatin1String("ft") : QLatin1String("m"));
    else if (text.contains(QLatin1String("L1")))
        text.replace(QLatin1String("L1"), english ? QLatin1String("in") : QLatin1String("mm"));
    else
        text.replace(QLatin1String("L"), english ? QLatin1String("in") : QLatin1String("m"));
    return text;
}

QString TGraphPlot::AxisText(const QString &caption, const QString &units) const
{
    if (units.isEmpty())
        return caption;
    return caption + QStringLiteral(" (") + PlotUnitLabel(units, m_units) + QLatin1Char(')');
}

} // namespace tremola
