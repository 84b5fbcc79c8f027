#pragma once

#include <QString>

namespace tremola {

// Rules for the names of project data files.
class TFileNames
{
public:
    // The file name of a project that has never been saved.
    static QString NewDataFileName() { return QStringLiteral("NewData.dnd"); }
    // The extension of a data file, without the dot.
    static QString DataFileSuffix() { return QStringLiteral("dnd"); }

    // The name a project is shown by: the file name part of `path`; for a data file everything
    // from the first '.' of the name on is dropped; a name of two or more characters starts
    // with an upper-case letter ("/x/myproject.dnd" -> "Myproject", "b.dnd" -> "b").
    static QString DisplayName(const QString &path);

    // The data file a command-line argument names: ".dnd" appended when the file name part
    // has no extension, made absolute against the current directory so that later changes of
    // the current directory do not move the project.
    static QString DataFileFromArgument(const QString &argument);
};

} // namespace tremola
