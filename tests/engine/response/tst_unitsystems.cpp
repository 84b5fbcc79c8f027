#include "input/tmodelreader.h"
#include "physics/response/tharmonicresponse.h"
#include "physics/response/trandomresponse.h"
#include "physics/response/ttransientresponse.h"
#include "physics/timpedancefactory.h"
#include "physics/trunnotes.h"

#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"

#include <QtTest>

#include <cmath>

using namespace trem3;

// The same physical project in SI and in English units must give the same physical response:
// every value the engine reads converts with the unit it stands in.
class TestUnitSystems : public QObject
{
    Q_OBJECT

private slots:
    void sameResponseInEitherSystem_data();
    void sameResponseInEitherSystem();
};

namespace {

constexpr double FeetPerMetre = 3.280839895;
using Series = std::array<std::vector<double>, 6>;

// Fills a load table's rows: each a load type and its values.
void SetRows(tremola::TGridTable &table,
             const std::vector<std::pair<int, std::vector<double>>> &rows)
{
    table.SetRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        table.Cell(0, r).SetAsInteger(rows[size_t(r)].first);
        tremola::TGridTable *values = table.Cell(1, r).AsTable();
        values->SetRowCount(int(rows[size_t(r)].second.size()));
        for (int i = 0; i < values->RowCount(); ++i)
            values->Cell(0, i).SetAsFloat(rows[size_t(r)].second[size_t(i)]);
    }
}

void SetTransient(tremola::TProgramData &p, tremola::TProjectSession &session)
{
    p.LoadingType = 2;
    p.PointCount = 100;
    p.TimeInterval = 0.002L;
    std::vector<double> force(100, 0.0);
    std::vector<double> moment(100, 0.0);
    for (int i = 0; i <= 10; ++i) {
        force[size_t(i)] = 250 * std::sin(M_PI * i / 10);
        moment[size_t(i)] = 180 * std::sin(M_PI * i / 10);
    }
    SetRows(session.TLoadtype(), {{3, force}, {5, moment}});
}

void SetRandom(tremola::TProgramData &p, tremola::TProjectSession &session)
{
    p.LoadingType = 3;
    p.RandomMinFrequency = 1;
    p.RandomMaxFrequency = 50;
    p.PointCount = 50;
    p.ObservationPeriod = 600;
    std::vector<double> force;
    std::vector<double> moment;
    for (int i = 0; i < 50; ++i) {
        const double f = 1 + i;
        force.push_back(25 / f);
        moment.push_back(40 / (1 + f * f / 100));
    }
    SetRows(session.Trandom(), {{1, force}, {5, moment}});
}

// The response the engine computes for the project, in the project's units.
Series Respond(const tremola::TProgramData &project)
{
    TRunNotes notes;
    const TEngineModel model = TModelReader::Read(project);
    const TEngineInput &in = model.Loading;
    const auto impedance = TImpedanceFactory::FromModel(model.Foundation, notes);
    Series series;
    switch (in.loading) {
    case TEngineInput::Loading::Harmonic:
        for (const auto &step : THarmonicResponse::Run(*impedance, *in.body, in.omegas, in.loadAtCG,
                                                       in.quadratic, notes)) {
            for (int c = 0; c < 6; ++c)
                series[c].push_back(std::abs(step.response[c]));
        }
        break;
    case TEngineInput::Loading::Transient:
        series = TTransientResponse::Run(*impedance, *in.body, in.histories, in.timeStep, notes)
                     .response;
        break;
    case TEngineInput::Loading::Random: {
        const auto result = TRandomResponse::Run(*impedance, *in.body, in.frequenciesHz, in.spectra,
                                                 in.observationPeriod, notes);
        // Square roots of the spectral densities: every value in the response's own unit.
        for (int c = 0; c < 6; ++c) {
            for (double psd : result.response[c].psd)
                series[c].push_back(std::sqrt(psd));
            series[c].push_back(result.response[c].displacement.rms);
            series[c].push_back(result.response[c].displacement.expectedPeak);
        }
        break;
    }
    }
    return series;
}

} // namespace

void TestUnitSystems::sameResponseInEitherSystem_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("loading");
    const QString block = QStringLiteral("compressor-halfspace");
    QTest::newRow("harmonic") << block << QStringLiteral("harmonic");
    QTest::newRow("harmonic, quadratic") << block << QStringLiteral("quadratic");
    QTest::newRow("transient force and moment") << block << QStringLiteral("transient");
    QTest::newRow("random force and moment") << block << QStringLiteral("random");
    // The other foundation systems with their examples' own loading: stratum (harmonic),
    // battered pile group (transient), multi-layer column (random).
    QTest::newRow("stratum") << QStringLiteral("fan-stratum") << QString();
    QTest::newRow("pile group") << QStringLiteral("hammer-pilegroup") << QString();
    QTest::newRow("multi-layer") << QStringLiteral("pier-multilayer") << QString();
}

void TestUnitSystems::sameResponseInEitherSystem()
{
    QFETCH(QString, example);
    QFETCH(QString, loading);
    tremola::TProjectSession session;
    QCOMPARE(session.OpenProject(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/") + example +
                                 QStringLiteral(".dnd")),
             QString());
    tremola::TProgramData &project = session.Project();
    project.SetUnitSystem(2);
    if (loading == QLatin1String("quadratic"))
        project.Quadratic = 1;
    else if (loading == QLatin1String("transient"))
        SetTransient(project, session);
    else if (loading == QLatin1String("random"))
        SetRandom(project, session);

    const Series si = Respond(project);
    project.SetUnitSystem(1);
    const Series english = Respond(project);

    // Displacements come back in feet, rotations in radians. The data file's unit constants
    // agree to 0.26 %: its English mass unit is 0.23 % off pounds per kilonewton over feet per
    // metre, and its gravities 32.2 and 9.8 differ by 0.15 % from feet per metre. With
    // consistent constants every case agrees within 1e-7. Amplitudes and spectra are
    // compared value by value, histories against their peak.
    const bool history = project.LoadingType == 2;
    for (int c = 0; c < 6; ++c) {
        const double back = c >= 3 ? 1 : FeetPerMetre;
        const size_t count = std::min(si[c].size(), english[c].size());
        QVERIFY(count > 0);
        double peak = 0;
        for (size_t i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(si[c][i]));
        for (size_t i = 0; i < count; ++i) {
            const double converted = english[c][i] / back;
            const double scale = history ? peak : std::max(std::abs(si[c][i]), 1e-9 * peak);
            QVERIFY2(std::abs(converted - si[c][i]) <= 0.003 * scale,
                     qPrintable(QStringLiteral("component %1, value %2: %3 in English units, %4 "
                                               "in SI")
                                    .arg(c)
                                    .arg(i)
                                    .arg(converted)
                                    .arg(si[c][i])));
        }
    }
}

QTEST_GUILESS_MAIN(TestUnitSystems)
#include "tst_unitsystems.moc"
