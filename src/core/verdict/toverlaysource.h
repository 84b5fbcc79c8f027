#pragma once

#include "plots/tfloatpoint.h"

#include <QString>

#include <memory>
#include <vector>

namespace tremola {

class TPlotDefinitions;

// A curve of another project or an earlier run, named for the legend.
struct TOverlayCurve
{
    QString Name;
    std::vector<TFloatPoint> Points;
};

// The results of another project, or of an earlier run kept under another name, read as the
// program reads its own (project, then plot file beside it), so that their curves can be drawn
// over the current plots.
class TOverlaySource
{
public:
    TOverlaySource();
    ~TOverlaySource();

    // Reads the project `fileName` (the data file or its plot file; the other is found beside
    // it). Returns false with the reason in `error` when either cannot be read completely.
    // `name` is shown in the legend; empty means the file's base name.
    bool Load(const QString &fileName, const QString &name, QString *error);

    QString Name() const { return m_name; }
    int UnitSystem() const { return m_units; }

    // The curves of the plot definition `plotName` ("pltDxyzR"), each named "<source>: <curve>".
    // Nothing, with the reason in `error`, when the source holds no such plot or its values are
    // in another unit system than `units` (they would be drawn on the wrong scale).
    std::vector<TOverlayCurve> Curves(const QString &plotName, int units, QString *error) const;

private:
    std::unique_ptr<TPlotDefinitions> m_plots;
    QString m_name;
    int m_units = 0;
};

} // namespace tremola
