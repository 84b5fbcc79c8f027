#pragma once

#include "verdict/tstudyrunner.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QProgressDialog;
class QWidget;

namespace tremola {

class TDocument;
class TPrompter;
struct TOperatingData;
struct TVariation;

// Computation > Soil Bounds Study: runs the saved project once for each soil factor of its
// operating data, every soil shear modulus multiplied by the factor. Each case is a data file
// of its own in a folder of its own ("<base>.study/case-NN" beside the project, as the command
// line's study writes them) run by a process of its own, as many at a time as the machine has
// cores, while the window stays live with a progress window that can cancel. The project's own
// data and result files are not touched. The cases' results go to the document, whose plots
// then draw them as a band around the best estimate.
class TSoilStudyCommand : public QObject
{
    Q_OBJECT

public:
    struct THost
    {
        // File Save (Save As for a project never saved); whether the data file was written.
        std::function<bool()> Save;
        // Stores the values being edited in the active child window.
        std::function<void()> FlushActiveChild;
    };

    TSoilStudyCommand(TDocument &document, TPrompter &prompter, THost host, QWidget *window);

    static QString RunnerName() { return QStringLiteral("tremola-cli"); }
    // The program that runs a case: the command line program beside this one unless set.
    QString Runner() const { return m_runner; }
    void SetRunner(const QString &program) { m_runner = program; }
    // The folder of the study of the project `dataFile`.
    static QString StudyFolder(const QString &dataFile);

    void AddTo(QMenu *menu);
    void SoilBoundsStudyClick();

    // Called with the progress window once the cases run (tests cancel through it).
    std::function<void(QProgressDialog &)> onRunning;

private:
    // Runs the cases in parallel off the window's thread; false when cancelled.
    bool RunCases(std::vector<TStudyRunner::TJob> &runs);
    // Reads the cases' results into the document's comparison and returns the worst case's
    // name; raises EInOutError when a case has none.
    QString TakeResults(const std::vector<TStudyRunner::TJob> &runs,
                        const std::vector<TVariation> &cases, const TOperatingData &data);

    TDocument &m_document;
    TPrompter &m_prompter;
    THost m_host;
    QWidget *m_window;
    QString m_runner;
};

} // namespace tremola
