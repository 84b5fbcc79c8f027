#pragma once

#include "shell/tdesktop.h"

namespace tremola {

// The program's desktop: QDesktopServices.
class TQtDesktop : public TDesktop
{
public:
    bool OpenUrl(const QUrl &url) override;
};

} // namespace tremola
