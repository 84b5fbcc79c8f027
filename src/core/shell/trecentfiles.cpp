#include "shell/trecentfiles.h"

namespace tremola {

TRecentFiles::TRecentFiles()
{
    Clear();
}

void TRecentFiles::SetEntries(const QStringList &entries)
{
    m_entries.clear();
    for (const QString &entry : entries) {
        if (!entry.isEmpty() && m_entries.size() < MaxCount)
            m_entries << entry;
    }
    m_count = int(m_entries.size());
    while (m_entries.size() < MaxCount)
        m_entries << QString();
}

void TRecentFiles::UpdatePrevFile(const QString &path)
{
    if (path.isEmpty() || m_entries.first() == path)
        return;
    QStringList entries = m_entries;
    const qsizetype found = entries.indexOf(path);
    if (found > 0)
        entries.removeAt(found);
    entries.prepend(path);
    SetEntries(entries);
}

QString TRecentFiles::Caption(int index, const QString &currentDir) const
{
    QString path = Entry(index);
    QString prefix = currentDir;
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    const qsizetype at = path.indexOf(prefix);
    if (!currentDir.isEmpty() && at >= 0)
        path.remove(0, at + prefix.size());
    return QString::number(index + 1) + QLatin1Char(' ') + path;
}

} // namespace tremola
