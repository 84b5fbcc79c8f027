#pragma once

#include "plots/tfloatpoint.h"
#include "verdict/toverlaysource.h"

#include <vector>

namespace tremola {

// The spread of one curve of a plot over the cases of a study: at each frequency of the best
// estimate, the smallest and the largest value the cases give, and the best estimate itself.
class TStudyBand
{
public:
    // The curve of the plot the band belongs to.
    int Curve = 0;
    std::vector<TFloatPoint> Low;
    std::vector<TFloatPoint> High;
    std::vector<TFloatPoint> Best;

    // The bands of the curves of one plot. `cases` holds each case's curves of the plot, in
    // the plot's curve order; `best` is the best estimate's case. The other cases are
    // interpolated linearly at the best estimate's frequencies; a case takes no part where a
    // frequency lies outside its own. A curve missing from the best estimate has no band.
    static std::vector<TStudyBand> Build(const std::vector<std::vector<TOverlayCurve>> &cases,
                                         size_t best);

    // The value of `points` (ascending abscissae) at `x`, linearly interpolated; false when
    // `x` lies outside them.
    static bool ValueAt(const std::vector<TFloatPoint> &points, long double x, long double &y);
};

} // namespace tremola
