#include "editors/teditorsmenu.h"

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
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "shell/tcommandguard.h"
#include "shell/tdlgoptions.h"
#include "shell/tdlgtitle.h"
#include "shell/tdocument.h"
#include "verdict/tdlgoperatingdata.h"

#include <QActionGroup>
#include <QMenu>

#include <algorithm>

namespace tremola {

TEditorsMenu::TEditorsMenu(QMenu *menu, const TEditorContext &context, QWidget *window)
    : QObject(window), m_menu(menu), m_context(context), m_window(window)
{
    connect(menu, &QMenu::aboutToShow, this, [this] {
        TCommandGuard::Run(m_context.Prompter, m_window, [this] { DataMenuPopup(); });
    });

    AddDialog<TdlgTitle>(menu, "&Title", "DataTitle");
    AddUnitsMenu();
    menu->addSeparator();

    AddDialog<TfrmLayout>(menu, "Option of Foundation System", "OptionofFoundationSystem1");
    AddLoadingMenu();
    menu->addSeparator();
    AddDialog<TfrmShape>(menu, "Option of Foundation Shape", "OptionofFoundationShape1");
    AddDialog<TfrmMassdata>(menu, "Footing Mass Parameters", "FootingMassParameters1");
    AddItem(menu, "Foundation Dimension and Constants", "FoundationDimensionandConstants1",
            [this] { FoundationDimensionClick(); });
    AddTable(menu, "Foundation Layer", "FoundationLayer1", &TProjectSession::MultiElement);
    menu->addSeparator();
    AddDialog<TfrmShape>(menu, "Pile Cap Shape/Dimension", "PileCapShapeDimension1");
    AddDialog<TfrmNCPileProperties>(menu, "Pile Cap Mass Properties", "PilecapDimension1");
    AddTable(menu, "Pile Coordinates", "PileCoordinates1", &TProjectSession::Pilecoord);
    AddDialog<TfrmCPileProperties>(menu, "&Pile Properties", "PileProperties1");
    AddTable(menu, "Pile Elements", "PileGroupArrangement1", &TProjectSession::PileData);
    menu->addSeparator();
    AddItem(menu, "Soil &Layer Data", "SoilLayerCoordinates1", [this] { SoilLayerClick(); });
    AddDialog<TfrmTipsoil>(menu, "Soil Data Below Footing/PileTip", "SoilDataBelowFoundationTip1");
    AddItem(menu, "Side Soil of Fondation", "Sidesoilpilecap1", [this] { SideSoilClick(); });
    AddTable(menu, "Soil Column Layer", "SoilLayerBelowFoundation1", &TProjectSession::Multisoil);
    menu->addSeparator();
    AddHarmonicMenu();
    AddDialog<Tfrmtransient>(menu, "Transient Loading Data", "TransientLoadingData1");
    AddDialog<Tfrmrandom>(menu, "Random Loading Data", "RandomLoadingData1");
    menu->addSeparator();
    AddDialog<TDlgOperatingData>(menu, "Operating &Data...", "OperatingData1");
    AddDialog<TDlgOptions>(menu, "Control &Options...", "OptionsControl");

    // A project that was opened or built anew, or restored by undo, brings its own foundation
    // system and loading type; an edit may have changed the foundation system.
    for (auto signal : {&TDocument::projectReplaced, &TDocument::projectRestored}) {
        connect(&m_context.Document, signal, this, [this] {
            TCommandGuard::Run(m_context.Prompter, m_window, [this] {
                UpdateDataMenu();
                UpdateLoadingMenu();
            });
        });
    }
    connect(&m_context.Document, &TDocument::projectChanged, this, [this] {
        TCommandGuard::Run(m_context.Prompter, m_window, [this] { UpdateDataMenu(); });
    });
}

TProjectSession &TEditorsMenu::Session() const
{
    return m_context.Document.Session();
}

QAction *TEditorsMenu::AddItem(QMenu *menu, const char *text, const char *name,
                               std::function<void()> command)
{
    QAction *action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this,
            [this, command] { TCommandGuard::Run(m_context.Prompter, m_window, command); });
    return action;
}

// One line per dialog: its single instance is kept by the dialog registry.
template <class Dialog>
QAction *TEditorsMenu::AddDialog(QMenu *menu, const char *text, const char *name)
{
    return AddItem(menu, text, name, [this] { TEditorDialog::ShowSingle<Dialog>(m_context); });
}

QAction *TEditorsMenu::AddTable(QMenu *menu, const char *text, const char *name,
                                TGridTable &(TProjectSession::*which)() const)
{
    return AddItem(menu, text, name, [this, which] { (Session().*which)().ShowEditor(); });
}

void TEditorsMenu::AddUnitsMenu()
{
    m_unitsMenu = m_menu->addMenu(QStringLiteral("&Units"));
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
        QAction *item = AddItem(m_unitsMenu, entry.text, entry.name,
                                [this, units = entry.units] { UnitsClick(units); });
        item->setCheckable(true);
        item->setData(entry.units);
        m_unitsGroup->addAction(item);
    }
    connect(m_unitsMenu, &QMenu::aboutToShow, this, [this] { UnitsMenuPopup(); });
}

void TEditorsMenu::AddLoadingMenu()
{
    QMenu *loading = m_menu->addMenu(QStringLiteral("Option of Loading"));
    loading->setObjectName(QStringLiteral("OptionofLoading1"));
    const char *const loadingItems[][2] = {{"Harmonic Loading", "HarmonicLoading1"},
                                           {"Transient Loading", "TransientLoading1"},
                                           {"Random Loading", "RandomLoading1"}};
    for (int type = 1; type <= 3; ++type) {
        QAction *action = AddItem(loading, loadingItems[type - 1][0], loadingItems[type - 1][1],
                                  [this, type] { LoadingTypeClick(type); });
        action->setCheckable(true);
    }
}

void TEditorsMenu::AddHarmonicMenu()
{
    QMenu *harmonic = m_menu->addMenu(QStringLiteral("Harmonic Loading Data"));
    harmonic->setObjectName(QStringLiteral("HarmonicLoadingDataMenu"));
    harmonic->menuAction()->setObjectName(QStringLiteral("HarmonicLoadingData1"));
    connect(harmonic, &QMenu::aboutToShow, this, [this] { HarmonicMenuPopup(); });
    AddItem(harmonic, "Quadratic", "Quadratic1", [this] {
        HarmonicKindClick(1);
    })->setCheckable(true);
    AddItem(harmonic, "NonQuadratic", "NonQuadratic1", [this] {
        HarmonicKindClick(0);
    })->setCheckable(true);
}

QAction *TEditorsMenu::DataItem(const QString &name) const
{
    return m_menu->findChild<QAction *>(name);
}

void TEditorsMenu::Trigger(const QString &itemName)
{
    DataMenuPopup();
    QAction *item = DataItem(itemName);
    if (item && item->isEnabled())
        item->trigger();
}

// Units

void TEditorsMenu::UnitsMenuPopup()
{
    const int units = m_context.Document.Project().UnitSystem;
    for (QAction *item : m_unitsGroup->actions())
        item->setChecked(item->data().toInt() == units);
}

void TEditorsMenu::UnitsClick(int units)
{
    m_context.Document.SetUnitSystem(units);
    UnitsMenuPopup();
}

// Data menu state

void TEditorsMenu::DataMenuPopup()
{
    m_context.Dialogs.FlushActive();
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
    const TProgramData &project = m_context.Document.Project();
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
        if (system.soilColumn)
            FitSoilColumn();
    }
}

void TEditorsMenu::FitSoilColumn()
{
    // The soil column takes the foundation layers that the side soil does not cover; it keeps
    // at least its minimum rows, so that no layer data is wiped out.
    TGridTable &elements = Session().MultiElement();
    TGridTable &column = Session().Multisoil();
    if (elements.RowCount() <= 1)
        return;
    int rows = elements.RowCount() - Session().D().RowCount();
    rows = std::max(rows, column.MinRows());
    if (column.MaxRows > 0)
        rows = std::min(rows, column.MaxRows);
    if (rows != column.RowCount()) {
        column.SetRowCount(rows);
        column.ReopenEditor();
    }
}

void TEditorsMenu::UpdateDataMenu()
{
    const QString &type = m_context.Document.Project().FoundationType;
    const bool pile = type == QLatin1String("PILE");
    if (!pile && type != QLatin1String("HALF-SPACE") && type != QLatin1String("STRATUM") &&
        type != QLatin1String("MULTILAYER"))
        return;
    for (const char *name : {"PileProperties1", "PileGroupArrangement1", "PileCoordinates1"})
        DataItem(QString::fromLatin1(name))->setEnabled(pile);
}

void TEditorsMenu::UpdateLoadingMenu()
{
    const TProgramData &project = m_context.Document.Project();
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
    if (current.isEmpty() || !m_context.Dialogs.Exists(current))
        return;
    for (const QString &name : {harmonic, otherHarmonic, transient, random}) {
        if (name != current)
            m_context.Dialogs.Close(name);
    }
}

void TEditorsMenu::LoadingTypeClick(int loadingType)
{
    // A changed choice is a change of the project: the save question must not lose it.
    TDocument &document = m_context.Document;
    if (document.Project().LoadingType != loadingType)
        document.SetModified(true);
    document.Project().LoadingType = loadingType;
    document.Record();
    UpdateLoadingMenu();
}

void TEditorsMenu::HarmonicMenuPopup()
{
    const int quadratic = m_context.Document.Project().Quadratic;
    if (quadratic != 0 && quadratic != 1)
        return;
    DataItem(QStringLiteral("Quadratic1"))->setChecked(quadratic == 1);
    DataItem(QStringLiteral("NonQuadratic1"))->setChecked(quadratic == 0);
}

void TEditorsMenu::HarmonicKindClick(int quadratic)
{
    if (quadratic == 1)
        TEditorDialog::ShowSingle<TfrmQuad>(m_context);
    else
        TEditorDialog::ShowSingle<Tfrmharmonic>(m_context);
    TDocument &document = m_context.Document;
    if (document.Project().Quadratic != quadratic)
        document.SetModified(true);
    document.Project().Quadratic = quadratic;
    document.Record();
    DataItem(QStringLiteral("Quadratic1"))->setChecked(quadratic == 1);
    DataItem(QStringLiteral("NonQuadratic1"))->setChecked(quadratic == 0);
}

void TEditorsMenu::FoundationDimensionClick()
{
    const int code = m_context.Document.Project().FoundationCode;
    if (code == 1 || code == 3)
        TEditorDialog::ShowSingle<TfrmFoundations>(m_context);
    else if (code == 4)
        TEditorDialog::ShowSingle<TfrmMultimat>(m_context);
}

void TEditorsMenu::SoilLayerClick()
{
    if (m_context.Document.Project().FoundationCode == 2)
        Session().D().ShowEditor();
}

void TEditorsMenu::SideSoilClick()
{
    switch (m_context.Document.Project().FoundationCode) {
    case 1:
        Session().D1().ShowEditor();
        break;
    case 2:
        Session().pilecapsoil().ShowEditor();
        break;
    case 3:
    case 4:
        Session().D().ShowEditor();
        break;
    default:
        break;
    }
}

} // namespace tremola
