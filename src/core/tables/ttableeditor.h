#pragma once

namespace tremola {

class TGridTable;

// The editor window of a grid table, as the table sees it. The desktop program implements it
// with a widget; the table owns the window it asked its factory for and releases it through
// DestroyEditor.
class TTableEditor
{
public:
    virtual ~TTableEditor() = default;

    // Shows the window: modeless returns at once, modal returns when the window was closed.
    virtual void ShowEditor() = 0;
    virtual bool IsModal() const = 0;
    // Frees the window without asking (the table hides or re-creates it, or is destroyed).
    virtual void DestroyEditor() = 0;
};

} // namespace tremola
