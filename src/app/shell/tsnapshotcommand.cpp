#include "shell/tsnapshotcommand.h"

#include "shell/tdocument.h"

namespace tremola {

TSnapshotCommand::TSnapshotCommand(TDocument &document, QByteArray before, QByteArray after)
    : m_document(document), m_before(std::move(before)), m_after(std::move(after))
{
    setText(QStringLiteral("Edit"));
}

void TSnapshotCommand::undo()
{
    m_document.Restore(m_before);
}

void TSnapshotCommand::redo()
{
    if (std::exchange(m_done, false))
        return;
    m_document.Restore(m_after);
}

} // namespace tremola
