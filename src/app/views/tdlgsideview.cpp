#include "views/tdlgsideview.h"

#include "model/tprogramdata.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace tremola {

namespace {

// Screen pixels between the label column and the drawing, and before each label.
constexpr int LabelGap = 6;
constexpr int LabelIndent = 4;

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

QString TDlgSideView::HorizontalAxis() const
{
    return Plane() == TViewPlane::XZ ? QStringLiteral("X") : QStringLiteral("Y");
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

void TDlgSideView::Refresh() const
{
    if (TProgramData *project = Project())
        m_layers = m_geometry.Layers(*project, project->FoundationCode);
}

int TDlgSideView::LeftColumn(const Target &target) const
{
    const QFontMetrics metrics(ViewFont(target));
    int widest = 0;
    for (const TLayerLabel &label : m_layers.Labels)
        for (const QString &text : label.Lines)
            widest = qMax(widest, metrics.horizontalAdvance(text));
    if (widest == 0)
        return 0;
    return widest + qRound((LabelIndent + LabelGap) * target.Scale);
}

QList<QRect> TDlgSideView::LabelBoxes(const Target &target, const Frame &frame) const
{
    const QFontMetrics metrics(ViewFont(target));
    const int x = qRound(LabelIndent * target.Scale);
    QList<QRect> boxes;
    for (const TLayerLabel &label : m_layers.Labels) {
        int top = frame.Y(label.Depth) + qRound(label.PixelOffset * target.Scale);
        for (const QString &text : label.Lines) {
            boxes << QRect(x, top, metrics.horizontalAdvance(text), metrics.height());
            top += metrics.height();
        }
    }
    return boxes;
}

void TDlgSideView::Paint(QPainter &painter, const Target &target, const Frame &frame) const
{
    const qreal scale = target.Scale;
    QPen pen(Qt::black);
    if (target.Page)
        pen.setWidth(qMax(1, qRound(scale)));
    painter.setPen(pen);

    // Soil lines across the whole width; the ground's hatch strokes start right of the labels.
    for (const TLayerLine &line : m_layers.Lines) {
        const int y = frame.Y(line.Depth);
        painter.drawLine(0, y, target.Width, y);
        if (!line.Ground)
            continue;
        for (int k = 1; k <= 20; ++k) {
            const int x = frame.Area.left() + qRound(20 * k * scale);
            painter.drawLine(x, y, x + qRound(15 * scale), y + qRound(5 * scale));
        }
    }

    const auto polygon = [&](const TPileOutline &o) {
        return QPolygon{
            QPoint(frame.X(o.P0.X), frame.Y(o.P0.Y)), QPoint(frame.X(o.P1.X), frame.Y(o.P1.Y)),
            QPoint(frame.X(o.P3.X), frame.Y(o.P3.Y)), QPoint(frame.X(o.P2.X), frame.Y(o.P2.Y))};
    };
    // The cap in grey, so that the pile heads under it stay visible.
    if (m_geometry.HasCap) {
        painter.setBrush(Qt::gray);
        painter.drawPolygon(polygon(m_geometry.Cap));
    }
    painter.setBrush(Qt::black);
    for (const TPileOutline &o : m_geometry.Outlines)
        painter.drawPolygon(polygon(o));

    const QList<QRect> boxes = LabelBoxes(target, frame);
    int box = 0;
    for (const TLayerLabel &label : m_layers.Labels)
        for (const QString &text : label.Lines)
            painter.drawText(boxes.at(box++), Qt::AlignLeft | Qt::AlignTop, text);

    if (m_geometry.NoPiles)
        painter.drawText(frame.Area, Qt::AlignCenter, QStringLiteral("No piles"));
}

QString TDlgSideView::ReadOut(long double x, long double y) const
{
    return TSideViewGeometry::ReadOut(x, y, Plane()) +
           TSideViewGeometry::SkippedNote(m_layers.Skipped);
}

} // namespace tremola
