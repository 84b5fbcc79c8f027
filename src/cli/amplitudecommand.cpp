#include "clicommands.h"

#include "entry/numberformat.h"
#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "plots/tamplitudetransfer.h"
#include "plots/tplotdefinitions.h"

#include <cstdio>

namespace tremola::cli {

namespace {

bool ReadNumber(const QString &text, long double &value)
{
    return NumberFormat::ParseFloat(QStringView(text), value);
}

} // namespace

// amplitude IN.dnd --at X Y Z [--units english|si] [--rotation]: the three amplitude series at
// a point of the footing as CSV (frequency, X, Y, Z), as the amplitude window computes them.
int RunAmplitude(const QStringList &args)
{
    QStringList rest = args;
    TAmplitudeTransfer::TPoint point;
    const qsizetype at = rest.indexOf(QStringLiteral("--at"));
    if (at < 0 || at + 3 >= rest.size() || !ReadNumber(rest[at + 1], point.X) ||
        !ReadNumber(rest[at + 2], point.Y) || !ReadNumber(rest[at + 3], point.Z))
        return Usage();
    rest.remove(at, 4);
    int displayUnits = 0;
    const qsizetype units = rest.indexOf(QStringLiteral("--units"));
    if (units >= 0) {
        if (units + 1 >= rest.size())
            return Usage();
        const QString name = rest[units + 1].toLower();
        if (name == QStringLiteral("english"))
            displayUnits = 1;
        else if (name == QStringLiteral("si"))
            displayUnits = 2;
        else
            return Usage();
        rest.remove(units, 2);
    }
    const bool rotation = rest.removeAll(QStringLiteral("--rotation")) > 0;
    if (rest.size() != 1)
        return Usage();

    TProjectSession session;
    TPlotDefinitions plots;
    bool complete = true;
    if (!OpenWithResults(rest[0], session, plots, complete))
        return 1;
    if (!plots.ResultsLoaded) {
        PrintError(QStringLiteral("No results: the project's plot file could not be read."));
        return 1;
    }
    const TProgramData &project = session.Project();
    if (displayUnits == 0)
        displayUnits = project.UnitSystem;
    const TResponseAtCG response = TAmplitudeTransfer::Response(
        plots, TDataFileWriter::ChangeExtension(rest[0], QStringLiteral(".dnc")));
    const TAmplitudeType type = rotation ? TAmplitudeType::Rotation : TAmplitudeType::Displacement;
    const TAmplitudeSeries series = TAmplitudeTransfer::Recalculate(
        response, project.UnitSystem, displayUnits,
        {project.LocalCGX, project.LocalCGY, project.LocalCGZ}, point, type);

    const QString unit = rotation
                             ? QStringLiteral("rad")
                             : (displayUnits == 1 ? QStringLiteral("ft") : QStringLiteral("m"));
    QString text = QStringLiteral("Frequency (Hz),X (%1),Y (%1),Z (%1)\n").arg(unit);
    for (size_t i = 0; i < series.Frequency.size(); ++i) {
        text += NumberFormat::G18(series.Frequency[i]);
        for (const auto &amplitude : series.Amplitude)
            text += QLatin1Char(',') + NumberFormat::G18(amplitude[i]);
        text += QLatin1Char('\n');
    }
    const QByteArray bytes = text.toUtf8();
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0) {
        PrintError(QStringLiteral("The amplitudes could not be written."));
        return 1;
    }
    return complete ? 0 : 1;
}

} // namespace tremola::cli
