#pragma once

#include "plots/tplotform.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace tremola {

class TPlotDefinitions;
class TProgramData;

// The Graphics menu of the main window: opens the charts of the results read from the plot
// file. Each time it opens, its items are enabled only when results are loaded and the plot file
// is still there, and only for the blocks the project's analysis writes.
class TGraphicsMenu : public QObject
{
    Q_OBJECT

public:
    TGraphicsMenu(QMenu *menu, TPlotDefinitions &plots, const TPlotForm::TContext &context,
                  std::function<const TProgramData *()> project, QObject *parent = nullptr);

    // The enabling rules; run when the menu opens.
    void GraphicsMenuClick();
    // Closes every open plot window at once, before the curves it shows are replaced.
    void ClosePlotWindows();

    QAction *Item(const QString &name) const;
    // Shows the interactive amplitude window; the item does nothing while unset.
    std::function<void()> ShowAmplitudeWindow;

private:
    QMenu *m_menu;
    TPlotDefinitions &m_plots;
    TPlotForm::TContext m_context;
    std::function<const TProgramData *()> m_project;
};

} // namespace tremola
