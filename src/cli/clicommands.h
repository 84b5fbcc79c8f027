#pragma once

#include <QStringList>

#include <cstdio>

namespace tremola {
class TPlotDefinitions;
class TProjectSession;
} // namespace tremola

namespace tremola::cli {

// Each command takes the arguments after its name and returns the exit status:
// 0 success, 1 an error the program would show (printed to standard error), 2 bad arguments.
int RunNew(const QStringList &args);
int RunResave(const QStringList &args);
int RunConvert(const QStringList &args);
int RunDump(const QStringList &args);
int RunEval(const QStringList &args);
int RunMass(const QStringList &args);
int RunRun(const QStringList &args);
int RunResults(const QStringList &args);
int RunAmplitude(const QStringList &args);

// Reads the project `fileName` and, when it exists, its plot file, as opening it in the program
// does. Errors are printed; `complete` is cleared when either was read only in part. Returns
// false when the project could not be read at all.
bool OpenWithResults(const QString &fileName, TProjectSession &session, TPlotDefinitions &plots,
                     bool &complete);

int Usage();
void PrintError(const QString &message);
// Writes to standard output and flushes it; false, with a message, when that failed (a full
// device, a closed pipe), so that the command does not report success.
bool WriteOut(const QByteArray &bytes);

} // namespace tremola::cli
