#include "plots/tplotpainter.h"

#include "entry/numberformat.h"
#include "plots/tgraphplot.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

#include <cmath>

namespace tremola {

namespace {

const QRgb PaletteColours[17] = {0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x800000,
                                 0x000080, 0xFF00FF, 0x808000, 0x008080, 0x808080, 0x00FF00,
                                 0x808080, 0xC0C0C0, 0xC0C0C0, 0xFFFF00, 0x00FFFF};

int Round(double v)
{
    return int(std::lround(v));
}

// One tick label: the index of its major tick, its text and where it goes.
struct TTickLabel
{
    int Major = 0;
    QString Text;
    QRect Box;
};

bool Touches(const QRect &box, const QList<QRect> &others, int gap)
{
    const QRect grown = box.adjusted(-gap, -gap, gap, gap);
    for (const QRect &other : others) {
        if (grown.intersects(other))
            return true;
    }
    return false;
}

// The labels of one axis to draw: every major tick's when they stand apart, else those of
// every 2nd, 5th, 10th, ... major tick, the first spacing at which no two touch, so the labels
// stay evenly spaced and zero keeps its label. A label that touches one of `placed` (the other
// axis's, at the corner) is left out.
QList<TTickLabel> LabelsToDraw(const QList<TTickLabel> &labels, const QList<QRect> &placed, int gap)
{
    const int strides[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    QList<TTickLabel> chosen;
    for (const int stride : strides) {
        chosen.clear();
        QList<QRect> boxes;
        bool apart = true;
        for (const TTickLabel &label : labels) {
            if (((label.Major % stride) + stride) % stride != 0)
                continue;
            if (Touches(label.Box, boxes, gap)) {
                apart = false;
                break;
            }
            boxes.append(label.Box);
            chosen.append(label);
        }
        if (apart)
            break;
    }
    QList<TTickLabel> drawn;
    for (const TTickLabel &label : std::as_const(chosen)) {
        if (!Touches(label.Box, placed, gap))
            drawn.append(label);
    }
    return drawn;
}

// A label's start moved so that the label of `length` stays within [low, high].
int KeepWithin(int start, int length, int low, int high)
{
    return qMax(low, qMin(start, high - length));
}

} // namespace

TPlotPainter::TPlotPainter(TGraphPlot &plot) : m_plot(&plot) {}

QColor TPlotPainter::Palette(int index)
{
    return QColor(PaletteColours[((index % 17) + 17) % 17]);
}

QString TPlotPainter::FormatNumber(long double value, int digits)
{
    // General format with at least two exponent digits: 1.5E-07, 2E12.
    QString text = NumberFormat::General(value, digits);
    const int e = text.indexOf(QLatin1Char('E'));
    if (e < 0)
        return text;
    int start = e + 1;
    if (start < text.size() && text[start] == QLatin1Char('-'))
        ++start;
    if (text.size() - start < 2)
        text.insert(start, QLatin1Char('0'));
    return text;
}

QFont TPlotPainter::BaseFont(int pixelsPerInch)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(qMax(1, Round(14.0 * pixelsPerInch / 96)));
    return font;
}

int TPlotPainter::ScaledFontHeight() const
{
    return std::abs(CanvasFont.pixelSize() * m_plot->SizeFont / 10);
}

QFont TPlotPainter::RotatedFont(int weight) const
{
    QFont font = CanvasFont;
    font.setFamily(QStringLiteral("Times New Roman"));
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setPixelSize(qMax(1, CanvasFont.pixelSize() * m_plot->SizeFont / 10));
    return font;
}

void TPlotPainter::LayoutOn(const QWidget &widget)
{
    OutputTarget = TOutputTarget::Screen;
    OutputRect = QRect(QPoint(0, 0), QPoint(widget.width(), widget.height()));
    PixelsPerInchX = widget.logicalDpiX();
    PixelsPerInchY = widget.logicalDpiY();
    CanvasFont = BaseFont(widget.logicalDpiY());
    LayoutScreen();
}

void TPlotPainter::LayoutScreen()
{
    const int h = ScaledFontHeight();
    const int px = PixelsPerInchX;
    const int py = PixelsPerInchY;
    const QRect &o = OutputRect;
    int left = o.left() + 2 * h + px / 8 + h / 8;
    int right = o.right() - px / 4 - h / 2;
    int top, bottom;
    if (m_plot->XOnTop) {
        top = o.top() + 2 * h + py / 8 + h / 8;
        bottom = o.bottom() - py / 4 - h / 2;
    } else {
        top = o.top() + h / 2 + py / 4;
        bottom = o.bottom() - (2 * h + py / 8 + h / 8);
    }
    if (!m_plot->GraphTitle.isEmpty()) {
        if (m_plot->TitleOnTop)
            top += h / 8 + h;
        else
            bottom -= h;
    }
    ReserveHeader(top, bottom);
    PlotArea = QRect(QPoint(left, top), QPoint(right, bottom));
}

void TPlotPainter::LayoutPrint()
{
    const int h = ScaledFontHeight();
    const int px = PixelsPerInchX;
    const int py = PixelsPerInchY;
    const QRect &o = OutputRect;
    const int left = 2 * h + px / 8 + o.left() + h / 8;
    const int right = o.right();
    int top, bottom;
    if (m_plot->XOnTop) {
        top = 2 * h + px / 8 + o.top() + h / 8;
        bottom = o.bottom();
    } else {
        top = o.top();
        bottom = o.bottom() - (2 * h + px / 8 + h / 8);
    }
    if (!m_plot->GraphTitle.isEmpty()) {
        if (m_plot->TitleOnTop)
            top += py / 4;
        else
            bottom -= py / 2;
    }
    ReserveHeader(top, bottom);
    PlotArea = QRect(QPoint(left, top), QPoint(right, bottom));
}

TCriteriaOverlay::TFrame TPlotPainter::VerdictFrame(const QRect &plotArea) const
{
    return {m_plot, &Criteria, OutputRect, plotArea, DataRange, PixelsPerInchX, CanvasFont};
}

void TPlotPainter::ReserveHeader(int &top, int &bottom) const
{
    // The resonance check's statement and the verdict's key stand between the captions and the
    // plot area.
    const int height = TCriteriaOverlay::HeaderHeight(VerdictFrame(PlotArea));
    if (m_plot->XOnTop)
        bottom -= height;
    else
        top += height;
}

void TPlotPainter::ComputeRanges()
{
    DataRange = Layers.Range(m_plot->Lines());
    FullRange = DataRange;
}

void TPlotPainter::BuildLegend()
{
    Legend.clear();
    for (int i = 0; i < m_plot->LineCount(); ++i) {
        const TLine &line = m_plot->Line(i);
        if (!line.Active)
            continue;
        QString name = line.LineName();
        if (m_plot->onGetCaption)
            m_plot->onGetCaption(i, name);
        Legend << TLegendEntry{name, i};
    }
    for (int k = 0; k < Layers.Count(); ++k)
        Legend << TLegendEntry{Layers.Name(k), -1, k};
}

bool TPlotPainter::IsShown(const TLegendEntry &entry) const
{
    if (entry.Layer >= 0)
        return Layers.IsShown(entry.Layer);
    return entry.Curve >= 0 && entry.Curve < m_plot->LineCount() &&
           m_plot->Line(entry.Curve).Visible;
}

void TPlotPainter::SetShown(const TLegendEntry &entry, bool shown)
{
    if (entry.Layer >= 0)
        Layers.SetShown(entry.Layer, shown);
    else if (entry.Curve >= 0 && entry.Curve < m_plot->LineCount())
        m_plot->Line(entry.Curve).Visible = shown;
}

QColor TPlotPainter::EntryColour(int row) const
{
    const int layer = Legend.value(row).Layer;
    return layer >= 0 && Layers.IsBand(layer) ? TPlotLayers::BandColour() : Palette(row);
}

QPoint TPlotPainter::DataToPixel(long double x, long double y) const
{
    return TPlotScale::DataToPixel(PlotArea, DataRange, m_plot->XOnTop, x, y);
}

void TPlotPainter::PixelToData(const QPoint &pixel, long double &x, long double &y) const
{
    TPlotScale::PixelToData(PlotArea, DataRange, m_plot->XOnTop, pixel, x, y);
}

void TPlotPainter::Draw(QPainter &painter)
{
    const int px = PixelsPerInchX;
    const int py = PixelsPerInchY;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRect(OutputRect.topLeft(), OutputRect.bottomRight() - QPoint(1, 1)),
                     Qt::white);
    if (OutputRect.right() - OutputRect.left() >= px &&
        OutputRect.bottom() - OutputRect.top() >= py) {
        TCriteriaOverlay overlay(VerdictFrame(PlotArea));
        overlay.DrawZones(painter);
        painter.setPen(QPen(Qt::black, 1));
        DrawCaptions(painter);
        TickLabels.clear();
        if (TPlotScale::ComputeTicks(PlotArea, DataRange, ScaledFontHeight(), Ticks))
            DrawTicks(painter);
        DrawLayers(painter, true);
        overlay.DrawResonanceMarks(painter);
        DrawCurves(painter);
        DrawLayers(painter, false);
        LegendBox = QRect();
        if ((OutputTarget != TOutputTarget::Screen || LegendInChart) && !Legend.isEmpty())
            DrawLegendBox(painter);
        overlay.DrawHeader(painter);
        Zones = overlay.Zones;
        CriteriaKey = overlay.CriteriaKey;
        StatementBox = overlay.StatementBox;
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // A stroked QRect covers one pixel more than its size: this outlines Left..Right and
        // Top..Bottom inclusive.
        painter.drawRect(QRect(PlotArea.topLeft(), PlotArea.bottomRight() - QPoint(1, 1)));
    }
    painter.restore();
}

// Text reading upwards whose top faces left: (x, y) is where the text starts, at its top edge.
void TPlotPainter::DrawVerticalText(QPainter &painter, int x, int y, const QString &text)
{
    painter.save();
    painter.translate(x, y);
    painter.rotate(-90);
    painter.drawText(0, painter.fontMetrics().ascent(), text);
    painter.restore();
}

void TPlotPainter::DrawCaptions(QPainter &painter)
{
    const int h = ScaledFontHeight();
    const QRect &o = OutputRect;
    const TGraphPlot &plot = *m_plot;
    const bool hasTitle = !plot.GraphTitle.isEmpty();
    painter.setFont(RotatedFont(700));
    const QFontMetrics fm = painter.fontMetrics();
    const QString xText = plot.XText();
    const int xWidth = fm.horizontalAdvance(xText);
    const int cx = (o.left() + o.right() - xWidth) / 2;
    int top;
    if (plot.XOnTop) {
        top = o.top();
        if (hasTitle && plot.TitleOnTop)
            top += h / 8 + h;
    } else {
        top = o.bottom() - fm.height();
        if (hasTitle && !plot.TitleOnTop)
            top -= h / 8 + h;
    }
    painter.drawText(cx, top + fm.ascent(), xText);
    if (hasTitle) {
        const int tx = (o.left() + o.right() - fm.horizontalAdvance(plot.GraphTitle)) / 2;
        const int ty = plot.TitleOnTop ? o.top() : o.bottom() - fm.height();
        painter.drawText(tx, ty + fm.ascent(), plot.GraphTitle);
    }
    const QString yText = plot.YText();
    DrawVerticalText(painter, o.left(), (o.bottom() + o.top() + fm.horizontalAdvance(yText)) / 2,
                     yText);
}

void TPlotPainter::DrawTicks(QPainter &painter)
{
    const int px = PixelsPerInchX;
    const int py = PixelsPerInchY;
    const QRect &a = PlotArea;
    const bool onTop = m_plot->XOnTop;
    const QPen solid(Qt::black, 1, Qt::SolidLine, Qt::FlatCap);
    const QPen dotted(Qt::black, 1, Qt::DotLine, Qt::FlatCap);
    painter.setFont(RotatedFont(400));
    const QFontMetrics fm = painter.fontMetrics();
    const QRect &o = OutputRect;
    QList<TTickLabel> xLabels, yLabels;
    if (Ticks.XHigh > Ticks.XLow) {
        for (int k = Ticks.XLow; k <= Ticks.XHigh; ++k) {
            const long double v = k * Ticks.StepX;
            const int d = DataToPixel(v, 0).x();
            if (d < a.left() || d > a.right())
                continue;
            if (k % 5 == 0) {
                painter.setPen(dotted);
                painter.drawLine(d, a.top(), d, a.bottom());
                const QString label = FormatNumber(v, 4);
                const int top = onTop ? a.top() - fm.height() - py / 32 : a.bottom() + py / 16;
                const int length = fm.horizontalAdvance(label);
                // Centred on its tick, but never cut at the edges of the output.
                const int from = KeepWithin(d - length / 2, length, o.left(), o.right());
                xLabels.append({k / 5, label, QRect(from, top, length, fm.height())});
            }
            painter.setPen(solid);
            if (onTop)
                painter.drawLine(d, a.top(), d, a.top() + py / 16);
            else
                painter.drawLine(d, a.bottom(), d, a.bottom() - py / 16);
        }
    }
    if (Ticks.YHigh > Ticks.YLow) {
        for (int k = Ticks.YLow; k <= Ticks.YHigh; ++k) {
            const long double v = k * Ticks.StepY;
            const int f = DataToPixel(0, v).y();
            if (f < a.top() || f > a.bottom())
                continue;
            if (k % 5 == 0) {
                painter.setPen(dotted);
                painter.drawLine(a.left(), f, a.right(), f);
                const QString label = FormatNumber(v, 4);
                const int length = fm.horizontalAdvance(label);
                const int from = KeepWithin(f - length / 2, length, o.top(), o.bottom());
                const int x = a.left() - fm.height() - px / 32;
                yLabels.append({k / 5, label, QRect(x, from, fm.height(), length)});
            }
            painter.setPen(solid);
            painter.drawLine(a.left(), f, a.left() + px / 16, f);
        }
    }
    painter.setPen(solid);
    // Labels a readable distance apart: half a line.
    const int gap = fm.height() / 2;
    TickLabels.clear();
    for (const TTickLabel &label : LabelsToDraw(xLabels, TickLabels, gap)) {
        painter.drawText(label.Box.left(), label.Box.top() + fm.ascent(), label.Text);
        TickLabels.append(label.Box);
    }
    for (const TTickLabel &label : LabelsToDraw(yLabels, TickLabels, gap)) {
        DrawVerticalText(painter, label.Box.left(), label.Box.bottom() + 1, label.Text);
        TickLabels.append(label.Box);
    }
}

void TPlotPainter::DrawMarker(QPainter &painter, int curve, const QPoint &centre) const
{
    const double rx = PixelsPerInchX / 32;
    const double ry = PixelsPerInchY / 32;
    int count;
    double step, start;
    if (curve == 0) {
        count = 4;
        step = 2 * M_PI / 3;
        start = M_PI;
    } else if (curve == 1) {
        count = 5;
        step = 2 * M_PI / 4;
        start = M_PI / 4;
    } else {
        count = curve + 2;
        step = 2 * M_PI / (curve + 1);
        start = 0;
    }
    QPolygon polygon(count);
    for (int k = 0; k < count; ++k) {
        const double theta = k * step + start;
        polygon[k] = QPoint(centre.x() + Round(std::sin(theta) * rx),
                            centre.y() - Round(std::cos(theta) * ry));
    }
    painter.drawPolyline(polygon);
}

namespace {

// The pixel path of a curve. A curve with far more points than the area has pixel columns is
// reduced per column to the first, lowest, highest and last point of the column: the segments
// between them set the same pixels as every segment of the column, at a fraction of the cost.
// The mapping is DataToPixel's in double precision, which is plenty for pixel positions.
QPolygon CurvePath(const QRect &area, const TDataRange &range, bool xOnTop, const TLine &line,
                   bool allowReduce)
{
    const std::vector<TFloatPoint> &points = line.Points;
    const double xMin = double(range.XMin);
    const double yMin = double(range.YMin);
    const double sx = double((area.right() - area.left()) / (range.XMax - range.XMin));
    const double sy = double((area.bottom() - area.top()) / (range.YMax - range.YMin));
    const int left = area.left();
    // Rounds half away from zero as lround does, inline: this runs once per point.
    const auto toPixel = [](double v) {
        if (!(v > -1e7))
            return -10000000;
        if (!(v < 1e7))
            return 10000000;
        return int(v >= 0 ? v + 0.5 : v - 0.5);
    };
    const auto pixel = [&](const TFloatPoint &p) {
        const int px = toPixel((double(p.X) - xMin) * sx + left);
        const int c = toPixel((double(p.Y) - yMin) * sy);
        return QPoint(px, xOnTop ? area.top() + c : area.bottom() - c);
    };
    const int columns = qMax(area.width(), 1);
    const bool reduce = allowReduce && points.size() > size_t(4 * columns);
    QPolygon path;
    path.reserve(int(reduce ? 4 * columns + 8 : points.size()));
    if (!reduce) {
        for (const TFloatPoint &p : points)
            path << pixel(p);
        return path;
    }
    size_t i = 0;
    QPoint next = pixel(points[0]);
    while (i < points.size()) {
        const QPoint first = next;
        QPoint low = first, high = first, last = first;
        size_t lowAt = i, highAt = i;
        size_t j = i + 1;
        for (; j < points.size(); ++j) {
            const QPoint q = pixel(points[j]);
            if (q.x() != first.x()) {
                next = q;
                break;
            }
            if (q.y() < low.y()) {
                low = q;
                lowAt = j;
            }
            if (q.y() > high.y()) {
                high = q;
                highAt = j;
            }
            last = q;
        }
        path << first;
        const size_t a = std::min(lowAt, highAt);
        const size_t b = std::max(lowAt, highAt);
        const QPoint pa = a == lowAt ? low : high;
        const QPoint pb = a == lowAt ? high : low;
        if (a != i && a != j - 1)
            path << pa;
        if (b != a && b != i && b != j - 1)
            path << pb;
        if (j - 1 != i)
            path << last;
        i = j;
    }
    return path;
}

} // namespace

void TPlotPainter::DrawCurves(QPainter &painter)
{
    const TGraphPlot &plot = *m_plot;
    painter.save();
    painter.setClipRect(QRect(PlotArea.topLeft(), PlotArea.bottomRight() - QPoint(1, 1)));
    const int width = (Round(PixelsPerInchX / 300.0) + 1) * plot.WidthLine;
    if (plot.LineCount() > 0 && plot.PointsPerLine() > 1) {
        int c = 0;
        for (int i = 0; i < plot.LineCount(); ++i) {
            const TLine &line = plot.Line(i);
            if (!line.Active)
                continue;
            if (line.Visible && !line.Points.empty()) {
                const QColor colour = Palette(c);
                painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.setBrush(colour);
                const QPolygon path =
                    CurvePath(PlotArea, DataRange, plot.XOnTop, line, ReducePoints);
                painter.drawPolyline(path);
                if (plot.Markers > 0) {
                    for (size_t j = 0; j < line.Points.size(); j += size_t(plot.Markers)) {
                        const TFloatPoint &p = line.Points[j];
                        DrawMarker(painter, i, DataToPixel(p.X, p.Y));
                    }
                }
            }
            ++c;
        }
    }
    painter.restore();
}

TPlotLayers::TFrame TPlotPainter::LayerFrame() const
{
    return {PlotArea, DataRange, m_plot->XOnTop,
            (Round(PixelsPerInchX / 300.0) + 1) * m_plot->WidthLine};
}

void TPlotPainter::DrawLayers(QPainter &painter, bool bands)
{
    if (Layers.Count() == 0)
        return;
    // The colours follow the legend: the active curves in order, then the layers.
    std::vector<QColor> colours;
    if (bands) {
        int c = 0;
        for (int i = 0; i < m_plot->LineCount(); ++i) {
            const TLine &line = m_plot->Line(i);
            colours.push_back(line.Active && line.Visible ? Palette(c) : QColor());
            c += line.Active ? 1 : 0;
        }
        Layers.DrawBands(painter, LayerFrame(), colours);
        return;
    }
    const int first = int(Legend.size()) - Layers.Count() + (Layers.HasBand() ? 1 : 0);
    for (size_t k = 0; k < Layers.Overlays.size(); ++k)
        colours.push_back(Palette(first + int(k)));
    Layers.DrawOverlays(painter, LayerFrame(), colours);
}

namespace {

bool SegmentCrosses(const QRect &box, const QPoint &p, const QPoint &q)
{
    if (box.contains(p) || box.contains(q))
        return true;
    const QLineF segment(p, q);
    const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (int k = 0; k < 4; ++k) {
        if (segment.intersects(QLineF(corners[k], corners[(k + 1) % 4])) ==
            QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

} // namespace

int TPlotPainter::CurveCrossings(const QRect &box) const
{
    const TGraphPlot &plot = *m_plot;
    // Markers and wide pens reach beyond the path itself.
    const int reach = PixelsPerInchX / 32 + (Round(PixelsPerInchX / 300.0) + 1) * plot.WidthLine;
    const QRect grown = box.adjusted(-reach, -reach, reach, reach);
    int crossings = 0;
    for (int i = 0; i < plot.LineCount(); ++i) {
        const TLine &line = plot.Line(i);
        if (!line.Active || !line.Visible || line.Points.empty())
            continue;
        const QPolygon path = CurvePath(PlotArea, DataRange, plot.XOnTop, line, true);
        if (path.size() == 1 && grown.contains(path[0]))
            ++crossings;
        for (int k = 1; k < path.size(); ++k) {
            if (SegmentCrosses(grown, path[k - 1], path[k]))
                ++crossings;
        }
    }
    return crossings;
}

QRect TPlotPainter::PlaceLegend(const QSize &size) const
{
    const QRect &a = PlotArea;
    const int gap = PixelsPerInchX / 32;
    const int left = a.left() + gap;
    const int right = a.right() - gap - size.width();
    const int top = a.top() + gap;
    const int bottom = a.bottom() - gap - size.height();
    // The bottom-right corner first, then the others: the first that no curve crosses, else
    // the one crossed least.
    const QPoint corners[] = {{right, bottom}, {right, top}, {left, top}, {left, bottom}};
    QRect best;
    int fewest = -1;
    for (const QPoint &corner : corners) {
        const QRect box(corner, size);
        const int crossings = CurveCrossings(box);
        if (fewest < 0 || crossings < fewest) {
            best = box;
            fewest = crossings;
        }
        if (crossings == 0)
            break;
    }
    return best;
}

void TPlotPainter::DrawLegendBox(QPainter &painter)
{
    const int px = PixelsPerInchX;
    const int py = PixelsPerInchY;
    painter.save();
    painter.setFont(RotatedFont(400));
    const QFontMetrics fm = painter.fontMetrics();
    int count = 0;
    int widest = 0;
    for (const TLegendEntry &entry : Legend) {
        if (!IsShown(entry))
            continue;
        ++count;
        widest = qMax(widest, fm.horizontalAdvance(entry.Name));
    }
    const int textHeight = fm.height();
    const QSize size(widest + 3 * px / 16, (py / 32 + textHeight) * count + py / 32);
    LegendBox = PlaceLegend(size);
    const QRect &box = LegendBox;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const int width = (Round(px / 300.0) + 1) * m_plot->WidthLine;
    const int x = box.left() + px / 16;
    int y = box.top() + py / 32;
    for (int k = 0; k < Legend.size(); ++k) {
        const TLegendEntry &entry = Legend[k];
        if (!IsShown(entry))
            continue;
        if (entry.Layer >= 0) {
            Layers.DrawSample(painter, entry.Layer,
                              QRect(x - px / 32, y + textHeight / 4, px / 16, textHeight / 2),
                              EntryColour(k), width);
        } else {
            painter.setPen(QPen(Qt::black, width));
            DrawMarker(painter, k, QPoint(x, y + textHeight / 2));
        }
        painter.setPen(EntryColour(k));
        painter.drawText(x + px / 16, y + fm.ascent(), entry.Name);
        y += py / 32 + textHeight;
    }
    painter.restore();
}

} // namespace tremola
