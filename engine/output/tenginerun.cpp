#include "output/tenginerun.h"

#include "input/tmodelreader.h"
#include "output/tplotfilewriter.h"
#include "output/treportwriter.h"
#include "output/tresultfiles.h"
#include "output/trunrecord.h"
#include "physics/impedance/tgroupplausibility.h"
#include "physics/impedance/tpassivity.h"
#include "physics/piles/tcolumnfoundation.h"
#include "physics/response/tharmonicresponse.h"
#include "physics/response/tnaturalfrequencies.h"
#include "physics/response/trandomresponse.h"
#include "physics/response/ttransientresponse.h"
#include "physics/tnotetext.h"

#include "entry/numberformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "run/tnamesfile.h"
#include "terrors.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <exception>
#include <new>
#include <numbers>

namespace trem3 {

namespace {

QByteArray Text(const QString &text)
{
    QByteArray out = text.toUtf8();
    out.replace("\n", "\r\n");
    return out;
}

void Harmonic(TRunRecord &run, const TBaseImpedance &impedance, int threads)
{
    const TEngineInput &in = run.model->Loading;
    run.notes.Choice("Harmonic loading: the loads are moved to the centre of gravity (moment += "
                     "r x F) and (K_G - w^2 M) U = F is solved at every frequency by LU "
                     "decomposition; K_G is the base impedance moved to the C.G. (T^T K T). "
                     "Frequencies of the data file (written as Hz x 6.28) are taken as Hz and "
                     "computed at w = 2 pi f.");
    if (std::any_of(in.phaseDegrees.begin(), in.phaseDegrees.end(),
                    [](double phase) { return phase != 0; }))
        run.notes.Choice("The harmonic load components lead by the phase angles of the "
                         "project's operating data: each is taken as F e^(i phi) at the load "
                         "point before the loads are moved to the C.G.");
    const auto steps = THarmonicResponse::Run(impedance, *in.body, in.omegas, in.loadAtCG,
                                              in.quadratic, run.notes, threads);
    bool anyFinite = false;
    for (const auto &s : steps) {
        run.omegas.push_back(s.omega);
        run.baseImpedances.push_back(s.baseImpedance);
        run.responses.push_back(s.response);
        anyFinite = anyFinite || s.response.allFinite();
        if (!s.response.allFinite())
            run.notes.Warning(TNoteText::Format("At %1 Hz the system is at an undamped "
                                                "resonance: the response is unbounded and left "
                                                "out of the plot file.",
                                                s.omega / (2 * std::numbers::pi)));
    }
    if (!anyFinite)
        throw EInputError("The response is unbounded at every frequency: there is no result to "
                          "write.");
}

void Transient(TRunRecord &run, const TBaseImpedance &impedance, int threads)
{
    const TEngineInput &in = run.model->Loading;
    auto result =
        TTransientResponse::Run(impedance, *in.body, in.histories, in.timeStep, run.notes, threads);
    run.notes.Choice(TNoteText::Format(
        "Transient loading (Kausel & Roesset 1992): the load histories at the C.G. are "
        "zero-padded to %1 points (%2 s: at least twice the load and the decay of the "
        "slowest-decaying mode, %3 Hz at %4 1/s, where possible), damped by the window "
        "e^(-%5 t), transformed by FFT, multiplied by the transfer function at w - i eta on %6 "
        "frequencies up to %7 Hz (above it the loads carry less than 1e-12 of their energy), "
        "transformed back and undamped; listed for the load and 5 periods of the lowest natural "
        "frequency %8 Hz.",
        result.fftSize, result.fftSize * result.timeStep, result.slowestModeHz,
        result.modeDecayRate, result.decayRate, result.frequencyCount, result.highestHz,
        result.lowestNaturalHz));
    run.notes.Choice(TNoteText::Format(
        "Transient wrap-around: at most %1 % of the peak. Before the load the response reaches "
        "%2 % of its peak (a causal foundation shows no more than the wrap-around; "
        "frequency-independent material damping is not causal).",
        TNoteText::Num(100 * result.wrapBound, 2), TNoteText::Num(100 * result.precursor, 2)));
    for (const auto &history : result.response) {
        for (double v : history) {
            if (!std::isfinite(v))
                throw EInputError("The transient response is not a finite number: the "
                                  "project's loads, sizes or time interval leave the range of "
                                  "numbers.");
        }
    }
    run.omegas = result.impedanceOmegas;
    run.baseImpedances = result.baseImpedances;
    run.transient = std::move(result);
}

void Random(TRunRecord &run, const TBaseImpedance &impedance, int threads)
{
    const TEngineInput &in = run.model->Loading;
    run.notes.Choice("Random loading: the spectra are one-sided power spectral densities per Hz "
                     "of uncorrelated load components at the C.G.; S_U = H S_F H^H, RMS from the "
                     "zeroth moment (trapezoidal rule over the spectra's grid), expected largest "
                     "peak with Davenport's (1964) peak factor.");
    auto result = TRandomResponse::Run(impedance, *in.body, in.frequenciesHz, in.spectra,
                                       in.observationPeriod, run.notes, threads);
    for (const auto &c : result.response) {
        for (const auto *stats : {&c.displacement, &c.velocity, &c.acceleration}) {
            if (!std::isfinite(stats->rms) || !std::isfinite(stats->crossingRate) ||
                !std::isfinite(stats->expectedPeak))
                throw EInputError("The random response is not a finite number: the project's "
                                  "spectra, sizes or frequencies leave the range of numbers.");
        }
    }
    for (double f : result.frequenciesHz)
        run.omegas.push_back(2 * std::numbers::pi * f);
    run.baseImpedances = result.baseImpedances;
    run.random = std::move(result);
}

// The impedances the plot file and the report hold must be numbers.
void CheckFinite(const TRunRecord &run)
{
    for (size_t i = 0; i < run.baseImpedances.size(); ++i) {
        if (!run.baseImpedances[i].allFinite())
            throw EInputError(TNoteText::Format("The impedance at %1 Hz is not a finite number: "
                                                "the project's sizes, moduli or frequencies "
                                                "leave the range of numbers.",
                                                run.omegas[i] / (2 * std::numbers::pi)));
    }
}

// The stretches of frequencies with their motions, as a warning lists them: "15 to 30 Hz (uz);
// 31 Hz (ux, thy)".
QString FrequenciesAndMotions(const std::vector<TFrequencyStretch> &stretches)
{
    const char *names[] = {"ux", "uy", "uz", "thx", "thy", "thz"};
    const auto hz = [](double omega) {
        return tremola::NumberFormat::General(omega / (2 * std::numbers::pi), 4);
    };
    QStringList where;
    for (const TFrequencyStretch &stretch : stretches) {
        QStringList motions;
        for (int d = 0; d < 6; ++d) {
            if (stretch.Motions & (1u << d))
                motions << QLatin1String(names[d]);
        }
        const QString span = stretch.Count == 1 ? hz(stretch.FromOmega) + QStringLiteral(" Hz")
                                                : hz(stretch.FromOmega) + QStringLiteral(" to ") +
                                                      hz(stretch.ToOmega) + QStringLiteral(" Hz");
        where << span + QStringLiteral(" (") + motions.join(QStringLiteral(", ")) +
                     QLatin1Char(')');
    }
    return where.join(QStringLiteral("; "));
}

int FrequencyCount(const std::vector<TFrequencyStretch> &stretches)
{
    int count = 0;
    for (const TFrequencyStretch &stretch : stretches)
        count += stretch.Count;
    return count;
}

// Says where the base impedance would feed energy into the motion, as superposed pile-soil-pile
// interaction factors can: nothing unphysical goes out unremarked.
void WarnWhereNotPassive(TRunRecord &run)
{
    const auto ranges = TPassivity::Ranges(run.omegas, run.baseImpedances);
    if (ranges.empty())
        return;
    run.notes.Warning(
        QStringLiteral("The impedance at the base is not passive at %1 of the %2 frequencies: its "
                       "damping (the symmetric part of Im K) has a negative eigenvalue, so the "
                       "foundation would feed energy into these motions and the results there are "
                       "not physical. For a pile group with interaction this is a limit of "
                       "superposed interaction factors: their phase lags can outweigh the piles' "
                       "own damping (in torsion at low frequencies, in tight groups at high "
                       "frequencies). Frequencies and motions: %3.")
            .arg(FrequencyCount(ranges))
            .arg(run.omegas.size())
            .arg(FrequenciesAndMotions(ranges))
            .toStdString());
}

// Says where a pile group's stiffness with interaction leaves what rigorous solutions show,
// though its damping may be passive there.
void WarnWhereImplausible(TRunRecord &run)
{
    const auto stretches = TFrequencyStretch::Collect(run.omegas, run.piles->Implausible);
    if (stretches.empty())
        return;
    run.notes.Warning(
        QStringLiteral("The pile group's stiffness is not plausible at %1 of the %2 frequencies: "
                       "with interaction its Re K is negative or more than %3 times that of its "
                       "piles acting alone (see the group efficiency), where rigorous solutions "
                       "for tight groups peak at about 2 to 3 times (Kaynia & Kausel 1982). "
                       "Superposed interaction factors are not reliable there (tight groups at "
                       "high frequencies), nor are the results at these frequencies. "
                       "Frequencies and motions: %4.")
            .arg(FrequencyCount(stretches))
            .arg(run.omegas.size())
            .arg(TGroupPlausibility::LargestEfficiency)
            .arg(FrequenciesAndMotions(stretches))
            .toStdString());
}

// Says where the pile group's damping was cut to keep it passive and by how much, one line per
// stretch of frequencies, so that no change of the superposed interaction goes unremarked.
void NoteWherePassivityCut(TRunRecord &run)
{
    const std::vector<double> &cut = run.piles->PassivityCut;
    const size_t count = std::min(cut.size(), run.omegas.size());
    const auto hz = [&run](size_t s) {
        return tremola::NumberFormat::General(run.omegas[s] / (2 * std::numbers::pi), 4);
    };
    for (size_t from = 0; from < count;) {
        if (!(cut[from] > 0)) {
            ++from;
            continue;
        }
        size_t to = from;
        size_t largest = from;
        for (; to < count && cut[to] > 0; ++to)
            largest = cut[to] > cut[largest] ? to : largest;
        const QString span =
            to - from == 1 ? hz(from) + QStringLiteral(" Hz")
                           : hz(from) + QStringLiteral(" to ") + hz(to - 1) + QStringLiteral(" Hz");
        run.notes.Warning(
            QStringLiteral("At %1 the superposed interaction factors would make the pile group "
                           "feed energy into a motion of its heads: the group's damping was cut "
                           "to the nearest passive one. The largest negative eigenvalue of the "
                           "heads' translational damping raised to zero is %2 % of the sum of "
                           "its eigenvalues' magnitudes (at %3 Hz).")
                .arg(span, tremola::NumberFormat::General(100 * cut[largest], 3), hz(largest))
                .toStdString());
        from = to;
    }
}

void Compute(TRunRecord &run, const TEngineRun::ImpedanceFactory &factory, int threads)
{
    run.stage = QStringLiteral("reading the data file");
    tremola::TProjectSession session;
    if (!QFileInfo::exists(run.dataFile))
        throw EInputError(
            QStringLiteral("The data file %1 does not exist.").arg(run.dataFile).toStdString());
    const QString readError = session.OpenProject(run.dataFile);
    if (!readError.isEmpty())
        throw EInputError(QStringLiteral("The data file could not be read: %1")
                              .arg(QString(readError).replace(QLatin1Char('\r'), QLatin1Char(' ')))
                              .toStdString());

    run.stage = QStringLiteral("checking the project");
    run.model = TModelReader::Read(session.Project());
    const TEngineInput &in = run.model->Loading;
    const TRigidBody &body = *in.body;

    run.stage = QStringLiteral("setting up the foundation's impedance");
    const std::unique_ptr<TBaseImpedance> impedance = factory(run.model->Foundation, run.notes);
    if (!impedance)
        throw EInputError("The foundation system cannot be analysed.");

    run.stage = QStringLiteral("computing the response");
    run.notes.Choice("Engine axes: x, y horizontal as in the project, z up; rotations by the "
                     "right-hand rule. Impedances are given at the base centre, responses at the "
                     "centre of gravity.");
    run.staticImpedance = impedance->At(0, run.notes);
    if (!run.staticImpedance.allFinite())
        throw EInputError("The static stiffness of the foundation is not a finite number: the "
                          "project's sizes and moduli leave the range of numbers.");
    run.naturalHz = TNaturalFrequencies::Of(body.ToCentreOfGravity(run.staticImpedance),
                                            body.MassMatrix(), run.staticPositive);
    if (!run.staticPositive)
        run.notes.Warning("The static stiffness at the centre of gravity is not positive "
                          "definite.");

    switch (in.loading) {
    case TEngineInput::Loading::Harmonic:
        Harmonic(run, *impedance, threads);
        break;
    case TEngineInput::Loading::Transient:
        Transient(run, *impedance, threads);
        break;
    case TEngineInput::Loading::Random:
        Random(run, *impedance, threads);
        break;
    }
    CheckFinite(run);
    WarnWhereNotPassive(run);

    if (const auto *columns = dynamic_cast<const TColumnFoundation *>(impedance.get());
        columns && columns->IsGroup()) {
        run.stage = QStringLiteral("computing the pile results");
        run.piles = TPileResults::Compute(*columns, body, run.omegas, run.baseImpedances,
                                          run.responses, threads, run.notes);
        NoteWherePassivityCut(run);
        WarnWhereImplausible(run);
    }
}

} // namespace

bool TEngineRun::ReadNames(const QString &folder, Paths &paths)
{
    QStringList lines;
    try {
        lines = tremola::TNamesFile::Read(folder);
    } catch (const tremola::ETremolaError &) {
        return false;
    }
    if (lines.size() < 2 || lines[1].isEmpty())
        return false;
    paths.data = lines[1];
    const QFileInfo info(paths.data);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    paths.report = lines.value(2).isEmpty() ? base + QStringLiteral(".dno") : lines[2];
    paths.plot = lines.value(3).isEmpty() ? base + QStringLiteral(".dnp") : lines[3];
    paths.notes = lines.value(4).isEmpty() ? base + QStringLiteral(".dnr") : lines[4];
    paths.complex = base + QStringLiteral(".dnc");
    return true;
}

bool TEngineRun::RunFromNames(const QString &folder, const ImpedanceFactory &factory) noexcept
{
    try {
        Paths paths;
        if (!ReadNames(folder, paths))
            return false;
        const tremola::TRunOutcome outcome = RunToOutcome(paths, factory);
        // The caller learns from the run's folder whether the result files are this run's.
        tremola::TRunOutcome::Write(folder, outcome.Result, outcome.Reason);
        return outcome.Result == tremola::TRunOutcome::Kind::Results;
    } catch (...) {
        return false;
    }
}

bool TEngineRun::Run(const Paths &paths, const ImpedanceFactory &factory, int threads) noexcept
{
    return RunToOutcome(paths, factory, threads).Result == tremola::TRunOutcome::Kind::Results;
}

tremola::TRunOutcome TEngineRun::RunToOutcome(const Paths &paths, const ImpedanceFactory &factory,
                                              int threads) noexcept
{
    using Kind = tremola::TRunOutcome::Kind;
    tremola::TRunOutcome outcome;
    outcome.Result = Kind::NotWritten;
    try {
        const QString clash = ResultPathClash(paths);
        if (!clash.isEmpty()) {
            outcome.Reason = clash;
            return outcome;
        }
        QElapsedTimer timer;
        timer.start();
        TRunRecord run;
        run.dataFile = paths.data;
        run.started = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        try {
            Compute(run, factory, threads);
        } catch (const EInputError &e) {
            run.error = QString::fromStdString(e.what());
        } catch (const tremola::ETremolaError &e) {
            run.error = e.Message;
        } catch (const std::bad_alloc &) {
            run.error = QStringLiteral("Not enough memory for this analysis.");
        } catch (const std::exception &e) {
            run.error = QStringLiteral("Internal error: %1").arg(QString::fromUtf8(e.what()));
        } catch (...) {
            run.error = QStringLiteral("Internal error of an unknown kind.");
        }
        const bool computed = run.error.isEmpty();
        if (computed)
            run.stage = QStringLiteral("writing the result files");
        TResultFiles files;
        TResultFiles::RemoveStale(QFileInfo(paths.report).absolutePath());
        try {
            const bool harmonic =
                computed && run.model->Loading.loading == TEngineInput::Loading::Harmonic;
            if (computed) {
                files.Stage(paths.plot,
                            TPlotFileWriter::PlotFile(run.omegas, run.baseImpedances,
                                                      run.model->Loading.generateMatrix,
                                                      harmonic ? &run.responses : nullptr));
            } else {
                // No curves of an earlier run may survive a failed one.
                files.RemoveOnCommit(paths.plot);
            }
            if (harmonic)
                files.Stage(paths.complex,
                            TPlotFileWriter::ComplexResponse(run.omegas, run.responses));
            else
                files.RemoveOnCommit(paths.complex);
            run.seconds = timer.elapsed() / 1000.0;
            const TRunRecord &written = run;
            files.Stage(paths.report, Text(TReportWriter::Report(written)));
            files.Stage(paths.notes, Text(TReportWriter::RunNotes(written)));
            files.Commit();
        } catch (const std::exception &e) {
            // The earlier results stay as they were; the caller is told why there are no new ones.
            files.Discard();
            outcome.Reason = QString::fromUtf8(e.what());
            return outcome;
        }
        outcome.Result = computed ? Kind::Results : Kind::ErrorReport;
        outcome.Reason = run.error;
        return outcome;
    } catch (...) {
        outcome.Reason = QStringLiteral("Internal error while writing the result files.");
        return outcome;
    }
}

QString TEngineRun::ResultPathClash(const Paths &paths)
{
    const QString data = QFileInfo(paths.data).absoluteFilePath();
    for (const QString &result : {paths.report, paths.plot, paths.notes, paths.complex}) {
        if (!result.isEmpty() && QFileInfo(result).absoluteFilePath() == data)
            return QStringLiteral("The data file %1 is also named as a result file; it is not "
                                  "analysed, so that the results cannot write over it.")
                .arg(QDir::toNativeSeparators(data));
    }
    return {};
}

} // namespace trem3
