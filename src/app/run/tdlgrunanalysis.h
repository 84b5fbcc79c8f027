#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace tremola {

// The small window shown while the analysis engine works: two lines of text and a progress bar
// that a timer moves round every 100 ms. Execute runs the engine's call on a worker thread and
// keeps the window up, modal, until the call returns, so the program keeps repainting and the
// desktop does not take it for hung. The user cannot close it while the call runs.
class TDlgRunAnalysis : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgRunAnalysis(QWidget *parent = nullptr);

    // Shows the window modally, calls `work` once on a worker thread and returns when it has
    // returned and the window is hidden again.
    void Execute(const std::function<void()> &work);
    bool IsRunning() const { return m_running; }

    QProgressBar *ProgressBarRun = nullptr;
    QTimer *TimerRun = nullptr;

public slots:
    // One tick: the bar grows by 10 and starts again at 0 when the next step would pass its
    // maximum.
    void TimerRunTimer();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool m_running = false;
};

} // namespace tremola
