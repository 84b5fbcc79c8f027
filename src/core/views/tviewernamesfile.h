#pragma once

#include <QString>

namespace tremola {

// "names.dat" as the "3D View" command writes it into the program's folder: six paths, one a
// line: the data file, the ".dno", ".dnp", ".dnr" and ".dnt" files, then the ".dnt" again.
// Raises EInOutError naming the file and line when it cannot be read or a path is missing.
class TViewerNamesFile
{
public:
    static TViewerNamesFile ReadFile(const QString &fileName);
    // `fileName` names the file in messages; relative paths are taken against `folder`.
    static TViewerNamesFile ReadBytes(const QByteArray &contents, const QString &fileName,
                                      const QString &folder);

    QString DataFileName;
    QString OutputFileName;
    QString PlotFileName;
    QString RunNotesFileName;
    QString GeometryFileName;
};

} // namespace tremola
