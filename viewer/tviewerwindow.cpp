#include "tviewerwindow.h"

#include "tviewerwidget.h"
#include "views/tgeometryfilereader.h"
#include "views/tscene3d.h"
#include "views/tviewernamesfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tremola {

namespace {
const QString HelpText = QStringLiteral(
    "Left drag: orbit   Right or middle drag, Shift+left drag: pan   Wheel, +, -: zoom   "
    "T top   F front   S side   I isometric   A fit all");
}

TViewerWindow::TViewerWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("viewerWindow"));
    setWindowTitle(QStringLiteral("Trem3-viewer"));
    resize(1000, 720);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(central);
    m_viewer = new TViewerWidget(m_pages);
    m_messageLabel = new QLabel(m_pages);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setMargin(24);
    m_messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pages->addWidget(m_viewer);
    m_pages->addWidget(m_messageLabel);
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);

    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    statusBar()->addWidget(m_noteLabel, 1);
    m_noteLabel->setText(HelpText);
}

void TViewerWindow::ShowMessage(const QString &text)
{
    m_message = text;
    m_messageLabel->setText(QStringLiteral("The foundation cannot be shown.\n\n") + text);
    m_pages->setCurrentWidget(m_messageLabel);
}

bool TViewerWindow::OpenNamesFile(const QString &fileName)
{
    try {
        const TViewerNamesFile names = TViewerNamesFile::ReadFile(fileName);
        return Open(names.GeometryFileName, names.DataFileName);
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TViewerWindow::OpenFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    if (info.suffix().compare(QStringLiteral("dnd"), Qt::CaseInsensitive) == 0)
        return Open(base + QStringLiteral(".dnt"), info.absoluteFilePath());
    return Open(info.absoluteFilePath(), base + QStringLiteral(".dnd"));
}

bool TViewerWindow::Open(const QString &geometryFile, const QString &dataFile)
{
    TGeometryFile geometry;
    try {
        geometry = TGeometryFileReader::ReadFile(geometryFile);
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
    // The data file only adds unit, title, column radii, bedrock and layer properties; the
    // geometry alone can be shown without it.
    QString dataError;
    const TSceneProject project = TSceneProject::FromDataFile(dataFile, &dataError);
    const TScene3D scene = TScene3D::Build(geometry, project);

    QStringList caption;
    if (!scene.Title.isEmpty())
        caption << scene.Title;
    caption << QStringLiteral("%1, %2").arg(geometry.FoundationType,
                                            QDir::toNativeSeparators(geometryFile));
    if (!dataError.isEmpty())
        caption << dataError + QStringLiteral(" Lengths are shown without unit.");
    m_viewer->SetScene(scene, caption);
    m_message.clear();
    m_pages->setCurrentWidget(m_viewer);
    setWindowTitle(QStringLiteral("Trem3-viewer - ") + QFileInfo(geometryFile).fileName());
    m_viewer->setFocus();
    return true;
}

} // namespace tremola
