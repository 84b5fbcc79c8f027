#pragma once

#include "views/tscene3d.h"

#include <QPointF>
#include <QSize>

namespace tremola {

// An orthographic camera that looks at Target from the direction given by Yaw (about the
// vertical axis) and Pitch (elevation above the horizon), in degrees. Yaw 0 and pitch 0 look
// along +y (the front view); pitch 90 looks straight down with x to the right and y up.
struct TViewCamera
{
    enum View { Top, Front, Side, Isometric };

    double Yaw = 35;
    double Pitch = 25;
    double Scale = 10; // pixels per length unit
    TVec3 Target;
    QPointF Pan; // pixels

    // Unit vectors: towards the viewer, to the right and up on the screen.
    TVec3 Eye() const;
    TVec3 Right() const;
    TVec3 Up() const;

    QPointF Project(const TVec3 &p, QSize size) const;
    // Distance towards the viewer: the larger, the nearer.
    double Depth(const TVec3 &p) const { return (p - Target).Dot(Eye()); }

    void SetView(View view);
    // Centres the box of the whole scene and scales it to fill most of `size`.
    void Fit(const TScene3D &scene, QSize size);
    // Zooms by `factor` keeping the scene point under `at` (pixels) in place.
    void Zoom(double factor, QPointF at, QSize size);
    void Orbit(double dx, double dy);
};

} // namespace tremola
