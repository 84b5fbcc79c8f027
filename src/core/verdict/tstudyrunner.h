#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tremola {

// Runs the cases of a study as separate processes, each on its own data file, at most a given
// number at a time: each engine run then has its own process, folder and lock, as a run on
// another machine would.
class TStudyRunner
{
public:
    struct TJob
    {
        QString DataFile;
        // The process's exit status; -1 when it could not be started, crashed or took too long.
        int Status = -1;
        QString Errors; // what it wrote to standard error
    };

    // Starts `program` with `arguments` followed by each job's data file, `parallel` at a time
    // (at least 1), and waits for all. A process that runs longer than `timeoutMs` is killed.
    static void Run(const QString &program, const QStringList &arguments, std::vector<TJob> &jobs,
                    int parallel, int timeoutMs);
};

} // namespace tremola
