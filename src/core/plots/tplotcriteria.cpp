#include "plots/tplotcriteria.h"

#include "entry/numberformat.h"
#include "model/tdatafilewriter.h"
#include "shell/tfilenames.h"
#include "verdict/tenginereport.h"
#include "verdict/toperatingdatafile.h"
#include "verdict/tresonancecheck.h"
#include "verdict/tresponsemotion.h"

#include <QFileInfo>

#include <numbers>

namespace tremola {

TPlotCriteria TPlotCriteria::Load(const QString &dataFile)
{
    TPlotCriteria criteria;
    if (dataFile.isEmpty() || QFileInfo(dataFile).fileName() == TFileNames::NewDataFileName())
        return criteria;
    criteria.Data = TOperatingDataFile::Read(TOperatingDataFile::FileName(dataFile)).Data;
    criteria.NaturalHz =
        TEngineReport::Read(TDataFileWriter::ChangeExtension(dataFile, QStringLiteral(".dno")))
            .NaturalHz;
    return criteria;
}

long double TPlotCriteria::SIPerUnit(const TGraphPlot &plot)
{
    if (plot.Motion == TPlotMotion::None)
        return 0;
    if (!plot.EngineeringUnits)
        return TResponseMotion::MetresPerLength(plot.Units());
    return plot.Motion == TPlotMotion::Acceleration ? TResponseMotion::StandardGravity : 1e-3L;
}

long double TPlotCriteria::ToPlot(const TGraphPlot &plot, long double amplitude,
                                  long double frequency)
{
    const long double unit = SIPerUnit(plot);
    if (unit <= 0)
        return 0;
    const long double omega = 2 * std::numbers::pi_v<long double> * frequency;
    switch (plot.Motion) {
    case TPlotMotion::Velocity:
        return amplitude * omega / unit;
    case TPlotMotion::Acceleration:
        return amplitude * omega * omega / unit;
    default:
        return amplitude / unit;
    }
}

std::vector<const TCriteriaSet *> TPlotCriteria::Sets() const
{
    std::vector<const TCriteriaSet *> sets;
    for (const QString &id : Data.Criteria) {
        if (const TCriteriaSet *set = TVibrationCriteria::Find(id))
            sets.push_back(set);
    }
    return sets;
}

bool TPlotCriteria::ResonanceRisk() const
{
    return !TResonanceCheck::Hits(NaturalHz, Data).empty();
}

QStringList TPlotCriteria::Statement() const
{
    if (Data.RunningSpeeds.empty())
        return {};
    return TResonanceCheck::Statement(NaturalHz, Data).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TPlotCriteria::SetLegend(const TCriteriaSet &set)
{
    return set.Title + QStringLiteral(" (") + set.Source + QLatin1Char(')');
}

QString TPlotCriteria::LimitLegend(const TLimitLine &line)
{
    switch (line.Kind) {
    case TLimitLine::Quantity::Displacement:
        return QStringLiteral("Limit ") + NumberFormat::General(line.Value * 1e3L, 4) +
               QStringLiteral(" mm");
    case TLimitLine::Quantity::Velocity:
        return QStringLiteral("Limit ") + NumberFormat::General(line.Value * 1e3L, 4) +
               QStringLiteral(" mm/s");
    case TLimitLine::Quantity::Acceleration:
        break;
    }
    return QStringLiteral("Limit ") +
           NumberFormat::General(line.Value / TResponseMotion::StandardGravity, 4) +
           QStringLiteral(" g");
}

QString TPlotCriteria::SpeedLegend(const TRunningSpeed &speed) const
{
    QString text = QStringLiteral("Running speed ");
    if (speed.In == TRunningSpeed::Unit::Rpm)
        text += NumberFormat::General(speed.Value, 6) + QStringLiteral(" rpm = ");
    return text + NumberFormat::General(speed.Hz(), 4) + QStringLiteral(" Hz ±") +
           NumberFormat::General(Data.MarginPercent, 4) + QStringLiteral(" %");
}

QString TPlotCriteria::NaturalLegend() const
{
    QStringList values;
    for (const long double hz : NaturalHz)
        values << NumberFormat::General(hz, 4);
    return QStringLiteral("Natural frequencies f1, f2 ...: ") + values.join(QStringLiteral(", ")) +
           QStringLiteral(" Hz");
}

} // namespace tremola
