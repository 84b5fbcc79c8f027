#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tremola {

// A running speed of the machine as the engineer gave it: in revolutions per minute or in Hz.
struct TRunningSpeed
{
    enum class Unit { Rpm, Hz };
    long double Value = 0;
    Unit In = Unit::Hz;

    long double Hz() const { return In == Unit::Rpm ? Value / 60.0L : Value; }
};

// A limit line of the engineer's own: a constant peak displacement (m), velocity (m/s) or
// acceleration (m/s2) over all frequencies.
struct TLimitLine
{
    enum class Quantity { Displacement, Velocity, Acceleration };
    Quantity Kind = Quantity::Velocity;
    long double Value = 0; // SI
};

// A variation of the project analysed as one case of a study: every soil shear modulus times
// SoilFactor, the mass and the mass moments of inertia times MassFactor.
struct TVariation
{
    QString Name;
    long double SoilFactor = 1;
    long double MassFactor = 1;
};

// How the engine computes the foundation's impedances: the fitted formulas (the default, which
// keeps the results of existing projects) or the continuum solution.
enum class TImpedanceModel { Classic, Rigorous };

// What the engineer knows about the machine's operation and wants checked, kept beside the
// project rather than in the data file so that the data file stays what the engine and older
// files expect.
struct TOperatingData
{
    // Machine foundation guides ask that no natural frequency lie within ±20 % of a running
    // speed (e.g. Arya, O'Neill & Pincus 1979, Design of Structures and Foundations for
    // Vibrating Machines; ACI 351.3R-04 gives ±20 % as the usual band).
    static constexpr long double DefaultMarginPercent = 20;
    // Soil moduli are rarely known within a factor of about 1.5 (ASCE 4-16 §5.1.7 varies the
    // best-estimate shear modulus between 1/(1 + Cv) and (1 + Cv) times with Cv ≥ 0.5, i.e.
    // 0.67 to 1.5; the wider 0.5 keeps the band symmetric on a log scale for poorly known soils).
    static std::vector<long double> DefaultSoilFactors() { return {0.5L, 1.0L, 1.5L}; }

    std::vector<TRunningSpeed> RunningSpeeds;
    long double MarginPercent = DefaultMarginPercent;
    // Identifiers of the criteria sets to check (see TVibrationCriteria::Sets()).
    QStringList Criteria;
    std::vector<TLimitLine> LimitLines;
    std::vector<long double> SoilFactors = DefaultSoilFactors();
    std::vector<TVariation> Variations;
    // Phase angles (degrees) of the harmonic load components Fx, Fy, Fz, Mx, My, Mz: the data
    // file implies all in phase.
    std::array<long double, 6> PhaseDegrees{};
    TImpedanceModel ImpedanceModel = TImpedanceModel::Classic;
    // Points of the footing (project lengths, the amplitude window's coordinates) at which the
    // summary reports the motion besides the C.G.
    struct TPoint
    {
        QString Name;
        long double X = 0, Y = 0, Z = 0;
    };
    std::vector<TPoint> Points;
    // Lines of the side file this version does not know, kept so that a save does not lose
    // what a newer version wrote.
    QStringList UnknownLines;

    // The cases of a soil-bounds study (one per soil factor) followed by the named variations.
    std::vector<TVariation> StudyCases() const;
};

} // namespace tremola
