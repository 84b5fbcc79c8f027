#include "verdict/tstudyrunner.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <memory>

namespace tremola {

namespace {

struct TRunning
{
    std::unique_ptr<QProcess> Process;
    size_t Job = 0;
    QElapsedTimer Clock;
};

void Collect(TRunning &running, TStudyRunner::TJob &job)
{
    QProcess &p = *running.Process;
    job.Errors = QString::fromLocal8Bit(p.readAllStandardError());
    job.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

void TStudyRunner::Run(const QString &program, const QStringList &arguments,
                       std::vector<TJob> &jobs, int parallel, int timeoutMs)
{
    std::vector<TRunning> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && int(running.size()) < std::max(parallel, 1)) {
            TRunning r{std::make_unique<QProcess>(), next, {}};
            r.Process->setProcessChannelMode(QProcess::SeparateChannels);
            r.Process->setStandardOutputFile(QProcess::nullDevice());
            r.Process->start(program, arguments + QStringList{jobs[next].DataFile});
            r.Clock.start();
            if (!r.Process->waitForStarted()) {
                jobs[next].Status = -1;
                jobs[next].Errors = r.Process->errorString();
            } else {
                running.push_back(std::move(r));
            }
            ++next;
        }
        if (running.empty())
            continue;
        // Waiting briefly on each in turn notices whichever ends first soon enough.
        for (auto it = running.begin(); it != running.end();) {
            it->Process->waitForFinished(20);
            const bool late = it->Clock.elapsed() > timeoutMs;
            if (it->Process->state() != QProcess::NotRunning && !late) {
                ++it;
                continue;
            }
            if (late && it->Process->state() != QProcess::NotRunning) {
                it->Process->kill();
                it->Process->waitForFinished();
                jobs[it->Job].Errors = QStringLiteral("The case did not end in time.");
                jobs[it->Job].Status = -1;
            } else {
                Collect(*it, jobs[it->Job]);
            }
            it = running.erase(it);
        }
    }
}

} // namespace tremola
