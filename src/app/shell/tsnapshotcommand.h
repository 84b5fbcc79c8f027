#pragma once

#include <QByteArray>
#include <QUndoCommand>

namespace tremola {

class TDocument;

// One undo step of the project: the snapshots before and after a change. The change was already
// made when the step is pushed, so the first redo does nothing.
class TSnapshotCommand : public QUndoCommand
{
public:
    TSnapshotCommand(TDocument &document, QByteArray before, QByteArray after);

    void undo() override;
    void redo() override;

private:
    TDocument &m_document;
    QByteArray m_before;
    QByteArray m_after;
    bool m_done = true;
};

} // namespace tremola
