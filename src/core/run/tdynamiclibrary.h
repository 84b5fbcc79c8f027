#pragma once

#include <QLibrary>
#include <QString>

namespace tremola {

// One library loaded at run time: it remembers the library's file name, loads and unloads it on
// request and looks up exported entry points by name. Load failures raise EFileNotFoundError
// (the file, or a library it needs, is missing) or EInitError (found, but it cannot be loaded);
// the object stays usable, simply not loaded. Entry points are valid only while it stays loaded.
class TDynamicLibrary
{
public:
    TDynamicLibrary() = default;
    explicit TDynamicLibrary(const QString &libraryName) { SetLibraryName(libraryName); }
    ~TDynamicLibrary() { Close(); }
    TDynamicLibrary(const TDynamicLibrary &) = delete;
    TDynamicLibrary &operator=(const TDynamicLibrary &) = delete;

    QString LibraryName() const { return m_libraryName; }
    // Unloads a loaded library first.
    void SetLibraryName(const QString &name);

    // Loads the library unless it is loaded already. Every symbol the library needs is
    // resolved now, so a library that cannot work fails here rather than in the middle of a
    // call.
    void Open();
    bool IsOpen() const { return m_open; }
    // The address of the exported entry point `name`, null when there is none; raises
    // EDLLNotOpenError while the library is not loaded.
    QFunctionPointer GetProc(const QString &name);
    void Close();

    // The system loader's explanation of the last failed Open, empty after a successful one.
    QString LoaderError() const { return m_loaderError; }

private:
    QString m_libraryName;
    QLibrary m_library;
    bool m_open = false;
    QString m_loaderError;
};

} // namespace tremola
