#pragma once

namespace tremola {

class TGridTable;
class TProgramData;

// What the mass calculator finds for a list of mass blocks: the total mass, the mass moments
// and products of inertia about the centre of gravity, the centre of gravity (C.G.) in local
// coordinates and the centre of the base (C.B.) in the global coordinates, whose origin is the
// C.G. and whose Z axis points down. The X-Z and Y-Z products carry the sign the dialogs show
// (the negated sums).
struct TMassProperties
{
    long double Mass = 0;
    long double InertiaXX = 0;
    long double InertiaYY = 0;
    long double InertiaZZ = 0;
    long double InertiaXY = 0;
    long double InertiaXZ = 0;
    long double InertiaYZ = 0;
    long double LocalCGX = 0;
    long double LocalCGY = 0;
    long double LocalCGZ = 0;
    long double CBOffsetX = 0;
    long double CBOffsetY = 0;
    long double CBOffsetZ = 0;

    // Stores the values into the project as the mass dialogs do when they are left after a
    // calculation: the results, the local C.B. they were computed for, and the global C.B. as
    // the coordinates of the foundation base (CGOffsetX, CGOffsetY, CGHeight). The total mass
    // is held in the integer range of its entry field.
    void StoreInto(TProgramData &project, long double localCBX, long double localCBY,
                   long double localCBZ) const;
};

// Mass properties of the blocks of `massCal` (one row per block of uniform mass: mass, centre
// x, y, z, length in x, width in y, thickness in z), with the C.B. at (cbX, cbY, cbZ) in local
// coordinates. When the total mass is not positive, the C.G. stays at (prevCGX, prevCGY,
// prevCGZ), the C.G. of the previous calculation, and the sums are taken about it. A block with a
// negative mass raises ETremolaError with a text naming the block, its mass and the range.
TMassProperties ComputeMassProperties(const TGridTable &massCal, long double cbX, long double cbY,
                                      long double cbZ, long double prevCGX = 0,
                                      long double prevCGY = 0, long double prevCGZ = 0);

} // namespace tremola
