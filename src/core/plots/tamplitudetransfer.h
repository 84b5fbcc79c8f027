#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <complex>
#include <vector>

namespace tremola {

class TPlotDefinitions;

// The footing's response at its centre of gravity, per frequency, as the analysis reports it.
struct TResponseAtCG
{
    std::vector<long double> Frequency;                  // Hz
    std::array<std::vector<long double>, 3> Translation; // amplitudes in X, Y, Z (project lengths)
    std::array<std::vector<long double>, 3> Rotation;    // amplitudes about X, Y, Z (rad)
    // The complex response (ux, uy, uz, thx, thy, thz; project lengths and rad) per frequency,
    // or empty when it is not known; then amplitudes are moved without phases.
    std::vector<std::array<std::complex<long double>, 6>> Complex;

    int PointCount() const { return int(Frequency.size()); }
    bool HasPhases() const { return !Complex.empty() && Complex.size() == Frequency.size(); }
};

// What the amplitude chart shows: displacements at the reference point or the rotations.
enum class TAmplitudeType { Displacement, Rotation };

// The three amplitude series at a reference point.
struct TAmplitudeSeries
{
    std::vector<long double> Frequency;
    std::array<std::vector<long double>, 3> Amplitude; // X, Y, Z
    // True when they were computed from the complex response, with phases.
    bool Exact = false;
};

// Moves response amplitudes from the centre of gravity to any point of the footing.
// Lengths are given in the display unit system (1 English, feet; 2 SI, metres); the response
// and the centre of gravity come in the project's.
class TAmplitudeTransfer
{
public:
    struct TPoint
    {
        long double X = 0, Y = 0, Z = 0;
    };

    // The response at the C.G. as the plot definitions hold it (translations in pltDxyzR,
    // rotations in pltMxyzR, point i of every curve at the same frequency), with the complex
    // response of `complexFile` when that file matches their frequencies.
    static TResponseAtCG Response(const TPlotDefinitions &plots, const QString &complexFile);

    // The factor from project lengths to display lengths.
    static long double UnitFactor(int projectUnits, int displayUnits);

    // The series at `point` (display units). With phases known, each component is the true
    // amplitude |U + theta x r| with r = point - C.G.; without them the rigid-body formula
    // of magnitudes applies, with its fixed signs.
    static TAmplitudeSeries Recalculate(const TResponseAtCG &response, int projectUnits,
                                        int displayUnits, const TPoint &centreOfGravity,
                                        const TPoint &point, TAmplitudeType type);

    // The chart's left axis title for `type` and the display units.
    static QString AxisTitle(TAmplitudeType type, int displayUnits);

    // The text of "Export Data": the reference point, two header lines and one line per
    // point with the frequency and the three amplitudes in 23-character scientific notation.
    // Velocities and accelerations name their columns ("Vel", "Acc") and their unit in the
    // header; displacements and rotations keep "Disp" and the length unit.
    static QByteArray ExportText(const TAmplitudeSeries &series, const TPoint &point,
                                 int displayUnits, const QString &columns = QStringLiteral("Disp"),
                                 const QString &valueUnit = QString());
};

} // namespace tremola
