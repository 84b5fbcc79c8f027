#pragma once

#include "shell/trecentfiles.h"

#include <QString>

class QSettings;

namespace tremola {

// What the program keeps between sessions: the text editor and the recent data files, stored
// in the group named after the version as "Word Processor" and "File1" to "File10". A settings
// store that cannot be read or written never stops the program.
class TUserSettings
{
public:
    // The editor used when none is configured: none, so the texts open in the program's own
    // report window, which is there on every machine (an opener such as xdg-open may not be).
    static QString DefaultEditorPath() { return {}; }

    QString EditorPath;
    TRecentFiles RecentFiles;

    // Reads both values; when the store cannot be read, both are cleared. An empty EditorPath
    // then becomes the default.
    void Read(QSettings &settings);
    // Writes both values; returns false when the store could not be written.
    bool Write(QSettings &settings) const;

private:
    static QString Group();
    static QString EditorKey() { return QStringLiteral("Word Processor"); }
    static QString FileKey(int index)
    {
        return QStringLiteral("File") + QString::number(index + 1);
    }
};

} // namespace tremola
