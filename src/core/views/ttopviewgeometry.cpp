#include "views/ttopviewgeometry.h"

#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "terrors.h"
#include "views/tviewtexts.h"

#include <algorithm>

namespace tremola {

namespace {

constexpr int PileFoundationCode = 2;
constexpr int XCoordColumn = 0;
constexpr int YCoordColumn = 1;
constexpr int RadiusXColumn = 1;
constexpr long double FitDivisor = 1.9L;

} // namespace

void TTopViewGeometry::Build(const TProgramData &project)
{
    *this = TTopViewGeometry();
    PileFoundation = project.FoundationCode == PileFoundationCode;
    if (!PileFoundation) {
        if (project.CircularShape == 0) {
            W = project.LengthX;
            L = project.WidthY;
        } else {
            W = L = 2 * project.Radius;
        }
        return;
    }

    const TProjectSession &session = project.Session();
    const TGridTable &coords = session.Pilecoord();
    const int piles = coords.RowCount();
    NoPiles = piles == 0;
    if (NoPiles)
        return;
    try {
        const long double radius = session.PileData().Cell(RadiusXColumn, 0).AsFloat();
        long double xMin = coords.Cell(XCoordColumn, 0).AsFloat();
        long double xMax = xMin;
        long double yMin = coords.Cell(YCoordColumn, 0).AsFloat();
        long double yMax = yMin;
        for (int i = 0; i < piles; ++i) {
            const long double x = coords.Cell(XCoordColumn, i).AsFloat();
            const long double y = coords.Cell(YCoordColumn, i).AsFloat();
            Circles.append({x, -y, radius});
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
        W = xMax - xMin;
        L = yMax - yMin;
    } catch (const EListError &) {
        *this = TTopViewGeometry();
        throw ETremolaError(TViewTexts::NoSections());
    } catch (...) {
        *this = TTopViewGeometry();
        throw;
    }
}

bool TTopViewGeometry::Fit(TViewWindow &model) const
{
    if (Circles.isEmpty()) {
        // A footing is fitted by its outline; one without size keeps the window, so that the
        // view is not left blank before the footing's dimensions are entered.
        if (PileFoundation || W <= 0 || L <= 0)
            return false;
    }
    model = TViewWindow(-W / FitDivisor, W / FitDivisor, L / FitDivisor, -L / FitDivisor);
    for (const TPileCircle &c : Circles) {
        model.XFrom = std::min(model.XFrom, c.X - c.R);
        model.XTo = std::max(model.XTo, c.X + c.R);
        model.Bottom = std::min(model.Bottom, c.Y - c.R);
        model.Top = std::max(model.Top, c.Y + c.R);
    }
    return true;
}

QList<TViewPoint> TTopViewGeometry::Outline() const
{
    if (NoPiles)
        return {};
    const long double x = W / 2;
    const long double y = L / 2;
    return {{-x, y}, {x, y}, {x, -y}, {-x, -y}, {-x, y}};
}

QString TTopViewGeometry::ReadOut(long double x, long double y)
{
    // The drawing's y grows upwards, the project's Y downwards on the plan.
    return QStringLiteral("Top View X: ") + TViewTexts::Fixed(x) + QStringLiteral(" Y: ") +
           TViewTexts::Fixed(-y);
}

} // namespace tremola
