/*
 * Checks that each editor dialog opens from a TEditorContext alone, built from a document, a
 * scripted prompter, a dialog registry over a plain MDI area and user settings, with no main
 * window. It also checks that each dialog fits inside the frame of a main window of the default
 * size. One table pairs each dialog with the foundation code and loading type it needs, and both
 * tests draw their rows from it by index. Before each row, init builds a new project and a shown
 * area with a registry over it; cleanup destroys them afterwards.
 */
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
#include "entry/numberformat.h"
#include "entry/tdataedit.h"
#include "model/tprogramdata.h"
#include "scriptedprompter.h"
#include "shell/tdialogregistry.h"
#include "shell/tdlgoptions.h"
#include "shell/tdlgtitle.h"
#include "shell/tdocument.h"
#include "shell/teditorcontext.h"
#include "shell/tmainform.h"
#include "shell/tusersettings.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tremola;

namespace {

using Opener = std::function<QWidget *(const TEditorContext &)>;

// Wraps ShowSingle for dialog type T so that the table can hold every dialog type behind one
// function signature taking the context.
template <class T> Opener opener()
{
    return [](const TEditorContext &context) {
        return TEditorDialog::ShowSingle<T>(context);
    };
}

// Every editor dialog with the foundation system and loading type it belongs to.
struct EditorCase
{
    // The dialog's registry key, which the test looks the open dialog up by; it also names the
    // data row.
    const char *name;
    // A foundation code from 1 to 4, also used as the index into FoundationTypes.
    int foundationCode;
    Opener open;
    // Defaults to 1. The transient dialog's row sets 2 and the random dialog's row sets 3.
    int loadingType = 1;
};

const std::vector<EditorCase> &editors()
{
    // Built once on first call and shared by the data functions and the test functions, so an
    // index taken in a data function names the same dialog in the test.
    static const std::vector<EditorCase> cases = {
        {"TdlgTitle", 1, opener<TdlgTitle>()},
        {"TDlgOptions", 1, opener<TDlgOptions>()},
        {"TfrmLayout", 1, opener<TfrmLayout>()},
        {"TfrmShape", 1, opener<TfrmShape>()},
        {"TfrmMassdata", 1, opener<TfrmMassdata>()},
        {"TfrmFoundations", 1, opener<TfrmFoundations>()},
        {"TfrmMultimat", 4, opener<TfrmMultimat>()},
        {"TfrmNCPileProperties", 2, opener<TfrmNCPileProperties>()},
        {"TfrmCPileProperties", 2, opener<TfrmCPileProperties>()},
        {"TfrmTipsoil", 1, opener<TfrmTipsoil>()},
        {"Tfrmharmonic", 1, opener<Tfrmharmonic>()},
        {"TfrmQuad", 1, opener<TfrmQuad>()},
        {"Tfrmtransient", 1, opener<Tfrmtransient>(), 2},
        {"Tfrmrandom", 1, opener<Tfrmrandom>(), 3},
    };
    return cases;
}

// A value the field accepts, other than the one it shows.
long double anotherValue(const TDataEdit &field)
{
    const long double now = field.Number();
    // Tries one above and one below the shown value, then the two bounds. A field showing 0 with
    // range 0 to 10 gives 1; one showing 10 gives 9, because 11 is out of range.
    for (long double candidate : {now + 1, now - 1, field.MinVal(), field.MaxVal()}) {
        if (candidate != now && candidate >= field.MinVal() && candidate <= field.MaxVal())
            return candidate;
    }
    // Reached only when no candidate both differs and fits, as for a range of a single value.
    return now;
}

// Indexed by foundation code. Codes start at 1, so index 0 holds an empty text.
const char *const FoundationTypes[] = {"", "HALF-SPACE", "PILE", "STRATUM", "MULTILAYER"};

} // namespace

// The editors need only their context: the document, the prompter, the registry and the
// settings. Each opens as a child window of the registry's frame, shows the project and writes
// an edit back into it as one undo step.
class tst_EditorContext : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before and cleanup after each data row, so every row starts from a new
    // project, an empty area and an empty registry.
    void init();
    void cleanup();
    void opensWithoutMainWindow_data();
    void opensWithoutMainWindow();
    void fitsDefaultWindow_data();
    void fitsDefaultWindow();

private:
    // The document owns the project the dialogs edit. The area is the frame the registry opens the
    // dialogs in.
    std::unique_ptr<TDocument> m_document;
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<TDialogRegistry> m_dialogs;
    // The settings and the prompter live as long as the test object; the prompter is cleared in
    // init so one row's log does not reach the next.
    TUserSettings m_settings;
    ScriptedPrompter m_prompter;
};

void tst_EditorContext::init()
{
    m_prompter.clear();
    m_document = std::make_unique<TDocument>();
    // Each row starts from the defaults of a new project, so edits made by earlier rows do not
    // carry over.
    m_document->NewProject();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 800);
    m_area->show();
    // The registry opens dialogs as child windows of this area. The area is shown first so the
    // visibility check on the dialog can pass.
    m_dialogs = std::make_unique<TDialogRegistry>(m_area.get());
}

void tst_EditorContext::cleanup()
{
    // Destroying the area first removes its child windows, and the dialogs inside them, while the
    // registry and the document they were opened with still exist.
    m_area.reset();
    m_dialogs.reset();
    m_document.reset();
}

void tst_EditorContext::opensWithoutMainWindow_data()
{
    QTest::addColumn<int>("index");
    // One row per table entry, named after the dialog and carrying its index into the table.
    for (size_t i = 0; i < editors().size(); ++i)
        QTest::newRow(editors()[i].name) << int(i);
}

void tst_EditorContext::opensWithoutMainWindow()
{
    QFETCH(int, index);
    const EditorCase &editor = editors()[size_t(index)];
    TProgramData &project = m_document->Project();
    // The foundation system and loading type are set before the dialog opens, so it is built for
    // the system its table row names.
    project.FoundationCode = editor.foundationCode;
    project.FoundationType = QLatin1String(FoundationTypes[editor.foundationCode]);
    project.LoadingType = editor.loadingType;
    m_document->Record();
    // The context only refers to objects the test holds, so it stays valid for the whole row.
    const TEditorContext context{*m_document, m_prompter, *m_dialogs, m_settings};

    QWidget *dialog = editor.open(context);
    QVERIFY(dialog);
    // The registry finds the dialog under its class name, the same text as the table's name.
    QCOMPARE(m_dialogs->Find(QLatin1String(editor.name)), dialog);
    QVERIFY(dialog->isVisible());
    // A second command brings the same window to the front.
    QCOMPARE(editor.open(context), dialog);

    // An edit written back on closing is one step of the document's history.
    TDataEdit *field = nullptr;
    // Picks the first entry field that is both shown inside the dialog and enabled; fields hidden
    // for other foundation systems are passed over.
    for (TDataEdit *each : dialog->findChildren<TDataEdit *>()) {
        if (each->isVisibleTo(dialog) && each->isEnabled()) {
            field = each;
            break;
        }
    }
    // A dialog without such a field ends the row as skipped, not failed.
    if (!field)
        QSKIP("the dialog has no entry field");
    // The count is taken before the edit, so exactly one new step can be asserted after the close.
    const int steps = m_document->UndoStack().count();
    // The field gets a value it accepts that differs from the one it shows, so the close has a
    // real change to write.
    field->setText(NumberFormat::G8(anotherValue(*field)));
    field->setFocus();
    // Closing through the registry is what writes the edit back.
    m_dialogs->Close(QLatin1String(editor.name));
    QVERIFY(!m_dialogs->Exists(QLatin1String(editor.name)));
    // The whole edit is a single step of the undo history, and the document is marked modified.
    QCOMPARE(m_document->UndoStack().count(), steps + 1);
    QVERIFY(m_document->IsModified());
}

void tst_EditorContext::fitsDefaultWindow_data()
{
    // Uses the same rows, and so the same indices, as opensWithoutMainWindow.
    opensWithoutMainWindow_data();
}

// Every dialog opens wholly inside the frame of a main window of the default size.
void tst_EditorContext::fitsDefaultWindow()
{
    QFETCH(int, index);
    const EditorCase &editor = editors()[size_t(index)];
    QTemporaryDir dir;
    // The settings file sits in a temporary folder, so any stored window size cannot change the
    // frame under test.
    QSettings store(dir.filePath(QStringLiteral("settings.conf")), QSettings::IniFormat);
    TMainForm window(m_prompter, store);
    // The real main window, started with no arguments, is resized to its default size. The test
    // waits until it is exposed so the viewport's geometry is final before the dialog opens.
    window.Start({});
    window.resize(TMainForm::DefaultSize());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TProgramData &project = window.Project();
    project.FoundationCode = editor.foundationCode;
    // The loading type is left as the new project sets it; only the foundation system is set.
    project.FoundationType = QLatin1String(FoundationTypes[editor.foundationCode]);

    // The window's own context opens the dialog in the window's MDI area, so its parent must be a
    // QMdiSubWindow there.
    QWidget *dialog = editor.open(window.Context());
    auto *child = qobject_cast<QMdiSubWindow *>(dialog->parentWidget());
    QVERIFY(child);
    // The subwindow's geometry is compared with the viewport's rectangle, the area the child
    // windows are placed in. The failure message gives the dialog, its position and size, and the
    // frame's size.
    const QRect frame = window.MdiArea()->viewport()->rect();
    QVERIFY2(frame.contains(child->geometry()),
             qPrintable(QStringLiteral("%1 at %2,%3 size %4 x %5 in %6 x %7")
                            .arg(QLatin1String(editor.name))
                            .arg(child->x())
                            .arg(child->y())
                            .arg(child->width())
                            .arg(child->height())
                            .arg(frame.width())
                            .arg(frame.height())));
}

QTEST_MAIN(tst_EditorContext)
#include "tst_editorcontext.moc"
