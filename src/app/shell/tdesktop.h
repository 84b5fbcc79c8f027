#pragma once

class QUrl;

namespace tremola {

// Opens documents and addresses with the desktop's own programs (a browser, a PDF reader).
// The program answers it with Qt's desktop services; tests record what would be opened.
class TDesktop
{
public:
    virtual ~TDesktop() = default;

    // Returns whether the desktop accepted `url`.
    virtual bool OpenUrl(const QUrl &url) = 0;
};

} // namespace tremola
