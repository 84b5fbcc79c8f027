#include "tviewerwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace tremola {

TViewerWidget::TViewerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("viewerWidget"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
    m_camera.SetView(TViewCamera::Isometric);
}

void TViewerWidget::SetScene(const TScene3D &scene, const QStringList &caption)
{
    m_renderer = std::make_unique<TSceneRenderer>(scene);
    m_caption = caption;
    m_fitPending = true;
    FitAll();
}

const TScene3D &TViewerWidget::Scene() const
{
    static const TScene3D empty;
    return m_renderer ? m_renderer->Scene() : empty;
}

void TViewerWidget::SetView(TViewCamera::View view)
{
    m_camera.SetView(view);
    FitAll();
}

void TViewerWidget::FitAll()
{
    if (m_renderer)
        m_camera.Fit(m_renderer->Scene(), size());
    m_fitPending = !isVisible();
    Changed();
}

void TViewerWidget::SetMotion(const TRigidMotion *motion)
{
    m_hasMotion = motion != nullptr;
    if (motion)
        m_motion = *motion;
    Changed();
}

void TViewerWidget::SetExtraCaption(const QStringList &lines)
{
    m_extraCaption = lines;
    Changed();
}

void TViewerWidget::Changed()
{
    m_cache = QImage();
    update();
}

QImage TViewerWidget::RenderImage(QSize size) const
{
    if (!m_renderer) {
        QImage empty(size, QImage::Format_RGB32);
        empty.fill(Qt::white);
        return empty;
    }
    TViewCamera camera = m_camera;
    if (size != this->size())
        camera.Fit(m_renderer->Scene(), size);
    return m_renderer->Render(camera, size, m_caption + m_extraCaption,
                              m_hasMotion ? &m_motion : nullptr);
}

void TViewerWidget::paintEvent(QPaintEvent *)
{
    if (m_renderer && m_fitPending) {
        m_camera.Fit(m_renderer->Scene(), size());
        m_fitPending = false;
    }
    if (m_cache.size() != size())
        m_cache = RenderImage(size());
    QPainter painter(this);
    painter.drawImage(0, 0, m_cache);
}

void TViewerWidget::resizeEvent(QResizeEvent *)
{
    if (m_renderer)
        m_camera.Fit(m_renderer->Scene(), size());
    Changed();
}

void TViewerWidget::mousePressEvent(QMouseEvent *event)
{
    m_lastMouse = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier))
        m_drag = Drag::Orbit;
    else if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton ||
             event->button() == Qt::MiddleButton)
        m_drag = Drag::Pan;
}

void TViewerWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint now = event->position().toPoint();
    const QPoint delta = now - m_lastMouse;
    m_lastMouse = now;
    if (m_drag == Drag::Orbit)
        m_camera.Orbit(0.4 * delta.x(), 0.4 * delta.y());
    else if (m_drag == Drag::Pan)
        m_camera.Pan += delta;
    else
        return;
    Changed();
}

void TViewerWidget::mouseReleaseEvent(QMouseEvent *)
{
    m_drag = Drag::None;
}

void TViewerWidget::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    m_camera.Zoom(std::pow(1.15, steps), event->position(), size());
    Changed();
}

void TViewerWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_T:
        SetView(TViewCamera::Top);
        break;
    case Qt::Key_F:
        SetView(TViewCamera::Front);
        break;
    case Qt::Key_S:
        SetView(TViewCamera::Side);
        break;
    case Qt::Key_I:
        SetView(TViewCamera::Isometric);
        break;
    case Qt::Key_A:
    case Qt::Key_Home:
        FitAll();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        m_camera.Zoom(1.15, QPointF(width() / 2.0, height() / 2.0), size());
        Changed();
        break;
    case Qt::Key_Minus:
        m_camera.Zoom(1 / 1.15, QPointF(width() / 2.0, height() / 2.0), size());
        Changed();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace tremola
