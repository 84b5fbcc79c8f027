#include "shell/tdocument.h"

#include "entry/units.h"
#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "shell/tfilenames.h"
#include "shell/tsnapshotcommand.h"
#include "terrors.h"
#include "verdict/toperatingdatafile.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace tremola {

TDocument::TDocument(QObject *parent) : QObject(parent)
{
    // A step holds a copy of the data file; a long load history makes that megabytes.
    m_undo.setUndoLimit(UndoLimit);
    connect(&m_session, &TProjectSession::aboutToReplaceProject, this,
            &TDocument::aboutToReplaceProject);
    connect(&m_session, &TProjectSession::unitsChanged, this, &TDocument::FollowPointUnits);
    connect(&m_session, &TProjectSession::unitsChanged, this, &TDocument::unitsChanged);
    connect(this, &TDocument::projectRestored, this, &TDocument::FollowPointUnits);
}

TDocument::~TDocument()
{
    // The steps restore into the session; they go while it is still there.
    m_undo.clear();
}

void TDocument::NewProject()
{
    {
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        m_session.NewProject();
    }
    ReadOperatingData(QString());
    StartHistory();
    emit projectReplaced();
}

QString TDocument::OpenProject(const QString &path)
{
    QString error;
    {
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        try {
            error = m_session.OpenProject(path);
        } catch (...) {
            ReadOperatingData(QString());
            StartHistory();
            emit projectReplaced();
            throw;
        }
    }
    ReadOperatingData(Project().FileName);
    StartHistory();
    emit projectReplaced();
    return error;
}

void TDocument::SetComparison(TComparison comparison)
{
    m_comparison = std::move(comparison);
    emit comparisonChanged();
}

void TDocument::StartHistory()
{
    // Another project's study and comparisons do not belong to this one.
    if (!m_comparison.IsEmpty())
        SetComparison(TComparison());
    m_undo.clear();
    m_recordPending = false;
    m_snapshot = Snapshot();
    WatchTables();
    NotifyModified();
}

void TDocument::SetModified(bool value)
{
    if (!value)
        Record();
    m_session.SetModified(value);
    if (!value)
        m_undo.setClean();
    NotifyModified();
}

void TDocument::SetUnitSystem(int units)
{
    Project().SetUnitSystem(units);
    Record();
}

void TDocument::SetResultsLoaded(bool loaded)
{
    m_plots.ResultsLoaded = loaded;
    // A study's band spans the results it was run beside, which these replace: after a new
    // run of a changed project it would frame curves it was never computed for.
    if (m_comparison.HasStudy()) {
        TComparison comparison = m_comparison;
        comparison.ClearStudy();
        SetComparison(std::move(comparison));
    }
    emit resultsChanged();
}

// Operating data

void TDocument::ReadOperatingData(const QString &dataFile)
{
    const QString sideFile =
        dataFile.isEmpty() ? QString() : TOperatingDataFile::FileName(dataFile);
    TOperatingDataFile::TReadResult read;
    if (!sideFile.isEmpty())
        read = TOperatingDataFile::Read(sideFile);
    m_operatingData = read.Data;
    m_operatingDataProblems = read.Problems;
    m_hasOperatingData = !sideFile.isEmpty() && QFileInfo::exists(sideFile);
    m_pointUnits = HasProject() ? Project().UnitSystem : 0;
    emit operatingDataChanged();
}

void TDocument::FollowPointUnits()
{
    if (!HasProject() || Project().UnitSystem == m_pointUnits)
        return;
    const int from = std::exchange(m_pointUnits, Project().UnitSystem);
    if (m_operatingData.Points.empty())
        return;
    // Converted in memory only: the side file keeps the units of the data file on disk until
    // the project is saved.
    const long double factor = Units::ConversionFactor(from, m_pointUnits, QStringLiteral("L2"));
    for (TOperatingData::TPoint &point : m_operatingData.Points) {
        point.X *= factor;
        point.Y *= factor;
        point.Z *= factor;
    }
    emit operatingDataChanged();
}

void TDocument::SetOperatingData(const TOperatingData &data)
{
    // The side file's text tells whether anything changed; a project without a side file gets
    // none for the defaults it already has.
    if (TOperatingDataFile::Text(data) == TOperatingDataFile::Text(m_operatingData))
        return;
    m_operatingData = data;
    m_hasOperatingData = true;
    // Observers that read the side file (the charts) are told once it is written.
    if (!HasProject() || Project().FileName == TFileNames::NewDataFileName()) {
        SetModified(true);
        emit operatingDataChanged();
        return;
    }
    try {
        SaveOperatingData();
    } catch (const ETremolaError &) {
        // Kept, and written by the next save.
        SetModified(true);
        emit operatingDataChanged();
        throw;
    }
    emit operatingDataChanged();
}

void TDocument::SaveOperatingData()
{
    if (!m_hasOperatingData || !HasProject())
        return;
    TOperatingDataFile::Write(TOperatingDataFile::FileName(Project().FileName), m_operatingData);
}

// Undo history

QByteArray TDocument::Snapshot() const
{
    TProgramData &project = Project();
    // Writing settles a few of the project's values as a save would; a snapshot must leave
    // them as they were.
    const TProgramData kept = project;
    QByteArray text;
    try {
        text = TDataFileWriter(project).DataFileText();
    } catch (const ETremolaError &) {
        text.clear();
    }
    project.HasBatteredPiles = kept.HasBatteredPiles;
    project.HasSideCapSoil = kept.HasSideCapSoil;
    project.WeakZoneRows = kept.WeakZoneRows;
    project.MassRowCount = kept.MassRowCount;
    project.ViewDepth = kept.ViewDepth;
    return text;
}

void TDocument::Record()
{
    m_recordPending = false;
    if (m_quiet || !HasProject())
        return;
    QByteArray now = Snapshot();
    // A state the file cannot hold yet (a table being filled in) is recorded once it can.
    if (now.isEmpty() || now == m_snapshot)
        return;
    QByteArray before = std::exchange(m_snapshot, now);
    m_undo.push(new TSnapshotCommand([this](const QByteArray &snapshot) { Restore(snapshot); },
                                     std::move(before), std::move(now)));
    // Tables made since (sub-tables of new rows) are watched as well.
    WatchTables();
    NotifyModified();
    emit projectChanged();
}

void TDocument::ScheduleRecord()
{
    if (m_quiet || m_recordPending)
        return;
    m_recordPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_recordPending)
            Record();
    });
}

void TDocument::WatchTables()
{
    for (TGridTable *table : TGridTable::AllTables()) {
        connect(table, &TGridTable::cellChanged, this, &TDocument::ScheduleRecord,
                Qt::UniqueConnection);
        connect(table, &TGridTable::layoutChanged, this, &TDocument::ScheduleRecord,
                Qt::UniqueConnection);
    }
}

void TDocument::Undo()
{
    Record();
    m_undo.undo();
    FollowHistory();
}

void TDocument::Redo()
{
    Record();
    m_undo.redo();
    FollowHistory();
}

void TDocument::Restore(const QByteArray &snapshot)
{
    {
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        m_session.RestoreProject(snapshot);
    }
    m_snapshot = snapshot;
    m_recordPending = false;
    WatchTables();
    emit projectRestored();
}

void TDocument::FollowHistory()
{
    // Windows showing the restored values may have marked the project modified; the history
    // knows whether it is.
    m_session.SetModified(!m_undo.isClean());
    NotifyModified();
    emit projectChanged();
}

void TDocument::NotifyModified()
{
    const bool modified = IsModified();
    if (modified == m_lastModified)
        return;
    m_lastModified = modified;
    emit modifiedChanged(modified);
}

} // namespace tremola
