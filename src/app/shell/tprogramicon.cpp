#include "shell/tprogramicon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tremola {

QIcon TProgramIcon::Icon()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString png =
            folder.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/tremola.png").arg(size));
        if (QFileInfo::exists(png))
            icon.addFile(png, QSize(size, size));
    }
    const QString svg = folder.filePath(QStringLiteral("tremola.svg"));
    if (icon.isNull() && QFileInfo::exists(svg))
        icon.addFile(svg);
    return icon;
}

} // namespace tremola
