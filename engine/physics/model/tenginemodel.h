#pragma once

#include "physics/response/tengineinput.h"

#include <string>
#include <vector>

namespace trem3 {

// The project as the physics sees it, read once from the data file and checked by the input
// layer: plain numbers in the project's unit system, lengths from the ground surface down.

// The unit system: the acceleration of gravity that turns unit weights into densities and the
// unit names the notes and the report use.
struct TModelUnits
{
    bool English = false;
    double Gravity = 9.8;
    std::string Length = "m";
    std::string Modulus = "kN/m^2";
    std::string Force = "kN";
    std::string Mass = "Mg";
};

// One soil: shear-wave velocity, unit weight, Poisson's ratio, material damping and the weak
// zone's shear modulus ratio (0 or 1 and above: none).
struct TModelSoil
{
    double ShearWaveVelocity = 0;
    double UnitWeight = 0;
    double Poisson = 0;
    double Damping = 0;
    double WeakZoneRatio = 1;
};

// A soil layer beside the footing or the pile cap, from the ground surface down.
struct TModelSideLayer
{
    double Thickness = 0;
    TModelSoil Soil;
};

// One segment of a pile or of the multi-layer column, from the top down, and the soil beside it.
struct TModelElement
{
    double Length = 0;
    double RadiusX = 0;
    double RadiusY = 0;
    double Area = 0;
    double InertiaX = 0;
    double InertiaY = 0;
    double Torsion = 0; // the torsion constant
    TModelSoil Soil;
};

struct TModelPile
{
    double X = 0;
    double Y = 0;
    double BatterDegrees = 0;
    bool BatterInYZ = false;
};

// The material of the piles or the column.
struct TModelMaterial
{
    double Young = 0;
    double UnitWeight = 0;
    double Poisson = 0;
    double Damping = 0;
    double ShearCoefficient = 0;
};

enum class TFoundationSystem { HalfSpace, Stratum, Pile, MultiLayer };

struct TFoundationModel
{
    TFoundationSystem System = TFoundationSystem::HalfSpace;
    std::string SystemName = "HALF-SPACE";
    TModelUnits Units;

    // Footing or pile cap.
    bool Circular = true;
    double Radius = 0;
    double LengthX = 0;
    double WidthY = 0;
    std::vector<TModelSideLayer> SideLayers; // beside the footing (half-space) or the cap (piles)
    // Stratum: depth of the base below the ground surface and of the rock.
    double FoundationDepth = 0;
    double BedrockDepth = 0;

    // The soil below the footing, the pile tips or the column.
    TModelSoil Below;

    // Piles and the multi-layer column.
    std::vector<TModelElement> Elements;
    TModelMaterial Material;
    double PileLength = 0;
    std::vector<TModelPile> Piles;
    bool EndBearing = false;
    bool HeadsFixed = true;
    bool Interaction = false;

    // The footing's base from the continuum solution instead of the fitted formulas (the
    // project's operating data choose it; the data file does not know it).
    bool RigorousImpedance = false;
};

// Everything a run computes from.
struct TEngineModel
{
    std::string Title;
    TFoundationModel Foundation;
    TEngineInput Loading;
};

} // namespace trem3
