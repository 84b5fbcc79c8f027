#include "plots/tplotdefinitions.h"

#include "verdict/tresponsemotion.h"

namespace tremola {

namespace {

struct Definition
{
    const char *name;
    const char *caption;
    const char *xCaption;
    const char *xUnits;
    const char *yCaption;
    const char *yUnits;
    const char *curveName;
};

// The texts of the eighteen charts, exactly as the program shows them.
const Definition Definitions[] = {
    {"pltRealKXX", "Translational Stiffnesses  (Real Part)", "Frequency (Hz)", "",
     "Translational Stiffness", "F/L2", "Curve #"},
    {"pltRealKYY", "Horizontal Translation Stiffness, KYY (Real Part)", "Frequency (Hz)", "",
     "Horizontal Stiffness", "", "Curve #"},
    {"pltRealKWW", "Vertical Translation Stiffness, KWW (Real Part)", "Frequency (Hz)", "",
     "Vertical Stiffness (Real Part)", "F/L2", "Curve #"},
    {"pltRealKPPX", "Rotational Stiffnesses  (Real Part)", "Frequency (Hz)", "",
     "Rotational Stiffness", "F-L2/radian", "Curve #"},
    {"pltRealKPPY", "Rotational Stiffness, KPPY (Real Part)", "Frequency (Hz)", "",
     "Rotational Stiffness (Real Part)", "F-L2/Radian", "Curve #"},
    {"pltRealKZT", "Torsional Stiffness (Real Part)", "Frequency (Hz)", "",
     "Torsional Stiffness (Real Part)", "", "Curve #"},
    {"pltRealKXP", "Cross Stiffness, KXP (Real Part)", "Frequency (Hz)", "",
     "Cross Stiffness, KXP (Real Part)", "F-L2/Radian", "Curve #"},
    {"pltRealKYP", "Cross Stiffness, KYP (Real Part)", "Frequency (Hz)", "",
     "Cross Stiffness, KYP (Real Part)", "", "Curve #"},
    {"pltDampCXX", "Translational Damping Coefficient", "Frequencies", "Hz",
     "Translational Damping", "F-sec/L2-radian", "Curve #"},
    {"pltDampCYY", "Horizontal Translation Damping, CYY (Imaginary Part)", "Frequency (Hz)", "",
     "Horizontal Translation Damping, CYY  (Imaginary Part)", "", "Curve #"},
    {"pltDampCWW", "Vertical Translation Damping, CWW (Imaginary Part)", "Frequency (Hz)", "",
     "Axial Translation Damping  (Imaginary Part)", "F/L2", "#"},
    {"pltDampCPPX", "Rotational Damping Coefficient", "Frequency (Hz)", "", "Rotational Damping",
     "F-L2-sec/radian2", "Curve #"},
    {"pltDampCPPY", "Rotational Damping, CPPY (Imaginary Part)", "Frequency (Hz)", "",
     "Rotational Damping, CPPY (Imaginary Part)", "F/L2", "Curve #"},
    {"pltDampCZT", "Torsional Damping, CZT (Imaginary Part)", "Frequency (Hz)", "",
     "Torsional damping, CZT (Imaginary Part)", "", "Curve #"},
    {"pltDampCXP", "Cross-Damping Stiffness, CXP (Imaginary Part)", "Frequency", "Hz",
     "Cross-Damping Stiffness, CXP (Imaginary Part)", "", "Curve #"},
    {"pltDampCYP", "Cross-damping Stiffness, CYP (Imaginary Part)", "Frequencies", "",
     "Cross-Damping Stiffness, CYP (Imaginary Part)", "", "Curve #"},
    {"pltDxyzR", "Footing Response", "Frequency", "Hz", "Translational Amplitude", "L2", "Curve #"},
    {"pltMxyzR", "Footing Response", "Frequency", "Hz", "Rotational Amplitude", "rad.", "Curve #"},
};

} // namespace

TPlotDefinitions::TPlotDefinitions()
{
    for (const Definition &d : Definitions) {
        auto plot = std::make_unique<TGraphPlot>(QString::fromLatin1(d.name));
        plot->Caption = QString::fromLatin1(d.caption);
        plot->XCaption = QString::fromLatin1(d.xCaption);
        plot->XUnits = QString::fromLatin1(d.xUnits);
        plot->YCaption = QString::fromLatin1(d.yCaption);
        plot->YUnits = QString::fromLatin1(d.yUnits);
        plot->CurveName = QString::fromLatin1(d.curveName);
        plot->XOnTop = false;
        m_plots.push_back(std::move(plot));
    }
    const struct
    {
        const char *name;
        const char *yCaption;
        TPlotMotion motion;
    } motions[] = {{"pltVxyzR", "Velocity Amplitude", TPlotMotion::Velocity},
                   {"pltAxyzR", "Acceleration Amplitude", TPlotMotion::Acceleration}};
    for (int k = 0; k < 2; ++k) {
        auto plot = std::make_unique<TGraphPlot>(QString::fromLatin1(motions[k].name));
        plot->Caption = QStringLiteral("Footing Response");
        plot->XCaption = QStringLiteral("Frequency");
        plot->XUnits = QStringLiteral("Hz");
        plot->YCaption = QString::fromLatin1(motions[k].yCaption);
        plot->XOnTop = false;
        plot->Motion = motions[k].motion;
        m_motion[k] = std::move(plot);
    }
    pltDxyzR().Motion = TPlotMotion::Displacement;
}

void TPlotDefinitions::DeriveMotion(TGraphPlot &plot) const
{
    const TGraphPlot &source = pltDxyzR();
    const bool velocity = plot.Motion == TPlotMotion::Velocity;
    const auto motion =
        velocity ? TResponseMotion::Motion::Velocity : TResponseMotion::Motion::Acceleration;
    const auto units = plot.EngineeringUnits ? TResponseMotion::Units::Engineering
                                             : TResponseMotion::Units::Display;
    if (plot.EngineeringUnits)
        plot.YUnits = velocity ? QStringLiteral("mm/s") : QStringLiteral("g");
    else
        plot.YUnits = velocity ? QStringLiteral("L2/s") : QStringLiteral("L2/s2");
    plot.SetUnits(source.Units());
    plot.SetLineCount(source.LineCount());
    for (int c = 0; c < source.LineCount(); ++c) {
        const TLine &from = source.Line(c);
        TLine &to = plot.Line(c);
        to.GivenName = from.GivenName;
        // One curve at a time through the core's derivation, so that the chart and the
        // amplitude window compute the same numbers.
        TAmplitudeSeries series;
        for (const TFloatPoint &p : from.Points) {
            series.Frequency.push_back(p.X);
            series.Amplitude[0].push_back(p.Y);
        }
        series.Amplitude[1] = series.Amplitude[2] = series.Amplitude[0];
        const TAmplitudeSeries derived =
            TResponseMotion::Derive(series, motion, units, source.Units());
        to.Points.resize(from.Points.size());
        for (size_t i = 0; i < from.Points.size(); ++i)
            to.Points[i] = {from.Points[i].X, derived.Amplitude[0][i]};
    }
}

QList<TGraphPlot *> TPlotDefinitions::All() const
{
    QList<TGraphPlot *> all;
    for (const auto &plot : m_plots)
        all << plot.get();
    return all;
}

TGraphPlot *TPlotDefinitions::Find(const QString &name) const
{
    for (const auto &plot : m_plots) {
        if (plot->Name == name)
            return plot.get();
    }
    return nullptr;
}

} // namespace tremola
