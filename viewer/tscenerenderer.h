#pragma once

#include "tviewcamera.h"
#include "views/tscene3d.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace tremola {

// Draws a scene into an image without graphics hardware. Opaque facets go through a z-buffer,
// so piles, cap and column hide each other correctly whatever their order or intersections;
// the translucent soil slabs are then blended from back to front, tested against that buffer
// but not written into it, so everything inside the soil stays visible behind them.
class TSceneRenderer
{
public:
    explicit TSceneRenderer(const TScene3D &scene);

    const TScene3D &Scene() const { return m_scene; }
    static QColor RoleColor(TSceneRole role, int number);

    // The whole picture: the solids, the axes, the labels, the scale bar and `caption` lines.
    QImage Render(const TViewCamera &camera, QSize size, const QStringList &caption = {},
                  const TRigidMotion *motion = nullptr) const;

private:
    struct Target;
    struct Projector;
    void Fill(Target &target, const TSceneFacet &facet, QRgb color, double alpha,
              const Projector &camera, const TRigidMotion *motion) const;
    void DrawAxisLine(Target &target, const TVec3 &from, const TVec3 &to, QRgb color,
                      const Projector &camera) const;
    void DrawOverlay(QImage &image, const TViewCamera &camera, const QStringList &caption) const;

    TScene3D m_scene;
    QList<TSceneFacet> m_facets;
    double m_axisLength = 1;
};

} // namespace tremola
