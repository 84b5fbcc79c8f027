#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace tremola {

class TDocument;
class TOverlaySource;
class TPrompter;

// The Graphics menu's comparison commands: "Compare With..." lays the results of another
// project, or of an earlier run kept under another name, over every plot of the project;
// "Remove Comparisons" takes them, and the band of a soil-bounds study, off again.
class TOverlayCommands : public QObject
{
    Q_OBJECT

public:
    TOverlayCommands(TDocument &document, TPrompter &prompter, QWidget *window);

    // Adds the items to the Graphics menu, whose own enabling (results loaded) they follow.
    void AddTo(QMenu *menu);

    void GraphicsMenuPopup();
    void CompareWithClick();
    void RemoveComparisonsClick();

private:
    // Whether `source` can be drawn over the project's plots; the reason in `error` if not.
    bool FitsProject(const TOverlaySource &source, QString *error) const;

    TDocument &m_document;
    TPrompter &m_prompter;
    QWidget *m_window;
    QAction *m_compareItem = nullptr;
    QAction *m_removeItem = nullptr;
};

} // namespace tremola
