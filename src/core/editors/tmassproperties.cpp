/*
 * Computes the mass properties of uniform rectangular blocks listed in a grid table and copies
 * them into the project data. ComputeMassProperties makes two passes over the rows. The first
 * checks each mass and sums masses and first moments to place the centre of gravity. The second
 * sums the moments and products of inertia about that point. StoreInto then writes the result,
 * together with the caller's local C.B., into TProgramData.
 */
#include "editors/tmassproperties.h"

#include "entry/numberformat.h"
#include "entry/tentryrange.h"
#include "model/tprogramdata.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <algorithm>

namespace tremola {

namespace {

// The enumerators serve as the column indices passed to TGridTable::Cell, in the row layout the
// table uses.
enum MassColumn { ColMass, ColX, ColY, ColZ, ColLength, ColWidth, ColThickness };

} // namespace

TMassProperties ComputeMassProperties(const TGridTable &massCal, long double cbX, long double cbY,
                                      long double cbZ, long double prevCGX, long double prevCGY,
                                      long double prevCGZ)
{
    const int rows = massCal.RowCount();
    // Each call reads and converts the cell again, so the second pass rereads mass and centre
    // rather than keeping them from the first.
    auto value = [&massCal](int col, int row) {
        return massCal.Cell(col, row).AsFloat();
    };

    TMassProperties result;
    long double sx = 0, sy = 0, sz = 0;
    const TEntryRange massRange = TEntryRange::NonNegative();
    for (int row = 0; row < rows; ++row) {
        const long double m = value(ColMass, row);
        // The check throws as soon as one row fails, so no partial sums are returned, and the
        // message numbers rows from 1.
        if (!massRange.Contains(m))
            throw ETremolaError(massRange.Refusal(
                QStringLiteral("The mass of Mass # %1").arg(row + 1), NumberFormat::G8(m)));
        result.Mass += m;
        sx += m * value(ColX, row);
        sy += m * value(ColY, row);
        sz += m * value(ColZ, row);
    }
    // With zero total mass (no rows or all-zero masses) the division is skipped and the previous
    // C.G. is kept, so the inertia sums below are taken about it.
    long double xg = prevCGX, yg = prevCGY, zg = prevCGZ;
    if (result.Mass > 0) {
        xg = sx / result.Mass;
        yg = sy / result.Mass;
        zg = sz / result.Mass;
    }

    long double pxz = 0, pyz = 0;
    for (int row = 0; row < rows; ++row) {
        const long double m = value(ColMass, row);
        const long double dx = value(ColX, row) - xg;
        const long double dy = value(ColY, row) - yg;
        const long double dz = value(ColZ, row) - zg;
        const long double a = value(ColLength, row);
        const long double b = value(ColWidth, row);
        const long double c = value(ColThickness, row);
        // Parallel axis term plus the block's own moment about its centre.
        result.InertiaXX += m * (dy * dy + dz * dz) + m * (b * b + c * c) / 12;
        // Each axis uses the two block dimensions across it: a 12 kg block 1 by 2 by 3 centred on
        // the C.G. adds 13 to XX, 10 to YY and 5 to ZZ.
        result.InertiaYY += m * (dx * dx + dz * dz) + m * (a * a + c * c) / 12;
        result.InertiaZZ += m * (dx * dx + dy * dy) + m * (a * a + b * b) / 12;
        // The X-Y product is stored as summed; only the products involving Z are negated below.
        result.InertiaXY += m * dx * dy;
        pxz += m * dx * dz;
        pyz += m * dy * dz;
    }
    // The global Z axis points down, so the products with Z change sign.
    result.InertiaXZ = -pxz;
    result.InertiaYZ = -pyz;

    result.LocalCGX = xg;
    result.LocalCGY = yg;
    result.LocalCGZ = zg;
    // X and Y are plain differences while Z is negated for the downward global axis: cbZ 0 with
    // the C.G. at z 2 gives CBOffsetZ 2.
    result.CBOffsetX = cbX - xg;
    result.CBOffsetY = cbY - yg;
    result.CBOffsetZ = -(cbZ - zg);
    return result;
}

void TMassProperties::StoreInto(TProgramData &project, long double localCBX, long double localCBY,
                                long double localCBZ) const
{
    // Only the mass is clamped, to the 32-bit integer range; the inertias and offsets are copied
    // unchanged.
    project.Mass = std::clamp(Mass, -2147483648.0L, 2147483647.0L);
    project.InertiaXX = InertiaXX;
    project.InertiaYY = InertiaYY;
    project.InertiaZZ = InertiaZZ;
    project.InertiaXY = InertiaXY;
    project.InertiaXZ = InertiaXZ;
    project.InertiaYZ = InertiaYZ;
    project.LocalCGX = LocalCGX;
    project.LocalCGY = LocalCGY;
    project.LocalCGZ = LocalCGZ;
    project.LocalCBX = localCBX;
    project.LocalCBY = localCBY;
    project.LocalCBZ = localCBZ;
    project.CBOffsetX = CBOffsetX;
    project.CBOffsetY = CBOffsetY;
    project.CBOffsetZ = CBOffsetZ;
    // After storing, CGOffsetX, CGOffsetY and CGHeight hold the same values as the three C.B.
    // offsets.
    project.CGOffsetX = CBOffsetX;
    project.CGOffsetY = CBOffsetY;
    project.CGHeight = CBOffsetZ;
}

} // namespace tremola
