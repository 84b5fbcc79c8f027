#pragma once

#include <functional>

class QWidget;

namespace tremola {

class TPrompter;

// Runs a menu command; an error that reaches it is shown and the program goes on.
class TCommandGuard
{
public:
    // Returns whether the command ran to its end.
    static bool Run(TPrompter &prompter, QWidget *parent, const std::function<void()> &command);
};

} // namespace tremola
