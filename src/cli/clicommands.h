#pragma once

#include <QStringList>

#include <cstdio>

namespace tremola::cli {

// Each command takes the arguments after its name and returns the exit status:
// 0 success, 1 an error the program would show (printed to standard error), 2 bad arguments.
int RunNew(const QStringList &args);
int RunResave(const QStringList &args);
int RunConvert(const QStringList &args);
int RunDump(const QStringList &args);
int RunEval(const QStringList &args);

int Usage();
void PrintError(const QString &message);
// Writes to standard output and flushes it; false, with a message, when that failed (a full
// device, a closed pipe), so that the command does not report success.
bool WriteOut(const QByteArray &bytes);

} // namespace tremola::cli
