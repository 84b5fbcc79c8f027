#include "shell/tcommandguard.h"

#include "shell/tprompter.h"
#include "terrors.h"

#include <exception>

namespace tremola {

bool TCommandGuard::Run(TPrompter &prompter, QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const ETremolaError &error) {
        prompter.Error(parent, error.Message);
    } catch (const std::exception &error) {
        prompter.Error(parent, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace tremola
