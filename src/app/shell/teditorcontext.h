#pragma once

namespace tremola {

class TDialogRegistry;
class TDocument;
class TPrompter;
class TUserSettings;

// What an editor or view needs of the program: the open document, the prompter for its
// messages, the registry that keeps one window of each kind, and the user's settings. The main
// window builds one for the windows it opens; a test builds one without a main window.
struct TEditorContext
{
    TDocument &Document;
    TPrompter &Prompter;
    TDialogRegistry &Dialogs;
    TUserSettings &Settings;
};

} // namespace tremola
