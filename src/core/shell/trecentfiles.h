#pragma once

#include <QString>
#include <QStringList>

namespace tremola {

// The most recently used data files, newest first, at most ten. Free entries are empty
// strings and always follow the used ones.
class TRecentFiles
{
public:
    static constexpr int MaxCount = 10;

    TRecentFiles();

    // Always MaxCount entries.
    const QStringList &Entries() const { return m_entries; }
    QString Entry(int index) const { return m_entries.value(index); }
    // Number of used entries.
    int Count() const { return m_count; }

    // Takes stored entries (from the settings); empty ones are dropped, so the used entries
    // come first, and anything beyond MaxCount is ignored.
    void SetEntries(const QStringList &entries);
    void Clear() { SetEntries({}); }

    // Records `path` as the newest file: unchanged when it already is entry 0; moved to the
    // top when it is a later entry; otherwise put on top, dropping the oldest entry when the
    // list is full.
    void UpdatePrevFile(const QString &path);

    // The menu caption of entry `index`: its number from 1, a blank and the path, shortened by
    // everything up to and including `currentDir` + '/' when that occurs in the path.
    QString Caption(int index, const QString &currentDir) const;

private:
    QStringList m_entries;
    int m_count = 0;
};

} // namespace tremola
