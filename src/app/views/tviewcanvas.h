#pragma once

#include <QWidget>

#include <functional>

namespace tremola {

// The drawing area of a geometry view: it paints through `OnPaint` and reports the mouse
// position through `OnMouseMove`, in its own pixels.
class TViewCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit TViewCanvas(QWidget *parent = nullptr);

    std::function<void(QPainter &painter)> OnPaint;
    std::function<void(const QPoint &position)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace tremola
