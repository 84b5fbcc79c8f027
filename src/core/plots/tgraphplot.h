#pragma once

#include "plots/tline.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tremola {

// What a chart's curves measure when they are amplitudes of the footing's harmonic motion:
// vibration criteria can be drawn behind those; None for every other chart.
enum class TPlotMotion { None, Displacement, Velocity, Acceleration };

// A plot definition: the texts, display options and curves of one chart. The results reader
// fills its curves; a plot window shows it and writes its display options back into it, so
// they survive closing and reopening the window until the curves are rebuilt.
class TGraphPlot
{
public:
    // Called with the curve index and a modifiable name when a plot window builds its legend.
    using TGetCaptionEvent = std::function<void(int index, QString &value)>;

    explicit TGraphPlot(const QString &name = QString());
    ~TGraphPlot();
    TGraphPlot(const TGraphPlot &) = delete;
    TGraphPlot &operator=(const TGraphPlot &) = delete;

    // Component name ("pltRealKXX").
    QString Name;

    QString Caption;
    QString CurveName = QStringLiteral("Curve #");
    QString XCaption;
    QString YCaption;
    QString XUnits;
    QString YUnits;
    bool XOnTop = true;
    bool ShowLegend = true;
    bool ShowFontWidth = true;
    int SizeFont = 10;
    int LegendFont = 11;
    int WidthLine = 1;
    int Markers = 1;
    TGetCaptionEvent onGetCaption;
    TPlotMotion Motion = TPlotMotion::None;
    // The Y values are in mm, mm/s or g rather than in the unit system's lengths.
    bool EngineeringUnits = false;
    // The criteria zones and limit lines (response amplitudes only) and the resonance check
    // (natural frequencies, running speeds and their bands) are drawn.
    bool ShowCriteria = true;
    bool ShowResonance = true;

    int Units() const { return m_units; }
    // Values above 3 become 3, values below 1 become 1.
    void SetUnits(int value);

    // Curves
    const std::vector<std::unique_ptr<TLine>> &Lines() const { return m_lines; }
    TLine &Line(int i) const { return *m_lines.at(size_t(i)); }
    TFloatPoint &Points(int i, int j) const { return Line(i).Points.at(size_t(j)); }
    int LineCount() const { return int(m_lines.size()); }
    int PointsPerLine() const { return m_lines.empty() ? 0 : int(m_lines.front()->Points.size()); }
    // Removes curves from the end or appends new ones; survivors keep their points and names.
    void SetLineCount(int n);
    // Cuts every curve to n points or appends (0, 0) points.
    void SetPointCount(int n);

    QStringList CurveNames;
    QString GraphTitle;
    bool TitleOnTop = false;
    bool LimitCurves = true;

    // The open plot window, if any. It is a window of the desktop program; the definition only
    // knows whether it exists.
    QPointer<QObject> PlotWindow;
    bool WindowCreated() const { return !PlotWindow.isNull(); }

    // The unit text of an axis for a unit system: 1 English, 2 SI, 3 the placeholder itself.
    static QString PlotUnitLabel(const QString &placeholder, int units);
    // An axis text: the caption, followed by " (" unit label ")" when there is a placeholder.
    QString AxisText(const QString &caption, const QString &units) const;
    QString XText() const { return AxisText(XCaption, XUnits); }
    QString YText() const { return AxisText(YCaption, YUnits); }

private:
    std::vector<std::unique_ptr<TLine>> m_lines;
    int m_units = 1;
};

} // namespace tremola
