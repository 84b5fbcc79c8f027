#pragma once

#include "model/tprojectsession.h"
#include "plots/tcomparison.h"
#include "plots/tplotdefinitions.h"

#include <QByteArray>
#include <QObject>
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
    void SetResultsLoaded(bool loaded);

    // What the plots draw over the project's results: a soil-bounds study of the project and
    // other runs. A new or opened project starts without.
    const TComparison &Comparison() const { return m_comparison; }
    void SetComparison(TComparison comparison);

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

private:
    // The data file's text, without the side effects writing has on the project; empty when
    // the tables do not hold what the file needs.
    QByteArray Snapshot() const;
    void StartHistory();
    void WatchTables();
    void NotifyModified();
    // After an undo or redo: the modified state and the observers follow the history.
    void FollowHistory();

    TProjectSession m_session;
    TPlotDefinitions m_plots;
    TComparison m_comparison;
    QUndoStack m_undo;
    QByteArray m_snapshot;
    // Replacing or restoring the project: its tables change, but not by the user.
    bool m_quiet = false;
    bool m_recordPending = false;
    bool m_lastModified = false;
};

} // namespace tremola
