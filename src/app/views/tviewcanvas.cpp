#include "views/tviewcanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace tremola {

TViewCanvas::TViewCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Canvas"));
    setMouseTracking(true);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TViewCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
}

void TViewCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

} // namespace tremola
