#include "verdict/tstudycase.h"

#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tcolumnname.h"
#include "tables/tdata.h"
#include "terrors.h"
#include "verdict/toperatingdatafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace tremola {

namespace {

void ScaleColumn(TGridTable &table, const QString &column, long double factor)
{
    const int col = TColumnName::IndexIn(table, column);
    if (col < 0)
        return;
    for (int row = 0; row < table.RowCount(); ++row) {
        TData &cell = table.Cell(col, row);
        cell.SetAsFloat(cell.AsFloat() * factor);
    }
}

// The project of `dataFile` with the variation applied, named `caseFile`.
std::unique_ptr<TProjectSession> CaseProject(const QString &dataFile, const TVariation &variation,
                                             const QString &caseFile)
{
    auto session = std::make_unique<TProjectSession>();
    const QString error = session->OpenProject(dataFile);
    if (!error.isEmpty())
        throw EInOutError(error);
    TStudyCase::Apply(session->Project(), variation);
    session->Project().FileName = caseFile;
    return session;
}

} // namespace

void TStudyCase::Apply(TProgramData &project, const TVariation &variation)
{
    // G = rho Vs^2: the soil's density stays, so the velocities scale by the root.
    const long double velocity = std::sqrt(variation.SoilFactor);
    const TProjectSession &s = project.Session();
    for (TGridTable *table : {&s.D(), &s.D1(), &s.pilecapsoil(), &s.Multisoil()})
        ScaleColumn(*table, QStringLiteral("Shear wave velocity"), velocity);
    project.TipShearWaveVelocity *= velocity;

    const long double mass = variation.MassFactor;
    project.Mass *= mass;
    for (long double *inertia : {&project.InertiaXX, &project.InertiaYY, &project.InertiaZZ,
                                 &project.InertiaXY, &project.InertiaXZ, &project.InertiaYZ})
        *inertia *= mass;
}

QString TStudyCase::Folder(const QString &studyFolder, int index)
{
    return QDir(studyFolder)
        .filePath(QStringLiteral("case-%1").arg(index + 1, 2, 10, QLatin1Char('0')));
}

QString TStudyCase::Write(const QString &dataFile, const TOperatingData &data,
                          const TVariation &variation, const QString &folder)
{
    const auto session =
        CaseProject(dataFile, variation, QDir(folder).filePath(QFileInfo(dataFile).fileName()));
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("The study folder %1 could not be made.")
                              .arg(QDir::toNativeSeparators(folder)));
    TProgramData &project = session->Project();
    // Results of an earlier study in this folder would pass for this case's if its run fails.
    for (const char *extension : {".dno", ".dnp", ".dnr", ".dnc"}) {
        const QString result =
            TDataFileWriter::ChangeExtension(project.FileName, QLatin1String(extension));
        if (QFileInfo::exists(result) && !QFile::remove(result))
            throw EInOutError(QStringLiteral("The earlier result file %1 could not be removed.")
                                  .arg(QDir::toNativeSeparators(result)));
    }
    project.SaveToFile();
    TOperatingData caseData = data;
    caseData.Variations.clear();
    caseData.SoilFactors = {1};
    TOperatingDataFile::Write(TOperatingDataFile::FileName(project.FileName), caseData);
    return project.FileName;
}

bool TStudyCase::IsCurrent(const QString &dataFile, const TVariation &variation,
                           const QString &caseFile)
{
    QFile file(caseFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        const auto session = CaseProject(dataFile, variation, caseFile);
        return TDataFileWriter(session->Project()).DataFileText() == file.readAll();
    } catch (const ETremolaError &) {
        return false;
    }
}

} // namespace tremola
