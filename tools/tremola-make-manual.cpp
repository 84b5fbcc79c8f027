// Builds the user's manual from its Markdown source into an HTML page and a PDF file with Qt's
// own Markdown reader and PDF writer, so the build needs nothing beyond Qt:
//
//     tremola-make-manual IN.md OUT_DIR
//
// writes OUT_DIR/<name>.html and OUT_DIR/<name>.pdf (<name> as IN's) and copies every picture
// the source refers to (relative paths such as "images/main.png") to the same relative place
// under OUT_DIR, so the HTML page shows them. A picture that is missing or unreadable, or that
// lies outside the source's folder, fails the build with its name.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

// The widest a picture is laid out, in the document's pixels: about the text width of an A4
// page, so screenshots fit the PDF page and a browser window.
constexpr int MaxPictureWidth = 640;

void Fail(const QString &message)
{
    std::fprintf(stderr, "tremola-make-manual: %s\n", qPrintable(message));
}

// The anchor of a heading in the HTML page: lower case words joined by '-'.
QString AnchorOf(const QString &heading)
{
    static const QRegularExpression notWord(QStringLiteral("[^a-z0-9]+"));
    return heading.toLower()
        .replace(notWord, QStringLiteral("-"))
        .remove(QRegularExpression(QStringLiteral("^-+|-+$")));
}

// Every picture named in the document, each once, in order of appearance.
QStringList PictureNames(const QTextDocument &doc)
{
    QStringList names;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

// Loads each picture from the source folder into the document and copies it under `outDir`.
bool LoadPictures(QTextDocument &doc, const QDir &sourceDir, const QDir &outDir)
{
    bool ok = true;
    for (const QString &name : PictureNames(doc)) {
        const QString path = QDir::cleanPath(sourceDir.filePath(name));
        if (QDir::isAbsolutePath(name) || sourceDir.relativeFilePath(path).startsWith(u"..")) {
            Fail(QStringLiteral("picture %1 lies outside %2").arg(name, sourceDir.path()));
            ok = false;
            continue;
        }
        const QImage image(path);
        if (image.isNull()) {
            Fail(QStringLiteral("picture %1 is missing or unreadable (%2)").arg(name, path));
            ok = false;
            continue;
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        const QString target = outDir.filePath(name);
        outDir.mkpath(QFileInfo(target).path());
        QFile::remove(target);
        if (!QFile::copy(path, target)) {
            Fail(QStringLiteral("cannot write %1").arg(target));
            ok = false;
        }
    }
    return ok;
}

// Narrows pictures wider than the page to its width, keeping their proportions.
void FitPictures(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image =
                doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (image.width() <= MaxPictureWidth)
                continue;
            format.setWidth(MaxPictureWidth);
            format.setHeight(qreal(image.height()) * MaxPictureWidth / image.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

// Gives every heading an anchor and some room above it, and puts a list of the second-level
// headings, linked to them, after the title, so the HTML page can be read from its contents.
void AddContents(QTextDocument &doc)
{
    QString contents;
    QTextBlock title;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        const QString anchor = AnchorOf(block.text());
        QTextCursor cursor(block);
        QTextBlockFormat spacing;
        spacing.setTopMargin(level == 1 ? 0 : 18 - 2 * level);
        spacing.setBottomMargin(6);
        cursor.mergeBlockFormat(spacing);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({anchor});
        cursor.mergeCharFormat(format);
        if (level == 1 && !title.isValid())
            title = block;
        if (level == 2)
            contents += QStringLiteral("<li><a href=\"#%1\">%2</a></li>")
                            .arg(anchor, block.text().toHtmlEscaped());
    }
    if (!title.isValid() || contents.isEmpty())
        return;
    doc.setMetaInformation(QTextDocument::DocumentTitle, title.text());
    QTextCursor cursor(title);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertHtml(QStringLiteral("<p><b>Contents</b></p><ol>") + contents +
                      QStringLiteral("</ol>"));
}

bool WriteHtml(const QTextDocument &doc, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fail(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    file.write(doc.toHtml().toUtf8());
    return file.error() == QFile::NoError;
}

bool WritePdf(QTextDocument &doc, const QString &path)
{
    {
        QPdfWriter writer(path);
        writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("TREMOLA"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        doc.print(&writer);
    }
    if (QFileInfo(path).size() == 0) {
        Fail(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: tremola-make-manual IN.md OUT_DIR\n", stderr);
        return 2;
    }
    const QFileInfo source(args[1]);
    QFile file(source.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("cannot read %1").arg(source.filePath()));
        return 1;
    }
    const QDir outDir(args[2]);
    if (!outDir.mkpath(QStringLiteral("."))) {
        Fail(QStringLiteral("cannot make %1").arg(outDir.path()));
        return 1;
    }

    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Sans Serif"), 10));
    doc.setMarkdown(QString::fromUtf8(file.readAll()));
    if (!LoadPictures(doc, source.absoluteDir(), outDir))
        return 1;
    FitPictures(doc);
    AddContents(doc);

    const QString base = outDir.filePath(source.completeBaseName());
    if (!WriteHtml(doc, base + QStringLiteral(".html")) ||
        !WritePdf(doc, base + QStringLiteral(".pdf")))
        return 1;
    return 0;
}
