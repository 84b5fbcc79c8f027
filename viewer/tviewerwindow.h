#pragma once

#include "views/tresponsemotionfile.h"

#include <QMainWindow>
#include <QString>

class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTimer;

namespace tremola {

class TViewerWidget;

// The viewer's main window: the 3D view, or in its place a message that says which file could
// not be read and why.
class TViewerWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TViewerWindow(QWidget *parent = nullptr);

    // Reads the file list "names.dat" and opens the geometry and data files it names.
    bool OpenNamesFile(const QString &fileName);
    // Opens a ".dnt" geometry file, or the ".dnt" beside a ".dnd" data file.
    bool OpenFile(const QString &fileName);

    TViewerWidget *Viewer() const { return m_viewer; }
    // The error shown instead of the view; empty while the view is shown.
    QString Message() const { return m_message; }
    // The frequencies of the complex response beside the data file; empty when there is none.
    const TResponseMotionFile &Response() const { return m_response; }
    // Shows the motion at frequency row `row` and phase angle `phase` (radians).
    void ShowMotion(int row, double phase);

private:
    bool Open(const QString &geometryFile, const QString &dataFile);
    void ShowMessage(const QString &text);
    void LoadResponse(const QString &fileName);
    void Animate();

    QStackedWidget *m_pages;
    TViewerWidget *m_viewer;
    QLabel *m_messageLabel;
    QLabel *m_noteLabel;
    QString m_message;

    QWidget *m_motionPanel;
    QSlider *m_frequencySlider;
    QLabel *m_frequencyLabel;
    QPushButton *m_animateButton;
    QTimer *m_timer;
    TResponseMotionFile m_response;
    double m_exaggeration = 0;
    double m_phase = 0;
};

} // namespace tremola
