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
int RunMass(const QStringList &args);

int Usage();
void PrintError(const QString &message);

} // namespace tremola::cli
