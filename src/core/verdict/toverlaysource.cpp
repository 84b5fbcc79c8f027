/*
 * Loads another project's results so their curves can be drawn over the current plots. Load opens
 * the project through TProjectSession and reads its plot file into a new TPlotDefinitions. It
 * keeps the plots, unit system and legend name only when both reads succeed. Curves then copies
 * the lines of one named plot, each prefixed with the source's name.
 */
#include "verdict/toverlaysource.h"

#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "plots/tplotdefinitions.h"
#include "plots/tplotfilereader.h"
#include "terrors.h"

#include <QDir>
#include <QFileInfo>

namespace tremola {

TOverlaySource::TOverlaySource() = default;
TOverlaySource::~TOverlaySource() = default;

bool TOverlaySource::Load(const QString &fileName, const QString &name, QString *error)
{
    // Dropped first so that after a failed Load, Curves finds no plots.
    m_plots.reset();
    // Both names are derived, so the caller may pass either the data file or the plot file.
    const QString dataFile = TDataFileWriter::ChangeExtension(fileName, QStringLiteral(".dnd"));
    const QString plotFile = TDataFileWriter::ChangeExtension(fileName, QStringLiteral(".dnp"));
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!QFileInfo::exists(plotFile))
        return fail(QStringLiteral("There are no results to compare with: %1 does not exist.")
                        .arg(QDir::toNativeSeparators(plotFile)));
    TProjectSession session;
    // Both a reported problem and a thrown ETremolaError become a false return with the message in
    // error.
    try {
        const QString problem = session.OpenProject(dataFile);
        if (!problem.isEmpty())
            return fail(problem);
    } catch (const ETremolaError &e) {
        return fail(e.Message);
    }
    auto plots = std::make_unique<TPlotDefinitions>();
    QString problem;
    if (!TPlotFileReader::LoadPlotFile(*plots, session.Project(), plotFile, &problem))
        return fail(problem);
    m_plots = std::move(plots);
    m_units = session.Project().UnitSystem;
    m_name = name.isEmpty() ? QFileInfo(dataFile).completeBaseName() : name;
    return true;
}

std::vector<TOverlayCurve> TOverlaySource::Curves(const QString &plotName, int units,
                                                  QString *error) const
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::vector<TOverlayCurve>();
    };
    const TGraphPlot *plot = m_plots ? m_plots->Find(plotName) : nullptr;
    if (!plot || plot->PointsPerLine() == 0)
        return fail(QStringLiteral("%1 holds no plot %2.").arg(m_name, plotName));
    // The unit systems must be equal; no conversion is attempted.
    if (units != m_units)
        return fail(QStringLiteral("%1 is in other units than this project; convert it first.")
                        .arg(m_name));
    std::vector<TOverlayCurve> curves;
    for (const auto &line : plot->Lines())
        curves.push_back({m_name + QStringLiteral(": ") + line->LineName(), line->Points});
    return curves;
}

} // namespace tremola
