#pragma once

#include <QStringList>

namespace tremola {

// Text at the left edge of a section: the first line's top at the mapped `Depth` moved down by
// `PixelOffset` pixels, each further line one text height lower.
struct TLayerLabel
{
    long double Depth = 0;
    int PixelOffset = 0;
    QStringList Lines;
};

} // namespace tremola
