#include "shell/tprojectoutline.h"

#include "entry/numberformat.h"
#include "entry/units.h"
#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "run/trunreport.h"
#include "shell/tdocument.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>

namespace tremola {

namespace {

QString Length(const TProgramData &project, long double value)
{
    return NumberFormat::G8(value) + QLatin1Char(' ') +
           Units::UnitLabel(QStringLiteral("L2"), project.UnitSystem);
}

QString FoundationText(const TProgramData &project)
{
    const bool pile = project.FoundationCode == 2;
    const QString what = pile ? QStringLiteral("pile cap, ") : QStringLiteral("footing, ");
    if (project.CircularShape == 1)
        return what + QStringLiteral("circular, radius ") + Length(project, project.Radius);
    return what + QStringLiteral("rectangular, ") + Length(project, project.LengthX) +
           QStringLiteral(" x ") + Length(project, project.WidthY);
}

QString MassText(const TProgramData &project)
{
    return NumberFormat::G8(project.Mass) + QLatin1Char(' ') +
           Units::UnitLabel(QStringLiteral("F6"), project.UnitSystem);
}

QString SoilText(const TProgramData &project)
{
    const TProjectSession &session = project.Session();
    int layers = 0;
    switch (project.FoundationCode) {
    case 1:
        layers = session.D1().RowCount();
        break;
    case 2:
        layers = session.pilecapsoil().RowCount();
        break;
    default:
        layers = session.D().RowCount();
        break;
    }
    return QString::number(layers) + QStringLiteral(" side layer(s), below: shear wave velocity ") +
           NumberFormat::G8(project.TipShearWaveVelocity);
}

struct LoadingEntry
{
    QString text;
    QString command;
};

LoadingEntry Loading(const TProgramData &project)
{
    switch (project.LoadingType) {
    case 1:
        return project.Quadratic == 1
                   ? LoadingEntry{QStringLiteral("harmonic, quadratic"),
                                  QStringLiteral("Quadratic1")}
                   : LoadingEntry{QStringLiteral("harmonic"), QStringLiteral("NonQuadratic1")};
    case 2:
        return {QStringLiteral("transient, ") +
                    QString::number(project.Session().TLoadtype().RowCount()) +
                    QStringLiteral(" load(s)"),
                QStringLiteral("TransientLoadingData1")};
    case 3:
        return {QStringLiteral("random"), QStringLiteral("RandomLoadingData1")};
    default:
        return {QStringLiteral("none"), QStringLiteral("OptionofLoading1")};
    }
}

// The engine writes the plot file at the end of a run; its time is the last run's.
QString LastRunText(const TProgramData &project)
{
    const QFileInfo plotFile(
        TDataFileWriter::ChangeExtension(project.FileName, QStringLiteral(".dnp")));
    const QString refusal = TRunReport::ReadError(
        TDataFileWriter::ChangeExtension(project.FileName, QStringLiteral(".dno")));
    if (!refusal.isEmpty())
        return QStringLiteral("refused: ") + refusal;
    if (!plotFile.exists())
        return QStringLiteral("not run");
    return QStringLiteral("ended ") +
           plotFile.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

TProjectOutline::TProjectOutline(TDocument &document, QWidget *parent)
    : QTreeWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("ProjectOutline"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Part"), QStringLiteral("Value")});
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setRootIsDecorated(false);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const QString command = item->data(0, Qt::UserRole).toString();
        if (!command.isEmpty())
            emit commandRequested(command);
    });
    for (auto signal :
         {&TDocument::projectReplaced, &TDocument::projectChanged, &TDocument::projectRestored,
          &TDocument::unitsChanged, &TDocument::resultsChanged})
        connect(&document, signal, this, &TProjectOutline::Refresh);
}

void TProjectOutline::AddEntry(const QString &part, const QString &value, const QString &command)
{
    auto *item = new QTreeWidgetItem(this, {part, value});
    item->setData(0, Qt::UserRole, command);
    item->setToolTip(1, value);
}

void TProjectOutline::Refresh()
{
    clear();
    if (!m_document.HasProject())
        return;
    const TProgramData &project = m_document.Project();
    const bool pile = project.FoundationCode == 2;
    AddEntry(QStringLiteral("Foundation system"), project.FoundationType,
             QStringLiteral("OptionofFoundationSystem1"));
    AddEntry(QStringLiteral("Foundation"), FoundationText(project),
             pile ? QStringLiteral("PileCapShapeDimension1")
                  : QStringLiteral("OptionofFoundationShape1"));
    AddEntry(QStringLiteral("Mass"), MassText(project),
             pile ? QStringLiteral("PilecapDimension1") : QStringLiteral("FootingMassParameters1"));
    AddEntry(QStringLiteral("Soil"), SoilText(project),
             QStringLiteral("SoilDataBelowFoundationTip1"));
    const LoadingEntry loading = Loading(project);
    AddEntry(QStringLiteral("Loading"), loading.text, loading.command);
    AddEntry(QStringLiteral("Results"),
             m_document.ResultsLoaded() ? QStringLiteral("loaded") : QStringLiteral("none"),
             QString());
    AddEntry(QStringLiteral("Last run"), LastRunText(project), QString());
}

} // namespace tremola
