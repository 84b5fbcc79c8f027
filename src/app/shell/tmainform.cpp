#include "shell/tmainform.h"

#include "editors/teditordialog.h"
#include "editors/teditorsmenu.h"
#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "plots/tamplitudetransfer.h"
#include "plots/tdlgampplot.h"
#include "plots/tgraphicsmenu.h"
#include "plots/toverlaycommands.h"
#include "plots/tplotfilereader.h"
#include "run/tcomputationcommands.h"
#include "run/tsoilstudycommand.h"
#include "shell/taboutbox.h"
#include "shell/tcommandbar.h"
#include "shell/tcommandguard.h"
#include "shell/tfilecommands.h"
#include "shell/tfilenames.h"
#include "shell/thelpcommands.h"
#include "shell/tprojectoutline.h"
#include "shell/tprompter.h"
#include "shell/tstatusline.h"
#include "shell/tversioninfo.h"
#include "shell/twindowmenu.h"
#include "tables/ttableeditors.h"
#include "views/tviewsmenu.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>

namespace tremola {

namespace {

// The first local file among dropped or dragged URLs, or an empty string.
QString FirstLocalFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

TMainForm::TMainForm(TPrompter &prompter, QSettings &settings, QWidget *parent)
    : QMainWindow(parent), m_prompter(prompter), m_store(settings)
{
    setObjectName(QStringLiteral("MainForm"));
    setAcceptDrops(true);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdiArea);
    m_dialogs = TDialogRegistry(m_mdiArea);

    m_file = new TFileCommands(AddMenu(QStringLiteral("&File"), QStringLiteral("FileMenu")),
                               m_context, m_store, this);
    m_file->LoadResults = [this](const QString &plotFile) {
        LoadResults(plotFile, false);
    };
    CreateEditMenu();
    m_editors = new TEditorsMenu(AddMenu(QStringLiteral("&Data"), QStringLiteral("DataMenu")),
                                 m_context, this);
    new TViewsMenu(AddMenu(QStringLiteral("&View Geometry"), QStringLiteral("ViewGeometryMenu")),
                   m_context, this, [this] { m_computation->View3DClick(); });
    CreateComputationMenu();
    CreateGraphicsMenu();
    new TWindowMenu(AddMenu(QStringLiteral("&Window"), QStringLiteral("WindowMenu")), m_mdiArea);
    CreateHelpMenu();
    addToolBar(new TCommandBar(menuBar(), this));
    CreateOutline();
    m_status = new TStatusLine(statusBar(), m_document);
    ObserveDocument();

    m_document.Session().SetEditorHost(new TTableEditors(&m_prompter, m_mdiArea, this));
    QSize size = DefaultSize();
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size());
    resize(size);
}

TMainForm::~TMainForm()
{
    // Table editors go before the tables they show, every other child window before the
    // document it shows.
    for (TGridTable *table : m_document.Session().Tables())
        table->HideEditor();
    qDeleteAll(m_mdiArea->subWindowList());
}

void TMainForm::Start(const QStringList &arguments)
{
    m_settings.Read(m_store);
    // The start-up show state of the process has no counterpart here: the window opens in its
    // normal state.
    m_file->Start(arguments.isEmpty() ? QString()
                                      : TFileNames::DataFileFromArgument(arguments.first()));
    UpdateTitle();
}

void TMainForm::OpenFileName(const QString &path)
{
    m_file->OpenFileName(path);
}

void TMainForm::UpdateLoadingMenu()
{
    m_editors->UpdateLoadingMenu();
}

// Menus

QMenu *TMainForm::AddMenu(const QString &text, const QString &name)
{
    QMenu *menu = menuBar()->addMenu(text);
    menu->setObjectName(name);
    return menu;
}

void TMainForm::CreateEditMenu()
{
    QMenu *menu = AddMenu(QStringLiteral("&Edit"), QStringLiteral("EditMenu"));
    QUndoStack &stack = m_document.UndoStack();
    QAction *undo =
        menu->addAction(QIcon::fromTheme(QStringLiteral("edit-undo")), QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("EditUndoItem"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, this, [this] { Guarded([this] { m_document.Undo(); }); });
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QAction *redo =
        menu->addAction(QIcon::fromTheme(QStringLiteral("edit-redo")), QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("EditRedoItem"));
    redo->setShortcut(QKeySequence::Redo);
    redo->setEnabled(false);
    connect(redo, &QAction::triggered, this, [this] { Guarded([this] { m_document.Redo(); }); });
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // What the active editor holds is a change the history must know before it is undone.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        Guarded([this] {
            m_dialogs.FlushActive();
            m_document.Record();
        });
    });
}

void TMainForm::CreateComputationMenu()
{
    TComputationHost host;
    host.Save = [this] {
        return m_file->FileSave();
    };
    host.FileName = [this] {
        return Project().FileName;
    };
    host.EditorPath = [this] {
        return EditorPath();
    };
    host.FlushActiveChild = [this] {
        m_dialogs.FlushActive();
    };
    host.LoadResults = [this](const QString &plotFile) {
        return LoadResults(plotFile, false);
    };
    host.DropResults = [this] {
        m_graphics->ClosePlotWindows();
        m_document.SetResultsLoaded(false);
    };
    host.ShowChild = [this](QWidget *widget) {
        AddChildWindow(widget);
    };
    m_computation = new TComputationCommands(std::move(host), m_prompter, this);
    QMenu *menu = AddMenu(QStringLiteral("&Computation"), QStringLiteral("ComputationMenu"));
    m_computation->FillComputationMenu(menu);
    TSoilStudyCommand::THost study{[this] { return m_file->FileSave(); },
                                   [this] {
                                       m_dialogs.FlushActive();
                                   }};
    (new TSoilStudyCommand(m_document, m_prompter, std::move(study), this))->AddTo(menu);
}

void TMainForm::CreateGraphicsMenu()
{
    QMenu *menu = AddMenu(QStringLiteral("&Graphics"), QStringLiteral("GraphicsMenu"));
    m_graphics = new TGraphicsMenu(
        menu, Plots(), {m_mdiArea, menuBar(), &m_prompter, nullptr, &m_document},
        [this] { return m_document.HasProject() ? &Project() : nullptr; }, this);
    (new TOverlayCommands(m_document, m_prompter, this))->AddTo(menu);
    m_graphics->ShowAmplitudeWindow = [this] {
        ShowAmplitudeWindow();
    };
}

void TMainForm::ShowAmplitudeWindow()
{
    // One window for the whole run, shown modally; it reads the latest results each time.
    if (!m_ampPlot) {
        m_ampPlot = new TDlgAmpPlot(
            m_prompter,
            [this] {
                TDlgAmpPlot::TInput input;
                const TProgramData &project = Project();
                input.Response = TAmplitudeTransfer::Response(
                    Plots(),
                    TDataFileWriter::ChangeExtension(project.FileName, QStringLiteral(".dnc")));
                input.UnitSystem = project.UnitSystem;
                input.CentreOfGravity = {project.LocalCGX, project.LocalCGY, project.LocalCGZ};
                input.ProjectFileName = project.FileName;
                input.ProjectTitle = project.Title;
                return input;
            },
            this);
    }
    m_ampPlot->open();
}

void TMainForm::CreateHelpMenu()
{
    QMenu *helpMenu = AddMenu(QStringLiteral("&Help"), QStringLiteral("HelpMenu"));
    (new THelpCommands(this, m_prompter))->AddTo(helpMenu);
    helpMenu->addSeparator();
    QAction *about = helpMenu->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("HelpAboutItem"));
    connect(about, &QAction::triggered, this, [this] { Guarded([this] { HelpAboutClick(); }); });
    connect(helpMenu, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { m_dialogs.FlushActive(); }); });
}

// Outline

void TMainForm::CreateOutline()
{
    auto *dock = new QDockWidget(QStringLiteral("Project"), this);
    dock->setObjectName(QStringLiteral("OutlineDock"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_outline = new TProjectOutline(m_document, dock);
    dock->setWidget(m_outline);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    resizeDocks({dock}, {300}, Qt::Horizontal);
    connect(m_outline, &TProjectOutline::commandRequested, this,
            [this](const QString &command) { Guarded([&] { m_editors->Trigger(command); }); });
}

void TMainForm::ObserveDocument()
{
    connect(&m_document, &TDocument::aboutToReplaceProject, this, [this] { m_dialogs.CloseAll(); });
    connect(&m_document, &TDocument::projectRestored, this, &TMainForm::RefreshOpenEditors);
    connect(&m_document, &TDocument::unitsChanged, this, &TMainForm::RefreshOpenEditors);
    connect(&m_document, &TDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(m_file, &TFileCommands::fileNameChanged, this, &TMainForm::UpdateTitle);
}

// Errors

bool TMainForm::Guarded(const std::function<void()> &command)
{
    return TCommandGuard::Run(m_prompter, this, command);
}

// Project

void TMainForm::UpdateTitle()
{
    if (!m_document.HasProject())
        return;
    setWindowTitle(TVersionInfo::ProgramTitle() + QStringLiteral(" - ") +
                   TFileNames::DisplayName(Project().FileName) + QStringLiteral("[*]"));
    setWindowModified(IsModified());
    m_status->Refresh();
}

void TMainForm::RefreshOpenEditors()
{
    m_dialogs.RefreshOthers<TEditorDialog>();
    for (TGridTable *table : m_document.Session().Tables())
        table->ReopenEditor();
}

// Results

bool TMainForm::LoadResults(const QString &path, bool reportErrors)
{
    // An open plot window shows curves the read is about to replace.
    m_graphics->ClosePlotWindows();
    const bool loaded = TPlotFileReader::LoadPlotFile(Plots(), Project(), path);
    if (!loaded && reportErrors)
        m_prompter.Information(this, TPlotFileReader::FailureMessage());
    m_document.SetResultsLoaded(loaded);
    return loaded;
}

// Help menu

void TMainForm::HelpAboutClick()
{
    TAboutBox about(this);
    about.exec();
}

// Window events

void TMainForm::closeEvent(QCloseEvent *event)
{
    bool mayClose = false;
    Guarded([&] {
        m_dialogs.FlushActive();
        mayClose = m_file->CheckSave();
    });
    if (!mayClose) {
        event->ignore();
        return;
    }
    m_file->UpdateRegistry();
    m_dialogs.CloseAll();
    event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (!FirstLocalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QString path = FirstLocalFile(event->mimeData());
    if (!path.isEmpty())
        Guarded([&] { m_file->OpenDroppedFile(path); });
    event->acceptProposedAction();
}

} // namespace tremola
