#include "shell/tusersettings.h"

#include "shell/tversioninfo.h"

#include <QSettings>

namespace tremola {

QString TUserSettings::Group()
{
    return TVersionInfo::Version();
}

void TUserSettings::Read(QSettings &settings)
{
    EditorPath.clear();
    RecentFiles.Clear();
    if (settings.status() == QSettings::NoError) {
        settings.beginGroup(Group());
        EditorPath = settings.value(EditorKey()).toString();
        QStringList files;
        for (int i = 0; i < TRecentFiles::MaxCount; ++i)
            files << settings.value(FileKey(i)).toString();
        settings.endGroup();
        RecentFiles.SetEntries(files);
    }
    if (settings.status() != QSettings::NoError) {
        EditorPath = DefaultEditorPath();
        RecentFiles.Clear();
    }
}

bool TUserSettings::Write(QSettings &settings) const
{
    if (!settings.isWritable())
        return false;
    settings.beginGroup(Group());
    settings.setValue(EditorKey(), EditorPath);
    for (int i = 0; i < TRecentFiles::MaxCount; ++i)
        settings.setValue(FileKey(i), RecentFiles.Entry(i));
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace tremola
