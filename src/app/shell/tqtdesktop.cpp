#include "shell/tqtdesktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace tremola {

bool TQtDesktop::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace tremola
