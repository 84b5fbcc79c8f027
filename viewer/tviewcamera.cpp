#include "tviewcamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tremola {

namespace {
constexpr double Degree = std::numbers::pi / 180;
}

TVec3 TViewCamera::Eye() const
{
    const double yaw = Yaw * Degree, pitch = Pitch * Degree;
    return {std::sin(yaw) * std::cos(pitch), -std::cos(yaw) * std::cos(pitch), std::sin(pitch)};
}

TVec3 TViewCamera::Right() const
{
    const double yaw = Yaw * Degree;
    return {std::cos(yaw), std::sin(yaw), 0};
}

TVec3 TViewCamera::Up() const
{
    return Eye().Cross(Right());
}

QPointF TViewCamera::Project(const TVec3 &p, QSize size) const
{
    const TVec3 d = p - Target;
    return {size.width() / 2.0 + Pan.x() + Scale * d.Dot(Right()),
            size.height() / 2.0 + Pan.y() - Scale * d.Dot(Up())};
}

void TViewCamera::SetView(View view)
{
    switch (view) {
    case Top:
        Yaw = 0;
        Pitch = 90;
        break;
    case Front:
        Yaw = 0;
        Pitch = 0;
        break;
    case Side:
        Yaw = 90;
        Pitch = 0;
        break;
    case Isometric:
        Yaw = 35;
        Pitch = 25;
        break;
    }
}

void TViewCamera::Fit(const TScene3D &scene, QSize size)
{
    const TVec3 lo = scene.Min(), hi = scene.Max();
    Target = (lo + hi) * 0.5;
    Pan = {};
    constexpr double inf = std::numeric_limits<double>::infinity();
    double left = inf, right = -inf, bottom = inf, top = -inf;
    for (int corner = 0; corner < 8; ++corner) {
        const TVec3 p{corner & 1 ? hi.X : lo.X, corner & 2 ? hi.Y : lo.Y, corner & 4 ? hi.Z : lo.Z};
        const double x = (p - Target).Dot(Right()), y = (p - Target).Dot(Up());
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    const double w = std::max(right - left, 1e-9), h = std::max(top - bottom, 1e-9);
    // Room for the captions above and the scale bar below.
    Scale = std::min(0.7 * size.width() / w, 0.8 * size.height() / h);
    if (!std::isfinite(Scale) || Scale <= 0)
        Scale = 1;
    Pan = {-Scale * (left + right) / 2 - 0.08 * size.width(), Scale * (bottom + top) / 2};
}

void TViewCamera::Zoom(double factor, QPointF at, QSize size)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const QPointF offset = at - centre - Pan;
    Pan = at - centre - offset * factor;
    Scale *= factor;
}

void TViewCamera::Orbit(double dx, double dy)
{
    Yaw = std::fmod(Yaw - dx, 360.0);
    Pitch = std::clamp(Pitch + dy, -90.0, 90.0);
}

} // namespace tremola
