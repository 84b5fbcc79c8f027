#include "clirunner.h"

#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "plots/tplotdefinitions.h"
#include "plots/tplotfilereader.h"
#include "verdict/tenginereport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace tremola;

// tremola-cli study: the soil bounds and variations of a project as separate engine runs.
class TstStudy : public QObject
{
    Q_OBJECT

private slots:
    void soilBoundsScaleTheStiffness();
    void massVariation();
    void preparedCasesRunElsewhere();
    void failedCasesAreReported();
    void badJobCount();

private:
    // The compressor example in `dir` with the operating data `operating`.
    QString project(const QTemporaryDir &dir, const QByteArray &operating);
};

namespace {

QString CaseFile(const QTemporaryDir &dir, int index, const QString &extension)
{
    return dir.filePath(QStringLiteral("job.study/case-%1/job%2")
                            .arg(index, 2, 10, QLatin1Char('0'))
                            .arg(extension));
}

QByteArray Contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The vertical stiffness Re Kww of a case against frequency (Hz).
void VerticalStiffness(const QString &dataFile, std::vector<double> &hz, std::vector<double> &k)
{
    TProjectSession session;
    QVERIFY(session.OpenProject(dataFile).isEmpty());
    TPlotDefinitions plots;
    QString error;
    QVERIFY2(TPlotFileReader::LoadPlotFile(
                 plots, session.Project(),
                 QString(dataFile).replace(QStringLiteral(".dnd"), QStringLiteral(".dnp")), &error),
             qPrintable(error));
    for (const TFloatPoint &p : plots.pltRealKWW().Line(0).Points) {
        hz.push_back(double(p.X));
        k.push_back(double(p.Y));
    }
}

double Interpolated(const std::vector<double> &x, const std::vector<double> &y, double at)
{
    for (size_t i = 1; i < x.size(); ++i)
        if (x[i] >= at)
            return y[i - 1] + (at - x[i - 1]) / (x[i] - x[i - 1]) * (y[i] - y[i - 1]);
    return y.back();
}

} // namespace

QString TstStudy::project(const QTemporaryDir &dir, const QByteArray &operating)
{
    const QString dataFile = dir.filePath(QStringLiteral("job.dnd"));
    QFile::copy(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/compressor-halfspace.dnd"), dataFile);
    QFile side(dir.filePath(QStringLiteral("job.dnv")));
    if (side.open(QIODevice::WriteOnly))
        side.write(operating);
    return dataFile;
}

void TstStudy::soilBoundsScaleTheStiffness()
{
    QTemporaryDir dir;
    const QString dataFile =
        project(dir, "RunningSpeed=1500 rpm\nCriteria=machines, severity-2\nLimitLine=5 mm/s\n");
    const CliResult result =
        RunCli({QStringLiteral("study"), dataFile, QStringLiteral("--jobs"), QStringLiteral("2")},
               QString(), 300000);
    QVERIFY2(result.status == 0, result.err.constData());

    // The default soil factors 0.5, 1, 1.5, each a run of its own.
    const double factors[] = {0.5, 1, 1.5};
    const TEngineReport base = TEngineReport::Read(CaseFile(dir, 2, QStringLiteral(".dno")));
    QVERIFY(base.HasStiffness);
    std::vector<double> baseHz, baseK;
    VerticalStiffness(CaseFile(dir, 2, QStringLiteral(".dnd")), baseHz, baseK);
    for (int c = 0; c < 3; ++c) {
        const double factor = factors[c];
        const TEngineReport report =
            TEngineReport::Read(CaseFile(dir, c + 1, QStringLiteral(".dno")));
        QVERIFY(report.HasStiffness);
        // K = G R k(a0) with a0 = w R / Vs: the static stiffness scales as G, and so do the
        // natural frequencies of the static stiffness as its root.
        for (size_t term = 0; term < 8; ++term)
            QVERIFY2(std::abs(double(report.StaticStiffness[term]) -
                              factor * double(base.StaticStiffness[term])) <=
                         1e-5 * std::abs(factor * double(base.StaticStiffness[term])),
                     qPrintable(QStringLiteral("case %1 term %2").arg(c + 1).arg(term)));
        QCOMPARE(report.NaturalHz.size(), base.NaturalHz.size());
        for (size_t mode = 0; mode < base.NaturalHz.size(); ++mode)
            QVERIFY(std::abs(double(report.NaturalHz[mode]) -
                             std::sqrt(factor) * double(base.NaturalHz[mode])) <
                    1e-4 * double(report.NaturalHz[mode]));
        // At equal dimensionless frequency (f scaled by sqrt(factor)) the dynamic stiffness
        // scales as G too, within the base run's linear interpolation.
        std::vector<double> hz, k;
        VerticalStiffness(CaseFile(dir, c + 1, QStringLiteral(".dnd")), hz, k);
        for (size_t i = 0; i < hz.size(); ++i) {
            const double baseAt = hz[i] / std::sqrt(factor);
            if (baseAt > baseHz.back())
                break;
            const double expected = factor * Interpolated(baseHz, baseK, baseAt);
            QVERIFY2(std::abs(k[i] - expected) < 0.01 * std::abs(expected),
                     qPrintable(QStringLiteral("case %1 at %2 Hz: %3, expected %4")
                                    .arg(c + 1)
                                    .arg(hz[i])
                                    .arg(k[i])
                                    .arg(expected)));
        }
    }

    const QString summary =
        QString::fromUtf8(Contents(dir.filePath(QStringLiteral("job.study/summary.txt"))));
    QCOMPARE(summary.toUtf8(), result.out);
    QVERIFY(summary.contains(QStringLiteral("25 Hz (1500 rpm), band ±20 %: 20 to 30 Hz")));
    QVERIFY(summary.contains(QStringLiteral("RESONANCE RISK")));
    QVERIFY(summary.contains(QStringLiteral("General machinery vibration severity")));
    QVERIFY(summary.contains(QStringLiteral("Limit velocity 5 mm/s: met")));
    const qsizetype worst = summary.indexOf(QStringLiteral("WORST CASE: soil x"));
    QVERIFY2(worst >= 0, qPrintable(summary));

    // A case is a project of its own: its summary, with the operating data written beside it.
    const CliResult single =
        RunCli({QStringLiteral("summary"), CaseFile(dir, 2, QStringLiteral(".dnd"))});
    QCOMPARE(single.status, 0);
    QVERIFY(single.out.contains("  project: 14.96, 16.14, 20.25, 27.33, 27.67, 28.35\n"));
    QVERIFY(single.out.contains("WORST CASE: project\n"));

    // The envelope: every frequency with the smallest, best-estimate and largest amplitude.
    const QList<QByteArray> rows =
        Contents(dir.filePath(QStringLiteral("job.study/envelope.csv"))).split('\n');
    QVERIFY(rows.size() > 10);
    QVERIFY(rows[0].startsWith("Frequency (Hz),ux min (m),ux best (m),ux max (m)"));
    for (qsizetype r = 1; r < rows.size(); ++r) {
        if (rows[r].isEmpty())
            continue;
        const QList<QByteArray> v = rows[r].split(',');
        QCOMPARE(v.size(), 10);
        for (int k = 1; k < 10; k += 3)
            QVERIFY(v[k].toDouble() <= v[k + 1].toDouble() &&
                    v[k + 1].toDouble() <= v[k + 2].toDouble());
    }
}

void TstStudy::massVariation()
{
    // Twice the mass and inertia at the same soil: the natural frequencies fall by sqrt 2.
    QTemporaryDir dir;
    const QString dataFile = project(dir, "SoilFactors=1\nVariation=heavy; mass=2\n");
    const CliResult result = RunCli({QStringLiteral("study"), dataFile}, QString(), 300000);
    QVERIFY2(result.status == 0, result.err.constData());
    const TEngineReport base = TEngineReport::Read(CaseFile(dir, 1, QStringLiteral(".dno")));
    const TEngineReport heavy = TEngineReport::Read(CaseFile(dir, 2, QStringLiteral(".dno")));
    QCOMPARE(heavy.NaturalHz.size(), size_t(6));
    for (size_t mode = 0; mode < 6; ++mode)
        QVERIFY(std::abs(double(heavy.NaturalHz[mode] * std::sqrt(2.0L) - base.NaturalHz[mode])) <
                1e-4 * double(base.NaturalHz[mode]));
    QVERIFY(result.out.contains("  heavy: "));
}

void TstStudy::preparedCasesRunElsewhere()
{
    // --prepare writes the cases and lists them, as a job scheduler takes them; --collect
    // summarises whatever ran them, and says which case has no results yet.
    QTemporaryDir dir;
    const QString dataFile = project(dir, "SoilFactors=0.8 1.2\n");
    const CliResult prepared =
        RunCli({QStringLiteral("study"), dataFile, QStringLiteral("--prepare")});
    QCOMPARE(prepared.status, 0);
    const QList<QByteArray> cases = prepared.out.trimmed().split('\n');
    QCOMPARE(cases.size(), 2);
    QCOMPARE(QString::fromUtf8(cases[1]), CaseFile(dir, 2, QStringLiteral(".dnd")));
    QVERIFY(!QFile::exists(CaseFile(dir, 1, QStringLiteral(".dnp"))));

    const CliResult early =
        RunCli({QStringLiteral("study"), dataFile, QStringLiteral("--collect")});
    QCOMPARE(early.status, 1);
    QVERIFY2(early.err.contains("Case 1 (soil x0.8) has no results"), early.err.constData());

    for (const QByteArray &file : cases)
        QCOMPARE(RunCli({QStringLiteral("run"), QString::fromUtf8(file)}, QString(), 300000).status,
                 0);
    const CliResult collected =
        RunCli({QStringLiteral("study"), dataFile, QStringLiteral("--collect")});
    QVERIFY2(collected.status == 0, collected.err.constData());
    const CliResult study = RunCli({QStringLiteral("study"), dataFile}, QString(), 300000);
    QCOMPARE(collected.out, study.out);
    QCOMPARE(RunCli({QStringLiteral("study"), dataFile, QStringLiteral("--collect"),
                     QStringLiteral("--prepare")})
                 .status,
             2);

    // Once the project changes, the cases run before are no longer its cases.
    QByteArray text = Contents(dataFile);
    QFile changed(dataFile);
    QVERIFY(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    changed.write(text.replace("TITLE=", "TITLE=Changed "));
    changed.close();
    const CliResult stale =
        RunCli({QStringLiteral("study"), dataFile, QStringLiteral("--collect")});
    QCOMPARE(stale.status, 1);
    QVERIFY2(stale.err.contains("Case 2 (soil x1.2) has no results: the case was prepared from "
                                "an earlier state of the project"),
             stale.err.constData());
    QVERIFY(stale.out.contains("soil x1.2: no response"));
}

void TstStudy::failedCasesAreReported()
{
    QTemporaryDir dir;
    const QString dataFile = project(dir, "SoilFactors=0.5 2\n");
    // An earlier study's results in the same folders must not pass for these runs'.
    QCOMPARE(RunCli({QStringLiteral("study"), dataFile}, QString(), 300000).status, 0);
    const CliResult result = RunCli({QStringLiteral("study"), dataFile, QStringLiteral("--engine"),
                                     dir.filePath(QStringLiteral("no-engine.so"))});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains("Case 1 (soil x0.5) failed"), result.err.constData());
    QVERIFY(result.err.contains("Case 2 (soil x2) failed"));
    // The summary still says what is known: no response for either case.
    QVERIFY(result.out.contains("soil x2: no response"));
    QVERIFY(result.out.contains("WORST CASE: none"));
}

void TstStudy::badJobCount()
{
    QTemporaryDir dir;
    const QString dataFile = project(dir, "");
    QCOMPARE(
        RunCli({QStringLiteral("study"), dataFile, QStringLiteral("--jobs"), QStringLiteral("0")})
            .status,
        2);
    QCOMPARE(RunCli({QStringLiteral("study"), dir.filePath(QStringLiteral("none.dnd"))}).status, 1);
}

QTEST_GUILESS_MAIN(TstStudy)
#include "tst_study.moc"
