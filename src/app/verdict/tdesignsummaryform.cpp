/*
 * Shows the current project's design summary as one rendered page in a scroll area, with buttons
 * to print it, export it as a PDF and rebuild it. Rebuild loads the run results (one per study
 * case when every case is current, otherwise the project's own), turns them into summary text,
 * draws the plan view into an image and gives both to a TSummaryPage. ShowPage renders that page
 * to the viewport's width, and only again when the width changes. ShowSummary turns away unsaved
 * projects and reuses the window already in the dialog registry.
 */
#include "verdict/tdesignsummaryform.h"

#include "model/tprogramdata.h"
#include "shell/tdialogregistry.h"
#include "shell/tdocument.h"
#include "shell/tfilenames.h"
#include "shell/tprompter.h"
#include "verdict/tdesignsummary.h"
#include "verdict/tstudycase.h"
#include "verdict/tsummarypage.h"
#include "views/tdlgtopview.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tremola {

namespace {

// Key under which the dialog registry keeps this window, so ShowSummary raises the one that exists
// instead of making a second.
const QString RegistryName = QStringLiteral("TDesignSummaryForm");
// The plan is drawn at four times its size on the page, lines and texts grown alike, so that it
// stays sharp on paper.
constexpr int PlanScale = 4;
// The page on screen is never narrower than this.
constexpr int SmallestPageWidth = 500;
// Widest a new window is made; a narrower main frame gives its own width instead.
constexpr int WindowWidth = 900;

} // namespace

TDesignSummaryForm::TDesignSummaryForm(const TEditorContext &context) : m_context(context)
{
    setObjectName(QStringLiteral("DesignSummaryForm"));
    setWindowTitle(QStringLiteral("Design Summary"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 4);
    // Each entry binds a caption (with & marking its shortcut letter), an object name and the slot
    // its button calls.
    const struct
    {
        const char *text;
        const char *name;
        void (TDesignSummaryForm::*handler)();
    } commands[] = {{"&Print...", "PrintButton", &TDesignSummaryForm::PrintClick},
                    {"Export P&DF...", "ExportPdfButton", &TDesignSummaryForm::ExportPdfClick},
                    {"&Refresh", "RefreshButton", &TDesignSummaryForm::Rebuild}};
    for (const auto &command : commands) {
        auto *button = new QPushButton(QString::fromUtf8(command.text), this);
        button->setObjectName(QString::fromLatin1(command.name));
        connect(button, &QPushButton::clicked, this, command.handler);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PageArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_picture = new QLabel(m_scroll);
    m_picture->setObjectName(QStringLiteral("Page"));
    m_scroll->setWidget(m_picture);
    layout->addWidget(m_scroll, 1);

    // Both signals rebuild the whole page, since the text, the plan and the per-case verdicts all
    // depend on the results and the operating data.
    connect(&context.Document, &TDocument::resultsChanged, this, &TDesignSummaryForm::Rebuild);
    connect(&context.Document, &TDocument::operatingDataChanged, this,
            &TDesignSummaryForm::Rebuild);
    Rebuild();
}

TDesignSummaryForm::~TDesignSummaryForm() = default;

TDesignSummaryForm *TDesignSummaryForm::ShowSummary(const TEditorContext &context)
{
    // A project still under the new-file name has never been saved, so no run results exist to
    // summarise.
    if (context.Document.Project().FileName == TFileNames::NewDataFileName()) {
        context.Prompter.Information(context.Dialogs.Area(),
                                     QStringLiteral("The design summary is made from the results "
                                                    "of a run: save the project and run the "
                                                    "analysis first."));
        return nullptr;
    }
    // Checked before ShowAs creates the window, so that only a newly made window gets the size set
    // below.
    const bool existed = context.Dialogs.Exists(RegistryName);
    auto *form = context.Dialogs.ShowAs<TDesignSummaryForm>(
        RegistryName, [context] { return new TDesignSummaryForm(context); });
    // A new window takes the frame's height and the page's width.
    auto *child = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    if (!existed && child && context.Dialogs.Area()) {
        const QSize frame = context.Dialogs.Area()->viewport()->size();
        // For example a 1200×700 viewport gives a 900×700 window at the top left; a 640×700
        // viewport gives 640×700.
        child->setGeometry(0, 0, std::min(frame.width(), WindowWidth), frame.height());
    }
    return form;
}

std::vector<TCaseResult> TDesignSummaryForm::LoadCases(const QString &dataFile,
                                                       const TOperatingData &data)
{
    const QFileInfo info(dataFile);
    // The study folder sits beside the data file, named after its base name with ".study"; each
    // case keeps a copy under the data file's own name.
    const QString study = info.dir().filePath(info.completeBaseName() + QStringLiteral(".study"));
    const std::vector<TVariation> variations = data.StudyCases();
    std::vector<TCaseResult> cases;
    for (size_t i = 0; i < variations.size(); ++i) {
        const QString caseFile = QDir(TStudyCase::Folder(study, int(i))).filePath(info.fileName());
        // One stale case drops the whole study and falls back to the project's single result, so
        // results from different runs are never mixed on one page.
        if (!TStudyCase::IsCurrent(dataFile, variations[i], caseFile))
            return {TCaseResult::Load(dataFile, QStringLiteral("project"))};
        cases.push_back(TCaseResult::Load(caseFile, variations[i].Name));
    }
    // A project with no study cases is summarised from its own result.
    if (cases.empty())
        cases.push_back(TCaseResult::Load(dataFile, QStringLiteral("project")));
    return cases;
}

void TDesignSummaryForm::Rebuild()
{
    // A window being closed (its project is being replaced) has nothing left to show.
    const QWidget *child = parentWidget();
    // Also skips the work when no project is open, since every step below reads it.
    if (!m_context.Document.HasProject() || (child && child->isHidden()))
        return;
    const TOperatingData &data = m_context.Document.OperatingData();
    const std::vector<TCaseResult> cases = LoadCases(m_context.Document.Project().FileName, data);
    m_text = TDesignSummary(cases, data).Text();
    // Each case of a study judged alone: the verdict for each soil bound.
    QList<TSummaryPage::TCaseVerdicts> byCase;
    // Per-case verdicts are only worth listing when there is more than one case; a single case is
    // already the whole summary.
    if (cases.size() > 1)
        for (const TCaseResult &c : cases)
            byCase.append({c.Name, TSummaryPage::SectionLines(TDesignSummary({c}, data).Text(),
                                                              QStringLiteral("CRITERIA"))});
    m_page = std::make_unique<TSummaryPage>(m_text, PlanPicture(), byCase);
    // Cleared so that ShowPage renders the new page even when the viewport width has not changed.
    m_shownWidth = 0;
    ShowPage();
}

QImage TDesignSummaryForm::PlanPicture() const
{
    // The plan view as its window draws it, into a picture instead of on screen.
    TDlgTopView view(m_context.Document.Session(), m_context.Prompter);
    // Activated as its own window would be before it draws, so the view reads the session's
    // current state.
    view.FormActivate();
    TGeometryView::Target target;
    // The picture is PlanScale times the plan's size on the page; with a scale of 4, a 300-pixel
    // plan width becomes a 1200-pixel image.
    target.Width = TSummaryPage::PlanWidth * PlanScale;
    target.Height = TSummaryPage::PlanHeight * PlanScale;
    target.Scale = PlanScale;
    target.Page = true;
    QImage image(target.Width, target.Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view.Draw(painter, target);
    return image;
}

void TDesignSummaryForm::ShowPage()
{
    if (!m_page)
        return;
    // For example an 800-pixel viewport gives a 784-pixel page, while a 400-pixel viewport gives
    // the 500-pixel floor and a horizontal scroll bar.
    const int width = std::max(SmallestPageWidth, m_scroll->viewport()->width() - 16);
    // Height-only resizes land here and skip the costly re-render.
    if (width == m_shownWidth)
        return;
    m_shownWidth = width;
    // Rendered at the screen's device pixel ratio so that the page stays sharp on high-density
    // displays.
    m_picture->setPixmap(QPixmap::fromImage(m_page->Render(width, devicePixelRatioF())));
    // The label takes the pixmap's size so that the scroll area can scroll across the whole page.
    m_picture->adjustSize();
}

void TDesignSummaryForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ShowPage();
}

QString TDesignSummaryForm::DefaultPdfName() const
{
    const QFileInfo info(m_context.Document.Project().FileName);
    // The suggested file sits beside the project, named after it with " summary.pdf" appended to
    // its base name.
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(" summary.pdf"));
}

void TDesignSummaryForm::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    TSummaryPage::SetUpPrinter(printer);
    printer.setDocName(windowTitle());
    // Returns quietly when the user cancels the printer dialog.
    if (!m_context.Prompter.ChoosePrinter(this, printer))
        return;
    if (!m_page->Print(printer))
        m_context.Prompter.Error(this, QStringLiteral("The design summary could not be printed."));
}

void TDesignSummaryForm::ExportPdfClick()
{
    const QString path =
        m_context.Prompter.SaveFileName(this, QStringLiteral("Export PDF"), DefaultPdfName(),
                                        QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    const QString title = QStringLiteral("Design Summary - ") +
                          TFileNames::DisplayName(m_context.Document.Project().FileName);
    if (!m_page->ExportPdf(path, title))
        m_context.Prompter.Error(this, QStringLiteral("Could not write ") +
                                           QDir::toNativeSeparators(path));
}

} // namespace tremola
