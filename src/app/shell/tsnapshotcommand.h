#pragma once

#include <QByteArray>
#include <QUndoCommand>

#include <functional>

namespace tremola {

// One undo step of the project: the snapshots before and after a change, and how a snapshot
// becomes the project. The change was already made when the step is pushed, so the first redo
// does nothing.
class TSnapshotCommand : public QUndoCommand
{
public:
    using Restore = std::function<void(const QByteArray &snapshot)>;

    TSnapshotCommand(Restore restore, QByteArray before, QByteArray after);

    void undo() override;
    void redo() override;

private:
    Restore m_restore;
    QByteArray m_before;
    QByteArray m_after;
    bool m_done = true;
};

} // namespace tremola
