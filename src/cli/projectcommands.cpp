#include "clicommands.h"

namespace tremola::cli {

int RunNew(const QStringList &)
{
    return Usage();
}
int RunResave(const QStringList &)
{
    return Usage();
}
int RunConvert(const QStringList &)
{
    return Usage();
}
int RunDump(const QStringList &)
{
    return Usage();
}

} // namespace tremola::cli
