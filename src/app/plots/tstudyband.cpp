#include "plots/tstudyband.h"

#include <algorithm>

namespace tremola {

bool TStudyBand::ValueAt(const std::vector<TFloatPoint> &points, long double x, long double &y)
{
    if (points.empty() || x < points.front().X || x > points.back().X)
        return false;
    const auto above =
        std::lower_bound(points.begin(), points.end(), x,
                         [](const TFloatPoint &p, long double value) { return p.X < value; });
    if (above->X == x || above == points.begin()) {
        y = above->Y;
        return true;
    }
    const TFloatPoint &a = *(above - 1);
    const TFloatPoint &b = *above;
    y = a.Y + (x - a.X) / (b.X - a.X) * (b.Y - a.Y);
    return true;
}

std::vector<TStudyBand> TStudyBand::Build(const std::vector<std::vector<TOverlayCurve>> &cases,
                                          size_t best)
{
    std::vector<TStudyBand> bands;
    if (best >= cases.size())
        return bands;
    const std::vector<TOverlayCurve> &estimate = cases[best];
    for (size_t curve = 0; curve < estimate.size(); ++curve) {
        TStudyBand band;
        band.Curve = int(curve);
        band.Best = estimate[curve].Points;
        for (const TFloatPoint &p : band.Best) {
            long double low = p.Y;
            long double high = p.Y;
            for (const std::vector<TOverlayCurve> &other : cases) {
                long double y = 0;
                if (curve < other.size() && ValueAt(other[curve].Points, p.X, y)) {
                    low = std::min(low, y);
                    high = std::max(high, y);
                }
            }
            band.Low.push_back({p.X, low});
            band.High.push_back({p.X, high});
        }
        bands.push_back(std::move(band));
    }
    return bands;
}

} // namespace tremola
