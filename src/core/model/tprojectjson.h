#pragma once

#include <QByteArray>

namespace tremola {

class TProgramData;
class TGridTable;

// The project as JSON for scripted checks: every scalar field under its own name (reals with
// 18 significant digits, non-finite reals as null), then each of the session's tables under its
// component name as an array of rows of cells.
class TProjectJson
{
public:
    static QByteArray ToJson(const TProgramData &project);
    static QByteArray TableRows(const TGridTable &table);
};

} // namespace tremola
