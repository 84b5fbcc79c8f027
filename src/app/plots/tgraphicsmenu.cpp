#include "plots/tgraphicsmenu.h"

#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "plots/tplotcriteria.h"
#include "plots/tplotdefinitions.h"
#include "verdict/treportcharts.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace tremola {

TGraphicsMenu::TGraphicsMenu(QMenu *menu, TPlotDefinitions &plots,
                             const TPlotForm::TContext &context,
                             std::function<const TProgramData *()> project, QObject *parent)
    : QObject(parent), m_menu(menu), m_plots(plots), m_context(context),
      m_project(std::move(project))
{
    if (!m_context.ProjectFileName)
        m_context.ProjectFileName = [this] {
            const TProgramData *data = m_project();
            return data ? data->FileName : QString();
        };
    // Plot windows may ask while the main window is being taken down, after this menu.
    if (!m_context.Criteria)
        m_context.Criteria = [this, alive = QPointer<TGraphicsMenu>(this)] {
            return alive ? TPlotCriteria::Load(m_context.ProjectFileName()) : TPlotCriteria();
        };
    if (!m_context.Rederive)
        m_context.Rederive = [this](TGraphPlot &plot) {
            m_plots.DeriveMotion(plot);
        };
    const struct
    {
        const char *name;
        const char *text;
        TGraphPlot *plot;
    } items[] = {
        {"mrealKxx", "&Translational Stiffness (Kxx, Kyy, Kww)", &plots.pltRealKXX()},
        {"mRealKppx", "Rotational Stiffness (Kppx, Kppy, Kzt)", &plots.pltRealKPPX()},
        {nullptr, "N6", nullptr},
        {"mdampCXX", "Translational Damping (Cxx, Cyy, Cww)", &plots.pltDampCXX()},
        {"mDampCppx", "Rotational Damping (Cppx, Cppy, Czt)", &plots.pltDampCPPX()},
        {nullptr, "N7", nullptr},
        {"ForceResponseAmplitude1", "Footing Response Amplitude (Displacement)", &plots.pltDxyzR()},
        {"MomentResponseAmplitude1", "Footing Response Amplitude (Rotation)", &plots.pltMxyzR()},
        {"VelocityResponseAmplitude1", "Footing Response Amplitude (Velocity)", &plots.pltVxyzR()},
        {"AccelerationResponseAmplitude1", "Footing Response Amplitude (Acceleration)",
         &plots.pltAxyzR()},
        {nullptr, "N15", nullptr},
    };
    for (const auto &item : items) {
        if (!item.name) {
            m_menu->addSeparator()->setObjectName(QString::fromLatin1(item.text));
            continue;
        }
        QAction *action = m_menu->addAction(QString::fromLatin1(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        TGraphPlot *plot = item.plot;
        connect(action, &QAction::triggered, this,
                [this, plot] { TPlotForm::ShowPlot(*plot, m_context); });
    }
    QAction *amplitude =
        m_menu->addAction(QStringLiteral("Interactive Footing Response Amplitude "));
    amplitude->setObjectName(QStringLiteral("FootingResponseAmplitudeDisplacement1"));
    connect(amplitude, &QAction::triggered, this, [this] {
        if (ShowAmplitudeWindow)
            ShowAmplitudeWindow();
    });
    m_menu->setToolTipsVisible(true);
    connect(m_menu, &QMenu::aboutToShow, this, &TGraphicsMenu::GraphicsMenuClick);
    // The transient and random charts: made after the menu's own rules so theirs run later.
    new TReportCharts(m_menu, m_context, m_project, this);
}

QAction *TGraphicsMenu::Item(const QString &name) const
{
    for (QAction *action : m_menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void TGraphicsMenu::GraphicsMenuClick()
{
    const TProgramData *project = m_project();
    // Each disabled item says why it is disabled: in its status tip and, because menus show
    // no status tip for a disabled item, in its tool tip.
    const auto set = [](QAction *action, const QString &reason) {
        action->setEnabled(reason.isEmpty());
        action->setStatusTip(reason);
        action->setToolTip(reason);
    };
    QString reason;
    if (!project || !m_plots.ResultsLoaded) {
        reason = QStringLiteral("No results loaded: run the analysis first.");
    } else {
        const QString plotFile =
            TDataFileWriter::ChangeExtension(project->FileName, QStringLiteral(".dnp"));
        if (!QFileInfo::exists(plotFile))
            reason = QStringLiteral("The results file \"%1\" is missing: run the analysis again.")
                         .arg(QFileInfo(plotFile).fileName());
    }
    for (QAction *action : m_menu->actions())
        set(action, reason);
    if (!reason.isEmpty())
        return;
    const auto disable = [&](std::initializer_list<const char *> names, const QString &why) {
        for (const char *name : names) {
            if (QAction *action = Item(QString::fromLatin1(name)))
                set(action, why);
        }
    };
    if (project->GenerateMatrix == 0)
        disable({"mrealKxx", "mRealKppx", "mdampCXX", "mDampCppx", "ForceResponseAmplitude1",
                 "MomentResponseAmplitude1", "VelocityResponseAmplitude1",
                 "AccelerationResponseAmplitude1"},
                QStringLiteral("The analysis did not compute the impedance functions."));
    // Response amplitudes exist for harmonic loading only; for other loadings the amplitude
    // window would show an empty chart.
    if (project->LoadingType != 1)
        disable({"ForceResponseAmplitude1", "MomentResponseAmplitude1",
                 "VelocityResponseAmplitude1", "AccelerationResponseAmplitude1",
                 "FootingResponseAmplitudeDisplacement1"},
                QStringLiteral("Response amplitudes are computed for harmonic loading only."));
}

void TGraphicsMenu::ClosePlotWindows()
{
    if (auto *charts = findChild<TReportCharts *>())
        charts->CloseWindows();
    for (TGraphPlot *plot : m_plots.All() + m_plots.MotionPlots()) {
        auto *form = qobject_cast<TPlotForm *>(plot->PlotWindow.data());
        if (!form)
            continue;
        QMdiSubWindow *child = form->SubWindow();
        // Gone at once, so nothing paints the old curves after they change.
        delete form;
        if (child)
            child->close();
    }
}

} // namespace tremola
