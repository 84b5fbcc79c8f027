#include "tviewerwindow.h"

#include "tviewerwidget.h"
#include "views/tgeometryfilereader.h"
#include "views/tscene3d.h"
#include "views/tviewernamesfile.h"

#include "entry/numberformat.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <numbers>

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

    // The footing's motion at one frequency of the complex response, when the engine wrote it.
    m_motionPanel = new QWidget(central);
    m_motionPanel->setObjectName(QStringLiteral("motionPanel"));
    auto *motionLayout = new QHBoxLayout(m_motionPanel);
    motionLayout->setContentsMargins(8, 2, 8, 2);
    m_animateButton = new QPushButton(QStringLiteral("Animate"), m_motionPanel);
    m_animateButton->setObjectName(QStringLiteral("animateButton"));
    m_animateButton->setCheckable(true);
    m_frequencySlider = new QSlider(Qt::Horizontal, m_motionPanel);
    m_frequencySlider->setObjectName(QStringLiteral("frequencySlider"));
    m_frequencyLabel = new QLabel(m_motionPanel);
    m_frequencyLabel->setObjectName(QStringLiteral("frequencyLabel"));
    m_frequencyLabel->setMinimumWidth(120);
    motionLayout->addWidget(m_animateButton);
    motionLayout->addWidget(new QLabel(QStringLiteral("Frequency:"), m_motionPanel));
    motionLayout->addWidget(m_frequencySlider, 1);
    motionLayout->addWidget(m_frequencyLabel);
    layout->addWidget(m_motionPanel);
    m_motionPanel->hide();
    setCentralWidget(central);

    m_timer = new QTimer(this);
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, &TViewerWindow::Animate);
    connect(m_animateButton, &QPushButton::toggled, this, [this](bool on) {
        if (on) {
            m_timer->start();
        } else {
            m_timer->stop();
            m_phase = 0;
            m_viewer->SetMotion(nullptr);
            m_viewer->SetExtraCaption({});
        }
    });
    connect(m_frequencySlider, &QSlider::valueChanged, this, [this](int row) {
        if (row >= 0 && row < m_response.Rows.size())
            m_frequencyLabel->setText(NumberFormat::General(m_response.Rows.at(row).Frequency, 6) +
                                      QStringLiteral(" Hz"));
        if (m_timer->isActive())
            ShowMotion(row, m_phase);
    });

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
    if (scene.Solids.isEmpty()) {
        // A project saved before its dimensions were entered.
        ShowMessage(QStringLiteral("The geometry file \"%1\" describes nothing with a size: no "
                                   "footing dimensions, piles or soil layers were entered.")
                        .arg(geometryFile));
        return false;
    }

    QStringList caption;
    if (!scene.Title.isEmpty())
        caption << scene.Title;
    caption << QStringLiteral("%1, %2").arg(geometry.FoundationType,
                                            QDir::toNativeSeparators(geometryFile));
    if (!dataError.isEmpty())
        caption << dataError + QStringLiteral(" Lengths are shown without unit.");
    m_viewer->SetScene(scene, caption);
    LoadResponse(QFileInfo(dataFile).absolutePath() + QLatin1Char('/') +
                 QFileInfo(dataFile).completeBaseName() + QStringLiteral(".dnc"));
    m_message.clear();
    m_pages->setCurrentWidget(m_viewer);
    setWindowTitle(QStringLiteral("Trem3-viewer - ") + QFileInfo(geometryFile).fileName());
    m_viewer->setFocus();
    return true;
}

void TViewerWindow::LoadResponse(const QString &fileName)
{
    m_animateButton->setChecked(false);
    m_response = {};
    m_motionPanel->hide();
    if (!QFileInfo::exists(fileName))
        return;
    try {
        m_response = TResponseMotionFile::ReadFile(fileName);
    } catch (const std::exception &e) {
        m_noteLabel->setText(QString::fromUtf8(e.what()));
        return;
    }
    m_exaggeration = m_response.Exaggeration(m_viewer->Scene().FoundationSize());
    if (m_response.Rows.isEmpty() || m_exaggeration <= 0)
        return;
    m_frequencySlider->setRange(0, int(m_response.Rows.size()) - 1);
    m_frequencySlider->setValue(0);
    emit m_frequencySlider->valueChanged(0);
    m_motionPanel->show();
}

void TViewerWindow::Animate()
{
    // One cycle in two seconds, whatever the frequency.
    m_phase = std::fmod(m_phase + 2 * std::numbers::pi * m_timer->interval() / 2000.0,
                        2 * std::numbers::pi);
    ShowMotion(m_frequencySlider->value(), m_phase);
}

void TViewerWindow::ShowMotion(int row, double phase)
{
    if (row < 0 || row >= m_response.Rows.size())
        return;
    const TScene3D &scene = m_viewer->Scene();
    const TRigidMotion motion =
        m_response.MotionAt(row, phase, m_exaggeration, scene.CentreOfGravity());
    m_viewer->SetMotion(&motion);
    m_viewer->SetExtraCaption({QStringLiteral("Motion at %1 Hz, displacements exaggerated %2 times")
                                   .arg(NumberFormat::General(m_response.Rows.at(row).Frequency, 6),
                                        NumberFormat::General(m_exaggeration, 3))});
}

} // namespace tremola
