#include "shell/tmainform.h"

#include "plots/tdlgampplot.h"
#include "run/tcomputationcommands.h"
#include "tables/ttableform.h"
#include "views/tdlgsideview.h"
#include "views/tdlgtopview.h"

#include "editors/tfrmcpileproperties.h"
#include "editors/tfrmfoundations.h"
#include "editors/tfrmharmonic.h"
#include "editors/tfrmlayout.h"
#include "editors/tfrmmassdata.h"
#include "editors/tfrmmultimat.h"
#include "editors/tfrmncpileproperties.h"
#include "editors/tfrmquad.h"
#include "editors/tfrmrandom.h"
#include "editors/tfrmshape.h"
#include "editors/tfrmtipsoil.h"
#include "editors/tfrmtransient.h"
#include "shell/taboutbox.h"
#include "shell/tdlgoptions.h"
#include "shell/tdlgtitle.h"
#include "shell/thelpcommands.h"

#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "plots/tgraphicsmenu.h"
#include "plots/tplotfilereader.h"
#include "shell/tchildform.h"
#include "shell/tfilenames.h"
#include "shell/tprompter.h"
#include "shell/tversioninfo.h"
#include "terrors.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <type_traits>

namespace tremola {

namespace {

constexpr int MaxWindowItems = 50;

QString FileFilter()
{
    return TVersionInfo::ProgramTitle() + QStringLiteral(" (*.dnd);;All Files (*)");
}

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

// A menu caption shows '&' as typed rather than as a shortcut mark.
QString EscapeAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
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

    CreateFileMenu();
    CreateDataMenu();
    CreateViewGeometryMenu();
    CreateComputationMenu();
    CreateGraphicsMenu();
    CreateWindowMenu();
    CreateHelpMenu();

    m_session.CloseChildWindows = [this] {
        CloseChildWindows();
    };
    m_session.RefreshOpenEditors = [this] {
        RefreshOpenEditors();
    };
    m_session.SetEditorFactory(TTableForm::Factory(&m_prompter, m_mdiArea));
    resize(900, 650);
}

TMainForm::~TMainForm()
{
    m_session.CloseChildWindows = nullptr;
    m_session.RefreshOpenEditors = nullptr;
    // Table editors go before the tables they show.
    for (TGridTable *table : m_session.Tables())
        table->HideEditor();
}

void TMainForm::Start(const QStringList &arguments)
{
    m_settings.Read(m_store);
    // The start-up show state of the process has no counterpart here: the window opens in its
    // normal state.
    const QString fileName =
        arguments.isEmpty() ? QString() : TFileNames::DataFileFromArgument(arguments.first());
    const bool fromFile = !fileName.isEmpty() && QFileInfo::exists(fileName);
    Guarded([&] {
        if (fromFile)
            ReplaceByFile(fileName);
        else
            ReplaceByNewProject();
    });
    if (!m_session.HasProject())
        ReplaceByNewProject();
    UpdateTitle();
    FileMenuPopup();
}

QMdiSubWindow *TMainForm::AddChildWindow(QWidget *widget)
{
    QMdiSubWindow *child = m_mdiArea->addSubWindow(widget);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    return child;
}

// Menus

QAction *TMainForm::AddAction(QMenu *menu, const QString &text, const QString &name,
                              void (TMainForm::*handler)())
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            [this, handler] { Guarded([=, this] { (this->*handler)(); }); });
    return action;
}

void TMainForm::CreateFileMenu()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
    AddAction(m_fileMenu, QStringLiteral("&New"), QStringLiteral("FileNewItem"),
              &TMainForm::FileNewClick)
        ->setShortcut(QKeySequence::New);
    AddAction(m_fileMenu, QStringLiteral("&Open..."), QStringLiteral("FileOpenItem"),
              &TMainForm::FileOpenClick)
        ->setShortcut(QKeySequence::Open);
    AddAction(m_fileMenu, QStringLiteral("&Save"), QStringLiteral("FileSaveItem"),
              &TMainForm::FileSaveClick)
        ->setShortcut(QKeySequence::Save);
    AddAction(m_fileMenu, QStringLiteral("Save &As..."), QStringLiteral("FileSaveAsItem"),
              &TMainForm::FileSaveAsClick)
        ->setShortcut(QKeySequence::SaveAs);
    m_fileMenu->addSeparator();
    for (int i = 0; i < TRecentFiles::MaxCount; ++i) {
        QAction *item = m_fileMenu->addAction(QString());
        item->setObjectName(QStringLiteral("RecentFileItem") + QString::number(i + 1));
        item->setVisible(false);
        connect(item, &QAction::triggered, this,
                [this, i] { Guarded([=, this] { RecentFileClick(i); }); });
        m_recentItems << item;
    }
    m_recentSeparator = m_fileMenu->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("RecentFileSeparator"));
    AddAction(m_fileMenu, QStringLiteral("E&xit"), QStringLiteral("FileExitItem"),
              &TMainForm::FileExitClick)
        ->setShortcut(QKeySequence::Quit);
    connect(m_fileMenu, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { FileMenuPopup(); }); });
}

void TMainForm::CreateDataMenu()
{
    m_dataMenu = menuBar()->addMenu(QStringLiteral("&Data"));
    QMenu *dataMenu = m_dataMenu;
    dataMenu->setObjectName(QStringLiteral("DataMenu"));
    connect(dataMenu, &QMenu::aboutToShow, this, [this] { Guarded([this] { DataMenuPopup(); }); });

    auto item = [this](QMenu *menu, const char *text, const char *name,
                       std::function<void()> command) {
        QAction *action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, command] { Guarded([&command] { command(); }); });
        return action;
    };
    // One line per dialog: its single instance is kept by the dialog registry.
    auto dialog = [this, item](QMenu *menu, const char *text, const char *name, auto *tag) {
        using Dialog = std::remove_pointer_t<decltype(tag)>;
        return item(menu, text, name, [this] { TEditorDialog::ShowSingle<Dialog>(*this); });
    };
    auto table = [this, item](QMenu *menu, const char *text, const char *name,
                              TGridTable &(TProjectSession::*which)() const) {
        return item(menu, text, name, [this, which] { (m_session.*which)().ShowEditor(); });
    };

    dialog(dataMenu, "&Title", "DataTitle", static_cast<TdlgTitle *>(nullptr));
    m_unitsMenu = dataMenu->addMenu(QStringLiteral("&Units"));
    m_unitsMenu->setObjectName(QStringLiteral("OptionsUnits"));
    m_unitsGroup = new QActionGroup(this);
    m_unitsGroup->setExclusive(true);
    const struct
    {
        const char *text;
        const char *name;
        int units;
    } items[] = {{"&English Units (lbs, slug, ft)", "EnglishUnitsItem", 1},
                 {"&SI Units (kN, Mg, m)", "SIUnitsItem", 2}};
    for (const auto &entry : items) {
        QAction *item = m_unitsMenu->addAction(QString::fromLatin1(entry.text));
        item->setObjectName(QString::fromLatin1(entry.name));
        item->setCheckable(true);
        item->setData(entry.units);
        m_unitsGroup->addAction(item);
        const int units = entry.units;
        connect(item, &QAction::triggered, this,
                [this, units] { Guarded([=, this] { UnitsClick(units); }); });
    }
    connect(m_unitsMenu, &QMenu::aboutToShow, this, [this] { UnitsMenuPopup(); });
    dataMenu->addSeparator();

    dialog(dataMenu, "Option of Foundation System", "OptionofFoundationSystem1",
           static_cast<TfrmLayout *>(nullptr));
    QMenu *loading = dataMenu->addMenu(QStringLiteral("Option of Loading"));
    loading->setObjectName(QStringLiteral("OptionofLoading1"));
    const char *const loadingItems[][2] = {{"Harmonic Loading", "HarmonicLoading1"},
                                           {"Transient Loading", "TransientLoading1"},
                                           {"Random Loading", "RandomLoading1"}};
    for (int type = 1; type <= 3; ++type) {
        QAction *action = item(loading, loadingItems[type - 1][0], loadingItems[type - 1][1],
                               [this, type] { LoadingTypeClick(type); });
        action->setCheckable(true);
    }
    dataMenu->addSeparator();
    dialog(dataMenu, "Option of Foundation Shape", "OptionofFoundationShape1",
           static_cast<TfrmShape *>(nullptr));
    dialog(dataMenu, "Footing Mass Parameters", "FootingMassParameters1",
           static_cast<TfrmMassdata *>(nullptr));
    item(dataMenu, "Foundation Dimension and Constants", "FoundationDimensionandConstants1",
         [this] { FoundationDimensionClick(); });
    table(dataMenu, "Foundation Layer", "FoundationLayer1", &TProjectSession::MultiElement);
    dataMenu->addSeparator();
    dialog(dataMenu, "Pile Cap Shape/Dimension", "PileCapShapeDimension1",
           static_cast<TfrmShape *>(nullptr));
    dialog(dataMenu, "Pile Cap Mass Properties", "PilecapDimension1",
           static_cast<TfrmNCPileProperties *>(nullptr));
    table(dataMenu, "Pile Coordinates", "PileCoordinates1", &TProjectSession::Pilecoord);
    dialog(dataMenu, "&Pile Properties", "PileProperties1",
           static_cast<TfrmCPileProperties *>(nullptr));
    table(dataMenu, "Pile Elements", "PileGroupArrangement1", &TProjectSession::PileData);
    dataMenu->addSeparator();
    item(dataMenu, "Soil &Layer Data", "SoilLayerCoordinates1", [this] { SoilLayerClick(); });
    dialog(dataMenu, "Soil Data Below Footing/PileTip", "SoilDataBelowFoundationTip1",
           static_cast<TfrmTipsoil *>(nullptr));
    item(dataMenu, "Side Soil of Fondation", "Sidesoilpilecap1", [this] { SideSoilClick(); });
    table(dataMenu, "Soil Column Layer", "SoilLayerBelowFoundation1", &TProjectSession::Multisoil);
    dataMenu->addSeparator();
    QMenu *harmonic = dataMenu->addMenu(QStringLiteral("Harmonic Loading Data"));
    harmonic->setObjectName(QStringLiteral("HarmonicLoadingDataMenu"));
    harmonic->menuAction()->setObjectName(QStringLiteral("HarmonicLoadingData1"));
    connect(harmonic, &QMenu::aboutToShow, this, [this] { HarmonicMenuPopup(); });
    item(harmonic, "Quadratic", "Quadratic1", [this] { HarmonicKindClick(1); })->setCheckable(true);
    item(harmonic, "NonQuadratic", "NonQuadratic1", [this] {
        HarmonicKindClick(0);
    })->setCheckable(true);
    dialog(dataMenu, "Transient Loading Data", "TransientLoadingData1",
           static_cast<Tfrmtransient *>(nullptr));
    dialog(dataMenu, "Random Loading Data", "RandomLoadingData1",
           static_cast<Tfrmrandom *>(nullptr));
    dataMenu->addSeparator();
    dialog(dataMenu, "Control &Options...", "OptionsControl", static_cast<TDlgOptions *>(nullptr));

    // A project that was opened or built anew brings its own loading type.
    connect(&m_session, &TProjectSession::projectReplaced, this,
            [this] { Guarded([this] { UpdateLoadingMenu(); }); });
}

void TMainForm::CreateViewGeometryMenu()
{
    m_viewGeometryMenu = menuBar()->addMenu(QStringLiteral("&View Geometry"));
    m_viewGeometryMenu->setObjectName(QStringLiteral("ViewGeometryMenu"));
    connect(m_viewGeometryMenu, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { FlushActiveChild(); }); });
    // Each view exists once; the menu brings it to the front or creates it.
    const auto addView = [this](const QString &text, const QString &itemName,
                                const QString &viewName, const TDialogRegistry::Factory &create) {
        QAction *item = m_viewGeometryMenu->addAction(text);
        item->setObjectName(itemName);
        connect(item, &QAction::triggered, this,
                [this, viewName, create] { Guarded([&] { m_dialogs.Show(viewName, create); }); });
    };
    addView(QStringLiteral("Top View"), QStringLiteral("TopViewItem"),
            QStringLiteral("TDlgTopView"),
            [this] { return new TDlgTopView(m_session, m_prompter); });
    addView(QStringLiteral("Side View (XZ-Plane)"), QStringLiteral("SideViewXZItem"),
            QStringLiteral("TDlgSideViewXZ"),
            [this] { return new TDlgSideView(TViewPlane::XZ, m_session, m_prompter); });
    addView(QStringLiteral("Side View (YZ-Plane)"), QStringLiteral("SideViewYZItem"),
            QStringLiteral("TDlgSideViewYZ"),
            [this] { return new TDlgSideView(TViewPlane::YZ, m_session, m_prompter); });
    QAction *view3D = m_viewGeometryMenu->addAction(QStringLiteral("3D View"));
    view3D->setObjectName(QStringLiteral("N3DView1"));
    connect(view3D, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (m_computation)
                m_computation->View3DClick();
        });
    });
}

void TMainForm::CreateComputationMenu()
{
    m_computationMenu = menuBar()->addMenu(QStringLiteral("&Computation"));
    m_computationMenu->setObjectName(QStringLiteral("ComputationMenu"));
    TComputationHost host;
    host.Save = [this] {
        return FileSave();
    };
    host.FileName = [this] {
        return Project().FileName;
    };
    host.EditorPath = [this] {
        return EditorPath();
    };
    host.FlushActiveChild = [this] {
        FlushActiveChild();
    };
    host.LoadResults = [this](const QString &plotFile) {
        return LoadResults(plotFile, false);
    };
    m_computation = new TComputationCommands(std::move(host), m_prompter, this);
    m_computation->FillComputationMenu(m_computationMenu);
}

void TMainForm::CreateGraphicsMenu()
{
    m_graphicsMenu = menuBar()->addMenu(QStringLiteral("&Graphics"));
    m_graphicsMenu->setObjectName(QStringLiteral("GraphicsMenu"));
    m_graphics = new TGraphicsMenu(
        m_graphicsMenu, m_plots, {m_mdiArea, menuBar(), &m_prompter},
        [this] { return m_session.HasProject() ? &Project() : nullptr; }, this);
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
                    m_plots,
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

void TMainForm::CreateWindowMenu()
{
    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("WindowMenu"));
    AddAction(m_windowMenu, QStringLiteral("&Cascade"), QStringLiteral("WindowCascadeItem"),
              &TMainForm::WindowCascadeClick);
    AddAction(m_windowMenu, QStringLiteral("&Arrange Icons"), QStringLiteral("WindowArrangeItem"),
              &TMainForm::WindowArrangeClick);
    m_windowSeparator = m_windowMenu->addSeparator();
    m_windowSeparator->setObjectName(QStringLiteral("WindowListSeparator"));
    m_windowSeparator->setVisible(false);
    for (int i = 0; i < MaxWindowItems; ++i) {
        QAction *item = m_windowMenu->addAction(QString());
        item->setObjectName(QStringLiteral("WindowListItem") + QString::number(i + 1));
        item->setVisible(false);
        connect(item, &QAction::triggered, this,
                [this, i] { Guarded([=, this] { WindowListClick(i); }); });
        m_windowItems << item;
    }
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this] { WindowMenuPopup(); });
}

void TMainForm::CreateHelpMenu()
{
    QMenu *helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("HelpMenu"));
    (new THelpCommands(this, m_prompter))->AddTo(helpMenu);
    helpMenu->addSeparator();
    AddAction(helpMenu, QStringLiteral("&About..."), QStringLiteral("HelpAboutItem"),
              &TMainForm::HelpAboutClick);
    connect(helpMenu, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { FlushActiveChild(); }); });
}

// Errors

bool TMainForm::Guarded(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const ETremolaError &error) {
        ShowError(error.Message);
    } catch (const std::exception &error) {
        ShowError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void TMainForm::ShowError(const QString &text)
{
    m_prompter.Error(this, text);
}

// Project

void TMainForm::UpdateTitle()
{
    setWindowTitle(TVersionInfo::ProgramTitle() + QStringLiteral(" - ") +
                   TFileNames::DisplayName(Project().FileName));
}

void TMainForm::ReplaceByNewProject()
{
    m_session.NewProject();
    m_incompleteRead = false;
    UpdateTitle();
}

bool TMainForm::ReplaceByFile(const QString &path)
{
    QString error;
    const bool read = Guarded([&] { error = m_session.OpenProject(path); });
    if (!m_session.HasProject())
        m_session.NewProject();
    m_incompleteRead = !read || !error.isEmpty();
    UpdateTitle();
    const QString plotFile = TDataFileWriter::ChangeExtension(path, QStringLiteral(".dnp"));
    if (QFileInfo::exists(plotFile))
        LoadResults(plotFile, false);
    if (!error.isEmpty())
        ShowError(error);
    return read && error.isEmpty();
}

bool TMainForm::CheckSave()
{
    if (!IsModified())
        return true;
    switch (m_prompter.Confirm(this, QStringLiteral("Do you want to save any changes?"))) {
    case TPrompter::Yes:
        return FileSave();
    case TPrompter::No:
        return true;
    case TPrompter::Cancel:
        break;
    }
    return false;
}

void TMainForm::OpenFileName(const QString &path)
{
    QDir::setCurrent(QFileInfo(path).absolutePath());
    if (ReplaceByFile(path))
        UpdatePrevFile(path);
}

void TMainForm::OpenDroppedFile(const QString &path)
{
    if (!CheckSave())
        return;
    QDir::setCurrent(QFileInfo(path).absolutePath());
    ReplaceByFile(path);
}

bool TMainForm::FileSave()
{
    if (Project().FileName == TFileNames::NewDataFileName() || m_incompleteRead)
        return FileSaveAs();
    return WriteProject();
}

bool TMainForm::FileSaveAs()
{
    const QString previous = Project().FileName;
    const QString title =
        QStringLiteral("Save ") + TFileNames::DisplayName(previous) + QStringLiteral(" As");
    const QString path =
        m_prompter.SaveFileName(this, title, previous, FileFilter(), TFileNames::DataFileSuffix());
    if (path.isEmpty())
        return false;
    Project().FileName = path;
    UpdateTitle();
    if (!WriteProject()) {
        // The project stays what it was: its file was not written under the new name.
        Project().FileName = previous;
        UpdateTitle();
        return false;
    }
    UpdatePrevFile(path);
    return true;
}

bool TMainForm::WriteProject()
{
    if (!Guarded([this] { Project().SaveToFile(); }))
        return false;
    m_incompleteRead = false;
    return true;
}

// Settings and recent files

void TMainForm::UpdatePrevFile(const QString &path)
{
    m_settings.RecentFiles.UpdatePrevFile(path);
    UpdateRegistry();
}

void TMainForm::UpdateRegistry()
{
    m_settings.Write(m_store);
}

// File menu

void TMainForm::FileNewClick()
{
    if (CheckSave())
        ReplaceByNewProject();
}

void TMainForm::FileOpenClick()
{
    if (!CheckSave())
        return;
    const QString path =
        m_prompter.OpenFileName(this, QStringLiteral("Open"), QDir::currentPath(), FileFilter());
    if (!path.isEmpty())
        OpenFileName(path);
}

void TMainForm::FileExitClick()
{
    close();
}

void TMainForm::RecentFileClick(int index)
{
    // Taken before CheckSave: a Save As there puts its own file on top of the list.
    const QString path = m_settings.RecentFiles.Entry(index);
    if (path.isEmpty() || !CheckSave())
        return;
    OpenFileName(path);
}

void TMainForm::FileMenuPopup()
{
    FlushActiveChild();
    const TRecentFiles &recent = m_settings.RecentFiles;
    const QString currentDir = QDir::currentPath();
    for (int i = 0; i < m_recentItems.size(); ++i) {
        const bool used = i < recent.Count();
        m_recentItems[i]->setText(used ? EscapeAmpersands(recent.Caption(i, currentDir))
                                       : QString());
        m_recentItems[i]->setVisible(used);
    }
    m_recentSeparator->setVisible(recent.Count() > 0);
}

// Units

void TMainForm::UnitsMenuPopup()
{
    const int units = Project().UnitSystem;
    for (QAction *item : m_unitsGroup->actions())
        item->setChecked(item->data().toInt() == units);
}

void TMainForm::UnitsClick(int units)
{
    Project().SetUnitSystem(units);
    UnitsMenuPopup();
}

// Data menu

QAction *TMainForm::DataItem(const QString &name) const
{
    return m_dataMenu->findChild<QAction *>(name);
}

void TMainForm::DataMenuPopup()
{
    FlushActiveChild();
    // Which commands each foundation system offers, and the caption of its side soil.
    const struct
    {
        const char *type;
        bool pile, footing, layer, soilLayer, sideSoil, soilColumn;
        const char *sideSoilCaption;
    } systems[] = {
        {"HALF-SPACE", false, true, false, false, true, false, "Side Soil of Fondation"},
        {"PILE", true, false, false, true, true, false, "Side Soil of Pile Cap"},
        {"STRATUM", false, true, false, false, false, false, "Side Soil"},
        {"MULTILAYER", false, true, true, false, true, true, "Side Soil of Fondation"},
    };
    const TProgramData &project = Project();
    for (const auto &system : systems) {
        if (project.FoundationType != QLatin1String(system.type))
            continue;
        for (const char *name : {"PileProperties1", "PileGroupArrangement1", "PileCoordinates1",
                                 "PilecapDimension1", "PileCapShapeDimension1"})
            DataItem(QString::fromLatin1(name))->setEnabled(system.pile);
        for (const char *name : {"FoundationDimensionandConstants1", "FootingMassParameters1",
                                 "OptionofFoundationShape1"})
            DataItem(QString::fromLatin1(name))->setEnabled(system.footing);
        DataItem(QStringLiteral("FoundationLayer1"))->setEnabled(system.layer);
        DataItem(QStringLiteral("SoilLayerCoordinates1"))->setEnabled(system.soilLayer);
        DataItem(QStringLiteral("SoilDataBelowFoundationTip1"))->setEnabled(true);
        QAction *sideSoil = DataItem(QStringLiteral("Sidesoilpilecap1"));
        sideSoil->setEnabled(system.sideSoil);
        sideSoil->setText(QString::fromLatin1(system.sideSoilCaption));
        DataItem(QStringLiteral("SoilLayerBelowFoundation1"))->setEnabled(system.soilColumn);
        if (system.soilColumn) {
            // The soil column takes the foundation layers that the side soil does not cover;
            // it keeps at least its minimum rows, so that no layer data is wiped out.
            TGridTable &elements = m_session.MultiElement();
            TGridTable &column = m_session.Multisoil();
            if (elements.RowCount() > 1) {
                int rows = elements.RowCount() - m_session.D().RowCount();
                rows = std::max(rows, column.MinRows());
                if (column.MaxRows > 0)
                    rows = std::min(rows, column.MaxRows);
                if (rows != column.RowCount()) {
                    column.SetRowCount(rows);
                    column.ReopenEditor();
                }
            }
        }
    }
}

void TMainForm::UpdateDataMenu()
{
    const QString &type = Project().FoundationType;
    const bool pile = type == QLatin1String("PILE");
    if (!pile && type != QLatin1String("HALF-SPACE") && type != QLatin1String("STRATUM") &&
        type != QLatin1String("MULTILAYER"))
        return;
    for (const char *name : {"PileProperties1", "PileGroupArrangement1", "PileCoordinates1"})
        DataItem(QString::fromLatin1(name))->setEnabled(pile);
}

void TMainForm::UpdateLoadingMenu()
{
    const TProgramData &project = Project();
    const int type = project.LoadingType;
    const char *const dataItems[] = {"HarmonicLoadingData1", "TransientLoadingData1",
                                     "RandomLoadingData1"};
    const char *const typeItems[] = {"HarmonicLoading1", "TransientLoading1", "RandomLoading1"};
    for (int i = 0; i < 3; ++i) {
        DataItem(QString::fromLatin1(dataItems[i]))->setEnabled(type == i + 1);
        DataItem(QString::fromLatin1(typeItems[i]))->setChecked(type == i + 1);
    }
    // The dialogs of the loading types, the harmonic one by its kind.
    const QString harmonic = project.Quadratic == 1 ? TEditorDialog::NameOf<TfrmQuad>()
                                                    : TEditorDialog::NameOf<Tfrmharmonic>();
    const QString otherHarmonic = project.Quadratic == 1 ? TEditorDialog::NameOf<Tfrmharmonic>()
                                                         : TEditorDialog::NameOf<TfrmQuad>();
    const QString transient = TEditorDialog::NameOf<Tfrmtransient>();
    const QString random = TEditorDialog::NameOf<Tfrmrandom>();
    QString current;
    if (type == 1)
        current = harmonic;
    else if (type == 2)
        current = transient;
    else if (type == 3)
        current = random;
    if (current.isEmpty() || !m_dialogs.Exists(current))
        return;
    for (const QString &name : {harmonic, otherHarmonic, transient, random}) {
        if (name != current)
            m_dialogs.Close(name);
    }
}

void TMainForm::LoadingTypeClick(int loadingType)
{
    // A changed choice is a change of the project: the save question must not lose it.
    if (Project().LoadingType != loadingType)
        SetModified(true);
    Project().LoadingType = loadingType;
    UpdateLoadingMenu();
}

void TMainForm::HarmonicMenuPopup()
{
    const int quadratic = Project().Quadratic;
    if (quadratic != 0 && quadratic != 1)
        return;
    DataItem(QStringLiteral("Quadratic1"))->setChecked(quadratic == 1);
    DataItem(QStringLiteral("NonQuadratic1"))->setChecked(quadratic == 0);
}

void TMainForm::HarmonicKindClick(int quadratic)
{
    if (quadratic == 1)
        TEditorDialog::ShowSingle<TfrmQuad>(*this);
    else
        TEditorDialog::ShowSingle<Tfrmharmonic>(*this);
    if (Project().Quadratic != quadratic)
        SetModified(true);
    Project().Quadratic = quadratic;
    DataItem(QStringLiteral("Quadratic1"))->setChecked(quadratic == 1);
    DataItem(QStringLiteral("NonQuadratic1"))->setChecked(quadratic == 0);
}

void TMainForm::FoundationDimensionClick()
{
    const int code = Project().FoundationCode;
    if (code == 1 || code == 3)
        TEditorDialog::ShowSingle<TfrmFoundations>(*this);
    else if (code == 4)
        TEditorDialog::ShowSingle<TfrmMultimat>(*this);
}

void TMainForm::SoilLayerClick()
{
    if (Project().FoundationCode == 2)
        m_session.D().ShowEditor();
}

void TMainForm::SideSoilClick()
{
    switch (Project().FoundationCode) {
    case 1:
        m_session.D1().ShowEditor();
        break;
    case 2:
        m_session.pilecapsoil().ShowEditor();
        break;
    case 3:
    case 4:
        m_session.D().ShowEditor();
        break;
    default:
        break;
    }
}

// Window menu

QList<QMdiSubWindow *> TMainForm::ChildWindows() const
{
    return m_mdiArea->subWindowList(QMdiArea::CreationOrder);
}

void TMainForm::WindowMenuPopup()
{
    const QList<QMdiSubWindow *> children = ChildWindows();
    for (int i = 0; i < m_windowItems.size(); ++i) {
        const bool used = i < children.size();
        m_windowItems[i]->setText(used ? EscapeAmpersands(children[i]->windowTitle()) : QString());
        m_windowItems[i]->setVisible(used);
    }
    m_windowSeparator->setVisible(!children.isEmpty());
}

void TMainForm::WindowCascadeClick()
{
    m_mdiArea->cascadeSubWindows();
}

void TMainForm::WindowArrangeClick()
{
    // Minimised child windows in rows from the bottom left corner of the frame.
    const QSize area = m_mdiArea->viewport()->size();
    int x = 0;
    int bottom = area.height();
    for (QMdiSubWindow *child : ChildWindows()) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            bottom -= size.height();
        }
        child->move(x, bottom - size.height());
        x += size.width();
    }
}

void TMainForm::WindowListClick(int index)
{
    const QList<QMdiSubWindow *> children = ChildWindows();
    if (index < 0 || index >= children.size())
        return;
    QMdiSubWindow *child = children[index];
    if (child->isMinimized())
        child->showNormal();
    m_mdiArea->setActiveSubWindow(child);
}

// Child windows

void TMainForm::FlushActiveChild()
{
    QMdiSubWindow *child = m_mdiArea->currentSubWindow();
    if (!child)
        return;
    if (auto *form = dynamic_cast<TChildForm *>(child->widget()))
        form->FormDeactivate();
}

void TMainForm::CloseChildWindows()
{
    m_mdiArea->closeAllSubWindows();
}

void TMainForm::RefreshOpenEditors()
{
    for (QMdiSubWindow *child : ChildWindows()) {
        if (auto *form = dynamic_cast<TChildForm *>(child->widget()))
            form->FormActivate();
    }
    for (TGridTable *table : m_session.Tables())
        table->ReopenEditor();
}

// Results

bool TMainForm::LoadResults(const QString &path, bool reportErrors)
{
    // An open plot window shows curves the read is about to replace.
    m_graphics->ClosePlotWindows();
    const bool loaded = TPlotFileReader::LoadPlotFile(m_plots, Project(), path);
    if (!loaded && reportErrors)
        m_prompter.Information(this, TPlotFileReader::FailureMessage());
    m_plots.ResultsLoaded = loaded;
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
        FlushActiveChild();
        mayClose = CheckSave();
    });
    if (!mayClose) {
        event->ignore();
        return;
    }
    UpdateRegistry();
    CloseChildWindows();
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
        Guarded([&] { OpenDroppedFile(path); });
    event->acceptProposedAction();
}

} // namespace tremola
