#include "verdict/tdlgoperatingdata.h"

#include "entry/evaluator.h"
#include "entry/numberformat.h"
#include "entry/tdataedit.h"
#include "entry/units.h"
#include "model/tprogramdata.h"
#include "shell/tcommandguard.h"
#include "shell/tdocument.h"
#include "shell/tprompter.h"
#include "terrors.h"
#include "verdict/toperatingdatafile.h"
#include "verdict/tvibrationcriteria.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tremola {

namespace {

const char *const SpeedKey = "RunningSpeed";
const char *const LimitKey = "LimitLine";
const char *const SoilKey = "SoilFactors";
const char *const LoadComponents[] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};

// Entries of a list field, one per line of the side file; the soil factors are one line.
QByteArray SideFileLines(const char *key, const QString &text)
{
    const QString name = QLatin1String(key);
    if (qstrcmp(key, SoilKey) == 0)
        return (name + QLatin1Char('=') + text + QLatin1Char('\n')).toUtf8();
    QString lines;
    for (const QString &entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!entry.trimmed().isEmpty())
            lines += name + QLatin1Char('=') + entry.trimmed() + QLatin1Char('\n');
    return lines.toUtf8();
}

// The values the side file writes after `key`, as the field shows them.
QString ListText(const TOperatingData &data, const char *key)
{
    const QString prefix = QLatin1String(key) + QLatin1Char('=');
    QStringList values;
    for (const QString &line :
         QString::fromUtf8(TOperatingDataFile::Text(data)).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            values << line.mid(prefix.size());
    QString text = values.join(QStringLiteral(", "));
    if (qstrcmp(key, SoilKey) == 0)
        text.replace(QLatin1Char(' '), QStringLiteral(", "));
    return text;
}

QString Coordinate(long double value)
{
    return NumberFormat::General(value, 15);
}

// A point's name is one word of the side file's line: no blanks, no commas.
bool IsPointName(const QString &name)
{
    static const QRegularExpression refused(QStringLiteral("[\\s,]"));
    return !name.isEmpty() && !name.contains(refused);
}

} // namespace

TDlgOperatingData::TDlgOperatingData(const TEditorContext &context)
    : TEditorDialog(context, QStringLiteral("DlgOperatingData"), QStringLiteral("Operating Data"))
{
    auto *top = new QVBoxLayout(this);

    auto *machine = new QGroupBox(QStringLiteral("Machine and criteria"), this);
    machine->setObjectName(QStringLiteral("MachineGroup"));
    auto *grid = new QGridLayout(machine);
    AddListField(grid, m_speeds, QStringLiteral("RunningSpeeds"), QStringLiteral("&Running speeds"),
                 SpeedKey, QStringLiteral("1500 rpm, 25 Hz"));
    m_margin = AddNumber(grid, grid->rowCount(), 0, QStringLiteral("ResonanceMargin"),
                         QStringLiteral("Resonance &margin ±"), QStringLiteral("%"), 0, 99.99L);
    BuildCriteria(grid);
    AddListField(grid, m_limits, QStringLiteral("LimitLines"), QStringLiteral("&Limit lines"),
                 LimitKey, QStringLiteral("5 mm/s, 0.1 mm, 0.05 g"));
    top->addWidget(machine);

    auto *analysis = new QGroupBox(QStringLiteral("Analysis"), this);
    analysis->setObjectName(QStringLiteral("AnalysisGroup"));
    grid = new QGridLayout(analysis);
    AddListField(grid, m_soilFactors, QStringLiteral("SoilFactors"),
                 QStringLiteral("&Soil factors"), SoilKey, QStringLiteral("0.5, 1, 1.5"));
    auto *impedanceLabel = new QLabel(QStringLiteral("&Impedance model"), analysis);
    impedanceLabel->setObjectName(QStringLiteral("ImpedanceModelLabel"));
    m_impedance = new QComboBox(analysis);
    m_impedance->setObjectName(QStringLiteral("ImpedanceModel"));
    m_impedance->addItem(QStringLiteral("Classic (fitted formulas)"));
    m_impedance->addItem(QStringLiteral("Rigorous (continuum solution)"));
    impedanceLabel->setBuddy(m_impedance);
    const int row = grid->rowCount();
    grid->addWidget(impedanceLabel, row, 0);
    grid->addWidget(m_impedance, row, 1);
    top->addWidget(analysis);

    auto *phases = new QGroupBox(QStringLiteral("Phase angles of the harmonic load"), this);
    phases->setObjectName(QStringLiteral("PhaseGroup"));
    grid = new QGridLayout(phases);
    for (int i = 0; i < 6; ++i)
        m_phases[size_t(i)] = AddNumber(
            grid, i % 3, (i / 3) * 2, QStringLiteral("Phase") + QLatin1String(LoadComponents[i]),
            QLatin1String(LoadComponents[i]), QStringLiteral("deg"), -360, 360);
    top->addWidget(phases);

    auto *points = new QGroupBox(QStringLiteral("Points reported besides the C.G."), this);
    points->setObjectName(QStringLiteral("PointGroup"));
    grid = new QGridLayout(points);
    BuildPoints(grid);
    top->addWidget(points);
    FixSize();
}

QLineEdit *TDlgOperatingData::AddListField(QGridLayout *grid, TListField &field,
                                           const QString &objectName, const QString &caption,
                                           const char *key, const QString &example)
{
    auto *label = new QLabel(caption, grid->parentWidget());
    label->setObjectName(objectName + QStringLiteral("Label"));
    field.Edit = new QLineEdit(grid->parentWidget());
    field.Edit->setObjectName(objectName);
    field.Edit->setPlaceholderText(QStringLiteral("e.g. ") + example);
    field.Edit->setMinimumWidth(field.Edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    field.Key = key;
    field.Caption = QString(caption).remove(QLatin1Char('&'));
    label->setBuddy(field.Edit);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field.Edit, row, 1, 1, 3);
    connect(field.Edit, &QLineEdit::editingFinished, this, [this, &field] { AcceptList(field); });
    return field.Edit;
}

TDataEdit *TDlgOperatingData::AddNumber(QGridLayout *grid, int row, int column,
                                        const QString &objectName, const QString &caption,
                                        const QString &units, long double minVal,
                                        long double maxVal)
{
    auto *label = new QLabel(grid->parentWidget());
    label->setObjectName(objectName + QStringLiteral("Label"));
    auto *edit = new TDataEdit(&Context().Prompter, grid->parentWidget());
    edit->setObjectName(objectName);
    edit->SetCaption(caption);
    edit->SetUnitsString(units);
    edit->SetEditLabel(label);
    edit->SetMinVal(minVal);
    edit->SetMaxVal(maxVal);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

void TDlgOperatingData::BuildCriteria(QGridLayout *grid)
{
    auto *label = new QLabel(QStringLiteral("Vibration &criteria"), grid->parentWidget());
    label->setObjectName(QStringLiteral("CriteriaLabel"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_criteria = new QListWidget(grid->parentWidget());
    m_criteria->setObjectName(QStringLiteral("Criteria"));
    for (const TCriteriaSet &set : TVibrationCriteria::Sets()) {
        auto *item = new QListWidgetItem(set.Title, m_criteria);
        item->setData(Qt::UserRole, set.Id);
        item->setToolTip(set.Source);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Every set in view, whole: the list is short.
    m_criteria->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_criteria->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_criteria->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    label->setBuddy(m_criteria);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(m_criteria, row, 1, 1, 3);
}

void TDlgOperatingData::BuildPoints(QGridLayout *grid)
{
    QWidget *box = grid->parentWidget();
    m_points = new QTableWidget(0, 4, box);
    m_points->setObjectName(QStringLiteral("Points"));
    m_points->verticalHeader()->setVisible(false);
    m_points->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_points->setTabKeyNavigation(false);
    m_points->setFixedHeight(m_points->horizontalHeader()->sizeHint().height() * 5);
    connect(m_points, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *item) { PointChanged(item); });
    auto *add = new QPushButton(QStringLiteral("&Add Point"), box);
    add->setObjectName(QStringLiteral("AddPoint"));
    auto *remove = new QPushButton(QStringLiteral("R&emove Point"), box);
    remove->setObjectName(QStringLiteral("RemovePoint"));
    connect(add, &QPushButton::clicked, this, [this] { AddPointClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemovePointClick(); });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    grid->addWidget(m_points, 0, 0);
    grid->addLayout(buttons, 0, 1);
}

// Loading and storing

void TDlgOperatingData::LoadExtra()
{
    const TOperatingData &data = Context().Document.OperatingData();
    ShowLists(data);
    m_margin->SetNumber(data.MarginPercent);
    for (size_t i = 0; i < m_phases.size(); ++i)
        m_phases[i]->SetNumber(data.PhaseDegrees[i]);
    m_unknownCriteria.clear();
    for (const QString &id : data.Criteria)
        if (!TVibrationCriteria::Find(id))
            m_unknownCriteria << id;
    for (int i = 0; i < m_criteria->count(); ++i) {
        QListWidgetItem *item = m_criteria->item(i);
        const bool chosen =
            data.Criteria.contains(item->data(Qt::UserRole).toString(), Qt::CaseInsensitive);
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    m_impedance->setCurrentIndex(data.ImpedanceModel == TImpedanceModel::Rigorous ? 1 : 0);
    ShowPoints(data);
}

void TDlgOperatingData::ShowLists(const TOperatingData &data)
{
    for (TListField *field : {&m_speeds, &m_limits, &m_soilFactors}) {
        field->Accepted = ListText(data, field->Key);
        field->Edit->setText(field->Accepted);
    }
}

void TDlgOperatingData::ShowPoints(const TOperatingData &data)
{
    const QString length = Units::UnitLabel(QStringLiteral("L2"), Project().UnitSystem);
    m_points->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("X (%1)").arg(length),
         QStringLiteral("Y (%1)").arg(length), QStringLiteral("Z (%1)").arg(length)});
    m_loadingPoints = true;
    m_points->setRowCount(int(data.Points.size()));
    for (int row = 0; row < m_points->rowCount(); ++row) {
        const TOperatingData::TPoint &point = data.Points[size_t(row)];
        const QString texts[] = {point.Name, Coordinate(point.X), Coordinate(point.Y),
                                 Coordinate(point.Z)};
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setData(Qt::UserRole, texts[column]);
            m_points->setItem(row, column, item);
        }
    }
    m_loadingPoints = false;
}

void TDlgOperatingData::StoreExtra()
{
    TOperatingData data = Context().Document.OperatingData();
    for (TListField *field : {&m_speeds, &m_limits, &m_soilFactors})
        AcceptList(*field);
    const TOperatingData lists = ListData();
    data.RunningSpeeds = lists.RunningSpeeds;
    data.LimitLines = lists.LimitLines;
    data.SoilFactors = lists.SoilFactors;
    // A field left with an entry it refused keeps the value stored before.
    try {
        data.MarginPercent = m_margin->Number();
    } catch (const ETremolaError &) {
    }
    for (size_t i = 0; i < m_phases.size(); ++i) {
        try {
            data.PhaseDegrees[i] = m_phases[i]->Number();
        } catch (const ETremolaError &) {
        }
    }
    data.Criteria = CheckedCriteria() + m_unknownCriteria;
    data.ImpedanceModel =
        m_impedance->currentIndex() == 1 ? TImpedanceModel::Rigorous : TImpedanceModel::Classic;
    data.Points = Points();
    TCommandGuard::Run(Context().Prompter, this,
                       [this, &data] { Context().Document.SetOperatingData(data); });
}

bool TDlgOperatingData::AcceptList(TListField &field)
{
    const QString text = field.Edit->text();
    const TOperatingDataFile::TReadResult read =
        TOperatingDataFile::Parse(SideFileLines(field.Key, text));
    if (read.Problems.isEmpty()) {
        field.Accepted = text;
        return true;
    }
    // Put back first: leaving the field for the message must find it acceptable.
    field.Edit->setText(field.Accepted);
    static const QRegularExpression line(QStringLiteral("^Line (\\d+): "));
    QString problem = read.Problems.first();
    const QRegularExpressionMatch match = line.match(problem);
    const bool oneLine = qstrcmp(field.Key, SoilKey) == 0;
    problem = problem.mid(match.capturedLength());
    const QString where =
        oneLine || !match.hasMatch()
            ? field.Caption
            : QStringLiteral("%1, entry %2").arg(field.Caption, match.captured(1));
    Context().Prompter.Information(
        this, QStringLiteral("%1: %2\n\"%3\" was not taken.").arg(where, problem, text));
    return false;
}

TOperatingData TDlgOperatingData::ListData() const
{
    QByteArray lines;
    for (const TListField *field : {&m_speeds, &m_limits, &m_soilFactors})
        lines += SideFileLines(field->Key, field->Accepted);
    return TOperatingDataFile::Parse(lines).Data;
}

QStringList TDlgOperatingData::CheckedCriteria() const
{
    QStringList ids;
    for (int i = 0; i < m_criteria->count(); ++i)
        if (m_criteria->item(i)->checkState() == Qt::Checked)
            ids << m_criteria->item(i)->data(Qt::UserRole).toString();
    return ids;
}

// Points

std::vector<TOperatingData::TPoint> TDlgOperatingData::Points() const
{
    std::vector<TOperatingData::TPoint> points;
    for (int row = 0; row < m_points->rowCount(); ++row) {
        const auto accepted = [this, row](int column) {
            return m_points->item(row, column)->data(Qt::UserRole).toString();
        };
        TOperatingData::TPoint point;
        point.Name = accepted(0);
        long double *coordinates[] = {&point.X, &point.Y, &point.Z};
        for (int column = 1; column < 4; ++column)
            *coordinates[column - 1] = Evaluator::Evaluate(accepted(column));
        points.push_back(point);
    }
    return points;
}

void TDlgOperatingData::PointChanged(QTableWidgetItem *item)
{
    if (m_loadingPoints)
        return;
    const QString text = item->text().trimmed();
    QString accepted;
    QString refusal;
    if (item->column() == 0) {
        accepted = text;
        if (!IsPointName(text))
            refusal = QStringLiteral("A point's name is one word without blanks or commas.");
    } else {
        try {
            accepted = Coordinate(Evaluator::Evaluate(text));
        } catch (const ETremolaError &error) {
            refusal = error.Message;
        }
    }
    m_loadingPoints = true;
    item->setText(refusal.isEmpty() ? accepted : item->data(Qt::UserRole).toString());
    if (refusal.isEmpty())
        item->setData(Qt::UserRole, accepted);
    m_loadingPoints = false;
    if (!refusal.isEmpty())
        Context().Prompter.Information(this, refusal);
}

void TDlgOperatingData::AddPointClick()
{
    const int row = m_points->rowCount();
    const QString texts[] = {QStringLiteral("P%1").arg(row + 1), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("0")};
    m_loadingPoints = true;
    m_points->insertRow(row);
    for (int column = 0; column < 4; ++column) {
        auto *item = new QTableWidgetItem(texts[column]);
        item->setData(Qt::UserRole, texts[column]);
        m_points->setItem(row, column, item);
    }
    m_loadingPoints = false;
    m_points->setCurrentCell(row, 0);
    m_points->setFocus();
}

void TDlgOperatingData::RemovePointClick()
{
    const int row = m_points->currentRow();
    if (row >= 0)
        m_points->removeRow(row);
}

} // namespace tremola
