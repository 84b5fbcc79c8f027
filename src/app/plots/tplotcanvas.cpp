#include "plots/tplotcanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace tremola {

TPlotCanvas::TPlotCanvas(TGraphPlot &plot, QWidget *parent) : QWidget(parent), m_chart(plot)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(200, 150);
    m_chart.LegendInChart = true;
}

void TPlotCanvas::Layout()
{
    m_chart.LayoutOn(*this);
}

void TPlotCanvas::paintEvent(QPaintEvent *)
{
    Layout();
    QPainter painter(this);
    m_chart.Draw(painter);
}

void TPlotCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void TPlotCanvas::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->position().toPoint());
}

void TPlotCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(event->position().toPoint());
}

} // namespace tremola
