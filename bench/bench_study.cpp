// Runs the soil-bounds study (three cases: soil factors 0.5, 1, 1.5) of two examples with
// tremola-cli study, once case after case (--jobs 1) and once on every core, and prints both
// times (the median of several repeats) and their ratio.
//   bench_study [REPEATS]     (default 5)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Seconds taken by one study of `dataFile` with `jobs` cases at a time; -1 when it failed.
double StudySeconds(const QString &dataFile, int jobs)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(TREMOLA_CLI), {QStringLiteral("study"), dataFile,
                                                QStringLiteral("--jobs"), QString::number(jobs)});
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", process.readAllStandardError().constData());
        return -1;
    }
    return double(clock.nsecsElapsed()) * 1e-9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int cores = QThread::idealThreadCount();
    QTemporaryDir dir;
    std::printf("study of 3 soil cases, %d repeats, %d cores (the engine itself also computes "
                "frequencies on every core)\n",
                repeats, cores);
    for (const char *example : {"compressor-halfspace", "hammer-pilegroup"}) {
        const QString dataFile = dir.filePath(QLatin1String(example) + QStringLiteral(".dnd"));
        QFile::copy(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/") + QLatin1String(example) +
                        QStringLiteral(".dnd"),
                    dataFile);
        std::vector<double> sequential, parallel;
        for (int r = 0; r < repeats; ++r) {
            sequential.push_back(StudySeconds(dataFile, 1));
            parallel.push_back(StudySeconds(dataFile, cores));
        }
        if (*std::min_element(sequential.begin(), sequential.end()) < 0 ||
            *std::min_element(parallel.begin(), parallel.end()) < 0)
            return 1;
        const double s = Median(sequential), p = Median(parallel);
        std::printf("%-22s sequential %8.3f s   parallel (%d at a time) %8.3f s   ratio %.2f\n",
                    example, s, cores, p, p / s);
    }
    return 0;
}
