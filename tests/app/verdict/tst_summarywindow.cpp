#include "model/tprogramdata.h"
#include "scriptedprompter.h"
#include "shell/tdialogregistry.h"
#include "shell/tdocument.h"
#include "shell/teditorcontext.h"
#include "shell/tusersettings.h"
#include "verdict/tcaseresult.h"
#include "verdict/tdesignsummary.h"
#include "verdict/tdesignsummaryform.h"
#include "verdict/toperatingdatafile.h"
#include "verdict/tstudycase.h"
#include "verdict/tsummarypage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tremola;

namespace {

const QString Example = QStringLiteral("compressor-halfspace");

// Running speeds on both sides of the natural frequencies, every kind of criterion and two
// points, so that every section of the summary has numbers.
const QByteArray OperatingData = "RunningSpeed=1500 rpm\n"
                                 "RunningSpeed=30 Hz\n"
                                 "ResonanceMargin=15\n"
                                 "Criteria=machines, severity-2, people-vertical\n"
                                 "LimitLine=5 mm/s\n"
                                 "LimitLine=0.1 mm\n"
                                 "LimitLine=0.01 g\n"
                                 "Point=Corner 2 1 0\n"
                                 "Point=Bearing 1 0.5 -0.5\n";

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The words of a text that are numbers ("14.96", "-0.5", "1.2E-5"), each as often as it
// stands there.
QStringList numbers(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?(E-?\\d+)?"));
    QStringList found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The design summary window: the page is the summary of the project's results (or of its
// study), and the PDF it writes holds every number of the summary.
class tst_SummaryWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void summarisesTheRun();
    void pdfHoldsEveryNumber();
    void printsThroughThePrinter_data();
    void printsThroughThePrinter();
    void studyCasesWhenComplete_data();
    void studyCasesWhenComplete();
    void verdictsCaseByCase_data();
    void verdictsCaseByCase();
    void neverSavedProject();
    void exportFailure();
    void followsOperatingData();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString dataFile() const { return path(Example + QStringLiteral(".dnd")); }
    TEditorContext context() { return {*m_document, m_prompter, *m_dialogs, m_settings}; }
    TDesignSummaryForm *show();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TDocument> m_document;
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<TDialogRegistry> m_dialogs;
    TUserSettings m_settings;
    ScriptedPrompter m_prompter;
};

void tst_SummaryWindow::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) reads the PDF back: run scripts/install-deps.sh");
}

void tst_SummaryWindow::init()
{
    m_prompter.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    const QString source = QStringLiteral(TREMOLA_SOURCE_DIR);
    QVERIFY(copyFile(source + QStringLiteral("/examples/") + Example + QStringLiteral(".dnd"),
                     dataFile()));
    // The engine's stored results of the example.
    for (const char *extension : {".dno", ".dnp", ".dnc"})
        QVERIFY(copyFile(source + QStringLiteral("/tests/engine/expected/") + Example +
                             QLatin1String(extension),
                         path(Example + QLatin1String(extension))));
    QFile side(TOperatingDataFile::FileName(dataFile()));
    QVERIFY(side.open(QIODevice::WriteOnly));
    side.write(OperatingData);
    side.close();

    m_document = std::make_unique<TDocument>();
    QCOMPARE(m_document->OpenProject(dataFile()), QString());
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 900);
    m_area->show();
    m_dialogs = std::make_unique<TDialogRegistry>(m_area.get());
}

void tst_SummaryWindow::cleanup()
{
    QVERIFY2(m_prompter.fileNames.isEmpty(), "a scripted file name was not used");
    m_dialogs->CloseAll();
    m_area.reset();
    m_dialogs.reset();
    m_document.reset();
}

TDesignSummaryForm *tst_SummaryWindow::show()
{
    return TDesignSummaryForm::ShowSummary(context());
}

void tst_SummaryWindow::summarisesTheRun()
{
    TDesignSummaryForm *form = show();
    QVERIFY(form);
    QCOMPARE(m_prompter.log, QStringList());
    // The same summary as the command line's for the project.
    const TOperatingData data =
        TOperatingDataFile::Read(TOperatingDataFile::FileName(dataFile())).Data;
    const TDesignSummary summary({TCaseResult::Load(dataFile(), QStringLiteral("project"))}, data);
    QCOMPARE(form->SummaryText(), summary.Text());
    QVERIFY(form->SummaryText().contains(QLatin1String("RESONANCE RISK")));
    QVERIFY(form->SummaryText().contains(QLatin1String("point Bearing")));
    // Shown as a page in the window, the picture of the foundation on it.
    const QString html = form->Page().Html();
    QVERIFY(html.contains(QLatin1String("<img src=")));
    QVERIFY(html.contains(QLatin1String("Compressor block on half-space")));
    // The second call brings the same window to the front.
    QCOMPARE(show(), form);
}

void tst_SummaryWindow::pdfHoldsEveryNumber()
{
    TDesignSummaryForm *form = show();
    QVERIFY(form);
    const QString pdf = path(QStringLiteral("out.pdf"));
    m_prompter.fileNames << pdf;
    form->ExportPdfClick();
    QCOMPARE(m_prompter.log, QStringList{QStringLiteral("save: Export PDF")});
    QCOMPARE(m_prompter.proposedNames, QStringList{path(Example + QStringLiteral(" summary.pdf"))});

    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    // One page.
    QCOMPARE(text.count(QLatin1Char('\f')), 1);
    QStringList onPage = numbers(text);
    const QStringList expected = numbers(form->SummaryText());
    QVERIFY(expected.size() > 60);
    for (const QString &number : expected) {
        QVERIFY2(onPage.removeOne(number),
                 qPrintable(QStringLiteral("%1 is not on the page").arg(number)));
    }
    for (const QString &line :
         {QStringLiteral("Very good"), QStringLiteral("Acceptable in offices"),
          QStringLiteral("WORST CASE: project"), QStringLiteral("Plan of the foundation")})
        QVERIFY2(text.simplified().contains(line), qPrintable(line));
}

void tst_SummaryWindow::printsThroughThePrinter_data()
{
    QTest::addColumn<bool>("accepted"); // the print dialog's answer
    QTest::newRow("printed") << true;
    QTest::newRow("cancelled") << false;
}

void tst_SummaryWindow::printsThroughThePrinter()
{
    QFETCH(bool, accepted);
    TDesignSummaryForm *form = show();
    QVERIFY(form);
    // The printer the dialog hands back writes a PDF file here.
    const QString printed = path(QStringLiteral("printed.pdf"));
    QPageLayout offered;
    m_prompter.printers.enqueue([&](QPrinter &printer) {
        offered = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return accepted;
    });
    form->PrintClick();
    QCOMPARE(offered.pageSize().id(), QPageSize::A4);
    QCOMPARE(offered.orientation(), QPageLayout::Portrait);
    QCOMPARE(m_prompter.log, QStringList{QStringLiteral("print: ") + form->windowTitle()});
    QCOMPARE(QFileInfo::exists(printed), accepted);
    if (accepted)
        QVERIFY(pdfText(printed).simplified().contains(QLatin1String("WORST CASE: project")));
}

void tst_SummaryWindow::studyCasesWhenComplete_data()
{
    QTest::addColumn<int>("casesRun");
    QTest::addColumn<bool>("changedSince");
    QTest::addColumn<QStringList>("names");
    // The default soil factors make three cases.
    QTest::newRow("every case") << 3 << false
                                << QStringList{QStringLiteral("soil x0.5"),
                                               QStringLiteral("soil x1"),
                                               QStringLiteral("soil x1.5")};
    QTest::newRow("a case missing") << 2 << false << QStringList{QStringLiteral("project")};
    QTest::newRow("no study") << 0 << false << QStringList{QStringLiteral("project")};
    QTest::newRow("project changed since") << 3 << true << QStringList{QStringLiteral("project")};
}

void tst_SummaryWindow::studyCasesWhenComplete()
{
    QFETCH(int, casesRun);
    QFETCH(bool, changedSince);
    QFETCH(QStringList, names);
    const QString study = path(Example + QStringLiteral(".study"));
    const std::vector<TVariation> variations = m_document->OperatingData().StudyCases();
    for (int i = 0; i < casesRun; ++i) {
        const QDir folder(TStudyCase::Folder(study, i));
        TStudyCase::Write(dataFile(), m_document->OperatingData(), variations[size_t(i)],
                          folder.path());
        // The project's own results stand for the case's run.
        for (const char *extension : {".dno", ".dnp", ".dnc"})
            QVERIFY(copyFile(path(Example + QLatin1String(extension)),
                             folder.filePath(Example + QLatin1String(extension))));
    }
    if (changedSince) {
        m_document->Project().Title += QStringLiteral(" changed");
        m_document->Project().SaveToFile();
    }
    const std::vector<TCaseResult> cases =
        TDesignSummaryForm::LoadCases(dataFile(), m_document->OperatingData());
    QStringList loaded;
    for (const TCaseResult &c : cases) {
        loaded << c.Name;
        QVERIFY2(c.HasResponse(), qPrintable(c.Failure));
    }
    QCOMPARE(loaded, names);
    TDesignSummaryForm *form = show();
    QVERIFY(form);
    QVERIFY(form->SummaryText().contains(QStringLiteral("Cases: %1\n").arg(names.size())));
    // A study's page judges each case alone too: one row per soil bound.
    const QString html = form->Page().Html();
    QCOMPARE(html.contains(QLatin1String("CRITERIA CASE BY CASE")), names.size() > 1);
    if (names.size() > 1)
        for (const QString &name : names)
            QVERIFY(html.contains(QStringLiteral("<tr><td>%1</td><td>Very good</td>").arg(name)));
}

void tst_SummaryWindow::verdictsCaseByCase_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("verdict");
    const QString worst = QStringLiteral(" - worst case soil x1, C.G., X at 25 Hz: amplitude "
                                         "0.005291 mm, velocity 0.8311 mm/s");
    // Sources with parentheses and colons of their own, zones with colons.
    QTest::newRow("chart") << QStringLiteral("General machinery vibration severity (Baxter & "
                                             "Bernhard (1967), as in Richart, Hall & Woods "
                                             "(1970)): Very good") +
                                  worst
                           << QStringLiteral("General machinery vibration severity")
                           << QStringLiteral("Very good");
    QTest::newRow("standard") << QStringLiteral("Vibration severity, class II, medium machines "
                                                "(ISO 10816-1:1995 Annex B (ISO 20816-1:2016)): "
                                                "A: newly commissioned") +
                                     worst
                              << QStringLiteral("Vibration severity, class II, medium machines")
                              << QStringLiteral("A: newly commissioned");
    QTest::newRow("out of range")
        << QStringLiteral("Human perception, vertical vibration (ISO 2631-2:1989, BS 6472:1992): "
                          "Not perceptible (frequency outside the source's range)") +
               worst
        << QStringLiteral("Human perception, vertical vibration")
        << QStringLiteral("Not perceptible (frequency outside the source's range)");
    QTest::newRow("limit") << QStringLiteral("Limit velocity 5 mm/s: EXCEEDED (120 % of the "
                                             "limit)") +
                                  worst
                           << QStringLiteral("Limit velocity 5 mm/s")
                           << QStringLiteral("EXCEEDED (120 % of the limit)");
}

void tst_SummaryWindow::verdictsCaseByCase()
{
    QFETCH(QString, line);
    QFETCH(QString, criterion);
    QFETCH(QString, verdict);
    const TSummaryPage page(
        QStringLiteral("DESIGN SUMMARY\nProject: x\n\nWORST CASE: soil x1\n"), QImage(),
        {{QStringLiteral("soil x0.5"), {}}, {QStringLiteral("soil x1"), {line}}});
    const QString html = page.Html();
    QVERIFY2(html.contains(QStringLiteral("<th>%1</th>").arg(criterion.toHtmlEscaped())),
             qPrintable(html));
    // The case without the criterion has an empty cell; the other its verdict, an exceeded
    // limit in red.
    QVERIFY(html.contains(QStringLiteral("<tr><td>soil x0.5</td><td></td></tr>")));
    const QString cell = verdict.contains(QLatin1String("EXCEEDED"))
                             ? QStringLiteral("<td style=\"color: #b00000\"><b>%1</b></td>")
                             : QStringLiteral("<td>%1</td>");
    QVERIFY2(html.contains(QStringLiteral("<tr><td>soil x1</td>") +
                           cell.arg(verdict.toHtmlEscaped()) + QStringLiteral("</tr>")),
             qPrintable(html));
}

void tst_SummaryWindow::neverSavedProject()
{
    m_document->NewProject();
    QCOMPARE(show(), nullptr);
    QCOMPARE(m_prompter.log,
             QStringList{QStringLiteral("info: The design summary is made from the results of a "
                                        "run: save the project and run the analysis first.")});
    QVERIFY(!m_dialogs->Exists(QStringLiteral("TDesignSummaryForm")));
}

void tst_SummaryWindow::exportFailure()
{
    TDesignSummaryForm *form = show();
    QVERIFY(form);
    const QString pdf = path(QStringLiteral("no such folder/out.pdf"));
    m_prompter.fileNames << pdf;
    form->ExportPdfClick();
    QCOMPARE(m_prompter.messages(),
             QStringList{QStringLiteral("Could not write ") + QDir::toNativeSeparators(pdf)});
    // A cancelled dialog writes nothing and says nothing.
    m_prompter.clear();
    m_prompter.fileNames << QString();
    form->ExportPdfClick();
    QCOMPARE(m_prompter.messages(), QStringList());
}

void tst_SummaryWindow::followsOperatingData()
{
    TDesignSummaryForm *form = show();
    QVERIFY(form);
    TOperatingData data = m_document->OperatingData();
    data.RunningSpeeds = {{50, TRunningSpeed::Unit::Hz}};
    m_document->SetOperatingData(data);
    QVERIFY(form->SummaryText().contains(QStringLiteral("50 Hz, band ±15 %: 42.5 to 57.5 Hz")));
    QVERIFY(!form->SummaryText().contains(QLatin1String("1500 rpm")));
}

QTEST_MAIN(tst_SummaryWindow)
#include "tst_summarywindow.moc"
