#include "tscenerenderer.h"

#include "entry/numberformat.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tremola {

namespace {

const QRgb Background = qRgb(246, 247, 250);

// The first point of a pixel-centre grid at or after `v`.
int FirstPixel(double v)
{
    return int(std::ceil(v - 0.5));
}

double NiceLength(double approximate)
{
    if (!(approximate > 0) || !std::isfinite(approximate))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(approximate)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= approximate)
            return step * power;
    return 10 * power;
}

} // namespace

struct TSceneRenderer::Target
{
    QImage &Image;
    std::vector<double> Depth;
    int Width;
    int Height;
};

// The camera's directions worked out once for a whole picture.
struct TSceneRenderer::Projector
{
    Projector(const TViewCamera &camera, QSize size)
        : Eye(camera.Eye()), Right(camera.Right()), Up(camera.Up()), Target(camera.Target),
          Scale(camera.Scale), CentreX(size.width() / 2.0 + camera.Pan.x()),
          CentreY(size.height() / 2.0 + camera.Pan.y())
    {}
    QPointF Project(const TVec3 &p) const
    {
        const TVec3 d = p - Target;
        return {CentreX + Scale * d.Dot(Right), CentreY - Scale * d.Dot(Up)};
    }
    double Depth(const TVec3 &p) const { return (p - Target).Dot(Eye); }

    TVec3 Eye, Right, Up, Target;
    double Scale, CentreX, CentreY;
};

TSceneRenderer::TSceneRenderer(const TScene3D &scene) : m_scene(scene), m_facets(scene.Facets(40))
{
    m_axisLength = scene.AxisLength();
}

QColor TSceneRenderer::RoleColor(TSceneRole role, int number)
{
    switch (role) {
    case TSceneRole::Footing:
        return QColor(178, 178, 186);
    case TSceneRole::Equipment:
        return QColor(196, 150, 60);
    case TSceneRole::Pile:
        return QColor(70, 100, 150);
    case TSceneRole::Column:
        return number % 2 ? QColor(168, 170, 180) : QColor(140, 146, 160);
    case TSceneRole::Layer:
        return number % 2 ? QColor(176, 128, 72) : QColor(206, 168, 104);
    case TSceneRole::TipZone:
        return QColor(130, 160, 90);
    case TSceneRole::BelowZone:
        return QColor(110, 130, 160);
    case TSceneRole::Rock:
        return QColor(95, 95, 100);
    }
    return Qt::gray;
}

void TSceneRenderer::Fill(Target &target, const TSceneFacet &facet, QRgb color, double alpha,
                          const Projector &camera, const TRigidMotion *motion) const
{
    TVec3 p[3];
    TVec3 normal = facet.Normal;
    for (int i = 0; i < 3; ++i)
        p[i] = motion ? motion->Apply(facet.P[i]) : facet.P[i];
    if (motion)
        normal = motion->ApplyToDirection(normal);

    double x[3], y[3], d[3];
    for (int i = 0; i < 3; ++i) {
        const QPointF s = camera.Project(p[i]);
        x[i] = s.x();
        y[i] = s.y();
        d[i] = camera.Depth(p[i]);
    }
    const double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (std::abs(area) < 1e-9)
        return;

    // Flat shading by a light that comes from over the viewer's left shoulder; both sides of
    // a facet are lit alike, so open or zero-thickness surfaces look right too.
    const TVec3 light = (camera.Eye * 0.8 + camera.Up * 0.5 - camera.Right * 0.3).Normalized();
    const double shade = 0.45 + 0.55 * std::abs(normal.Dot(light));
    const int r = std::min(255, int(qRed(color) * shade));
    const int g = std::min(255, int(qGreen(color) * shade));
    const int b = std::min(255, int(qBlue(color) * shade));

    const int x0 = std::max(0, FirstPixel(std::min({x[0], x[1], x[2]})));
    const int x1 = std::min(target.Width - 1, FirstPixel(std::max({x[0], x[1], x[2]})) - 1);
    const int y0 = std::max(0, FirstPixel(std::min({y[0], y[1], y[2]})));
    const int y1 = std::min(target.Height - 1, FirstPixel(std::max({y[0], y[1], y[2]})) - 1);
    const double inverse = 1 / area;
    for (int py = y0; py <= y1; ++py) {
        const double cy = py + 0.5;
        // The barycentric weights are linear along the row, w = A cx + B: find the span of
        // pixel centres where all three are non-negative instead of testing the whole box.
        const double a0 = (y[1] - y[2]) * inverse,
                     b0 = (x[1] * (y[2] - cy) - x[2] * (y[1] - cy)) * inverse;
        const double a1 = (y[2] - y[0]) * inverse,
                     b1 = (x[2] * (y[0] - cy) - x[0] * (y[2] - cy)) * inverse;
        const double a2 = -a0 - a1, b2 = 1 - b0 - b1;
        double from = x0 + 0.5, to = x1 + 0.5;
        bool empty = false;
        for (const auto &[a, b] : {std::pair{a0, b0}, std::pair{a1, b1}, std::pair{a2, b2}}) {
            if (std::abs(a) < 1e-15) {
                empty = empty || b < 0;
                continue;
            }
            const double root = -b / a;
            if (a > 0)
                from = std::max(from, root);
            else
                to = std::min(to, root);
        }
        if (empty || from > to)
            continue;
        QRgb *line = reinterpret_cast<QRgb *>(target.Image.scanLine(py));
        const int first = std::max(x0, FirstPixel(from));
        const int last = std::min(x1, int(std::floor(to - 0.5)));
        for (int px = first; px <= last; ++px) {
            const double cx = px + 0.5;
            const double w0 = a0 * cx + b0, w1 = a1 * cx + b1, w2 = 1 - w0 - w1;
            if (w0 < -1e-12 || w1 < -1e-12 || w2 < -1e-12)
                continue;
            const double depth = w0 * d[0] + w1 * d[1] + w2 * d[2];
            double &stored = target.Depth[size_t(py) * target.Width + px];
            if (alpha >= 1) {
                if (depth <= stored)
                    continue;
                stored = depth;
                line[px] = qRgb(r, g, b);
            } else {
                // A slab face lying on an opaque face (a cap flush with the ground) stays
                // in front of it.
                if (depth < stored - 1e-7 * (1 + std::abs(stored)))
                    continue;
                const QRgb old = line[px];
                line[px] = qRgb(int(qRed(old) * (1 - alpha) + r * alpha),
                                int(qGreen(old) * (1 - alpha) + g * alpha),
                                int(qBlue(old) * (1 - alpha) + b * alpha));
            }
        }
    }
}

void TSceneRenderer::DrawAxisLine(Target &target, const TVec3 &from, const TVec3 &to, QRgb color,
                                  const Projector &camera) const
{
    const QPointF a = camera.Project(from), b = camera.Project(to);
    const double da = camera.Depth(from), db = camera.Depth(to);
    const int steps =
        std::max(1, int(std::ceil(std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())))));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double depth = da + (db - da) * t;
        const QPointF p = a + (b - a) * t;
        for (int ox = 0; ox < 2; ++ox)
            for (int oy = 0; oy < 2; ++oy) {
                const int px = int(std::floor(p.x())) + ox, py = int(std::floor(p.y())) + oy;
                if (px < 0 || py < 0 || px >= target.Width || py >= target.Height)
                    continue;
                double &stored = target.Depth[size_t(py) * target.Width + px];
                if (depth < stored - 1e-6 * (1 + std::abs(stored)))
                    continue;
                stored = depth;
                reinterpret_cast<QRgb *>(target.Image.scanLine(py))[px] = color;
            }
    }
}

QImage TSceneRenderer::Render(const TViewCamera &camera, QSize size, const QStringList &caption,
                              const TRigidMotion *motion) const
{
    size = size.expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Background);
    Target target{image,
                  std::vector<double>(size_t(size.width()) * size.height(),
                                      -std::numeric_limits<double>::infinity()),
                  size.width(), size.height()};
    const Projector projector(camera, size);

    // Opaque solids first, through the depth buffer.
    for (const TSceneFacet &f : m_facets) {
        const TSceneSolid &s = m_scene.Solids.at(f.Solid);
        const bool moves = s.Role == TSceneRole::Footing || s.Role == TSceneRole::Equipment ||
                           s.Role == TSceneRole::Column;
        if (!s.Translucent())
            Fill(target, f, RoleColor(s.Role, s.Number).rgb(), 1, projector,
                 moves ? motion : nullptr);
    }

    // The axes from the foundation's centre at the ground surface, hidden where solids hide
    // them; z points up.
    const TVec3 origin{};
    DrawAxisLine(target, origin, {m_axisLength, 0, 0}, qRgb(200, 30, 30), projector);
    DrawAxisLine(target, origin, {0, m_axisLength, 0}, qRgb(20, 150, 40), projector);
    DrawAxisLine(target, origin, {0, 0, m_axisLength}, qRgb(30, 60, 210), projector);

    // Then the translucent slabs from the farthest facet to the nearest.
    std::vector<std::pair<double, const TSceneFacet *>> translucent;
    for (const TSceneFacet &f : m_facets)
        if (m_scene.Solids.at(f.Solid).Translucent())
            // Both triangles of a face share their first and third corners, whose middle
            // is the face's centre: the two halves of a face are sorted as one.
            translucent.emplace_back(projector.Depth((f.P[0] + f.P[2]) * 0.5), &f);
    std::stable_sort(translucent.begin(), translucent.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[depth, f] : translucent) {
        const TSceneSolid &s = m_scene.Solids.at(f->Solid);
        const double alpha = s.Role == TSceneRole::Rock ? 0.3 : 0.16;
        Fill(target, *f, RoleColor(s.Role, s.Number).rgb(), alpha, projector, nullptr);
    }

    DrawOverlay(image, camera, caption);
    return image;
}

void TSceneRenderer::DrawOverlay(QImage &image, const TViewCamera &camera,
                                 const QStringList &caption) const
{
    const QSize size = image.size();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);

    // Slab edges, and the ground surface's outline stronger.
    for (const TSceneSolid &s : m_scene.Solids) {
        if (!s.Translucent() || s.Kind != TSceneSolid::Box)
            continue;
        painter.setPen(QPen(QColor(60, 50, 40, 90), 1));
        const TVec3 a = s.A, b = s.B;
        const TVec3 corners[8] = {{a.X, a.Y, a.Z}, {b.X, a.Y, a.Z}, {b.X, b.Y, a.Z},
                                  {a.X, b.Y, a.Z}, {a.X, a.Y, b.Z}, {b.X, a.Y, b.Z},
                                  {b.X, b.Y, b.Z}, {a.X, b.Y, b.Z}};
        static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                         {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        for (const auto &e : edges)
            painter.drawLine(camera.Project(corners[e[0]], size),
                             camera.Project(corners[e[1]], size));
    }
    const TVec3 g0 = m_scene.GroundMin(), g1 = m_scene.GroundMax();
    if (g1.X > g0.X) {
        painter.setPen(QPen(QColor(40, 120, 40), 2));
        const QPointF ground[4] = {
            camera.Project({g0.X, g0.Y, 0}, size), camera.Project({g1.X, g0.Y, 0}, size),
            camera.Project({g1.X, g1.Y, 0}, size), camera.Project({g0.X, g1.Y, 0}, size)};
        painter.drawPolygon(ground, 4);
    }

    const auto label = [&](QPointF at, const QString &text, const QColor &color) {
        const QRectF box = QRectF(metrics.boundingRect(text)).translated(at).adjusted(-2, -1, 2, 1);
        painter.fillRect(box, QColor(255, 255, 255, 170));
        painter.setPen(color);
        painter.drawText(at, text);
    };

    // Axis names at the ends of the axes.
    const struct
    {
        TVec3 End;
        QString Name;
        QColor Color;
    } axes[3] = {{{m_axisLength, 0, 0}, QStringLiteral("X"), QColor(200, 30, 30)},
                 {{0, m_axisLength, 0}, QStringLiteral("Y"), QColor(20, 150, 40)},
                 {{0, 0, m_axisLength}, QStringLiteral("Z"), QColor(30, 60, 210)}};
    for (const auto &axis : axes)
        label(camera.Project(axis.End, size) + QPointF(4, -4), axis.Name, axis.Color);

    // Seen from straight above the layer labels would fall onto one another.
    const bool fromAbove = std::abs(camera.Eye().Z) > 0.95;
    for (const TSceneLabel &l : m_scene.Labels)
        if (!fromAbove || !l.Layer)
            label(camera.Project(l.At, size) + QPointF(6, 4), l.Text, QColor(30, 30, 30));

    // A direction triad in the lower left corner, always visible.
    const QPointF corner(48, size.height() - 48);
    for (const auto &axis : axes) {
        const TVec3 d = axis.End * (1 / m_axisLength);
        const QPointF end = corner + QPointF(32 * d.Dot(camera.Right()), -32 * d.Dot(camera.Up()));
        painter.setPen(QPen(axis.Color, 2));
        painter.drawLine(corner, end);
        painter.drawText(end + QPointF(3, -3), axis.Name);
    }

    // The scale bar in the project's length unit, lower right.
    const double length = NiceLength(120 / camera.Scale);
    const double pixels = length * camera.Scale;
    const QPointF right(size.width() - 20, size.height() - 28);
    const QPointF left = right - QPointF(pixels, 0);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(left, right);
    painter.drawLine(left, left - QPointF(0, 6));
    painter.drawLine(right, right - QPointF(0, 6));
    painter.drawLine((left + right) / 2, (left + right) / 2 - QPointF(0, 4));
    QString scaleText = NumberFormat::General(length, 6);
    if (!m_scene.LengthUnit.isEmpty())
        scaleText += QLatin1Char(' ') + m_scene.LengthUnit;
    painter.drawText(QPointF(left.x(), right.y() + 16), scaleText);

    // Caption lines at the top.
    double y = 18;
    for (const QString &line : caption) {
        label(QPointF(10, y), line, Qt::black);
        y += metrics.height() + 2;
    }
}

} // namespace tremola
