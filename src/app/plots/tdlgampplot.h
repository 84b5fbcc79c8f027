#pragma once

#include "plots/tamplitudetransfer.h"
#include "plots/tgraphplot.h"
#include "verdict/tresponsemotion.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace tremola {

class TDataEdit;
class TPlotCanvas;
class TPrompter;

// "Footing Amplitude Plot": the footing's response amplitudes at a reference point against
// frequency, moved from the centre of gravity. Shown modally; every showing starts at the
// centre of gravity in the project's units and reads the latest results through `source`.
// The chart is drawn by the program's plot painter, like every other chart.
class TDlgAmpPlot : public QDialog
{
    Q_OBJECT

public:
    // What the window reads each time it is shown.
    struct TInput
    {
        TResponseAtCG Response;
        int UnitSystem = 2;
        TAmplitudeTransfer::TPoint CentreOfGravity;
        // The project's data file and title: printed pages and exported files name them.
        QString ProjectFileName;
        QString ProjectTitle;
    };
    using Source = std::function<TInput()>;

    // Runs a modal dialog and returns its result; tests replace it to answer the dialogs.
    std::function<int(QDialog &)> RunDialog;

    TDlgAmpPlot(TPrompter &prompter, Source source, QWidget *parent = nullptr);

    // Rebuilds the three series from the reference point and the options.
    void Recalculate();
    long double UnitFactor() const;
    const TAmplitudeSeries &Series() const { return m_series; }
    // The chart's plot definition: axis texts, the note on phases as its title, and the curve
    // of direction 0 (X), 1 (Y) or 2 (Z).
    const TGraphPlot &Plot() const { return m_plot; }
    const TLine &Line(int direction) const { return m_plot.Line(direction); }
    TPlotCanvas *Canvas() const { return m_canvas; }

    // What the chart shows of the translational motion: displacement, velocity or acceleration.
    TResponseMotion::Motion Motion() const;
    // The resonance check's statement under the chart, one line; empty without running speeds.
    QString Statement() const;

    void ExportData();
    // Saves the chart as the Graphics charts do: image, drawing, PDF page or CSV.
    void SaveChart();
    void Print();
    // Draws the chart on a printer or PDF page, titled with the project and the reference point.
    void PrintTo(QPrinter &printer);
    // The title of a printed page: the project's name and the reference point.
    QString PrintTitle() const;
    // The read-out for the mouse at a chart pixel, and the click on a chart pixel (the point of
    // a shown series under it, if any).
    void ShowReadOut(const QPoint &pixel);
    void ChartClicked(const QPoint &pixel);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    QWidget *BuildReferenceGroup();
    QWidget *BuildTypeGroup();
    QWidget *BuildUnitsGroup();
    QWidget *BuildViewGroup();
    QWidget *BuildPrintGroup();
    void FormActivate();
    void UnitsClick();
    void DefaultClick();
    void OnlyClick(int direction);
    void AllClick();
    void SeriesClicked(int direction, size_t n);
    void UpdateRange();
    QString ProjectName() const;
    QString DefaultFileBase() const;
    int DisplayUnitsChosen() const;
    TAmplitudeTransfer::TPoint ReferencePoint() const;

    TPrompter &m_prompter;
    Source m_source;
    TInput m_input;
    TAmplitudeSeries m_series;
    int m_displayUnits = 2;

    TGraphPlot m_plot;
    TPlotCanvas *m_canvas = nullptr;
    std::array<TDataEdit *, 3> m_edits{};
    std::array<QCheckBox *, 3> m_checks{};
    QRadioButton *m_displacement = nullptr;
    QRadioButton *m_rotation = nullptr;
    QRadioButton *m_velocity = nullptr;
    QRadioButton *m_acceleration = nullptr;
    QCheckBox *m_engineering = nullptr;
    QLabel *m_statement = nullptr;
    QRadioButton *m_english = nullptr;
    QRadioButton *m_si = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QLabel *m_readOut = nullptr;
};

} // namespace tremola
