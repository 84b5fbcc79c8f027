#pragma once

#include <QString>

#include <memory>

namespace tremola {

class TProjectSession;

// One analysis project's scalar data. The tabular data lives in the session's thirteen grid
// tables, which the project reads and writes but does not own. Lengths, forces and masses are
// stored in the project's unit system; only SetUnitSystem converts them.
class TProgramData
{
public:
    // A new project: SI units, "NewData.dnd", one default row in every table, not modified.
    static std::unique_ptr<TProgramData> Create(TProjectSession &session);
    // A project read from a data file. Always returns a project whose tables hold at least
    // MinRows rows; when reading stopped early, `error` receives the message to show.
    static std::unique_ptr<TProgramData> CreateFromFile(TProjectSession &session,
                                                        const QString &fileName, QString *error);

    // Writes the data file FileName and the geometry file beside it; raises EInOutError.
    void SaveToFile();
    // 1 English, 2 SI: converts every stored value, then the tables, then tells the session's
    // observers.
    // Raises EArithError naming the field, and changes nothing, when a value would overflow.
    void SetUnitSystem(int newUnits);

    TProjectSession &Session() const { return *m_session; }

    // Identification and choices
    int UnitSystem = 2;
    QString FileName;
    QString ViewFileName;
    QString Title;
    // The title came from a file in Windows-1252 (older versions of the program); it is
    // written back in that code page while it can be.
    bool TitleInWindows1252 = false;
    QString FoundationType;
    int FoundationCode = 1;
    int CircularShape = 0;
    int LoadingType = 1;
    QString LoadingName;
    int Quadratic = 0;
    int GenerateMatrix = 1;
    int PileHeadFixed = 1;
    int EndBearing = 0;
    int PileInteraction = 1;
    QString PileHeadText;
    QString PileTipText;
    QString InteractionText;

    // Geometry and mass
    long double Radius = 0;
    long double LengthX = 0;
    long double WidthY = 0;
    long double CGOffsetX = 0;
    long double CGOffsetY = 0;
    long double CGHeight = 0;
    long double FoundationDepth = 0;
    long double BedrockDepth = 0;
    long double Mass = 0;
    long double InertiaXX = 0;
    long double InertiaYY = 0;
    long double InertiaZZ = 0;
    long double InertiaXY = 0;
    long double InertiaXZ = 0;
    long double InertiaYZ = 0;
    long double LocalCGX = 0;
    long double LocalCGY = 0;
    long double LocalCGZ = 0;
    long double LocalCBX = 0;
    long double LocalCBY = 0;
    long double LocalCBZ = 0;
    long double CBOffsetX = 0;
    long double CBOffsetY = 0;
    long double CBOffsetZ = 0;

    // Piles and multi-layer foundation
    long double PileLength = 0;
    long double PileUnitWeight = 0;
    long double PileElasticModulus = 0;
    long double PilePoisson = 0;
    long double PileDamping = 0;
    long double ShearRigidityCoefficient = 0;
    long double StaticLoad = 0;

    // Soil below the footing or the pile tips
    long double TipShearWaveVelocity = 0;
    long double TipUnitWeight = 0;
    long double TipPoisson = 0;
    long double TipDamping = 0;

    // Loading
    long double MaxFrequency = 0;
    long double MinFrequency = 0;
    long double FrequencyStep = 0;
    long double ForceX = 0;
    long double ForceY = 0;
    long double ForceZ = 0;
    long double MomentX = 0;
    long double MomentY = 0;
    long double MomentZ = 0;
    long double LoadPointX = 0;
    long double LoadPointY = 0;
    long double LoadPointZ = 0;
    int PointCount = 0;
    long double TimeInterval = 0;
    int LoadTypeCount = 0;
    long double RandomMaxFrequency = 0;
    long double RandomMinFrequency = 0;
    long double ObservationPeriod = 0;

    // Kept for the save
    int MassRowCount = 0;
    long double ViewDepth = 0;
    bool HasBatteredPiles = false;
    bool HasSideCapSoil = false;
    bool WeakZoneRows = true;

private:
    explicit TProgramData(TProjectSession &session) : m_session(&session) {}
    TProjectSession *m_session;
};

} // namespace tremola
