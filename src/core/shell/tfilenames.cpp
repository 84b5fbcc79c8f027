#include "shell/tfilenames.h"

#include <QFileInfo>

namespace tremola {

QString TFileNames::DisplayName(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    const QString dataSuffix = QLatin1Char('.') + DataFileSuffix();
    if (name.endsWith(dataSuffix, Qt::CaseInsensitive))
        name.truncate(name.indexOf(QLatin1Char('.')));
    if (name.size() > 1)
        name[0] = name[0].toUpper();
    return name;
}

QString TFileNames::DataFileFromArgument(const QString &argument)
{
    QString fileName = argument;
    if (!QFileInfo(fileName).fileName().contains(QLatin1Char('.')))
        fileName += QLatin1Char('.') + DataFileSuffix();
    return QFileInfo(fileName).absoluteFilePath();
}

} // namespace tremola
