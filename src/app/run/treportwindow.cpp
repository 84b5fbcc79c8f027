#include "run/treportwindow.h"

#include "shell/tprompter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace tremola {

TReportWindow::TReportWindow(TPrompter &prompter, QWidget *parent)
    : QWidget(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("ReportWindow"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("ReportText"));
    m_text->setReadOnly(true);
    // Tables in the report line up only without wrapping, in a fixed-width font.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("FindText"));
    m_find->setPlaceholderText(QStringLiteral("Find"));
    m_find->setClearButtonEnabled(true);
    connect(m_find, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("FindNote"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_find, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(bar);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_note);

    AddAction(QStringLiteral("&Find"), QStringLiteral("ReportFind"), QKeySequence::Find,
              [this] { ShowFind(); });
    AddAction(QStringLiteral("Find &Next"), QStringLiteral("ReportFindNext"),
              QKeySequence::FindNext, [this] { FindNext(); });
    AddAction(QStringLiteral("Find &Previous"), QStringLiteral("ReportFindPrevious"),
              QKeySequence::FindPrevious, [this] { FindPrevious(); });
    AddAction(QStringLiteral("&Copy"), QStringLiteral("ReportCopy"), QKeySequence::Copy,
              [this] { Copy(); });
    AddAction(QStringLiteral("&Print..."), QStringLiteral("ReportPrint"), QKeySequence::Print,
              [this] { Print(); });
    AddAction(QStringLiteral("&Export to PDF..."), QStringLiteral("ReportExportPdf"),
              QKeySequence(), [this] { ExportPdf(); });
    for (QAction *action : actions()) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        bar->addWidget(button);
    }
}

QSize TReportWindow::sizeHint() const
{
    const QFontMetrics metrics(m_text->font());
    return {metrics.horizontalAdvance(QLatin1Char('M')) * 100,
            metrics.lineSpacing() * 30 + m_find->sizeHint().height()};
}

void TReportWindow::AddAction(const QString &text, const QString &name,
                              const QKeySequence &shortcut, const std::function<void()> &handler)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // Several report windows may be open: the keys act on the one that has the focus.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
}

bool TReportWindow::Open(const QString &fileName, const QString &title)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_failure = QStringLiteral("The file %1 could not be read: %2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    m_fileName = fileName;
    m_title = title;
    m_failure.clear();
    m_text->setPlainText(QString::fromUtf8(file.readAll()));
    m_note->clear();
    setWindowTitle(title + QStringLiteral(" - ") + QFileInfo(fileName).fileName());
    return true;
}

bool TReportWindow::Reload()
{
    return Open(m_fileName, m_title);
}

bool TReportWindow::Find(bool backward)
{
    const QString text = m_find->text();
    if (text.isEmpty()) {
        ShowFind();
        return false;
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_text->find(text, flags)) {
        m_note->clear();
        return true;
    }
    // Round the end of the text: search once more from the other end.
    const QTextCursor kept = m_text->textCursor();
    QTextCursor start(m_text->document());
    start.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    m_text->setTextCursor(start);
    if (m_text->find(text, flags)) {
        m_note->clear();
        return true;
    }
    m_text->setTextCursor(kept);
    m_note->setText(QStringLiteral("\"%1\" was not found.").arg(text));
    return false;
}

bool TReportWindow::FindNext()
{
    return Find(false);
}

bool TReportWindow::FindPrevious()
{
    return Find(true);
}

void TReportWindow::ShowFind()
{
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
}

void TReportWindow::Copy()
{
    // The find field keeps its own copy key when it has the focus.
    if (m_find->hasFocus() && m_find->hasSelectedText()) {
        m_find->copy();
        return;
    }
    m_text->copy();
}

void TReportWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    if (m_prompter.ChoosePrinter(this, printer, m_text->textCursor().hasSelection()))
        m_text->print(&printer);
}

void TReportWindow::ExportPdf()
{
    const QFileInfo source(m_fileName);
    const QString proposed = source.dir().filePath(source.completeBaseName() + QLatin1Char('-') +
                                                   source.suffix() + QStringLiteral(".pdf"));
    const QString fileName =
        m_prompter.SaveFileName(this, QStringLiteral("Export to PDF"), proposed,
                                QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (fileName.isEmpty())
        return;
    // QPdfWriter says nothing when it cannot write: the file is checked afterwards.
    QFile::remove(fileName);
    {
        QPdfWriter writer(fileName);
        writer.setTitle(windowTitle());
        writer.setPageSize(QPageSize(QPageSize::A4));
        m_text->document()->print(&writer);
    }
    if (QFileInfo(fileName).size() == 0)
        m_prompter.Error(this, QStringLiteral("The PDF file %1 could not be written.")
                                   .arg(QDir::toNativeSeparators(fileName)));
}

} // namespace tremola
