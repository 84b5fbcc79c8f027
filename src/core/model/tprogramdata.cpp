#include "model/tprogramdata.h"

#include "model/tdatafileformat.h"
#include "model/tdatafilereader.h"
#include "model/tdatafilewriter.h"
#include "model/tprojectsession.h"
#include "tables/tgridtable.h"

namespace tremola {

namespace {

// English units per SI unit: feet per metre, pounds per kilonewton, slugs per megagram (the
// mass factor as the program has always used it).
constexpr long double FeetPerMetre = 3.280839895L;
constexpr long double PoundsPerKilonewton = 224.8089237L;
constexpr long double SlugsPerMegagram = 68.364249L;

} // namespace

std::unique_ptr<TProgramData> TProgramData::Create(TProjectSession &session)
{
    std::unique_ptr<TProgramData> data(new TProgramData(session));
    data->FileName = QStringLiteral("NewData.dnd");
    data->Title = QStringLiteral("New Pile");
    data->FoundationType = TDataFileFormat::HalfSpace;
    for (TGridTable *table : session.Tables()) {
        table->SetRowCount(0);
        table->SetUnits(data->UnitSystem);
        table->SetRowCount(table->MinRows());
    }
    session.SetModified(false);
    return data;
}

std::unique_ptr<TProgramData> TProgramData::CreateFromFile(TProjectSession &session,
                                                           const QString &fileName, QString *error)
{
    std::unique_ptr<TProgramData> data = Create(session);
    data->FileName = fileName;
    const QString message = TDataFileReader(*data).ReadFile(fileName);
    if (error)
        *error = message;
    return data;
}

void TProgramData::SaveToFile()
{
    TDataFileWriter(*this).Save();
    m_session->SetModified(false);
}

void TProgramData::SetUnitSystem(int newUnits)
{
    newUnits = qBound(1, newUnits, 2);
    if (newUnits == UnitSystem)
        return;

    const bool toSI = newUnits == 2;
    const long double L = toSI ? 1 / FeetPerMetre : FeetPerMetre;
    const long double F = toSI ? 1 / PoundsPerKilonewton : PoundsPerKilonewton;
    const long double M = toSI ? 1 / SlugsPerMegagram : SlugsPerMegagram;

    for (long double *length : {&Radius,       &LengthX,
                                &WidthY,       &CGOffsetX,
                                &CGOffsetY,    &CGHeight,
                                &LocalCGX,     &LocalCGY,
                                &LocalCGZ,     &LocalCBX,
                                &LocalCBY,     &LocalCBZ,
                                &CBOffsetX,    &CBOffsetY,
                                &CBOffsetZ,    &FoundationDepth,
                                &BedrockDepth, &LoadPointX,
                                &LoadPointY,   &LoadPointZ,
                                &PileLength,   &TipShearWaveVelocity})
        *length *= L;
    TipUnitWeight *= F / (L * L * L);
    PileUnitWeight *= F / (L * L * L);
    PileElasticModulus *= F / (L * L);
    StaticLoad *= F;
    Mass *= M;
    for (long double *inertia :
         {&InertiaXX, &InertiaYY, &InertiaZZ, &InertiaXY, &InertiaXZ, &InertiaYZ})
        *inertia *= M * L * L;
    // Quadratic loading stores coefficients that the engine multiplies by the squared
    // frequency: mass times length for forces, mass times length squared for moments.
    const long double force = Quadratic == 1 ? M * L : F;
    const long double moment = Quadratic == 1 ? M * L * L : F * L;
    for (long double *value : {&ForceX, &ForceY, &ForceZ})
        *value *= force;
    for (long double *value : {&MomentX, &MomentY, &MomentZ})
        *value *= moment;

    UnitSystem = newUnits;
    for (TGridTable *table : m_session->Tables())
        table->SetUnits(newUnits);
    if (m_session->RefreshOpenEditors)
        m_session->RefreshOpenEditors();
}

} // namespace tremola
