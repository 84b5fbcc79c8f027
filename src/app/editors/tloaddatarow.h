#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QWidget;

namespace tremola {

// The row under the loading fields: a note and the "Data Button" at its right that opens the
// table holding the load histories or spectra.
class TLoadDataRow
{
public:
    static void Add(QWidget *dialog, QBoxLayout *layout, const QString &note,
                    const std::function<void()> &open);
};

} // namespace tremola
