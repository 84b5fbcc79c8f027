#include "plots/tplotlayers.h"

#include "plots/tline.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace tremola {

namespace {

// The band's shade: light enough that the curves and the grid stay readable through it.
constexpr int BandAlpha = 56;

QPolygon Path(const TPlotLayers::TFrame &frame, const std::vector<TFloatPoint> &points)
{
    QPolygon path;
    path.reserve(int(points.size()));
    for (const TFloatPoint &p : points)
        path << TPlotScale::DataToPixel(frame.Area, frame.Range, frame.XOnTop, p.X, p.Y);
    return path;
}

QRect Inside(const QRect &area)
{
    return QRect(area.topLeft(), area.bottomRight() - QPoint(1, 1));
}

} // namespace

QString TPlotLayers::Name(int layer) const
{
    if (IsBand(layer))
        return BandName;
    const size_t k = size_t(layer - (HasBand() ? 1 : 0));
    return k < Overlays.size() ? Overlays[k].Name : QString();
}

bool TPlotLayers::IsShown(int layer) const
{
    return std::find(m_hidden.begin(), m_hidden.end(), layer) == m_hidden.end();
}

void TPlotLayers::SetShown(int layer, bool shown)
{
    m_hidden.erase(std::remove(m_hidden.begin(), m_hidden.end(), layer), m_hidden.end());
    if (!shown)
        m_hidden.push_back(layer);
}

TDataRange TPlotLayers::Range(const std::vector<std::unique_ptr<TLine>> &lines) const
{
    if (Count() == 0)
        return TPlotScale::ComputeDataRange(lines);
    std::vector<std::unique_ptr<TLine>> all;
    const auto add = [&all](const std::vector<TFloatPoint> &points) {
        all.push_back(std::make_unique<TLine>(nullptr));
        all.back()->Points = points;
    };
    for (const auto &line : lines)
        add(line->Points);
    for (const TStudyBand &band : Bands) {
        add(band.Low);
        add(band.High);
    }
    for (const TOverlayCurve &curve : Overlays)
        add(curve.Points);
    return TPlotScale::ComputeDataRange(all);
}

void TPlotLayers::DrawBands(QPainter &painter, const TFrame &frame,
                            const std::vector<QColor> &curveColours) const
{
    if (!HasBand() || !IsShown(0))
        return;
    painter.save();
    painter.setClipRect(Inside(frame.Area));
    for (const TStudyBand &band : Bands) {
        const QColor colour =
            curveColours.size() > size_t(band.Curve) ? curveColours[size_t(band.Curve)] : QColor();
        if (!colour.isValid() || band.Best.size() < 2)
            continue;
        QPolygon outline = Path(frame, band.High);
        const QPolygon low = Path(frame, band.Low);
        for (auto p = low.crbegin(); p != low.crend(); ++p)
            outline << *p;
        QColor shade = colour;
        shade.setAlpha(BandAlpha);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawPolygon(outline);
        // The best estimate, dashed: where the project's results are its own run it lies
        // under the project's curve.
        painter.setPen(QPen(colour, frame.PenWidth, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(Path(frame, band.Best));
    }
    painter.restore();
}

void TPlotLayers::DrawOverlays(QPainter &painter, const TFrame &frame,
                               const std::vector<QColor> &colours) const
{
    painter.save();
    painter.setClipRect(Inside(frame.Area));
    painter.setBrush(Qt::NoBrush);
    const int first = HasBand() ? 1 : 0;
    for (size_t k = 0; k < Overlays.size(); ++k) {
        const int layer = first + int(k);
        if (!IsShown(layer) || Overlays[k].Points.size() < 2)
            continue;
        const QColor colour = k < colours.size() ? colours[k] : QColor(Qt::black);
        painter.setPen(QPen(colour, frame.PenWidth, Qt::DashDotLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawPolyline(Path(frame, Overlays[k].Points));
    }
    painter.restore();
}

void TPlotLayers::DrawSample(QPainter &painter, int layer, const QRect &box, const QColor &colour,
                             int penWidth) const
{
    painter.save();
    if (IsBand(layer)) {
        QColor shade = colour;
        shade.setAlpha(BandAlpha * 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRect(box);
    } else {
        painter.setPen(QPen(colour, penWidth, Qt::DashDotLine, Qt::FlatCap));
        const int y = box.center().y();
        painter.drawLine(box.left(), y, box.right(), y);
    }
    painter.restore();
}

} // namespace tremola
