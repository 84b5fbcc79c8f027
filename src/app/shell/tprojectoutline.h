#pragma once

#include <QTreeWidget>

namespace tremola {

class TDocument;

// The project at a glance: its foundation system, foundation, mass, soil, loading, results and
// last run, one entry each, kept up to date from the document. Activating an entry asks for the
// editor of that part of the project by the object name of its Data menu command.
class TProjectOutline : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TProjectOutline(TDocument &document, QWidget *parent = nullptr);

    // Shows the document's present state.
    void Refresh();

signals:
    void commandRequested(const QString &commandName);

private:
    void AddEntry(const QString &part, const QString &value, const QString &command);

    TDocument &m_document;
};

} // namespace tremola
