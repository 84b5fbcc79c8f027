#pragma once

#include "tscenerenderer.h"
#include "tviewcamera.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>

namespace tremola {

// Shows a scene and lets the user turn it: left drag orbits, right or middle drag (or Shift
// with the left button) pans, the wheel zooms about the cursor; T, F, S and I choose the top,
// front, side and isometric views and A (or Home) fits the whole scene into the window.
class TViewerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TViewerWidget(QWidget *parent = nullptr);

    void SetScene(const TScene3D &scene, const QStringList &caption);
    bool HasScene() const { return m_renderer != nullptr; }
    void SetView(TViewCamera::View view);
    void FitAll();
    // The rigid movement to show, or none.
    void SetMotion(const TRigidMotion *motion);
    void SetExtraCaption(const QStringList &lines);

    const TViewCamera &Camera() const { return m_camera; }
    QStringList Caption() const { return m_caption + m_extraCaption; }
    // The scene shown; an empty one before SetScene.
    const TScene3D &Scene() const;
    // The picture as the widget shows it, at the given size (for tests and screenshots).
    QImage RenderImage(QSize size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Changed();

    std::unique_ptr<TSceneRenderer> m_renderer;
    TViewCamera m_camera;
    QStringList m_caption;
    QStringList m_extraCaption;
    bool m_hasMotion = false;
    TRigidMotion m_motion;
    QImage m_cache;
    bool m_fitPending = true;
    QPoint m_lastMouse;
    enum class Drag { None, Orbit, Pan } m_drag = Drag::None;
};

} // namespace tremola
