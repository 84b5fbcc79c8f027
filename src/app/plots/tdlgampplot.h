#pragma once

#include "plots/tamplitudetransfer.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QRadioButton;
class QValueAxis;

namespace tremola {

class TDataEdit;
class TPrompter;

// "Footing Amplitude Plot": the footing's response amplitudes at a reference point against
// frequency, moved from the centre of gravity. Shown modally; every showing starts at the
// centre of gravity in the project's units and reads the latest results through `source`.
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
    };
    using Source = std::function<TInput()>;

    TDlgAmpPlot(TPrompter &prompter, Source source, QWidget *parent = nullptr);

    // Rebuilds the three series from the reference point and the options.
    void Recalculate();
    long double UnitFactor() const;
    const TAmplitudeSeries &Series() const { return m_series; }
    QChart *Chart() const { return m_chart; }
    // The series of direction 0 (X), 1 (Y) or 2 (Z).
    QLineSeries *Line(int direction) const { return m_lines[size_t(direction)]; }

    void ExportData();
    void Print();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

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
    void SeriesClicked(int direction, const QPointF &point);
    void ShowReadOut(const QPoint &position);
    int DisplayUnitsChosen() const;
    TAmplitudeTransfer::TPoint ReferencePoint() const;

    TPrompter &m_prompter;
    Source m_source;
    TInput m_input;
    TAmplitudeSeries m_series;
    int m_displayUnits = 2;

    QChart *m_chart = nullptr;
    QChartView *m_chartView = nullptr;
    QValueAxis *m_axisX = nullptr;
    QValueAxis *m_axisY = nullptr;
    std::array<QLineSeries *, 3> m_lines{};
    std::array<TDataEdit *, 3> m_edits{};
    std::array<QCheckBox *, 3> m_checks{};
    QRadioButton *m_displacement = nullptr;
    QRadioButton *m_rotation = nullptr;
    QRadioButton *m_english = nullptr;
    QRadioButton *m_si = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QLabel *m_readOut = nullptr;
};

} // namespace tremola
