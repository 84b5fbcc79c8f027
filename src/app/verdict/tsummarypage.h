#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QPaintDevice;
class QPrinter;
class QTextDocument;

namespace tremola {

// The design summary laid out as one page: a head with the project, the cases and a picture of
// the foundation, then the summary's sections with their texts as the summary writes them (the
// peak motion as a table), resonance risks and exceeded limits in red. The same layout goes on
// the screen, on paper and into a PDF file.
class TSummaryPage
{
public:
    // The plan's size on the page, in pixels of 96 per inch (the layout scales them to the
    // device).
    static constexpr int PlanWidth = 270;
    static constexpr int PlanHeight = 180;

    // The verdicts of one case of a study alone: the lines of its own summary's criteria.
    struct TCaseVerdicts
    {
        QString Case;
        QStringList Lines;
    };

    // `summaryText` is the design summary's text; `plan` the foundation's plan view (may be
    // null); `byCase`, for a study, the verdicts of each case, shown as a table of their own.
    TSummaryPage(QString summaryText, QImage plan, QList<TCaseVerdicts> byCase = {});

    // The lines of the section `heading` of a summary's text, without their indent.
    static QStringList SectionLines(const QString &summaryText, const QString &heading);

    // A4 portrait with margins of 15 mm.
    static void SetUpPrinter(QPrinter &printer);

    QString Html() const;
    // The page laid out for `device` on a page of `pageSize` device pixels, in the largest font
    // (10 points down to 6) that keeps it on one page; a summary too long even then runs on.
    std::unique_ptr<QTextDocument> Layout(QPaintDevice *device, const QSizeF &pageSize) const;

    // Draws the page (and any further ones) on `printer`, set up by the caller. False when the
    // printer or the file could not be opened.
    bool Print(QPrinter &printer) const;
    // Writes the page as a PDF file; false when the file could not be written.
    bool ExportPdf(const QString &fileName, const QString &title) const;
    // The first page as a picture of `widthPixels` for the screen, at `ratio` device pixels per
    // pixel.
    QImage Render(int widthPixels, qreal ratio) const;

private:
    QString VerdictTable() const;

    QString m_text;
    QImage m_plan;
    QList<TCaseVerdicts> m_byCase;
};

} // namespace tremola
