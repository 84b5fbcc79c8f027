#include "run/tanalysisrun.h"

#include "run/tdllerrors.h"
#include "run/tnamesfile.h"
#include "terrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tremola {

QString TAnalysisRun::EngineLibrary(const QString &programFolder)
{
    return QDir(programFolder).filePath(EngineLibraryName());
}

TAnalysisRun::TAnalysisRun(const QString &dataFile, const QString &libraryPath)
    : m_dataFile(QFileInfo(dataFile).absoluteFilePath()), m_library(libraryPath)
{}

TAnalysisRun::~TAnalysisRun()
{
    Finish();
}

void TAnalysisRun::WriteNames()
{
    if (!m_folder) {
        m_folder = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("tremola-run-XXXXXX")));
        if (!m_folder->isValid()) {
            const QString reason = m_folder->errorString();
            m_folder.reset();
            throw EInOutError(QStringLiteral("Could not make a folder for the analysis run in ") +
                              QDir::toNativeSeparators(QDir::tempPath()) + QStringLiteral(": ") +
                              reason);
        }
    }
    TNamesFile::Write(m_folder->path(), TNamesFile::EngineLines(m_dataFile));
}

QString TAnalysisRun::Folder() const
{
    return m_folder ? m_folder->path() : QString();
}

bool TAnalysisRun::LoadEngine()
{
    m_failure.clear();
    m_entry = nullptr;
    try {
        m_library.Open();
        m_entry = reinterpret_cast<EntryPoint>(m_library.GetProc(EntryPointName()));
    } catch (const EDLLError &error) {
        m_failure = error.Message;
        if (!error.Detail.isEmpty())
            m_failure += QStringLiteral(": ") + error.Detail;
        m_library.Close();
        return false;
    }
    if (!m_entry) {
        m_failure = QStringLiteral("The library ") + QDir::toNativeSeparators(LibraryPath()) +
                    QStringLiteral(" has no entry point ") + EntryPointName();
        m_library.Close();
        return false;
    }
    return true;
}

bool TAnalysisRun::WriteFailureNotes() const
{
    QFile notes(TNamesFile::ProjectFile(m_dataFile, QStringLiteral(".dnr")));
    if (!notes.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QString text = QStringLiteral("Attempt to initialize DLL failed\n") + m_failure +
                         QStringLiteral("\nThe analysis did not run.\n");
    return notes.write(text.toUtf8()) >= 0;
}

void TAnalysisRun::Call()
{
    if (!m_entry || !m_library.IsOpen())
        throw EDLLNotOpenError();
    if (!m_folder)
        WriteNames();
    const QString previous = QDir::currentPath();
    if (!QDir::setCurrent(m_folder->path()))
        throw EInOutError(QStringLiteral("Could not make ") +
                          QDir::toNativeSeparators(m_folder->path()) +
                          QStringLiteral(" the current folder."));
    // The previous folder comes back however the call ends.
    struct TRestoreFolder
    {
        QString Folder;
        ~TRestoreFolder() { QDir::setCurrent(Folder); }
    } restore{previous};
    m_entry(EntryArgument);
}

void TAnalysisRun::Finish()
{
    m_entry = nullptr;
    m_library.Close();
    m_folder.reset();
}

QStringList TAnalysisRun::ResultFiles() const
{
    QStringList files;
    for (const char *extension : {".dno", ".dnp", ".dnr"}) {
        const QString path = TNamesFile::ProjectFile(m_dataFile, QLatin1String(extension));
        if (QFileInfo::exists(path))
            files << path;
    }
    return files;
}

} // namespace tremola
