#pragma once

#include "shell/teditorcontext.h"
#include "verdict/tcaseresult.h"
#include "verdict/toperatingdata.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QScrollArea;

namespace tremola {

class TSummaryPage;

// "Design Summary": the design summary of the project's results as one page on screen, with
// commands to print it and to export it as a PDF file. The page is made from the results of the
// soil-bounds study beside the data file when it has every case, else from the project's own
// run, and is made anew when the results or the operating data change, and on "Refresh".
class TDesignSummaryForm : public QWidget
{
    Q_OBJECT

public:
    explicit TDesignSummaryForm(const TEditorContext &context);
    ~TDesignSummaryForm() override;

    // Shows the single window in front; a project never saved has no results to summarise, which
    // is said instead.
    static TDesignSummaryForm *ShowSummary(const TEditorContext &context);

    // The cases of the summary: those of the study folder "<base>.study" beside `dataFile` when
    // every case of `data` has its data file there, written from the project as it is now;
    // else the run of `dataFile` itself.
    static std::vector<TCaseResult> LoadCases(const QString &dataFile, const TOperatingData &data);

    // Reads the results and lays the page out anew.
    void Rebuild();
    QString SummaryText() const { return m_text; }
    const TSummaryPage &Page() const { return *m_page; }
    // The file an exported page starts as: the project's folder and name with " summary.pdf".
    QString DefaultPdfName() const;

    void PrintClick();
    void ExportPdfClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage PlanPicture() const;
    void ShowPage();

    TEditorContext m_context;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_picture = nullptr;
    QString m_text;
    std::unique_ptr<TSummaryPage> m_page;
    int m_shownWidth = 0;
};

} // namespace tremola
