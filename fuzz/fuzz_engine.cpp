// Feeds arbitrary data files to the engine run (small sizes only: inputs asking for more
// frequencies or load points than a few thousand are skipped). Every input must end with a
// report that holds results or starts with "ERROR:", and a plot file exactly when it holds
// results. The foundation is a spring-dashpot model, so the response, the checks of the
// loading and mass, and the result files are what is exercised.
#include "output/tenginerun.h"
#include "physics/trunnotes.h"

#include "model/tprogramdata.h"
#include "model/tprojectsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

using namespace trem3;

namespace {

class TFuzzImpedance : public TBaseImpedance
{
public:
    Matrix6 At(double omega, TRunNotes &) const override
    {
        Matrix6 k = Matrix6::Zero();
        for (int i = 0; i < 6; ++i)
            k(i, i) = Complex(1e5 * (i + 1), 1e3 * omega);
        k(0, 4) = k(4, 0) = -2e4;
        return k;
    }
};

bool Small(const QString &path)
{
    // One session for every input: opening a project replaces the one before.
    static tremola::TProjectSession session;
    session.OpenProject(path);
    const tremola::TProgramData &p = session.Project();
    if (p.LoadingType == 2 || p.LoadingType == 3)
        return p.PointCount <= 2000 && (p.LoadingType == 3 || p.TimeInterval > 1e-6);
    const long double count =
        p.FrequencyStep > 0 ? (p.MaxFrequency - p.MinFrequency) / p.FrequencyStep : 0;
    return std::isfinite(double(count)) && count <= 2000;
}

// A folder in memory where there is one: the result files are synced to disk before they are
// put in place, which on a disk costs more than the whole run of a small input.
QString WorkFolder()
{
    const QString memory = QStringLiteral("/dev/shm");
    const QString base = QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
    return base + QStringLiteral("/fuzz_engine_%1").arg(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString dir = WorkFolder();
    QDir().mkpath(dir);
    TEngineRun::Paths paths{dir + QStringLiteral("/f.dnd"), dir + QStringLiteral("/f.dno"),
                            dir + QStringLiteral("/f.dnp"), dir + QStringLiteral("/f.dnr"),
                            dir + QStringLiteral("/f.dnc")};
    QFile file(paths.data);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qsizetype(size));
    file.close();
    if (!Small(paths.data))
        return 0;
    // One thread: starting a pool for a few frequencies costs more than computing them.
    const bool ok = TEngineRun::Run(
        paths,
        [](const TFoundationModel &, TRunNotes &) { return std::make_unique<TFuzzImpedance>(); },
        1);
    QFile report(paths.report);
    if (!report.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray text = report.readAll();
    const bool error = text.startsWith("ERROR: ");
    if (ok == error || ok != QFile::exists(paths.plot))
        std::abort();
    if (ok && !text.contains("IMPEDANCE AT THE BASE CENTRE"))
        std::abort();
    return 0;
}
