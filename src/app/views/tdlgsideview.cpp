#include "views/tdlgsideview.h"

#include "model/tprogramdata.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace tremola {

namespace {

// Share of a printed page's height above and below the section.
constexpr qreal PageBorder = 0.1;

} // namespace

TDlgSideView::TDlgSideView(TViewPlane plane, TProjectSession &session, TPrompter &prompter,
                           QWidget *parent)
    : TGeometryView(session, prompter, parent), m_geometry(plane)
{
    setObjectName(plane == TViewPlane::XZ ? QStringLiteral("TDlgSideViewXZ")
                                          : QStringLiteral("TDlgSideViewYZ"));
    SetModelWindow(TSideViewGeometry::InitialWindow());
    InitialiseSize(727, 590, 10);
    UpdateCaption();
}

QString TDlgSideView::BaseCaption() const
{
    const QString name = Plane() == TViewPlane::XZ ? QStringLiteral("Side View (XZ-Plane)")
                                                   : QStringLiteral("Side View (YZ-Plane)");
    return name + TSideViewGeometry::SkippedNote(m_layers.Skipped);
}

void TDlgSideView::Rebuild(TProgramData &project, TViewWindow &model)
{
    project.FoundationCode =
        TSideViewGeometry::FoundationCodeOf(project.FoundationType, project.FoundationCode);
    m_layers = TSideLayers();
    m_geometry.Build(project, project.FoundationCode);
    m_layers = m_geometry.Layers(project, project.FoundationCode);
    m_geometry.Fit(model, m_layers);
}

TViewWindow TDlgSideView::PageWindow(int width, int height) const
{
    return ModelWindow().Display(width, (1 - 2 * PageBorder) * height);
}

void TDlgSideView::Paint(QPainter &painter, const Target &target, const TViewWindow &display) const
{
    if (TProgramData *project = Project())
        m_layers = m_geometry.Layers(*project, project->FoundationCode);

    const qreal w = target.Width;
    const qreal h = target.Height;
    const auto mapX = [&](long double x) {
        return display.MapX(x, target.Width);
    };
    const auto mapY = [&](long double depth) {
        if (!target.Page)
            return display.MapY(depth, target.Height);
        return display.MapY(depth, (1 - 2 * PageBorder) * h) + qRound(PageBorder * h);
    };

    QPen pen(Qt::black);
    if (target.Page) {
        pen.setWidth(12);
        painter.fillRect(QRectF(QPointF(PageBorder * w, PageBorder * h),
                                QPointF((1 - PageBorder) * w, (1 - PageBorder) * h)),
                         Qt::white);
    }
    painter.setPen(pen);

    const int lineFrom = target.Page ? qRound(PageBorder * w) : 0;
    const int lineTo = target.Page ? qRound((1 - PageBorder) * w) : target.Width;
    for (const TLayerLine &line : m_layers.Lines) {
        const int y = mapY(line.Depth);
        painter.drawLine(lineFrom, y, lineTo, y);
        if (!line.Ground)
            continue;
        if (target.Page) {
            for (int k = 1; k <= 10; ++k)
                painter.drawLine(qRound(0.25 * h) + 50 * k, y, qRound(0.265 * h) + 50 * k, y + 70);
        } else {
            for (int k = 1; k <= 20; ++k)
                painter.drawLine(20 * k + 100, y, 20 * k + 115, y + 5);
        }
    }

    painter.setBrush(Qt::black);
    for (const TPileOutline &o : m_geometry.Outlines) {
        const QPolygon polygon{
            QPoint(mapX(o.P0.X), mapY(o.P0.Y)), QPoint(mapX(o.P1.X), mapY(o.P1.Y)),
            QPoint(mapX(o.P3.X), mapY(o.P3.Y)), QPoint(mapX(o.P2.X), mapY(o.P2.Y))};
        painter.drawPolygon(polygon);
    }
    // Labels last, on their own white ground, so that a pile or footing drawn across the left
    // edge does not hide them.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const QFontMetrics metrics(painter.font(), painter.device());
    const int labelX = target.Page ? qRound(0.15 * h) : 0;
    for (const TLayerLabel &label : m_layers.Labels) {
        int top = mapY(label.Depth) + qRound(label.PixelOffset * target.Scale);
        for (const QString &text : label.Lines) {
            painter.drawText(labelX, top + metrics.ascent(), text);
            top += metrics.height();
        }
    }

    if (m_geometry.NoPiles)
        painter.drawText(QRect(0, 0, target.Width, target.Height), Qt::AlignCenter,
                         QStringLiteral("No piles"));
}

QString TDlgSideView::ReadOut(long double x, long double y) const
{
    return TSideViewGeometry::ReadOut(x, y) + TSideViewGeometry::SkippedNote(m_layers.Skipped);
}

} // namespace tremola
