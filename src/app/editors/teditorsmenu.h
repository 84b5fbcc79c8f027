#pragma once

#include "shell/teditorcontext.h"

#include <QObject>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace tremola {

class TGridTable;
class TProjectSession;

// The Data menu: the title, the units, the options of foundation system and loading, and one
// command per editor dialog or table of the project. Each dialog exists once; a command brings
// it to the front or builds it. Which commands are offered follows the foundation system and the
// loading type.
class TEditorsMenu : public QObject
{
    Q_OBJECT

public:
    // Fills `menu`; messages go to `window` through the context's prompter.
    TEditorsMenu(QMenu *menu, const TEditorContext &context, QWidget *window);

    // The pile commands follow the foundation system.
    void UpdateDataMenu();
    // The loading commands follow the loading type, and the dialogs of the other loading types
    // close when the dialog of the current one is open.
    void UpdateLoadingMenu();

    // Opens the editor of an outline entry of the project, by the object name of its command.
    void Trigger(const QString &itemName);

private:
    QAction *AddItem(QMenu *menu, const char *text, const char *name,
                     std::function<void()> command);
    template <class Dialog> QAction *AddDialog(QMenu *menu, const char *text, const char *name);
    QAction *AddTable(QMenu *menu, const char *text, const char *name,
                      TGridTable &(TProjectSession::*which)() const);
    void AddUnitsMenu();
    void AddLoadingMenu();
    void AddHarmonicMenu();
    QAction *DataItem(const QString &name) const;

    void DataMenuPopup();
    void FitSoilColumn();
    void UnitsMenuPopup();
    void UnitsClick(int units);
    void LoadingTypeClick(int loadingType);
    void HarmonicMenuPopup();
    void HarmonicKindClick(int quadratic);
    void FoundationDimensionClick();
    void SoilLayerClick();
    void SideSoilClick();

    TProjectSession &Session() const;

    QMenu *m_menu;
    TEditorContext m_context;
    QWidget *m_window;
    QMenu *m_unitsMenu = nullptr;
    QActionGroup *m_unitsGroup = nullptr;
};

} // namespace tremola
