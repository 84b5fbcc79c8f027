#pragma once

namespace tremola {

// A window inside the main window that edits the current project. The main window asks it to
// store what is being edited before a menu acts on the project, and to reload the project's
// values and unit labels after the units changed.
class TChildForm
{
public:
    virtual ~TChildForm() = default;

    // Reloads the project's values and unit labels.
    virtual void FormActivate() = 0;
    // Stores the values being edited into the project.
    virtual void FormDeactivate() = 0;
};

} // namespace tremola
