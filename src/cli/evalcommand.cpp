#include "clicommands.h"

namespace tremola::cli {

int RunEval(const QStringList &)
{
    return Usage();
}

} // namespace tremola::cli
