#pragma once

#include <QObject>

class QLabel;
class QStatusBar;

namespace tremola {

class TDocument;

// The status bar's view of the document: the unit system, the data file and whether results
// are loaded, kept up to date from the document's signals.
class TStatusLine : public QObject
{
    Q_OBJECT

public:
    TStatusLine(QStatusBar *bar, TDocument &document);

    void Refresh();

private:
    TDocument &m_document;
    QLabel *m_units;
    QLabel *m_file;
    QLabel *m_results;
};

} // namespace tremola
