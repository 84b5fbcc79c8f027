/*
 * Lists the study cases: one soil-bounds case per soil factor, with mass factor 1, followed by the
 * named variations as given.
 */
#include "verdict/toperatingdata.h"

#include "entry/numberformat.h"

namespace tremola {

std::vector<TVariation> TOperatingData::StudyCases() const
{
    std::vector<TVariation> cases;
    for (const long double factor : SoilFactors)
        cases.push_back({QStringLiteral("soil x") + NumberFormat::General(factor, 6), factor, 1});
    for (const TVariation &variation : Variations)
        cases.push_back(variation);
    return cases;
}

} // namespace tremola
