#include "shell/tsnapshotcommand.h"

#include <utility>

namespace tremola {

TSnapshotCommand::TSnapshotCommand(Restore restore, QByteArray before, QByteArray after)
    : m_restore(std::move(restore)), m_before(std::move(before)), m_after(std::move(after))
{
    setText(QStringLiteral("Edit"));
}

void TSnapshotCommand::undo()
{
    m_restore(m_before);
}

void TSnapshotCommand::redo()
{
    if (std::exchange(m_done, false))
        return;
    m_restore(m_after);
}

} // namespace tremola
