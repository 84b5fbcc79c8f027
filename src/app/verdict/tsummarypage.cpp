#include "verdict/tsummarypage.h"

#include "shell/tversioninfo.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

namespace tremola {

namespace {

constexpr qreal PaperWidthMm = 210;
constexpr qreal PaperHeightMm = 297;
constexpr qreal MarginMm = 15;
constexpr qreal LargestPoints = 10;
constexpr qreal SmallestPoints = 6;
const QString PlanUrl = QStringLiteral("tremola:plan");
const QString Red = QStringLiteral("#b00000");
// A line of a section, and a section's heading: close together, so that a study's many lines
// still fit the page.
const QString Line = QStringLiteral("margin: 0px 0px 3px 8px;");
const QString Heading = QStringLiteral("margin: 9px 0px 3px 0px;");

QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A line of the summary that begins a section: upper case before any colon ("NATURAL
// FREQUENCIES (Hz)", "WORST CASE: ...").
bool IsHeading(const QString &line)
{
    if (line.isEmpty() || line.front().isSpace())
        return false;
    QString head = line.section(QLatin1Char(':'), 0, 0);
    head = head.section(QStringLiteral(" ("), 0, 0);
    return head == head.toUpper() && head.front().isLetter();
}

// The peak motion of one case and location: "NAME, LOCATION: ux A (F Hz) vx V; uy ...;".
QString MotionRow(const QString &line)
{
    static const QRegularExpression row(QStringLiteral(
        "^(.+): ux (\\S+) \\((\\S+) Hz\\) vx (\\S+); uy (\\S+) \\((\\S+) Hz\\) vy (\\S+); "
        "uz (\\S+) \\((\\S+) Hz\\) vz (\\S+);$"));
    const QRegularExpressionMatch match = row.match(line);
    if (!match.hasMatch())
        return QStringLiteral("<tr><td colspan=\"10\">%1</td></tr>").arg(Escaped(line));
    QString cells = QStringLiteral("<td>%1</td>").arg(Escaped(match.captured(1)));
    for (int i = 2; i <= 10; ++i)
        cells += QStringLiteral("<td align=\"right\">%1</td>").arg(Escaped(match.captured(i)));
    return QStringLiteral("<tr>") + cells + QStringLiteral("</tr>");
}

QString MotionTable(const QStringList &lines)
{
    QString html = QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
        "style=\"border-collapse: collapse; border-color: #999999\">"
        "<tr><th rowspan=\"2\" align=\"left\">Case, location</th>"
        "<th colspan=\"3\">X</th><th colspan=\"3\">Y</th><th colspan=\"3\">Z</th></tr><tr>");
    for (int axis = 0; axis < 3; ++axis)
        html += QStringLiteral("<th>u (mm)</th><th>at (Hz)</th><th>v (mm/s)</th>");
    html += QStringLiteral("</tr>");
    for (const QString &line : lines)
        html += MotionRow(line);
    return html + QStringLiteral("</table>");
}

QString Paragraphs(const QStringList &lines)
{
    QString html;
    for (const QString &line : lines) {
        const bool alarm = line.contains(QLatin1String("RESONANCE RISK")) ||
                           line.contains(QLatin1String("EXCEEDED"));
        html += alarm ? QStringLiteral("<p style=\"%1 color: %2\"><b>%3</b></p>")
                            .arg(Line, Red, Escaped(line))
                      : QStringLiteral("<p style=\"%1\">%2</p>").arg(Line, Escaped(line));
    }
    return html;
}

// A criterion's line of the summary: "TITLE (SOURCE): ZONE - worst case ..." or
// "Limit KIND VALUE UNIT: met (P % of the limit) - worst case ...", taken apart into the
// criterion and its verdict.
struct TVerdict
{
    QString Criterion;
    QString Text;
};

TVerdict Verdict(const QString &line)
{
    const qsizetype worst = line.indexOf(QLatin1String(" - worst case "));
    const QString head = worst < 0 ? line : line.left(worst);
    if (head.startsWith(QLatin1String("Limit "))) {
        const qsizetype colon = head.indexOf(QLatin1String(": "));
        if (colon > 0)
            return {head.left(colon), head.mid(colon + 2)};
    }
    // The source may hold colons ("ISO 10816-1:1995"), the zone too ("A: newly
    // commissioned"), but only the source's end is followed by one.
    const qsizetype end = head.lastIndexOf(QLatin1String("): "));
    if (end < 0)
        return {head, QString()};
    // The source's own opening parenthesis: sources hold parentheses of their own.
    int depth = 0;
    qsizetype open = end;
    for (; open >= 0; --open) {
        depth += head[open] == QLatin1Char(')') ? 1 : head[open] == QLatin1Char('(') ? -1 : 0;
        if (depth == 0)
            break;
    }
    return {head.left(std::max<qsizetype>(open, 0)).trimmed(), head.mid(end + 3)};
}

struct TSection
{
    QString Heading;
    QStringList Lines;
};

QString SectionHtml(const TSection &section)
{
    QString html =
        QStringLiteral("<p style=\"%1\"><b>%2</b></p>").arg(Heading, Escaped(section.Heading));
    if (section.Heading.startsWith(QLatin1String("PEAK MOTION")))
        return html + MotionTable(section.Lines);
    return html + Paragraphs(section.Lines);
}

} // namespace

TSummaryPage::TSummaryPage(QString summaryText, QImage plan, QList<TCaseVerdicts> byCase)
    : m_text(std::move(summaryText)), m_plan(std::move(plan)), m_byCase(std::move(byCase))
{}

QStringList TSummaryPage::SectionLines(const QString &summaryText, const QString &heading)
{
    QStringList lines;
    bool inside = false;
    for (const QString &line : summaryText.split(QLatin1Char('\n'))) {
        if (IsHeading(line))
            inside = line.startsWith(heading);
        else if (inside && !line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

// One column per criterion, one row per case: what each case gives alone.
QString TSummaryPage::VerdictTable() const
{
    QStringList heads;
    for (const TCaseVerdicts &c : m_byCase)
        for (const QString &line : c.Lines) {
            const TVerdict verdict = Verdict(line);
            if (!heads.contains(verdict.Criterion))
                heads << verdict.Criterion;
        }
    QString html =
        QStringLiteral("<p style=\"") + Heading +
        QStringLiteral(
            "\"><b>CRITERIA CASE BY CASE</b></p>"
            "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
            "style=\"border-collapse: collapse; border-color: #999999\"><tr><th align=\"left\">Case"
            "</th>");
    for (const QString &head : heads)
        html += QStringLiteral("<th>%1</th>").arg(Escaped(head));
    html += QStringLiteral("</tr>");
    for (const TCaseVerdicts &c : m_byCase) {
        QStringList cells(heads.size());
        for (const QString &line : c.Lines) {
            const TVerdict verdict = Verdict(line);
            cells[heads.indexOf(verdict.Criterion)] = verdict.Text;
        }
        html += QStringLiteral("<tr><td>%1</td>").arg(Escaped(c.Case));
        for (const QString &cell : cells)
            html += cell.contains(QLatin1String("EXCEEDED"))
                        ? QStringLiteral("<td style=\"color: %1\"><b>%2</b></td>")
                              .arg(Red, Escaped(cell))
                        : QStringLiteral("<td>%1</td>").arg(Escaped(cell));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void TSummaryPage::SetUpPrinter(QPrinter &printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                      QPageLayout::Millimeter));
}

QString TSummaryPage::Html() const
{
    // The head: what stands before the first section.
    QStringList head;
    QList<TSection> sections;
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n];
        if (line.trimmed().isEmpty() || (n == 0 && line == QLatin1String("DESIGN SUMMARY")))
            continue;
        if (IsHeading(line))
            sections.append({line, {}});
        else if (sections.isEmpty())
            head << line.trimmed();
        else
            sections.last().Lines << line.trimmed();
    }

    QString project;
    QStringList about;
    for (const QString &line : head) {
        if (project.isEmpty() && line.startsWith(QLatin1String("Project: ")))
            project = line;
        else
            about << Escaped(line);
    }
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                           "<td valign=\"top\">");
    html += QStringLiteral("<p style=\"font-size: xx-large\"><b>Design Summary</b></p>");
    if (!project.isEmpty())
        html += QStringLiteral("<p style=\"font-size: large\"><b>%1</b></p>").arg(Escaped(project));
    html += QStringLiteral("<p>%1</p>").arg(about.join(QStringLiteral("<br>")));
    html +=
        QStringLiteral("<p style=\"color: #606060\">%1, %2</p>")
            .arg(Escaped(TVersionInfo::ProgramTitle()), QDate::currentDate().toString(Qt::ISODate));
    html += QStringLiteral("</td>");
    if (!m_plan.isNull()) {
        html += QStringLiteral("<td valign=\"top\" align=\"right\" width=\"%1\">"
                               "<img src=\"%2\" width=\"%1\" height=\"%3\"><br>"
                               "<span style=\"color: #606060\">Plan of the foundation</span></td>")
                    .arg(PlanWidth)
                    .arg(PlanUrl)
                    .arg(PlanHeight);
    }
    html += QStringLiteral("</tr></table>");
    for (const TSection &section : sections) {
        // The verdicts case by case follow those at the worst case.
        if (section.Heading.startsWith(QLatin1String("WORST CASE")) && m_byCase.size() > 1)
            html += VerdictTable();
        html += SectionHtml(section);
    }
    return html + QStringLiteral("</body></html>");
}

std::unique_ptr<QTextDocument> TSummaryPage::Layout(QPaintDevice *device,
                                                    const QSizeF &pageSize) const
{
    for (qreal points = LargestPoints;; points -= 0.5) {
        auto document = std::make_unique<QTextDocument>();
        document->documentLayout()->setPaintDevice(device);
        document->setDocumentMargin(0);
        QFont font = document->defaultFont();
        font.setPointSizeF(points);
        // No ligatures: the PDF's text is then found and copied as it was written ("offices",
        // not "o\uFB03ces").
        font.setStyleStrategy(QFont::PreferNoShaping);
        document->setDefaultFont(font);
        if (!m_plan.isNull())
            document->addResource(QTextDocument::ImageResource, QUrl(PlanUrl), m_plan);
        document->setPageSize(pageSize);
        document->setHtml(Html());
        if (document->pageCount() <= 1 || points <= SmallestPoints)
            return document;
    }
}

bool TSummaryPage::Print(QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const std::unique_ptr<QTextDocument> document = Layout(&printer, page);
    for (int i = 0; i < document->pageCount(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        painter.save();
        painter.translate(0, -i * page.height());
        document->drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
    }
    return painter.end();
}

bool TSummaryPage::ExportPdf(const QString &fileName, const QString &title) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(title);
    printer.setCreator(TVersionInfo::ProgramTitle());
    SetUpPrinter(printer);
    return Print(printer) && QFileInfo(fileName).size() > 0;
}

QImage TSummaryPage::Render(int widthPixels, qreal ratio) const
{
    const qreal pixelsPerMm = widthPixels / PaperWidthMm * ratio;
    const QSizeF paper(PaperWidthMm * pixelsPerMm, PaperHeightMm * pixelsPerMm);
    const qreal margin = MarginMm * pixelsPerMm;
    const QSizeF page = paper - QSizeF(2 * margin, 2 * margin);
    // The layout's fonts follow the picture's resolution.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(qRound(pixelsPerMm * 1000));
    probe.setDotsPerMeterY(qRound(pixelsPerMm * 1000));
    const std::unique_ptr<QTextDocument> document = Layout(&probe, page);
    const int pages = std::max(1, document->pageCount());
    const int gap = qRound(8 * ratio);
    QImage image(paper.width(), pages * paper.height() + (pages - 1) * gap,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(probe.dotsPerMeterX());
    image.setDotsPerMeterY(probe.dotsPerMeterY());
    image.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < pages; ++i) {
        const qreal top = i * (paper.height() + gap);
        painter.fillRect(QRectF(QPointF(0, top), paper), Qt::white);
        painter.save();
        painter.translate(margin, top + margin - i * page.height());
        document->drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
    }
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace tremola
