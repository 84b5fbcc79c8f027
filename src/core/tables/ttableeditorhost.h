#pragma once

namespace tremola {

class TGridTable;

// What a grid table asks of the program that shows its editor windows. The table only makes
// requests; the host makes, keeps and frees the windows, so the table holds no window.
class TTableEditorHost
{
public:
    virtual ~TTableEditorHost() = default;

    // Shows the table's editor, made in the given mode when none is open (an open one keeps
    // its mode). A modal request returns once the editor was closed.
    virtual void OpenEditor(TGridTable &table, bool modal) = 0;
    // Frees the table's editor without asking, if one is open.
    virtual void CloseEditor(TGridTable &table) = 0;
    virtual bool IsEditorOpen(const TGridTable &table) const = 0;
    virtual bool IsEditorModal(const TGridTable &table) const = 0;
};

} // namespace tremola
