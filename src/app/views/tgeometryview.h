#pragma once

#include "shell/tchildform.h"
#include "views/tviewwindow.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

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

    // Where the model window lands on a target: the display window and the rectangle of
    // device pixels it fills.
    struct Frame
    {
        TViewWindow Display;
        QRect Area;

        int X(long double x) const { return Area.left() + Display.MapX(x, Area.width()); }
        int Y(long double y) const { return Area.top() + Display.MapY(y, Area.height()); }
        long double InverseX(int px) const
        {
            return Display.InverseX(px - Area.left(), Area.width());
        }
        long double InverseY(int py) const
        {
            return Display.InverseY(py - Area.top(), Area.height());
        }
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
    // Where the model window lands on `target`: inside a margin that keeps the outermost
    // shapes whole, above the strip with the scale bar and the axes, and (in a section) right
    // of the layer labels.
    Frame FrameOf(const Target &target) const;
    // The frame of the drawing area on screen.
    Frame ScreenFrame() const;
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

protected:
    // Build the drawing from `project` and fit `model`; raise an error with the user's text.
    virtual void Rebuild(TProgramData &project, TViewWindow &model) = 0;
    // Paint the drawing through `frame`.
    virtual void Paint(QPainter &painter, const Target &target, const Frame &frame) const = 0;
    virtual QString ReadOut(long double x, long double y) const = 0;
    // Device pixels kept free left of the drawing for texts; none by default.
    virtual int LeftColumn(const Target &) const { return 0; }
    // Reads what painting needs afresh from the project, before the frame is laid out.
    virtual void Refresh() const {}
    // The names of the horizontal and the downward axis shown under the drawing.
    virtual QString HorizontalAxis() const = 0;
    virtual QString DownwardAxis() const = 0;

    TProgramData *Project() const;
    QFont ViewFont(const Target &target) const;
    void SetModelWindow(const TViewWindow &model) { m_model = model; }
    void UpdateCaption();
    void InitialiseSize(int width, int height, int fontPixels);

    void showEvent(QShowEvent *event) override;

private:
    void DrawScaleAndAxes(QPainter &painter, const Target &target, const Frame &frame) const;
    QString LengthUnit() const;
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
