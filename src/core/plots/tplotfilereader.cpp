#include "plots/tplotfilereader.h"

#include "model/tprogramdata.h"
#include "model/twordreader.h"
#include "plots/tplotdefinitions.h"
#include "terrors.h"

namespace tremola {

namespace {

const char *const IncompleteMessage = "This file either invalid or incomplete.";

// Words one frequency step takes in the blocks the project has.
qint64 WordsPerStep(bool impedance, bool response)
{
    return (impedance ? 18 : 0) + (response ? 7 : 0);
}

void CopyCurve(const TGraphPlot &from, TGraphPlot &to, int curve, int n)
{
    for (int j = 0; j < n; ++j)
        to.Points(curve, j) = from.Points(0, j);
}

void NameCurves(TGraphPlot &plot, std::initializer_list<const char *> names)
{
    int i = 0;
    for (const char *name : names)
        plot.Line(i++).GivenName = QString::fromLatin1(name);
}

} // namespace

QString TPlotFileReader::FailureMessage()
{
    return QStringLiteral("An error occured in running the main program.");
}

bool TPlotFileReader::LoadPlotFile(TPlotDefinitions &plots, const TProgramData &project,
                                   const QString &fileName, QString *error)
{
    try {
        TWordReader reader(fileName);
        const QList<TGraphPlot *> all = plots.All();
        for (int i = 0; i < 16; ++i)
            all[i]->SetLineCount(1);
        plots.pltDxyzR().SetLineCount(3);
        plots.pltMxyzR().SetLineCount(3);

        const int n = reader.ReadInteger();
        const bool impedance = project.GenerateMatrix > 0;
        const bool response = project.LoadingType == 1;
        if (n > CheckedCountAbove) {
            // A count the rest of the file cannot hold would only make every curve grow to it
            // before the read fails; refuse it first. A file without records holds no points
            // beyond the checked count.
            const qint64 perStep = WordsPerStep(impedance, response);
            const qint64 limit = perStep > 0 ? reader.RemainingWords() / perStep : 0;
            if (n > limit)
                throw EInOutError(QString::fromLatin1(IncompleteMessage));
        }
        plots.pltRealKXX().SetPointCount(n);
        if (plots.pltRealKXX().PointsPerLine() > 1) {
            plots.pltDxyzR().SetPointCount(n);
            plots.pltMxyzR().SetPointCount(n);
            if (impedance) {
                for (int i = 1; i < 16; ++i)
                    all[i]->SetPointCount(n);
                if (project.LoadingName == QLatin1String("RAMDON")) {
                    for (int i = 0; i < 16; ++i)
                        all[i]->XCaption = QStringLiteral("time ");
                }
                for (int j = 0; j < n; ++j) {
                    // Stiffness: frequency, Kxx, Kyy, Kww, Kppx, Kppy, Kzt, Kxp, Kyp; the rest
                    // of its line is skipped.
                    long double x = reader.ReadFloat() / CircularToHz;
                    for (int i = 0; i < 8; ++i)
                        all[i]->Points(0, j) = {x, reader.ReadFloat()};
                    reader.ReadLine();
                    // Damping: frequency, Cxx, Cyy, Cww, Cppx, Cppy, Czt, Cxp, Cyp.
                    x = reader.ReadFloat() / CircularToHz;
                    for (int i = 8; i < 16; ++i)
                        all[i]->Points(0, j) = {x, reader.ReadFloat()};
                }
                // The combined charts show the three translational or rotational terms together.
                const struct
                {
                    TGraphPlot *to;
                    TGraphPlot *first;
                    TGraphPlot *second;
                    std::initializer_list<const char *> names;
                } combined[] = {
                    {&plots.pltRealKXX(),
                     &plots.pltRealKYY(),
                     &plots.pltRealKWW(),
                     {"Kxx", "Kyy", "Kww"}},
                    {&plots.pltRealKPPX(),
                     &plots.pltRealKPPY(),
                     &plots.pltRealKZT(),
                     {"Kppx", "Kppy", "Kzt"}},
                    {&plots.pltDampCXX(),
                     &plots.pltDampCYY(),
                     &plots.pltDampCWW(),
                     {"Cxx", "Cyy", "Cww"}},
                    {&plots.pltDampCPPX(),
                     &plots.pltDampCPPY(),
                     &plots.pltDampCZT(),
                     {"Cppx", "Cppy", "Czt"}},
                };
                for (const auto &c : combined)
                    c.to->SetLineCount(3);
                for (const auto &c : combined) {
                    CopyCurve(*c.first, *c.to, 1, n);
                    CopyCurve(*c.second, *c.to, 2, n);
                    NameCurves(*c.to, c.names);
                }
            }
            if (response) {
                TGraphPlot &d = plots.pltDxyzR();
                TGraphPlot &m = plots.pltMxyzR();
                for (int j = 0; j < n; ++j) {
                    const long double x = reader.ReadFloat() / CircularToHz;
                    for (int i = 0; i < 3; ++i)
                        d.Points(i, j) = {x, reader.ReadFloat()};
                    for (int i = 0; i < 3; ++i)
                        m.Points(i, j) = {x, reader.ReadFloat()};
                }
                if (d.LineCount() == 3)
                    NameCurves(d, {"X-Dir.", "Y-Dir.", "Z-Dir."});
                if (m.LineCount() == 3)
                    NameCurves(m, {"About X-Dir.", "About Y-Dir.", "About Z-Dir"});
            }
        }
        for (TGraphPlot *plot : all)
            plot->SetUnits(project.UnitSystem);
        for (TGraphPlot *plot : plots.MotionPlots())
            plots.DeriveMotion(*plot);
        return true;
    } catch (const EInOutError &e) {
        if (error)
            *error = e.Message;
        return false;
    }
}

} // namespace tremola
