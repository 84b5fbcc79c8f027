#pragma once

#include "tables/tgridtable.h"

#include <QList>
#include <QObject>

#include <memory>

namespace tremola {

class TProgramData;

// What the program keeps for the whole run: the thirteen grid tables, the current project and
// the modified state. Tables are emptied and refilled, never replaced. Windows that show the
// project learn of its replacement and of unit switches through the signals.
class TProjectSession : public QObject
{
    Q_OBJECT

public:
    explicit TProjectSession(QObject *parent = nullptr);
    ~TProjectSession() override;

    // The thirteen tables, under the component names the data file and the editors use.
    TGridTable &D() const;
    TGridTable &TLoadtype() const;
    TGridTable &PileData() const;
    TGridTable &pilecapsoil() const;
    TGridTable &Multisoil() const;
    TGridTable &MultiElement() const;
    TGridTable &Pilecoord() const;
    TGridTable &Dtransient() const;
    TGridTable &Trandom() const;
    TGridTable &Tspectrum() const;
    TGridTable &D1() const;
    TGridTable &TBattered() const;
    TGridTable &MassCal() const;
    // All thirteen in the order above.
    const QList<TGridTable *> &Tables() const { return m_tables; }
    TGridTable *TableByName(const QString &name) const;

    // The current project; there is always one once the session was started.
    bool HasProject() const { return m_project != nullptr; }
    TProgramData &Project() const { return *m_project; }
    // Replaces the current project: announces it first (open editors write back into the
    // project they belong to), then discards the old one and builds the new one.
    void NewProject();
    // As NewProject, from a data file; returns the reader's message when reading stopped early
    // (the project read so far is current all the same).
    QString OpenProject(const QString &fileName);
    // Rebuilds the current project from the text of its data file, as an earlier state of the
    // same project: the file names stay, nothing is announced. Returns the reader's message.
    QString RestoreProject(const QByteArray &dataFileText);

    // Modified state: the session's own flag or any table's changed flag.
    bool IsModified() const;
    void SetModified(bool value);

    void SetEditorHost(TTableEditorHost *host);

signals:
    // Before the current project is discarded; it is still current.
    void aboutToReplaceProject();
    void projectReplaced();
    // The project's unit system was switched and every value converted.
    void unitsChanged();

private:
    QList<TGridTable *> m_tables;
    std::unique_ptr<TProgramData> m_project;
    bool m_modified = false;
};

} // namespace tremola
