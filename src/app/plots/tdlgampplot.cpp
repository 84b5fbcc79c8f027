#include "plots/tdlgampplot.h"

#include "entry/numberformat.h"
#include "entry/tdataedit.h"
#include "plots/tplotcanvas.h"
#include "plots/tplotcriteria.h"
#include "plots/tplotexport.h"
#include "plots/tplotscale.h"
#include "shell/tprompter.h"
#include "terrors.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace tremola {

namespace {

constexpr long double FeetToMetres = 0.3048L;

// General format with 6 significant digits and at least two exponent digits.
QString ReadOutNumber(double value)
{
    return QString::number(value, 'G', 6);
}

QPushButton *Button(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QRadioButton *Radio(const QString &text, const QString &name)
{
    auto *radio = new QRadioButton(text);
    radio->setObjectName(name);
    return radio;
}

} // namespace

TDlgAmpPlot::TDlgAmpPlot(TPrompter &prompter, Source source, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_source(std::move(source))
{
    setObjectName(QStringLiteral("DlgAmpPlot"));
    setWindowTitle(QStringLiteral("Footing Amplitude Plot"));
    setModal(true);
    BuildControls();
    // Room for the chart under the resonance statement and the criteria key.
    resize(1000, 720);
}

void TDlgAmpPlot::BuildControls()
{
    // The curves in the colours and with the markers of the Graphics charts.
    m_plot.Caption = QStringLiteral("Footing Amplitude Plot");
    m_plot.XCaption = QStringLiteral("Frequency");
    m_plot.XUnits = QStringLiteral("Hz");
    m_plot.YCaption = QStringLiteral("Amplitude");
    m_plot.XOnTop = false;
    m_plot.TitleOnTop = true;
    m_plot.SetLineCount(3);
    const QString titles[] = {QStringLiteral("X-Dir"), QStringLiteral("Y-Dir"),
                              QStringLiteral("Z-dir")};
    for (int i = 0; i < 3; ++i)
        m_plot.Line(i).GivenName = titles[i];
    m_canvas = new TPlotCanvas(m_plot);
    m_canvas->setObjectName(QStringLiteral("Chart1"));
    m_canvas->Chart().BuildLegend();
    connect(m_canvas, &TPlotCanvas::mouseMoved, this, &TDlgAmpPlot::ShowReadOut);
    connect(m_canvas, &TPlotCanvas::clicked, this, &TDlgAmpPlot::ChartClicked);
    m_readOut = new QLabel(
        QStringLiteral("Move the mouse over the chart to read values; click a point for details."));
    m_readOut->setObjectName(QStringLiteral("ReadOut"));

    m_statement = new QLabel;
    m_statement->setObjectName(QStringLiteral("ResonanceStatement"));
    m_statement->setWordWrap(true);

    auto *left = new QVBoxLayout;
    left->addWidget(m_canvas, 1);
    left->addWidget(m_readOut);
    left->addWidget(m_statement);

    auto *right = new QVBoxLayout;
    right->addWidget(BuildReferenceGroup());
    right->addWidget(BuildTypeGroup());
    right->addWidget(BuildUnitsGroup());
    right->addWidget(BuildViewGroup());
    QPushButton *exportButton = Button(QStringLiteral("&Export Data"), QStringLiteral("Button4"));
    connect(exportButton, &QPushButton::clicked, this, [this] { ExportData(); });
    right->addWidget(exportButton);
    QPushButton *saveChart = Button(QStringLiteral("&Save Chart..."), QStringLiteral("SaveChart"));
    connect(saveChart, &QPushButton::clicked, this, [this] { SaveChart(); });
    right->addWidget(saveChart);
    right->addWidget(BuildPrintGroup());
    right->addStretch();
    QPushButton *close = Button(QStringLiteral("CLOSE"), QStringLiteral("Button5"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    right->addWidget(close);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
}

QWidget *TDlgAmpPlot::BuildReferenceGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Reference Point"));
    auto *grid = new QGridLayout(group);
    const QString captions[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel;
        auto *edit = new TDataEdit(&m_prompter);
        edit->setObjectName(QStringLiteral("DataEdit") + QString::number(i + 1));
        edit->SetEditLabel(label);
        edit->SetCaption(captions[i]);
        edit->SetUnitsString(QStringLiteral("L2"));
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        connect(edit, &TDataEdit::exited, this, [this] { Recalculate(); });
        m_edits[size_t(i)] = edit;
    }
    QPushButton *defaultButton =
        Button(QStringLiteral("&Default (C.G.)"), QStringLiteral("Button1"));
    connect(defaultButton, &QPushButton::clicked, this, [this] { DefaultClick(); });
    grid->addWidget(defaultButton, 3, 0, 1, 2);
    return group;
}

QWidget *TDlgAmpPlot::BuildTypeGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Type"));
    auto *box = new QVBoxLayout(group);
    m_displacement = Radio(QStringLiteral("Displacement"), QStringLiteral("RadioButton5"));
    m_velocity = Radio(QStringLiteral("Velocity"), QStringLiteral("VelocityButton"));
    m_acceleration = Radio(QStringLiteral("Acceleration"), QStringLiteral("AccelerationButton"));
    m_rotation = Radio(QStringLiteral("Rotation"), QStringLiteral("RadioButton6"));
    m_displacement->setChecked(true);
    for (QRadioButton *radio : {m_displacement, m_velocity, m_acceleration, m_rotation}) {
        box->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this] { Recalculate(); });
    }
    // The engineer's usual units for the motion, whatever the lengths of the reference point.
    m_engineering = new QCheckBox(QStringLiteral("In mm, mm/s and g"));
    m_engineering->setObjectName(QStringLiteral("EngineeringUnits"));
    connect(m_engineering, &QCheckBox::toggled, this, [this] { Recalculate(); });
    box->addWidget(m_engineering);
    return group;
}

QWidget *TDlgAmpPlot::BuildUnitsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Units"));
    auto *box = new QVBoxLayout(group);
    m_english = Radio(QStringLiteral("English Units (ft)"), QStringLiteral("RadioButton1"));
    m_si = Radio(QStringLiteral("SI Units (m)"), QStringLiteral("RadioButton2"));
    for (QRadioButton *radio : {m_english, m_si}) {
        box->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this] { UnitsClick(); });
    }
    return group;
}

QWidget *TDlgAmpPlot::BuildViewGroup()
{
    auto *group = new QGroupBox(QStringLiteral("View Options"));
    auto *grid = new QGridLayout(group);
    const QString captions[] = {QStringLiteral("X dir"), QStringLiteral("Y dir"),
                                QStringLiteral("Z dir")};
    for (int i = 0; i < 3; ++i) {
        auto *check = new QCheckBox(captions[i]);
        check->setObjectName(QStringLiteral("CheckBox") + QString::number(i + 1));
        check->setChecked(true);
        connect(check, &QCheckBox::toggled, this, [this] { Recalculate(); });
        QPushButton *only =
            Button(QStringLiteral("Only"), QStringLiteral("Button") + QString::number(7 + i));
        connect(only, &QPushButton::clicked, this, [this, i] { OnlyClick(i); });
        grid->addWidget(check, i, 0);
        grid->addWidget(only, i, 1);
        m_checks[size_t(i)] = check;
    }
    QPushButton *all = Button(QStringLiteral("All"), QStringLiteral("Button2"));
    connect(all, &QPushButton::clicked, this, [this] { AllClick(); });
    grid->addWidget(all, 3, 0, 1, 2);
    return group;
}

QWidget *TDlgAmpPlot::BuildPrintGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Printing"));
    auto *box = new QHBoxLayout(group);
    m_portrait = Radio(QStringLiteral("Portrait"), QStringLiteral("RadioButton3"));
    m_landscape = Radio(QStringLiteral("LandScape"), QStringLiteral("RadioButton4"));
    m_portrait->setChecked(true);
    QPushButton *go = Button(QStringLiteral("Go"), QStringLiteral("Button10"));
    connect(go, &QPushButton::clicked, this, [this] { Print(); });
    box->addWidget(m_portrait);
    box->addWidget(m_landscape);
    box->addWidget(go);
    return group;
}

void TDlgAmpPlot::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TDlgAmpPlot::FormActivate()
{
    m_input = m_source ? m_source() : TInput{};
    m_canvas->Chart().Criteria = TPlotCriteria::Load(m_input.ProjectFileName);
    m_statement->setText(Statement());
    m_statement->setStyleSheet(m_canvas->Chart().Criteria.ResonanceRisk()
                                   ? QStringLiteral("color: #c80000; font-weight: bold")
                                   : QString());
    m_displayUnits = m_input.UnitSystem;
    (m_displayUnits == 1 ? m_english : m_si)->setChecked(true);
    const long double cg[] = {m_input.CentreOfGravity.X, m_input.CentreOfGravity.Y,
                              m_input.CentreOfGravity.Z};
    for (int i = 0; i < 3; ++i) {
        m_edits[size_t(i)]->SetUnits(m_displayUnits);
        m_edits[size_t(i)]->SetNumber(cg[i]);
    }
    Recalculate();
}

int TDlgAmpPlot::DisplayUnitsChosen() const
{
    return m_english->isChecked() ? 1 : 2;
}

long double TDlgAmpPlot::UnitFactor() const
{
    return TAmplitudeTransfer::UnitFactor(m_input.UnitSystem, DisplayUnitsChosen());
}

TAmplitudeTransfer::TPoint TDlgAmpPlot::ReferencePoint() const
{
    return {m_edits[0]->Number(), m_edits[1]->Number(), m_edits[2]->Number()};
}

void TDlgAmpPlot::Recalculate()
{
    const TAmplitudeType type =
        m_rotation->isChecked() ? TAmplitudeType::Rotation : TAmplitudeType::Displacement;
    m_engineering->setEnabled(type == TAmplitudeType::Displacement);
    TAmplitudeTransfer::TPoint point;
    try {
        point = ReferencePoint();
    } catch (const ETremolaError &) {
        // The entry shows its own error when it is left; the series keep their contents.
        return;
    }
    const int display = DisplayUnitsChosen();
    m_series = TAmplitudeTransfer::Recalculate(m_input.Response, m_input.UnitSystem, display,
                                               m_input.CentreOfGravity, point, type);
    const bool engineering = m_engineering->isChecked() && type == TAmplitudeType::Displacement;
    const TResponseMotion::Units units =
        engineering ? TResponseMotion::Units::Engineering : TResponseMotion::Units::Display;
    m_plot.SetUnits(display);
    m_plot.EngineeringUnits = engineering;
    m_plot.YCaption = TAmplitudeTransfer::AxisTitle(type, display);
    m_plot.Motion = type == TAmplitudeType::Rotation                    ? TPlotMotion::None
                    : Motion() == TResponseMotion::Motion::Velocity     ? TPlotMotion::Velocity
                    : Motion() == TResponseMotion::Motion::Acceleration ? TPlotMotion::Acceleration
                                                                        : TPlotMotion::Displacement;
    if (type == TAmplitudeType::Displacement &&
        (Motion() != TResponseMotion::Motion::Displacement || engineering)) {
        m_series = TResponseMotion::Derive(m_series, Motion(), units, display);
        const QString names[] = {QStringLiteral("Translational Amplitude"),
                                 QStringLiteral("Velocity Amplitude"),
                                 QStringLiteral("Acceleration Amplitude")};
        m_plot.YCaption = names[int(Motion())] + QStringLiteral(" (") +
                          TResponseMotion::UnitText(Motion(), units, display) + QLatin1Char(')');
    }
    if (type == TAmplitudeType::Rotation)
        m_plot.GraphTitle.clear();
    else
        m_plot.GraphTitle = m_series.Exact ? QStringLiteral("Amplitudes exact, with phases")
                                           : QStringLiteral("Amplitudes without phases");
    for (int c = 0; c < 3; ++c) {
        TLine &line = m_plot.Line(c);
        line.Points.resize(m_series.Frequency.size());
        for (size_t i = 0; i < m_series.Frequency.size(); ++i)
            line.Points[i] = {m_series.Frequency[i], m_series.Amplitude[size_t(c)][i]};
        line.Visible = m_checks[size_t(c)]->isChecked();
    }
    UpdateRange();
    m_canvas->update();
}

TResponseMotion::Motion TDlgAmpPlot::Motion() const
{
    if (m_velocity->isChecked())
        return TResponseMotion::Motion::Velocity;
    if (m_acceleration->isChecked())
        return TResponseMotion::Motion::Acceleration;
    return TResponseMotion::Motion::Displacement;
}

QString TDlgAmpPlot::Statement() const
{
    // The chart names every hit above its plot area; under it one line says what it found.
    const QStringList lines = m_canvas->Chart().Criteria.Statement();
    if (lines.size() <= 1)
        return lines.value(0);
    return QStringLiteral("RESONANCE RISK: %1 natural frequencies lie within the bands of the "
                          "running speeds (named above the chart).")
        .arg(lines.size());
}

void TDlgAmpPlot::UpdateRange()
{
    // The axes span the series shown, with zero on both, as in the Graphics charts.
    std::vector<std::unique_ptr<TLine>> shown;
    for (int c = 0; c < 3; ++c) {
        if (m_plot.Line(c).Visible)
            shown.push_back(std::make_unique<TLine>(m_plot.Line(c)));
    }
    TPlotPainter &chart = m_canvas->Chart();
    chart.DataRange = TPlotScale::ComputeDataRange(shown);
    chart.FullRange = chart.DataRange;
}

void TDlgAmpPlot::UnitsClick()
{
    const int chosen = DisplayUnitsChosen();
    for (TDataEdit *edit : m_edits) {
        edit->SetUnits(chosen);
        if (chosen == m_displayUnits)
            continue;
        try {
            const long double factor = chosen == 1 ? 1 / FeetToMetres : FeetToMetres;
            edit->SetNumber(edit->Number() * factor);
        } catch (const ETremolaError &) {
            // An entry that does not evaluate is left as typed.
        }
    }
    m_displayUnits = chosen;
    Recalculate();
}

void TDlgAmpPlot::DefaultClick()
{
    const long double f = UnitFactor();
    m_edits[0]->SetNumber(m_input.CentreOfGravity.X * f);
    m_edits[1]->SetNumber(m_input.CentreOfGravity.Y * f);
    m_edits[2]->SetNumber(m_input.CentreOfGravity.Z * f);
    Recalculate();
}

void TDlgAmpPlot::OnlyClick(int direction)
{
    for (int c = 0; c < 3; ++c) {
        const QSignalBlocker blocker(m_checks[size_t(c)]);
        m_checks[size_t(c)]->setChecked(c == direction);
    }
    Recalculate();
}

void TDlgAmpPlot::AllClick()
{
    for (QCheckBox *check : m_checks) {
        const QSignalBlocker blocker(check);
        check->setChecked(true);
    }
    Recalculate();
}

void TDlgAmpPlot::ChartClicked(const QPoint &pixel)
{
    // The point of a shown series nearest to the click, within a marker's reach.
    const TPlotPainter &chart = m_canvas->Chart();
    const int reach = chart.PixelsPerInchX / 16;
    int direction = -1;
    size_t n = 0;
    int nearest = reach * reach + 1;
    for (int c = 0; c < 3; ++c) {
        const TLine &line = m_plot.Line(c);
        if (!line.Visible)
            continue;
        for (size_t i = 0; i < line.Points.size(); ++i) {
            const QPoint d = chart.DataToPixel(line.Points[i].X, line.Points[i].Y) - pixel;
            const int distance = d.x() * d.x() + d.y() * d.y();
            if (distance < nearest) {
                nearest = distance;
                direction = c;
                n = i;
            }
        }
    }
    if (direction >= 0)
        SeriesClicked(direction, n);
}

void TDlgAmpPlot::SeriesClicked(int direction, size_t n)
{
    const auto &frequency = m_series.Frequency;
    if (n >= frequency.size())
        return;
    const QString title = m_plot.Line(direction).GivenName;
    m_canvas->setToolTip(QStringLiteral(" Clicked Series: ") + title +
                         QStringLiteral(" at point: ") + QString::number(n));
    const long double f = UnitFactor();
    const auto &response = m_input.Response;
    QString text = title + QLatin1Char('\n');
    text += QStringLiteral("Point: ") + QString::number(n) + QLatin1Char('\n');
    text += QStringLiteral("Freq: ") + ReadOutNumber(double(frequency[n])) + QLatin1Char('\n');
    const char *names[] = {"X: ", "Y: ", "Z: "};
    for (int c = 0; c < 3; ++c)
        text += QLatin1String(names[c]) + ReadOutNumber(double(m_series.Amplitude[size_t(c)][n])) +
                QLatin1Char('\n');
    const char *origins[] = {"Xo: ", "Yo: ", "Zo: "};
    for (int c = 0; c < 3; ++c)
        text += QLatin1String(origins[c]) +
                ReadOutNumber(double(response.Translation[size_t(c)][n] * f)) + QLatin1Char('\n');
    const char *rotations[] = {"Rx: ", "Ry: ", "Rz: "};
    for (int c = 0; c < 3; ++c)
        text += QLatin1String(rotations[c]) +
                ReadOutNumber(double(response.Rotation[size_t(c)][n])) + QLatin1Char('\n');
    m_prompter.Information(this, text);
}

void TDlgAmpPlot::ShowReadOut(const QPoint &pixel)
{
    m_readOut->clear();
    const TPlotPainter &chart = m_canvas->Chart();
    const QRect &a = chart.PlotArea;
    if (pixel.x() < a.left() || pixel.x() > a.right() || pixel.y() < a.top() ||
        pixel.y() > a.bottom())
        return;
    long double x, y;
    chart.PixelToData(pixel, x, y);
    m_readOut->setText(QLatin1Char('(') + ReadOutNumber(double(x)) + QLatin1Char(',') +
                       ReadOutNumber(double(y)) + QLatin1Char(')'));
}

QString TDlgAmpPlot::ProjectName() const
{
    if (!m_input.ProjectTitle.trimmed().isEmpty())
        return m_input.ProjectTitle.trimmed();
    return QFileInfo(m_input.ProjectFileName).completeBaseName();
}

QString TDlgAmpPlot::DefaultFileBase() const
{
    const QString name = QStringLiteral("Footing Amplitude");
    if (m_input.ProjectFileName.isEmpty())
        return name;
    const QFileInfo info(m_input.ProjectFileName);
    return info.absoluteDir().filePath(info.completeBaseName() + QLatin1Char(' ') + name);
}

void TDlgAmpPlot::ExportData()
{
    const QString path = m_prompter.SaveFileName(
        this, QStringLiteral("Export Data"), DefaultFileBase() + QStringLiteral(".txt"),
        QStringLiteral("Text files (*.txt *.TXT)"), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        m_prompter.Confirm(this,
                           QStringLiteral("File already exists, do you want to overwrite it?")) !=
            TPrompter::Yes)
        return;
    TAmplitudeTransfer::TPoint point;
    try {
        point = ReferencePoint();
    } catch (const ETremolaError &error) {
        m_prompter.Error(this, error.Message);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString columns = QStringLiteral("Disp");
    QString unit;
    if (m_plot.Motion == TPlotMotion::Velocity || m_plot.Motion == TPlotMotion::Acceleration ||
        m_plot.EngineeringUnits) {
        const bool velocity = m_plot.Motion == TPlotMotion::Velocity;
        const bool acceleration = m_plot.Motion == TPlotMotion::Acceleration;
        columns = velocity ? QStringLiteral("Vel") : acceleration ? QStringLiteral("Acc") : columns;
        unit =
            TResponseMotion::UnitText(Motion(),
                                      m_plot.EngineeringUnits ? TResponseMotion::Units::Engineering
                                                              : TResponseMotion::Units::Display,
                                      DisplayUnitsChosen());
    }
    const QByteArray text =
        TAmplitudeTransfer::ExportText(m_series, point, DisplayUnitsChosen(), columns, unit);
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    QApplication::restoreOverrideCursor();
    if (!written)
        m_prompter.Error(this, QStringLiteral("Cannot write \"") + path + QStringLiteral("\": ") +
                                   file.errorString());
}

void TDlgAmpPlot::SaveChart()
{
    TPlotExport(m_canvas->Chart(), [this](QPrinter &printer) {
        PrintTo(printer);
    }).Save(m_canvas, m_prompter, DefaultFileBase(), RunDialog);
    m_canvas->update();
}

void TDlgAmpPlot::Print()
{
    // Without an installed printer the chart is printed to a PDF file.
    const bool toFile = QPrinterInfo::availablePrinters().isEmpty();
    QPrinter printer(QPrinter::HighResolution);
    if (toFile) {
        const QString path = m_prompter.SaveFileName(
            this, QStringLiteral("Print to File"), DefaultFileBase() + QStringLiteral(".pdf"),
            QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
        if (path.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }
    printer.setPageOrientation(m_portrait->isChecked() ? QPageLayout::Portrait
                                                       : QPageLayout::Landscape);
    PrintTo(printer);
}

QString TDlgAmpPlot::PrintTitle() const
{
    const QString unit = DisplayUnitsChosen() == 1 ? QStringLiteral(" ft") : QStringLiteral(" m");
    QString point;
    try {
        const TAmplitudeTransfer::TPoint p = ReferencePoint();
        point = QStringLiteral("X= ") + NumberFormat::General(p.X, 6) + unit +
                QStringLiteral(", Y= ") + NumberFormat::General(p.Y, 6) + unit +
                QStringLiteral(", Z= ") + NumberFormat::General(p.Z, 6) + unit;
    } catch (const ETremolaError &) {
        point = QStringLiteral("not valid");
    }
    QString title = QStringLiteral("Reference Point ") + point;
    const QString project = ProjectName();
    if (!project.isEmpty())
        title = project + QStringLiteral(" - ") + title;
    if (!m_plot.GraphTitle.isEmpty())
        title += QStringLiteral(" (") + m_plot.GraphTitle.toLower() + QLatin1Char(')');
    return title;
}

void TDlgAmpPlot::PrintTo(QPrinter &printer)
{
    printer.setDocName(windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) {
        m_prompter.Error(this, QStringLiteral("The chart could not be printed."));
        return;
    }
    // A chart of its own on the page, drawn like the window's, with the printed title.
    TPlotPainter page(m_plot);
    page.Legend = m_canvas->Chart().Legend;
    page.Criteria = m_canvas->Chart().Criteria;
    page.DataRange = m_canvas->Chart().DataRange;
    page.FullRange = page.DataRange;
    page.OutputTarget = TOutputTarget::Printer;
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    page.OutputRect = QRect(0, 0, paint.width(), paint.height());
    page.PixelsPerInchX = printer.logicalDpiX();
    page.PixelsPerInchY = printer.logicalDpiY();
    page.CanvasFont = TPlotPainter::BaseFont(page.PixelsPerInchY);
    const QString screenTitle = m_plot.GraphTitle;
    m_plot.GraphTitle = PrintTitle();
    page.LayoutPrint();
    page.Draw(painter);
    m_plot.GraphTitle = screenTitle;
    painter.end();
}

} // namespace tremola
