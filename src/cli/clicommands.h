#pragma once

#include <QByteArray>
#include <QString>

namespace tremola {
class TPlotDefinitions;
class TProjectSession;
} // namespace tremola

namespace tremola::cli {

class CliArguments;

// Each command takes its operands and options, their number already checked, and returns the
// exit status: 0 success, 1 an error the program would show (printed to standard error),
// 2 bad arguments.
int RunNew(const CliArguments &args);
int RunResave(const CliArguments &args);
int RunConvert(const CliArguments &args);
int RunDump(const CliArguments &args);
int RunEval(const CliArguments &args);
int RunMass(const CliArguments &args);
int RunRun(const CliArguments &args);
int RunResults(const CliArguments &args);
int RunAmplitude(const CliArguments &args);
int RunStudy(const CliArguments &args);
int RunSummary(const CliArguments &args);

// Reads the project `fileName` and, when it exists, its plot file, as opening it in the program
// does. Errors are printed; `complete` is cleared when either was read only in part. Returns
// false when the project could not be read at all.
bool OpenWithResults(const QString &fileName, TProjectSession &session, TPlotDefinitions &plots,
                     bool &complete);

void PrintError(const QString &message);
// Writes to standard output and flushes it; false, with a message, when that failed (a full
// device, a closed pipe), so that the command does not report success.
bool WriteOut(const QByteArray &bytes);

} // namespace tremola::cli
