#include "editors/tfrmmassdata.h"
#include "entry/numberformat.h"
#include "entry/tdataedit.h"
#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "scriptedprompter.h"
#include "shell/tdialogregistry.h"
#include "shell/tdlgtitle.h"
#include "shell/tdocument.h"
#include "shell/teditorcontext.h"
#include "shell/tusersettings.h"
#include "tables/tgridtable.h"
#include "tables/ttableeditors.h"
#include "tables/ttableform.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace tremola;

// The document's undo history: a scripted series of edits in editor dialogs, table editors and
// menu commands, undone and redone, must give back the data file byte for byte.
class tst_Document : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void undoAndRedoRestoreTheDataFile_data();
    void undoAndRedoRestoreTheDataFile();
    void savedStateIsClean();
    void replacingStartsHistoryAnew();

private:
    QByteArray dataFile() const;
    TEditorContext context() { return {*m_document, m_prompter, *m_dialogs, m_settings}; }
    TTableForm *tableEditor(TGridTable &table) const;
    void editDialogs(int &steps);
    void editTables(int &steps);

    std::unique_ptr<TDocument> m_document;
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<TDialogRegistry> m_dialogs;
    std::unique_ptr<TTableEditors> m_editors;
    TUserSettings m_settings;
    ScriptedPrompter m_prompter;
};

void tst_Document::init()
{
    m_prompter.clear();
    m_document = std::make_unique<TDocument>();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1200, 900);
    m_area->show();
    m_dialogs = std::make_unique<TDialogRegistry>(m_area.get());
    m_editors = std::make_unique<TTableEditors>(&m_prompter, m_area.get());
    m_document->Session().SetEditorHost(m_editors.get());
}

void tst_Document::cleanup()
{
    for (TGridTable *table : m_document->Session().Tables())
        table->HideEditor();
    m_editors.reset();
    m_area.reset();
    m_dialogs.reset();
    m_document.reset();
}

QByteArray tst_Document::dataFile() const
{
    return TDataFileWriter(m_document->Project()).DataFileText();
}

TTableForm *tst_Document::tableEditor(TGridTable &table) const
{
    table.ShowEditor();
    return m_editors->Form(table);
}

// The title and a mass value typed into their dialogs, each stored when the dialog is left.
void tst_Document::editDialogs(int &steps)
{
    auto *title = TEditorDialog::ShowSingle<TdlgTitle>(context());
    title->findChild<QLineEdit *>(QStringLiteral("TitleMemo"))->setText(QStringLiteral("Edited"));
    m_dialogs->FlushActive();
    ++steps;

    auto *mass = TEditorDialog::ShowSingle<TfrmMassdata>(context());
    auto *field = mass->findChild<TDataEdit *>(QStringLiteral("DataEdit1"));
    field->setText(NumberFormat::G8(field->Number() + 7));
    m_dialogs->FlushActive();
    ++steps;
}

// A cell typed into a table editor, then a row added by its button.
void tst_Document::editTables(int &steps)
{
    TGridTable &table = m_document->Session().MassCal();
    TTableForm *form = tableEditor(table);
    QVERIFY(form);
    QTableView *grid = form->Grid();
    const QModelIndex index = grid->model()->index(0, 0);
    grid->setCurrentIndex(index);
    grid->edit(index);
    QTest::keyClicks(grid->indexWidget(index), QStringLiteral("42.5"));
    QVERIFY(form->CommitCell());
    QTRY_COMPARE(m_document->UndoStack().count(), steps + 1);
    ++steps;

    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("BtnAdd")), Qt::LeftButton);
    QTRY_COMPARE(m_document->UndoStack().count(), steps + 1);
    ++steps;
}

void tst_Document::undoAndRedoRestoreTheDataFile_data()
{
    QTest::addColumn<QString>("example");
    QTest::newRow("new project") << QString();
    QTest::newRow("half-space example") << QStringLiteral("compressor-halfspace.dnd");
    QTest::newRow("pile group example") << QStringLiteral("hammer-pilegroup.dnd");
}

void tst_Document::undoAndRedoRestoreTheDataFile()
{
    QFETCH(QString, example);
    if (example.isEmpty())
        m_document->NewProject();
    else
        QCOMPARE(m_document->OpenProject(QStringLiteral(TREMOLA_SOURCE_DIR "/examples/") + example),
                 QString());
    const QByteArray original = dataFile();
    const QString originalTitle = m_document->Project().Title;

    int steps = 0;
    editDialogs(steps);
    editTables(steps);
    m_document->SetUnitSystem(m_document->Project().UnitSystem == 1 ? 2 : 1);
    ++steps;
    QCOMPARE(m_document->UndoStack().count(), steps);
    const QByteArray edited = dataFile();
    QVERIFY(edited != original);
    QVERIFY(m_document->IsModified());

    // The title dialog stays open through the undo and shows what the project holds.
    auto *title = TEditorDialog::ShowSingle<TdlgTitle>(context());
    auto *memo = title->findChild<QLineEdit *>(QStringLiteral("TitleMemo"));
    while (m_document->UndoStack().canUndo())
        m_document->Undo();
    QCOMPARE(dataFile(), original);
    QVERIFY(!m_document->IsModified());
    QCOMPARE(m_document->Project().Title, originalTitle);
    QCOMPARE(memo->text(), originalTitle);

    while (m_document->UndoStack().canRedo())
        m_document->Redo();
    QCOMPARE(dataFile(), edited);
    QVERIFY(m_document->IsModified());
    QCOMPARE(memo->text(), QStringLiteral("Edited"));
    QCOMPARE(m_prompter.log, QStringList());
}

// After a save the project is unmodified; undoing past the save marks it modified again, and
// coming back to the saved state clears the mark.
void tst_Document::savedStateIsClean()
{
    m_document->NewProject();
    QSignalSpy modified(m_document.get(), &TDocument::modifiedChanged);
    int steps = 0;
    editDialogs(steps);
    QVERIFY(m_document->IsModified());
    m_document->SetModified(false);
    QCOMPARE(modified.last().first().toBool(), false);

    m_document->Undo();
    QVERIFY(m_document->IsModified());
    QCOMPARE(modified.last().first().toBool(), true);
    m_document->Redo();
    QVERIFY(!m_document->IsModified());
    QCOMPARE(modified.last().first().toBool(), false);
}

// A new or opened project has no history; editors of the old project close before it goes.
void tst_Document::replacingStartsHistoryAnew()
{
    m_document->NewProject();
    int steps = 0;
    editDialogs(steps);
    QVERIFY(m_document->UndoStack().canUndo());
    QSignalSpy closing(m_document.get(), &TDocument::aboutToReplaceProject);
    m_document->NewProject();
    QCOMPARE(closing.count(), 1);
    QVERIFY(!m_document->UndoStack().canUndo());
    QVERIFY(!m_document->IsModified());
}

QTEST_MAIN(tst_Document)
#include "tst_document.moc"
