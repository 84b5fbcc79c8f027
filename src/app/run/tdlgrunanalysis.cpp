#include "run/tdlgrunanalysis.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tremola {

TDlgRunAnalysis::TDlgRunAnalysis(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DlgRunAnalysis"));
    setWindowTitle(QStringLiteral("Tremola, Run Analysis"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *underway = new QLabel(QStringLiteral("Computations are underway"), this);
    underway->setObjectName(QStringLiteral("LabelUnderway"));
    auto *wait = new QLabel(QStringLiteral("please wait .........."), this);
    wait->setObjectName(QStringLiteral("LabelWait"));
    ProgressBarRun = new QProgressBar(this);
    ProgressBarRun->setObjectName(QStringLiteral("ProgressBarRun"));
    ProgressBarRun->setRange(0, 100);
    ProgressBarRun->setValue(50);
    ProgressBarRun->setTextVisible(false);
    layout->addWidget(underway, 0, Qt::AlignHCenter);
    layout->addWidget(wait, 0, Qt::AlignHCenter);
    layout->addWidget(ProgressBarRun);
    setFixedSize(278, 158);

    TimerRun = new QTimer(this);
    TimerRun->setObjectName(QStringLiteral("TimerRun"));
    TimerRun->setInterval(100);
    connect(TimerRun, &QTimer::timeout, this, &TDlgRunAnalysis::TimerRunTimer);
}

void TDlgRunAnalysis::TimerRunTimer()
{
    const int next = ProgressBarRun->value() + 10;
    ProgressBarRun->setValue(ProgressBarRun->maximum() < next ? 0 : next);
}

void TDlgRunAnalysis::Execute(const std::function<void()> &work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setObjectName(QStringLiteral("AnalysisRun"));
    // Delivered through this thread's event loop, so it arrives inside exec() even when the
    // work is done before the window is up.
    connect(thread.get(), &QThread::finished, this, &QDialog::accept, Qt::QueuedConnection);
    m_running = true;
    TimerRun->start();
    thread->start();
    exec();
    // Only the finished call ends the window; whatever else closed it, the steps after the
    // call must not start before the call has returned.
    thread->wait();
    m_running = false;
    TimerRun->stop();
    hide();
}

void TDlgRunAnalysis::closeEvent(QCloseEvent *event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TDlgRunAnalysis::reject()
{
    if (!m_running)
        QDialog::reject();
}

} // namespace tremola
