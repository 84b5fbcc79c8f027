#pragma once

#include "plots/tgraphplot.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace tremola {

// The eighteen plot definitions of the program, kept next to the project session for the whole
// run, and whether the last read of a plot file succeeded. The results reader fills them; the
// Graphics menu and the command-line tool read them.
class TPlotDefinitions
{
public:
    TPlotDefinitions();
    TPlotDefinitions(const TPlotDefinitions &) = delete;
    TPlotDefinitions &operator=(const TPlotDefinitions &) = delete;

    TGraphPlot &pltRealKXX() const { return *m_plots[0]; }
    TGraphPlot &pltRealKYY() const { return *m_plots[1]; }
    TGraphPlot &pltRealKWW() const { return *m_plots[2]; }
    TGraphPlot &pltRealKPPX() const { return *m_plots[3]; }
    TGraphPlot &pltRealKPPY() const { return *m_plots[4]; }
    TGraphPlot &pltRealKZT() const { return *m_plots[5]; }
    TGraphPlot &pltRealKXP() const { return *m_plots[6]; }
    TGraphPlot &pltRealKYP() const { return *m_plots[7]; }
    TGraphPlot &pltDampCXX() const { return *m_plots[8]; }
    TGraphPlot &pltDampCYY() const { return *m_plots[9]; }
    TGraphPlot &pltDampCWW() const { return *m_plots[10]; }
    TGraphPlot &pltDampCPPX() const { return *m_plots[11]; }
    TGraphPlot &pltDampCPPY() const { return *m_plots[12]; }
    TGraphPlot &pltDampCZT() const { return *m_plots[13]; }
    TGraphPlot &pltDampCXP() const { return *m_plots[14]; }
    TGraphPlot &pltDampCYP() const { return *m_plots[15]; }
    TGraphPlot &pltDxyzR() const { return *m_plots[16]; }
    TGraphPlot &pltMxyzR() const { return *m_plots[17]; }

    // The footing's velocity and acceleration amplitudes at the C.G., derived from pltDxyzR
    // (|v| = w |u|, |a| = w^2 |u|). They are not among the eighteen the plot file fills.
    TGraphPlot &pltVxyzR() const { return *m_motion[0]; }
    TGraphPlot &pltAxyzR() const { return *m_motion[1]; }
    QList<TGraphPlot *> MotionPlots() const { return {m_motion[0].get(), m_motion[1].get()}; }
    // Fills a definition of MotionPlots() from pltDxyzR: its Motion in the project's units or,
    // with EngineeringUnits, in mm/s or g. The curves keep their names and Visible flags.
    void DeriveMotion(TGraphPlot &plot) const;

    // All eighteen in the order above; the first sixteen are the impedance definitions.
    QList<TGraphPlot *> All() const;
    // The definition with that component name, or null.
    TGraphPlot *Find(const QString &name) const;

    // The result of the last plot file read that was attempted.
    bool ResultsLoaded = false;

private:
    std::vector<std::unique_ptr<TGraphPlot>> m_plots;
    std::unique_ptr<TGraphPlot> m_motion[2];
};

} // namespace tremola
