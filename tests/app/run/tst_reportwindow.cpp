#include "run/treportwindow.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using tremola::TReportWindow;

// The program's own reader of the project's texts: what it shows, find, copy and PDF export.
class tst_ReportWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsFileReadOnly();
    void unreadableFile();
    void find_data();
    void find();
    void copySelection();
    void exportPdf_data();
    void exportPdf();
    void print_data();
    void print();

private:
    QPlainTextEdit *text() const { return m_window->findChild<QPlainTextEdit *>(); }
    QLineEdit *findField() const
    {
        return m_window->findChild<QLineEdit *>(QStringLiteral("FindText"));
    }

    QTemporaryDir m_dir;
    QString m_file;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TReportWindow> m_window;
};

namespace {

const QByteArray Report("NATURAL FREQUENCIES\n"
                        "  Mode  f,Hz\n"
                        "  1     12.5\n"
                        "  2     22.5\n"
                        "Warnings: above 22.5 Hz the disk functions are extrapolated.\n");

} // namespace

void tst_ReportWindow::init()
{
    m_file = m_dir.filePath(QStringLiteral("job.dno"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Report);
    file.close();
    m_prompter.clear();
    m_window = std::make_unique<TReportWindow>(m_prompter);
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(m_window->Open(m_file, QStringLiteral("Output Text")));
}

void tst_ReportWindow::cleanup()
{
    QVERIFY2(m_prompter.fileNames.isEmpty(), "a scripted file name was not used");
    m_window.reset();
}

void tst_ReportWindow::showsFileReadOnly()
{
    QCOMPARE(text()->toPlainText(), QString::fromUtf8(Report));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Output Text - job.dno"));
    QVERIFY(text()->isReadOnly());
    QVERIFY(QFontInfo(text()->font()).fixedPitch());
    // Typing into the text changes nothing.
    m_window->show();
    text()->setFocus();
    QTest::keyClicks(text(), QStringLiteral("typed"));
    QTest::keyClick(text(), Qt::Key_Delete);
    QCOMPARE(text()->toPlainText(), QString::fromUtf8(Report));
}

void tst_ReportWindow::unreadableFile()
{
    const QString missing = m_dir.filePath(QStringLiteral("gone.dnr"));
    QVERIFY(!m_window->Open(missing, QStringLiteral("Processor-Run Notes")));
    QVERIFY(m_window->ReadFailure().contains(QStringLiteral("gone.dnr")));
    // The text shown before stays with its own name.
    QCOMPARE(m_window->FileName(), m_file);
    QCOMPARE(text()->toPlainText(), QString::fromUtf8(Report));
}

void tst_ReportWindow::find_data()
{
    QTest::addColumn<QString>("sought");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QList<int>>("lines"); // the block of each selection found, in turn
    QTest::newRow("next, going round") << QStringLiteral("22.5") << false << QList<int>{3, 4, 3};
    QTest::newRow("previous, going round") << QStringLiteral("22.5") << true << QList<int>{4, 3, 4};
    QTest::newRow("any case") << QStringLiteral("natural") << false << QList<int>{0, 0};
    QTest::newRow("not found") << QStringLiteral("ERROR") << false << QList<int>{-1};
}

void tst_ReportWindow::find()
{
    QFETCH(QString, sought);
    QFETCH(bool, backward);
    QFETCH(QList<int>, lines);
    m_window->show();
    QAction *showFind = m_window->findChild<QAction *>(QStringLiteral("ReportFind"));
    QCOMPARE(showFind->shortcut(), QKeySequence(QKeySequence::Find));
    showFind->trigger();
    QTest::keyClicks(findField(), sought);
    for (const int line : lines) {
        const bool found = backward ? m_window->FindPrevious() : m_window->FindNext();
        QCOMPARE(found, line >= 0);
        if (!found) {
            QVERIFY(!text()->textCursor().hasSelection());
            QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("FindNote"))->text(),
                     QStringLiteral("\"%1\" was not found.").arg(sought));
            continue;
        }
        QCOMPARE(text()->textCursor().selectedText().toLower(), sought.toLower());
        QCOMPARE(text()->textCursor().blockNumber(), line);
    }
}

void tst_ReportWindow::copySelection()
{
    m_window->show();
    findField()->setText(QStringLiteral("12.5"));
    QVERIFY(m_window->FindNext());
    m_window->findChild<QAction *>(QStringLiteral("ReportCopy"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12.5"));
}

void tst_ReportWindow::exportPdf_data()
{
    QTest::addColumn<QString>("chosen"); // empty: the dialog was cancelled
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("message");
    QTest::newRow("chosen") << QStringLiteral("out/report.pdf") << true << QString();
    QTest::newRow("cancelled") << QString() << false << QString();
    QTest::newRow("folder missing") << QStringLiteral("no such folder/report.pdf") << false
                                    << QStringLiteral("The PDF file %1 could not be written.");
}

void tst_ReportWindow::exportPdf()
{
    QFETCH(QString, chosen);
    QFETCH(bool, written);
    QFETCH(QString, message);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("out")));
    const QString target = chosen.isEmpty() ? QString() : m_dir.filePath(chosen);
    m_prompter.fileNames << target;
    m_window->findChild<QAction *>(QStringLiteral("ReportExportPdf"))->trigger();
    // Proposed beside the text, named after it.
    QCOMPARE(m_prompter.proposedNames, QStringList{m_dir.filePath(QStringLiteral("job-dno.pdf"))});
    QCOMPARE(m_prompter.messages(),
             message.isEmpty() ? QStringList{}
                               : QStringList{message.arg(QDir::toNativeSeparators(target))});
    if (!written) {
        QVERIFY(target.isEmpty() || !QFile::exists(target));
        return;
    }
    QFile pdf(target);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() > 1000);
}

void tst_ReportWindow::print_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("whole text") << false << true;
    QTest::newRow("selection") << true << true;
    QTest::newRow("cancelled") << false << false;
}

void tst_ReportWindow::print()
{
    QFETCH(bool, selection);
    QFETCH(bool, accepted);
    if (selection)
        QVERIFY(text()->find(QStringLiteral("Warnings")));
    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    QFile::remove(printed);
    m_prompter.printers.enqueue([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        if (selection)
            printer.setPrintRange(QPrinter::Selection);
        return accepted;
    });
    m_window->Print();
    // A selection is offered as what to print only when there is one.
    QCOMPARE(m_prompter.log,
             QStringList{QStringLiteral("print: Output Text - job.dno") +
                         (selection ? QStringLiteral(" (selection offered)") : QString())});
    QCOMPARE(QFileInfo::exists(printed), accepted);
}

QTEST_MAIN(tst_ReportWindow)
#include "tst_reportwindow.moc"
