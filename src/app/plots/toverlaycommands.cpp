#include "plots/toverlaycommands.h"

#include "model/tprogramdata.h"
#include "plots/tgraphplot.h"
#include "shell/tcommandguard.h"
#include "shell/tdocument.h"
#include "shell/tprompter.h"
#include "verdict/toverlaysource.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <memory>

namespace tremola {

TOverlayCommands::TOverlayCommands(TDocument &document, TPrompter &prompter, QWidget *window)
    : QObject(window), m_document(document), m_prompter(prompter), m_window(window)
{
    setObjectName(QStringLiteral("OverlayCommands"));
}

void TOverlayCommands::AddTo(QMenu *menu)
{
    menu->addSeparator()->setObjectName(QStringLiteral("N16"));
    const auto add = [this, menu](const QString &text, const QString &name,
                                  void (TOverlayCommands::*handler)()) {
        QAction *item = menu->addAction(text);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, handler] {
            TCommandGuard::Run(m_prompter, m_window, [this, handler] { (this->*handler)(); });
        });
        return item;
    };
    m_compareItem = add(QStringLiteral("&Compare With..."), QStringLiteral("CompareWith1"),
                        &TOverlayCommands::CompareWithClick);
    m_removeItem = add(QStringLiteral("&Remove Comparisons"), QStringLiteral("RemoveComparisons1"),
                       &TOverlayCommands::RemoveComparisonsClick);
    // Connected after the Graphics menu's own enabling, so this refines it.
    connect(menu, &QMenu::aboutToShow, this, &TOverlayCommands::GraphicsMenuPopup);
}

void TOverlayCommands::GraphicsMenuPopup()
{
    if (!m_removeItem || !m_removeItem->isEnabled() || !m_document.Comparison().IsEmpty())
        return;
    const QString reason = QStringLiteral("Nothing is drawn over the project's results.");
    m_removeItem->setEnabled(false);
    m_removeItem->setStatusTip(reason);
    m_removeItem->setToolTip(reason);
}

bool TOverlayCommands::FitsProject(const TOverlaySource &source, QString *error) const
{
    // The first plot the source holds tells whether its values are on the project's scale.
    for (const TGraphPlot *plot : m_document.Plots().All()) {
        if (source.Curves(plot->Name, source.UnitSystem(), nullptr).empty())
            continue;
        return !source.Curves(plot->Name, m_document.Project().UnitSystem, error).empty();
    }
    if (error)
        *error = QStringLiteral("%1 holds no curves to compare with.").arg(source.Name());
    return false;
}

void TOverlayCommands::CompareWithClick()
{
    if (!m_document.HasProject())
        return;
    const QString folder = QFileInfo(m_document.Project().FileName).absolutePath();
    const QString fileName = m_prompter.OpenFileName(
        m_window, QStringLiteral("Compare With"), folder,
        QStringLiteral("Projects and their results (*.dnd *.dnp);;All Files (*)"));
    if (fileName.isEmpty())
        return;
    TComparison comparison = m_document.Comparison();
    // Two runs of the same name in the legend are told apart by their folders.
    QString name = QFileInfo(fileName).completeBaseName();
    for (const auto &other : comparison.Overlays()) {
        if (other->Name() == name)
            name += QStringLiteral(" (") + QFileInfo(fileName).absoluteDir().dirName() +
                    QLatin1Char(')');
    }
    auto source = std::make_shared<TOverlaySource>();
    QString error;
    if (!source->Load(fileName, name, &error) || !FitsProject(*source, &error)) {
        m_prompter.Error(m_window, QStringLiteral("The results of %1 cannot be compared: %2")
                                       .arg(QDir::toNativeSeparators(fileName), error));
        return;
    }
    comparison.AddOverlay(std::move(source));
    m_document.SetComparison(std::move(comparison));
}

void TOverlayCommands::RemoveComparisonsClick()
{
    m_document.SetComparison(TComparison());
}

} // namespace tremola
