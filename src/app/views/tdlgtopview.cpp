#include "views/tdlgtopview.h"

#include <QPainter>
#include <QPolygon>

namespace tremola {

TDlgTopView::TDlgTopView(TProjectSession &session, TPrompter &prompter, QWidget *parent)
    : TGeometryView(session, prompter, parent)
{
    setObjectName(QStringLiteral("TDlgTopView"));
    SetModelWindow(TTopViewGeometry::InitialWindow());
    InitialiseSize(610, 392, 13);
    UpdateCaption();
}

void TDlgTopView::Rebuild(TProgramData &project, TViewWindow &model)
{
    m_geometry.Build(project);
    m_geometry.Fit(model);
}

void TDlgTopView::Paint(QPainter &painter, const Target &target, const Frame &frame) const
{
    const auto mapX = [&](long double x) {
        return frame.X(x);
    };
    const auto mapY = [&](long double y) {
        return frame.Y(y);
    };

    QPen pen(Qt::black);
    if (target.Page)
        pen.setWidth(qMax(1, qRound(target.Scale)));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    if (m_geometry.NoPiles) {
        painter.drawText(frame.Area, Qt::AlignCenter, QStringLiteral("No piles"));
        return;
    }

    QPolygon outline;
    for (const TViewPoint &p : m_geometry.Outline())
        outline << QPoint(mapX(p.X), mapY(p.Y));
    painter.drawPolyline(outline);

    painter.setBrush(Qt::black);
    for (const TPileCircle &c : m_geometry.Circles) {
        const QRect box(QPoint(mapX(c.X - c.R), mapY(c.Y + c.R)),
                        QPoint(mapX(c.X + c.R), mapY(c.Y - c.R)));
        if (!target.Page) {
            painter.drawEllipse(box);
            continue;
        }
        // On paper a true circle, however the page's two resolutions differ.
        const int cx = (box.left() + box.right()) / 2;
        const int cy = (box.top() + box.bottom()) / 2;
        const int rx = qMin(box.width(), box.height()) / 2;
        const int ry = qRound(rx * target.AspectY);
        painter.drawEllipse(QRect(QPoint(cx - rx, cy - ry), QPoint(cx + rx, cy + ry)));
    }
}

QString TDlgTopView::ReadOut(long double x, long double y) const
{
    return TTopViewGeometry::ReadOut(x, y);
}

} // namespace tremola
