#pragma once

#include "plots/tdlgformat.h"
#include "plots/tpagesetupdialog.h"
#include "plots/tplotexport.h"
#include "plots/tplotpainter.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QDialog;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPrinter;

namespace tremola {

class TDocument;
class TGraphPlot;
class TPrompter;

// The window of one plot definition: a child window of the main window that draws the chart,
// keeps its legend list, shows the data under the mouse in its caption, zooms with a rubber
// band (left button) and out again (right button), and carries the "&Plot" menu, which joins
// the main window's menu bar while the window is active.
class TPlotForm : public QWidget
{
    Q_OBJECT

public:
    // Where plot windows live: the frame's child-window area, its menu bar and the prompter.
    struct TContext
    {
        QMdiArea *MdiArea = nullptr;
        QMenuBar *MenuBar = nullptr;
        TPrompter *Prompter = nullptr;
        // The project's data file: saved charts and printed pages start in its folder, named
        // after it. Unset or empty for a project never saved.
        std::function<QString()> ProjectFileName = nullptr;
        // The document whose comparison (a study's band, other runs) the chart draws too.
        const TDocument *Document = nullptr;
        // The verdict drawn on the charts, read anew each time a window opens or becomes
        // active (the operating data may have been edited meanwhile). Unset: nothing drawn.
        std::function<TPlotCriteria()> Criteria = nullptr;
        // Fills a derived chart's curves again after its units changed.
        std::function<void(TGraphPlot &)> Rederive = nullptr;
    };

    TPlotForm(TGraphPlot &plot, const TContext &context, QWidget *parent = nullptr);
    ~TPlotForm() override;

    // Opens the definition's window (once; opened maximised), shows it, restores it from
    // minimised and makes it the active child window.
    static TPlotForm *ShowPlot(TGraphPlot &plot, const TContext &context);

    TGraphPlot &Plot() const { return *m_plot; }
    TPlotPainter &Chart() { return m_chart; }
    QListWidget *Legend() const { return m_legend; }
    QMenu *PlotMenu() const { return m_plotMenu; }
    TPageSetupDialog &PageSetup() { return m_pageSetup; }
    QMdiSubWindow *SubWindow() const;
    // What the window's title calls the chart: its caption, with the Y axis caption when the
    // caption alone does not tell it from other charts ("Footing Response - Rotational
    // Amplitude").
    static QString PlotName(const TGraphPlot &plot);
    // The file a saved or printed chart starts as, without extension: the project's folder and
    // name followed by the chart's name.
    QString DefaultFileBase() const;

    // Menu commands
    void PlotMenuClick();
    void PlotMarkersClick();
    void PlotLegendClick();
    void MarkClick(int value);
    void SizeClick(int value);
    void WidthClick(int value);
    void PlotCaptionClick();
    void mLineNameClick();
    void ActiveGraphsClick();
    void PlotCriteriaClick();
    void PlotResonanceClick();
    void PlotEngineeringUnitsClick();
    // Reads the verdict through the context and draws it.
    void RefreshCriteria();
    // The window's title: the chart's name, with the resonance risk when there is one.
    QString Title() const;
    void PlotPrintClick();
    void PlotPageClick();
    void PlotSaveClick();
    void CurveItemClick(int k);
    void LegendDoubleClick(int row);

    // Writes the chart into a file by its extension: .bmp and .png images and .svg drawings of
    // `widthInches` × `heightInches` at `pixelsPerInch`, .pdf pages laid out with the page
    // margins, .csv the curves' numbers. Returns false with a message when it was not written.
    // Images keep the colours chosen: black and white, the sixteen chart colours, 256 colours,
    // 16-bit or 24-bit colour.
    bool ExportTo(const QString &fileName, double widthInches, double heightInches,
                  int pixelsPerInch, QString *error = nullptr,
                  TdlgFormat::TColors colors = TdlgFormat::TrueColor);
    // Draws the chart on a printer (a real one or a PDF file) with the page margins.
    void PrintTo(QPrinter &printer);
    // The output rectangle on a page of `paper` device pixels, counted from the paper's corner:
    // the page margins at the printer's resolution, but at least the printer's unprintable
    // `offset` at the edges.
    QRect PrintOutputRect(const QSize &paper, int px, int py, const QPoint &offset) const;

    // Runs a modal dialog and returns its result; tests replace it to answer the dialogs.
    std::function<int(QDialog &)> RunDialog;

    // Lays the plot area out for the window; `placeLegend` moves the legend to the plot
    // area's bottom-right corner (at creation and after a font size change).
    void LayoutPlotArea(bool placeLegend);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateMenu();
    // Legend entries and curve items from the active curves.
    void RebuildCurveEntries();
    // Takes the document's comparison into the chart: its layers, ranges and legend.
    void FollowComparison();
    void SizeLegend();
    void SetupLegend(int scale);
    void KeepLegendInside();
    void UpdateMenuMerge(QMdiSubWindow *active);
    void ScreenOutput();
    TPlotExport Exporter();
    int Exec(QDialog &dialog);

    TGraphPlot *m_plot;
    TContext m_context;
    // The menu bar may go before this window when the main window closes.
    QPointer<QMenuBar> m_menuBar;
    TPlotPainter m_chart;
    TPageSetupDialog m_pageSetup;
    std::unique_ptr<QPrinter> m_printer;

    QListWidget *m_legend = nullptr;
    int m_legendItemHeight = 16;
    QMenu *m_plotMenu = nullptr;
    QAction *m_legendItem = nullptr;
    QMenu *m_markersMenu = nullptr;
    QMenu *m_fontMenu = nullptr;
    QMenu *m_widthMenu = nullptr;
    QActionGroup *m_markersGroup = nullptr;
    QAction *m_printItem = nullptr;
    QAction *m_pageItem = nullptr;
    QAction *m_criteriaItem = nullptr;
    QAction *m_resonanceItem = nullptr;
    QAction *m_engineeringItem = nullptr;
    QList<QAction *> m_curveItems;
    bool m_legendAtCreation = false;
    bool m_painted = false;

    bool m_banding = false;
    QPoint m_anchor;
    QPoint m_corner;
    bool m_draggingLegend = false;
    QPoint m_grabOffset;
};

} // namespace tremola
