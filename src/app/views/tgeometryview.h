#pragma once

#include "shell/tchildform.h"
#include "views/tviewwindow.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;
class QPrinter;
class QPushButton;

namespace tremola {

class TProgramData;
class TProjectSession;
class TPrompter;
class TViewCanvas;

// What the plan and section windows share: a drawing area under a "Print" and a "Save As..."
// button, a model window fitted to the drawing at each activation, the mouse read-out in the
// caption, printing on a landscape page and saving the drawing as PNG, SVG or PDF. The drawing
// itself comes from the core's geometry; subclasses build it, fit it and paint it.
class TGeometryView : public QWidget, public TChildForm
{
    Q_OBJECT

public:
    // Where a drawing goes: the screen (or a picture of it) or a printed page.
    struct Target
    {
        int Width = 0;
        int Height = 0;
        bool Page = false;
        // Device pixels per screen pixel: pen widths, text sizes and pixel offsets grow by it.
        qreal Scale = 1;
        // Vertical over horizontal resolution class of a page, so circles stay round.
        qreal AspectY = 1;
    };

    TGeometryView(TProjectSession &session, TPrompter &prompter, QWidget *parent = nullptr);

    // Rebuilds the drawing from the current project and fits the model window. Does nothing
    // while the model window has no size. A table that cannot be read is reported and the
    // view closes.
    void FormActivate() override;
    void FormDeactivate() override {}

    const TViewWindow &ModelWindow() const { return m_model; }
    // The model window corrected to the drawing area's shape.
    TViewWindow DisplayWindow() const;
    TViewCanvas *Canvas() const { return m_canvas; }
    // The caption without the mouse read-out.
    virtual QString BaseCaption() const = 0;

    // Draws on `painter` for `target`.
    void Draw(QPainter &painter, const Target &target) const;
    // Prints on `printer` as the "Print" button does after its dialog; false when the printer
    // (or the PDF file) could not be opened.
    bool PrintTo(QPrinter &printer) const;
    // Writes the drawing to `path`: PNG, SVG or PDF by its suffix (PNG for any other).
    // Returns false when the file could not be written.
    bool SaveDrawing(const QString &path) const;

    // The initial size of the window.
    QSize sizeHint() const override { return m_initialSize; }

    // Asks where to print; the program shows the print dialog, tests answer it.
    std::function<bool(QPrinter &printer, QWidget *parent)> PrintSetup;

protected:
    // Build the drawing from `project` and fit `model`; raise an error with the user's text.
    virtual void Rebuild(TProgramData &project, TViewWindow &model) = 0;
    // Paint the drawing in `display` coordinates.
    virtual void Paint(QPainter &painter, const Target &target,
                       const TViewWindow &display) const = 0;
    virtual QString ReadOut(long double x, long double y) const = 0;
    // The display window of a page of `width` x `height` device pixels.
    virtual TViewWindow PageWindow(int width, int height) const;

    TProgramData *Project() const;
    QFont ViewFont(const Target &target) const;
    void SetModelWindow(const TViewWindow &model) { m_model = model; }
    void UpdateCaption();
    void InitialiseSize(int width, int height, int fontPixels);

    void showEvent(QShowEvent *event) override;

private:
    void CanvasMouseMove(const QPoint &position);
    void PrintClick();
    void SaveAsClick();
    void CloseView();
    QString DefaultFileName(const QString &suffix) const;

    TProjectSession &m_session;
    TPrompter &m_prompter;
    TViewCanvas *m_canvas = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    TViewWindow m_model;
    int m_fontPixels = 13;
    QSize m_initialSize{600, 400};
    bool m_watchingActivation = false;
};

} // namespace tremola
