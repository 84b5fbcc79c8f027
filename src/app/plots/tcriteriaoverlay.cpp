#include "plots/tcriteriaoverlay.h"

#include "plots/tgraphplot.h"
#include "plots/tplotcriteria.h"
#include "verdict/tresonancecheck.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tremola {

namespace {

const QColor SpeedColour(210, 105, 0);
const QColor BandColour(255, 170, 60, 70);
const QColor NaturalColour(0, 0, 150);
const QColor RiskColour(200, 0, 0);
const QColor LimitColour(150, 0, 0);
const QColor SafeColour(0, 110, 0);

// Zone `zone` of `count`: green for the best, through yellow, to red for the worst; light
// enough that the curves and the grid stay readable on top.
QColor ZoneColour(int zone, int count)
{
    const int hue = count > 1 ? 120 - 120 * zone / (count - 1) : 120;
    return QColor::fromHsv(hue, 150, 255, 80);
}

// The line between two zones, one shade per set so that two sets can be told apart.
QColor BoundaryColour(int set)
{
    static const QColor colours[] = {QColor(90, 90, 90), QColor(0, 100, 140), QColor(120, 60, 140)};
    return colours[set % 3];
}

} // namespace

TCriteriaOverlay::TCriteriaOverlay(const TFrame &frame) : m_frame(frame) {}

QFont TCriteriaOverlay::SmallFont(const TFrame &frame, int weight)
{
    QFont font = frame.CanvasFont;
    font.setFamily(QStringLiteral("Times New Roman"));
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setPixelSize(qMax(1, ScaledFontHeight(frame) * 4 / 5));
    return font;
}

int TCriteriaOverlay::ScaledFontHeight(const TFrame &frame)
{
    return std::abs(frame.CanvasFont.pixelSize() * frame.Plot->SizeFont / 10);
}

bool TCriteriaOverlay::ZonesShown(const TFrame &frame)
{
    const TGraphPlot &plot = *frame.Plot;
    return plot.ShowCriteria && TPlotCriteria::SIPerUnit(plot) > 0 && frame.Criteria->HasZones();
}

bool TCriteriaOverlay::ResonanceShown(const TFrame &frame)
{
    return frame.Plot->ShowResonance && frame.Criteria->HasResonanceMarks();
}

int TCriteriaOverlay::LineHeight(const TFrame &frame)
{
    const int size = SmallFont(frame, 400).pixelSize();
    return size + size / 3;
}

int TCriteriaOverlay::PenScale() const
{
    return int(std::lround(m_frame.PixelsPerInch / 300.0)) + 1;
}

QStringList TCriteriaOverlay::StatementLines(const TFrame &frame)
{
    if (!frame.Plot->ShowResonance)
        return {};
    return frame.Criteria->Statement();
}

QPointF TCriteriaOverlay::Pixel(long double x, long double y) const
{
    double px, py;
    TPlotScale::DataToPixelF(m_frame.PlotArea, m_frame.DataRange, m_frame.Plot->XOnTop, x, y, px,
                             py);
    return {px, py};
}

long double TCriteriaOverlay::ClampY(long double y) const
{
    // Boundaries rise without limit towards zero frequency: held a span beyond the area.
    const TDataRange &r = m_frame.DataRange;
    const long double span = r.YMax - r.YMin;
    return std::clamp(y, r.YMin - span, r.YMax + span);
}

std::vector<long double> TCriteriaOverlay::Frequencies(long double from, long double to) const
{
    const TDataRange &r = m_frame.DataRange;
    const long double span = r.XMax - r.XMin;
    from = std::max({from, r.XMin, span * 1e-4L});
    to = std::min(to, r.XMax);
    std::vector<long double> frequencies;
    if (!(to > from) || !(span > 0))
        return frequencies;
    // A sample every two pixels follows the curved boundaries closely enough.
    const int pixels = int((to - from) / span * m_frame.PlotArea.width());
    const int count = std::clamp(pixels / 2, 2, 4000);
    for (int k = 0; k <= count; ++k)
        frequencies.push_back(from + (to - from) * k / count);
    return frequencies;
}

void TCriteriaOverlay::DrawZones(QPainter &painter)
{
    Zones.clear();
    if (!ZonesShown(m_frame))
        return;
    painter.save();
    painter.setClipRect(
        QRect(m_frame.PlotArea.topLeft(), m_frame.PlotArea.bottomRight() - QPoint(1, 1)));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const std::vector<const TCriteriaSet *> sets = m_frame.Criteria->Sets();
    for (int s = 0; s < int(sets.size()); ++s)
        DrawSet(painter, s);
    DrawLimitLines(painter);
    painter.restore();
}

void TCriteriaOverlay::DrawSet(QPainter &painter, int setIndex)
{
    const TGraphPlot &plot = *m_frame.Plot;
    const TCriteriaSet &set = *m_frame.Criteria->Sets()[size_t(setIndex)];
    const std::vector<long double> f = Frequencies(set.MinFrequency, set.MaxFrequency);
    if (f.empty())
        return;
    const int boundaries = int(set.Boundaries.size());
    const int zones = boundaries + 1;
    // The boundaries as the chart's Y values at each sample.
    std::vector<std::vector<long double>> b(size_t(boundaries), std::vector<long double>(f.size()));
    for (int k = 0; k < boundaries; ++k)
        for (size_t i = 0; i < f.size(); ++i)
            b[size_t(k)][i] = ClampY(TPlotCriteria::ToPlot(
                plot, TVibrationCriteria::BoundaryAmplitude(set, k, f[i]), f[i]));
    const TDataRange &r = m_frame.DataRange;
    const long double below = ClampY(r.YMin - 2 * (r.YMax - r.YMin));
    const long double above = ClampY(r.YMax + 2 * (r.YMax - r.YMin));
    painter.setFont(SmallFont(m_frame, 400));
    const QFontMetrics fm = painter.fontMetrics();
    for (int z = 0; z < zones; ++z) {
        QPolygonF outline;
        for (size_t i = 0; i < f.size(); ++i)
            outline << Pixel(f[i], z < boundaries ? b[size_t(z)][i] : above);
        for (size_t i = f.size(); i-- > 0;)
            outline << Pixel(f[i], z > 0 ? b[size_t(z - 1)][i] : below);
        // The first set is shaded; the others show their boundaries, so that two sets stay
        // readable on one chart.
        if (setIndex == 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ZoneColour(z, zones));
            painter.drawPolygon(outline);
        }
        Zones.append({setIndex, z, outline});
        // The name where the zone is tallest on screen and the name has room, clear of the
        // names placed before; the other sets' zones by their short names ("A", "B" ...).
        std::vector<std::pair<double, QPointF>> places;
        for (size_t i = 0; i < f.size(); ++i) {
            const double top = std::max<double>(
                Pixel(f[i], z < boundaries ? b[size_t(z)][i] : above).y(), m_frame.PlotArea.top());
            const double bottom = std::min<double>(
                Pixel(f[i], z > 0 ? b[size_t(z - 1)][i] : below).y(), m_frame.PlotArea.bottom());
            places.push_back({bottom - top, QPointF(Pixel(f[i], 0).x(), (top + bottom) / 2)});
        }
        std::stable_sort(places.begin(), places.end(),
                         [](const auto &p, const auto &q) { return p.first > q.first; });
        QString name = set.ZoneNames.value(z);
        if (setIndex > 0)
            name = name.section(QLatin1Char(':'), 0, 0);
        const int width = fm.horizontalAdvance(name);
        for (const auto &[height, at] : places) {
            if (height < fm.height() * 1.5)
                break;
            const int x = std::clamp(int(at.x()) - width / 2, m_frame.PlotArea.left() + 4,
                                     m_frame.PlotArea.right() - width - 4);
            const QRect box(x, int(at.y()) - fm.height() / 2, width, fm.height());
            if (std::any_of(m_labels.begin(), m_labels.end(),
                            [&](const QRect &placed) { return placed.intersects(box); }))
                continue;
            m_labels.append(box);
            painter.setPen(BoundaryColour(setIndex).darker(150));
            painter.drawText(box.left(), box.top() + fm.ascent(), name);
            break;
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(BoundaryColour(setIndex), PenScale(), Qt::SolidLine));
    for (int k = 0; k < boundaries; ++k) {
        QPolygonF line;
        for (size_t i = 0; i < f.size(); ++i)
            line << Pixel(f[i], b[size_t(k)][i]);
        painter.drawPolyline(line);
    }
}

void TCriteriaOverlay::DrawLimitLines(QPainter &painter)
{
    const TGraphPlot &plot = *m_frame.Plot;
    const TDataRange &r = m_frame.DataRange;
    painter.setFont(SmallFont(m_frame, 700));
    const QFontMetrics fm = painter.fontMetrics();
    for (const TLimitLine &limit : m_frame.Criteria->Data.LimitLines) {
        const std::vector<long double> f = Frequencies(0, r.XMax);
        if (f.empty())
            continue;
        QPolygonF line;
        for (const long double hz : f)
            line << Pixel(hz, ClampY(TPlotCriteria::ToPlot(
                                  plot, TVibrationCriteria::LimitAmplitude(limit, hz), hz)));
        painter.setPen(QPen(LimitColour, 2 * PenScale(), Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
        // Named at the right end, where the line is on the chart there.
        const QString text = TPlotCriteria::LimitLegend(limit);
        const QPointF end = line.last();
        const QRect box(m_frame.PlotArea.right() - fm.horizontalAdvance(text) - 4,
                        int(end.y()) - 3 - fm.ascent(), fm.horizontalAdvance(text), fm.height());
        if (!m_frame.PlotArea.contains(box) ||
            std::any_of(m_labels.begin(), m_labels.end(),
                        [&](const QRect &placed) { return placed.intersects(box); }))
            continue;
        m_labels.append(box);
        painter.drawText(box.left(), box.top() + fm.ascent(), text);
    }
}

void TCriteriaOverlay::DrawResonanceMarks(QPainter &painter)
{
    if (!ResonanceShown(m_frame))
        return;
    const TPlotCriteria &criteria = *m_frame.Criteria;
    const QRect &a = m_frame.PlotArea;
    painter.save();
    painter.setClipRect(QRect(a.topLeft(), a.bottomRight() - QPoint(1, 1)));
    painter.setFont(SmallFont(m_frame, 700));
    const QFontMetrics fm = painter.fontMetrics();
    const long double margin = criteria.Data.MarginPercent;
    for (const TRunningSpeed &speed : criteria.Data.RunningSpeeds) {
        const double low = Pixel(TResonanceCheck::BandLow(speed.Hz(), margin), 0).x();
        const double high = Pixel(TResonanceCheck::BandHigh(speed.Hz(), margin), 0).x();
        painter.fillRect(QRectF(QPointF(low, a.top()), QPointF(high, a.bottom())), BandColour);
        const double x = Pixel(speed.Hz(), 0).x();
        painter.setPen(QPen(SpeedColour, 2 * PenScale()));
        painter.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        painter.drawText(QPointF(x + 3, a.bottom() - 4), QStringLiteral("n"));
    }
    const std::vector<TResonanceHit> hits =
        TResonanceCheck::Hits(criteria.NaturalHz, criteria.Data);
    for (size_t mode = 0; mode < criteria.NaturalHz.size(); ++mode) {
        const bool risk = std::any_of(hits.begin(), hits.end(), [&](const TResonanceHit &hit) {
            return hit.Mode == int(mode) + 1;
        });
        const double x = Pixel(criteria.NaturalHz[mode], 0).x();
        painter.setPen(
            QPen(risk ? RiskColour : NaturalColour, (risk ? 2 : 1) * PenScale(), Qt::DashDotLine));
        painter.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        // Close frequencies stack their names in rows rather than print over each other.
        const QString name = QStringLiteral("f") + QString::number(mode + 1);
        for (int row = 0; row < 4; ++row) {
            const QRect box(int(x) + 3, a.top() + 2 + row * fm.height(), fm.horizontalAdvance(name),
                            fm.height());
            if (std::any_of(m_labels.begin(), m_labels.end(),
                            [&](const QRect &placed) { return placed.intersects(box); }))
                continue;
            m_labels.append(box);
            painter.drawText(box.left(), box.top() + fm.ascent(), name);
            break;
        }
    }
    painter.restore();
}

QList<TCriteriaOverlay::TKeyEntry> TCriteriaOverlay::KeyEntries(const TFrame &frame)
{
    QList<TKeyEntry> entries;
    const TPlotCriteria &criteria = *frame.Criteria;
    if (ZonesShown(frame)) {
        const std::vector<const TCriteriaSet *> sets = criteria.Sets();
        for (int s = 0; s < int(sets.size()); ++s)
            entries.append({TKeyEntry::Zones, s, TPlotCriteria::SetLegend(*sets[size_t(s)])});
        for (const TLimitLine &line : criteria.Data.LimitLines)
            entries.append({TKeyEntry::Limit, 0, TPlotCriteria::LimitLegend(line)});
    }
    if (ResonanceShown(frame)) {
        for (const TRunningSpeed &speed : criteria.Data.RunningSpeeds)
            entries.append({TKeyEntry::Speed, 0, criteria.SpeedLegend(speed)});
        if (!criteria.NaturalHz.empty())
            entries.append({TKeyEntry::Natural, 0, criteria.NaturalLegend()});
    }
    return entries;
}

QRect TCriteriaOverlay::Strip(const TFrame &frame)
{
    // From the plot area's left edge (as the layouts place it) to the output's right edge.
    const int h = ScaledFontHeight(frame);
    const QRect &o = frame.OutputRect;
    const int left = o.left() + 2 * h + frame.PixelsPerInch / 8 + h / 8;
    return QRect(left, 0, qMax(1, o.right() - left - h / 2), 0);
}

QStringList TCriteriaOverlay::WrappedStatement(const TFrame &frame)
{
    const QFontMetrics fm(SmallFont(frame, 700));
    const int width = Strip(frame).width();
    QStringList lines;
    for (const QString &sentence : StatementLines(frame)) {
        QString line;
        for (const QString &word : sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

int TCriteriaOverlay::KeyColumns(const TFrame &frame, const QList<TKeyEntry> &entries)
{
    const QFontMetrics fm(SmallFont(frame, 400));
    int widest = 0;
    for (const TKeyEntry &entry : entries)
        widest = qMax(widest, fm.horizontalAdvance(entry.Text) + KeyIndent(frame));
    // Two columns when every entry fits into half the strip.
    return entries.size() > 1 && 2 * widest + KeyIndent(frame) <= Strip(frame).width() ? 2 : 1;
}

int TCriteriaOverlay::KeyIndent(const TFrame &frame)
{
    return frame.PixelsPerInch / 4 + frame.PixelsPerInch / 16;
}

int TCriteriaOverlay::HeaderHeight(const TFrame &frame)
{
    const QList<TKeyEntry> entries = KeyEntries(frame);
    const int columns = KeyColumns(frame, entries);
    const int rows =
        int(WrappedStatement(frame).size()) + int((entries.size() + columns - 1) / columns);
    return rows > 0 ? rows * LineHeight(frame) + ScaledFontHeight(frame) / 2 : 0;
}

void TCriteriaOverlay::DrawHeader(QPainter &painter)
{
    StatementBox = QRect();
    CriteriaKey = QRect();
    const int height = HeaderHeight(m_frame);
    if (height == 0)
        return;
    const QRect &a = m_frame.PlotArea;
    const QRect strip = Strip(m_frame);
    const int lineHeight = LineHeight(m_frame);
    int y = m_frame.Plot->XOnTop ? a.bottom() + ScaledFontHeight(m_frame) / 4
                                 : a.top() - height + ScaledFontHeight(m_frame) / 8;
    painter.save();
    const QStringList statement = WrappedStatement(m_frame);
    if (!statement.isEmpty()) {
        const QFont font = SmallFont(m_frame, 700);
        painter.setFont(font);
        const QFontMetrics fm(font);
        const bool risk = m_frame.Criteria->ResonanceRisk();
        const bool made = !m_frame.Criteria->NaturalHz.empty();
        painter.setPen(risk ? RiskColour : made ? SafeColour : QColor(Qt::darkGray));
        StatementBox = QRect(strip.left(), y, strip.width(), int(statement.size()) * lineHeight);
        for (const QString &line : statement) {
            painter.drawText(strip.left(), y + fm.ascent(), line);
            y += lineHeight;
        }
    }
    const QList<TKeyEntry> entries = KeyEntries(m_frame);
    if (!entries.isEmpty()) {
        const int columns = KeyColumns(m_frame, entries);
        const int rows = int((entries.size() + columns - 1) / columns);
        CriteriaKey = QRect(strip.left(), y, strip.width(), rows * lineHeight);
        const int columnWidth = strip.width() / columns;
        for (int k = 0; k < entries.size(); ++k) {
            const QRect cell(strip.left() + (k / rows) * columnWidth, y + (k % rows) * lineHeight,
                             columnWidth, lineHeight);
            DrawKeyEntry(painter, entries[k], cell);
        }
    }
    painter.restore();
}

void TCriteriaOverlay::DrawKeyEntry(QPainter &painter, const TKeyEntry &entry, const QRect &cell)
{
    const TPlotCriteria &criteria = *m_frame.Criteria;
    const QFont font = SmallFont(m_frame, 400);
    const QFontMetrics fm(font);
    const int gap = m_frame.PixelsPerInch / 32;
    const QRect swatch(cell.left(), cell.top() + gap, m_frame.PixelsPerInch / 4,
                       cell.height() - 2 * gap);
    const int mid = swatch.center().y();
    switch (entry.Kind) {
    case TKeyEntry::Zones: {
        const int count = int(criteria.Sets()[size_t(entry.Set)]->Boundaries.size()) + 1;
        for (int z = 0; z < count; ++z) {
            const int left = swatch.left() + swatch.width() * z / count;
            const int right = swatch.left() + swatch.width() * (z + 1) / count;
            if (entry.Set == 0)
                painter.fillRect(QRect(left, swatch.top(), right - left, swatch.height()),
                                 ZoneColour(z, count));
            else if (z > 0)
                painter.fillRect(QRect(left, swatch.top(), PenScale(), swatch.height()),
                                 BoundaryColour(entry.Set));
        }
        painter.setPen(QPen(BoundaryColour(entry.Set), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch);
        break;
    }
    case TKeyEntry::Limit:
        painter.setPen(QPen(LimitColour, 2 * PenScale(), Qt::DashLine));
        painter.drawLine(swatch.left(), mid, swatch.right(), mid);
        break;
    case TKeyEntry::Speed:
        painter.fillRect(swatch, BandColour);
        painter.setPen(QPen(SpeedColour, 2 * PenScale()));
        painter.drawLine(swatch.center().x(), swatch.top(), swatch.center().x(), swatch.bottom());
        break;
    case TKeyEntry::Natural:
        painter.setPen(QPen(NaturalColour, PenScale(), Qt::DashDotLine));
        painter.drawLine(swatch.center().x(), swatch.top(), swatch.center().x(), swatch.bottom());
        break;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int indent = KeyIndent(m_frame);
    painter.drawText(cell.left() + indent, cell.top() + (cell.height() + fm.ascent()) / 2 - 1,
                     fm.elidedText(entry.Text, Qt::ElideRight, cell.width() - indent));
}

} // namespace tremola
