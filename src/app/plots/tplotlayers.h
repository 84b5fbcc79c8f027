#pragma once

#include "plots/tplotscale.h"
#include "plots/tstudyband.h"
#include "verdict/toverlaysource.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace tremola {

class TLine;

// What a plot draws besides its own curves: the band of the project's soil-bounds study around
// the best estimate, behind the curves, and the curves of other runs, over them. Each is one
// legend entry (the band first) that can be hidden like a curve.
class TPlotLayers
{
public:
    // Where the chart draws: its plot area, data range and the width of its curves' pens.
    struct TFrame
    {
        QRect Area;
        TDataRange Range;
        bool XOnTop = true;
        int PenWidth = 1;
    };

    // The legend text of the band; empty without a band.
    QString BandName;
    std::vector<TStudyBand> Bands;
    std::vector<TOverlayCurve> Overlays;

    bool HasBand() const { return !BandName.isEmpty(); }
    // The legend entries: the band (when there is one), then each curve of the other runs.
    int Count() const { return (HasBand() ? 1 : 0) + int(Overlays.size()); }
    bool IsBand(int layer) const { return HasBand() && layer == 0; }
    QString Name(int layer) const;
    bool IsShown(int layer) const;
    void SetShown(int layer, bool shown);

    // The band's legend colour: the bands themselves take their curves' colours.
    static QColor BandColour() { return QColor(0x80, 0x80, 0x80); }

    // The data range of `lines` and the layers together, rounded out as the plot's own.
    TDataRange Range(const std::vector<std::unique_ptr<TLine>> &lines) const;

    // The bands, each shaded in the colour of its curve; `curveColours[i]` is curve i's colour,
    // invalid when the curve is not drawn (its band is not either).
    void DrawBands(QPainter &painter, const TFrame &frame,
                   const std::vector<QColor> &curveColours) const;
    // The other runs' curves, dashed, layer k in `colours[k]`.
    void DrawOverlays(QPainter &painter, const TFrame &frame,
                      const std::vector<QColor> &colours) const;
    // The legend's sample of `layer`: a shaded box for the band, a dashed stroke for a curve.
    void DrawSample(QPainter &painter, int layer, const QRect &box, const QColor &colour,
                    int penWidth) const;

private:
    std::vector<int> m_hidden;
};

} // namespace tremola
