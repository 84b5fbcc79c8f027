#pragma once

#include "model/tprojectsession.h"
#include "plots/tcomparison.h"
#include "plots/tplotdefinitions.h"
#include "verdict/toperatingdata.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QUndoStack>

namespace tremola {

class TProgramData;

// The open project as the program's windows see it: the session with the current project, the
// plot definitions with the results read for it, the modified state and the undo history.
// Windows observe it through its signals and never own it.
//
// Undo works on snapshots: the data file's text is the project's whole state. Each time a
// window has stored its edits, `Record` compares the project with the last snapshot and, when it
// differs, pushes a step from the one to the other.
class TDocument : public QObject
{
    Q_OBJECT

public:
    static constexpr int UndoLimit = 100;

    explicit TDocument(QObject *parent = nullptr);
    ~TDocument() override;

    TProjectSession &Session() { return m_session; }
    const TProjectSession &Session() const { return m_session; }
    bool HasProject() const { return m_session.HasProject(); }
    TProgramData &Project() const { return m_session.Project(); }

    // Replaces the current project by a new one or by the data file `path` (the reader's
    // message is returned); the undo history starts anew.
    void NewProject();
    QString OpenProject(const QString &path);

    bool IsModified() const { return m_session.IsModified(); }
    // Marking the project unmodified (it was saved) makes its present state the clean one of
    // the undo history.
    void SetModified(bool value);

    // Switches the unit system of the project (converting every value) as one undo step.
    void SetUnitSystem(int units);

    // The eighteen plot definitions and whether they hold results of the current project.
    TPlotDefinitions &Plots() { return m_plots; }
    bool ResultsLoaded() const { return m_plots.ResultsLoaded; }
    // The plots' results were read anew or dropped; a study drawn with them is dropped too.
    void SetResultsLoaded(bool loaded);

    // What the plots draw over the project's results: a soil-bounds study of the project and
    // other runs. A new or opened project starts without.
    const TComparison &Comparison() const { return m_comparison; }
    void SetComparison(TComparison comparison);
    // The operating data kept beside the data file ("<base>.dnv"): read when a project is
    // opened, the defaults for a new one. They are not part of the data file and make no undo
    // step.
    const TOperatingData &OperatingData() const { return m_operatingData; }
    // What could not be used of the side file when it was read ("Line 4: ...").
    const QStringList &OperatingDataProblems() const { return m_operatingDataProblems; }
    // Takes new operating data; a project saved before writes them beside its data file at
    // once (raising EInOutError when that fails), a project never saved keeps them, marked
    // modified, until it is saved.
    void SetOperatingData(const TOperatingData &data);
    // Writes the side file beside the data file when the project has operating data of its own
    // (read from a side file or set); raises EInOutError when it cannot be written.
    void SaveOperatingData();

    // Undo history
    QUndoStack &UndoStack() { return m_undo; }
    // Takes a snapshot of the project and pushes an undo step when it changed since the last.
    void Record();
    // Records soon, once for a burst of changes (a table's cells, a paste).
    void ScheduleRecord();
    // Record first, so that what was stored last is what the step undoes.
    void Undo();
    void Redo();
    // Called by the undo steps: the project becomes the state of `snapshot`.
    void Restore(const QByteArray &snapshot);

signals:
    // The current project is about to be discarded (windows that edit it close now) and was
    // replaced.
    void aboutToReplaceProject();
    void projectReplaced();
    // The project took values from outside the open editors (undo, redo); they show it anew.
    void projectRestored();
    // An undo step was recorded or undone or redone.
    void projectChanged();
    void modifiedChanged(bool modified);
    void unitsChanged();
    void resultsChanged();
    void comparisonChanged();
    void operatingDataChanged();

private:
    // The data file's text, without the side effects writing has on the project; empty when
    // the tables do not hold what the file needs.
    QByteArray Snapshot() const;
    void StartHistory();
    void WatchTables();
    void NotifyModified();
    // After an undo or redo: the modified state and the observers follow the history.
    void FollowHistory();
    void ReadOperatingData(const QString &dataFile);
    // The points of the operating data are project lengths: they follow the project's unit
    // system, also when an undo or redo brings another system back.
    void FollowPointUnits();

    TProjectSession m_session;
    TPlotDefinitions m_plots;
    TComparison m_comparison;
    QUndoStack m_undo;
    QByteArray m_snapshot;
    // Replacing or restoring the project: its tables change, but not by the user.
    bool m_quiet = false;
    bool m_recordPending = false;
    bool m_lastModified = false;
    TOperatingData m_operatingData;
    QStringList m_operatingDataProblems;
    // The project has operating data of its own: a side file was read, or the data were set.
    bool m_hasOperatingData = false;
    // The unit system the operating data's points are in.
    int m_pointUnits = 0;
};

} // namespace tremola
