#pragma once

#include "views/tlayerlabel.h"
#include "views/tlayerline.h"

#include <QList>

namespace tremola {

// The soil of a vertical section: boundary lines, labels, and the number of layers left out
// because a table holds no row for them.
struct TSideLayers
{
    QList<TLayerLine> Lines;
    QList<TLayerLabel> Labels;
    int Skipped = 0;
};

} // namespace tremola
