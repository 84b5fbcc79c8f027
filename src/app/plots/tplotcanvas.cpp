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
    m_chart.OutputTarget = TOutputTarget::Screen;
    m_chart.OutputRect = QRect(QPoint(0, 0), QPoint(width(), height()));
    m_chart.PixelsPerInchX = logicalDpiX();
    m_chart.PixelsPerInchY = logicalDpiY();
    m_chart.CanvasFont = TPlotPainter::BaseFont(logicalDpiY());
    m_chart.LayoutScreen();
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
