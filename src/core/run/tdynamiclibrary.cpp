#include "run/tdynamiclibrary.h"

#include "run/tdllerrors.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace tremola {

namespace {

// Whether the loader's text says that a file it looked for does not exist: the library itself
// or one of the libraries it needs.
bool NamesMissingFile(const QString &loaderText)
{
    return loaderText.contains(QLatin1String("cannot open shared object file")) ||
           loaderText.contains(QString::fromLocal8Bit(std::strerror(ENOENT)));
}

} // namespace

void TDynamicLibrary::SetLibraryName(const QString &name)
{
    Close();
    m_libraryName = name;
}

void TDynamicLibrary::Open()
{
    if (IsOpen())
        return;
    m_loaderError.clear();
    m_library.setFileName(m_libraryName);
    m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (m_library.load()) {
        m_open = true;
        return;
    }
    m_loaderError = m_library.errorString();
    // A name without a folder may still be found on the loader's search path, so only a name
    // with a folder is checked on disk.
    const bool hasFolder = m_libraryName.contains(QLatin1Char('/'));
    if (m_libraryName.isEmpty() || (hasFolder && !QFileInfo::exists(m_libraryName))) {
        // The loader's text would name the last of the variants of the name it tried.
        m_loaderError = QStringLiteral("The file ") + QDir::toNativeSeparators(m_libraryName) +
                        QStringLiteral(" does not exist.");
        throw EFileNotFoundError(m_loaderError);
    }
    if (NamesMissingFile(m_loaderError))
        throw EFileNotFoundError(m_loaderError);
    throw EInitError(m_loaderError);
}

QFunctionPointer TDynamicLibrary::GetProc(const QString &name)
{
    if (!IsOpen())
        throw EDLLNotOpenError();
    return m_library.resolve(name.toLatin1().constData());
}

void TDynamicLibrary::Close()
{
    if (!IsOpen())
        return;
    m_library.unload();
    m_open = false;
}

} // namespace tremola
