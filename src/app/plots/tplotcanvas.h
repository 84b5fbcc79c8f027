#pragma once

#include "plots/tplotpainter.h"

#include <QWidget>

namespace tremola {

class TGraphPlot;

// A widget that draws one plot definition with the program's plot painter, its legend inside
// the chart, and reports the mouse in chart pixels. The amplitude window shows its chart in it.
class TPlotCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit TPlotCanvas(TGraphPlot &plot, QWidget *parent = nullptr);

    TPlotPainter &Chart() { return m_chart; }
    const TPlotPainter &Chart() const { return m_chart; }
    // Lays the chart out for the widget's current size.
    void Layout();

signals:
    void mouseMoved(const QPoint &pixel);
    void clicked(const QPoint &pixel);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TPlotPainter m_chart;
};

} // namespace tremola
