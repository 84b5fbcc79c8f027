#include "plots/tdlgampplot.h"

#include "entry/tdataedit.h"
#include "shell/tprompter.h"
#include "terrors.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tremola {

namespace {

constexpr long double FeetToMetres = 0.3048L;
constexpr int MarkerSize = 5;

// The point markers of the three series: rectangle, triangle and star.
QImage Marker(int shape, const QColor &colour)
{
    QImage image(MarkerSize * 2 + 1, MarkerSize * 2 + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour);
    painter.setBrush(colour);
    const QPointF c(MarkerSize, MarkerSize);
    const qreal r = MarkerSize - 1;
    QPainterPath path;
    if (shape == 0) {
        path.addRect(QRectF(c.x() - r * 0.7, c.y() - r * 0.7, r * 1.4, r * 1.4));
    } else if (shape == 1) {
        path.moveTo(c.x(), c.y() - r);
        path.lineTo(c.x() + r, c.y() + r * 0.8);
        path.lineTo(c.x() - r, c.y() + r * 0.8);
        path.closeSubpath();
    } else {
        for (int i = 0; i < 10; ++i) {
            const qreal radius = i % 2 ? r * 0.45 : r;
            const qreal angle = -M_PI / 2 + i * M_PI / 5;
            const QPointF p(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
            i ? path.lineTo(p) : path.moveTo(p);
        }
        path.closeSubpath();
    }
    painter.drawPath(path);
    return image;
}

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
    resize(900, 560);
}

void TDlgAmpPlot::BuildControls()
{
    m_chart = new QChart;
    m_chart->legend()->setAlignment(Qt::AlignRight);
    m_axisX = new QValueAxis;
    m_axisX->setTitleText(QStringLiteral("Frequency (Hz)"));
    m_axisY = new QValueAxis;
    m_axisY->setTitleText(QStringLiteral("Amplitude (L)"));
    m_axisY->setLabelFormat(QStringLiteral("%g"));
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    const QString titles[] = {QStringLiteral("X-Dir"), QStringLiteral("Y-Dir"),
                              QStringLiteral("Z-dir")};
    const QColor colours[] = {Qt::black, Qt::red, QColor(0x00, 0x80, 0xC0)};
    for (int i = 0; i < 3; ++i) {
        auto *line = new QLineSeries;
        line->setObjectName(QStringLiteral("Series") + QString::number(i + 1));
        line->setName(titles[i]);
        m_chart->addSeries(line);
        // After addSeries, which gives the series the colours of the chart's theme.
        line->setColor(colours[i]);
        line->setLightMarker(Marker(i, colours[i]));
        line->attachAxis(m_axisX);
        line->attachAxis(m_axisY);
        connect(line, &QLineSeries::clicked, this,
                [this, i](const QPointF &point) { SeriesClicked(i, point); });
        m_lines[size_t(i)] = line;
    }
    m_chartView = new QChartView(m_chart);
    m_chartView->setObjectName(QStringLiteral("Chart1"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMouseTracking(true);
    m_chartView->viewport()->installEventFilter(this);
    m_readOut = new QLabel(QStringLiteral("Label4"));
    m_readOut->setObjectName(QStringLiteral("Label4"));

    auto *left = new QVBoxLayout;
    left->addWidget(m_chartView, 1);
    left->addWidget(m_readOut);

    auto *right = new QVBoxLayout;
    right->addWidget(BuildReferenceGroup());
    right->addWidget(BuildTypeGroup());
    right->addWidget(BuildUnitsGroup());
    right->addWidget(BuildViewGroup());
    QPushButton *exportButton = Button(QStringLiteral("&Export Data"), QStringLiteral("Button4"));
    connect(exportButton, &QPushButton::clicked, this, [this] { ExportData(); });
    right->addWidget(exportButton);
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
    m_rotation = Radio(QStringLiteral("Rotation"), QStringLiteral("RadioButton6"));
    m_displacement->setChecked(true);
    for (QRadioButton *radio : {m_displacement, m_rotation}) {
        box->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this] { Recalculate(); });
    }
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
    TAmplitudeTransfer::TPoint point;
    try {
        point = ReferencePoint();
    } catch (const ETremolaError &) {
        // The entry shows its own error when it is left; the series keep their contents.
        return;
    }
    m_series =
        TAmplitudeTransfer::Recalculate(m_input.Response, m_input.UnitSystem, DisplayUnitsChosen(),
                                        m_input.CentreOfGravity, point, type);
    m_axisY->setTitleText(TAmplitudeTransfer::AxisTitle(type, DisplayUnitsChosen()));
    if (type == TAmplitudeType::Rotation)
        m_chart->setTitle(QString());
    else
        m_chart->setTitle(m_series.Exact ? QStringLiteral("Amplitudes exact, with phases")
                                         : QStringLiteral("Amplitudes without phases"));

    qreal minX = 0, maxX = 1, minY = 0, maxY = 0;
    bool any = false;
    for (int c = 0; c < 3; ++c) {
        QList<QPointF> points;
        points.reserve(qsizetype(m_series.Frequency.size()));
        for (size_t i = 0; i < m_series.Frequency.size(); ++i)
            points.append(
                QPointF(double(m_series.Frequency[i]), double(m_series.Amplitude[size_t(c)][i])));
        m_lines[size_t(c)]->replace(points);
        const bool shown = m_checks[size_t(c)]->isChecked();
        m_lines[size_t(c)]->setVisible(shown);
        if (!shown)
            continue;
        for (const QPointF &p : points) {
            if (!any) {
                minX = maxX = p.x();
                minY = maxY = p.y();
                any = true;
            }
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    }
    if (maxX <= minX)
        maxX = minX + 1;
    if (maxY <= minY)
        maxY = minY + (minY == 0 ? 1 : std::fabs(minY) * 0.1);
    m_axisX->setRange(minX, maxX);
    m_axisY->setRange(std::min<qreal>(0, minY), maxY * 1.05);
    m_axisX->applyNiceNumbers();
    m_axisY->applyNiceNumbers();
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

void TDlgAmpPlot::SeriesClicked(int direction, const QPointF &point)
{
    const auto &frequency = m_series.Frequency;
    if (frequency.empty())
        return;
    // The point of the series nearest to the click.
    size_t n = 0;
    for (size_t i = 1; i < frequency.size(); ++i) {
        if (std::fabs(double(frequency[i]) - point.x()) <
            std::fabs(double(frequency[n]) - point.x()))
            n = i;
    }
    const QString title = m_lines[size_t(direction)]->name();
    m_chartView->setToolTip(QStringLiteral(" Clicked Series: ") + title +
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

bool TDlgAmpPlot::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chartView->viewport() && event->type() == QEvent::MouseMove)
        ShowReadOut(static_cast<QMouseEvent *>(event)->position().toPoint());
    return QDialog::eventFilter(watched, event);
}

void TDlgAmpPlot::ShowReadOut(const QPoint &position)
{
    m_readOut->clear();
    const QPointF value = m_chart->mapToValue(m_chartView->mapToScene(position), m_lines[0]);
    if (value.x() < m_axisX->min() || value.x() > m_axisX->max() || value.y() < m_axisY->min() ||
        value.y() > m_axisY->max())
        return;
    m_readOut->setText(QLatin1Char('(') + ReadOutNumber(value.x()) + QLatin1Char(',') +
                       ReadOutNumber(value.y()) + QLatin1Char(')'));
}

void TDlgAmpPlot::ExportData()
{
    const QString path =
        m_prompter.SaveFileName(this, QStringLiteral("Export Data"), QString(),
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
    const QByteArray text = TAmplitudeTransfer::ExportText(m_series, point, DisplayUnitsChosen());
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    QApplication::restoreOverrideCursor();
    if (!written)
        m_prompter.Error(this, QStringLiteral("Cannot write \"") + path + QStringLiteral("\": ") +
                                   file.errorString());
}

void TDlgAmpPlot::Print()
{
    // Without an installed printer the chart is printed to a PDF file.
    const bool toFile = QPrinterInfo::availablePrinters().isEmpty();
    QPrinter printer(QPrinter::HighResolution);
    if (toFile) {
        const QString path =
            m_prompter.SaveFileName(this, QStringLiteral("Print to File"), QString(),
                                    QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
        if (path.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }
    printer.setPageOrientation(m_portrait->isChecked() ? QPageLayout::Portrait
                                                       : QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        m_prompter.Error(this, QStringLiteral("The chart could not be printed."));
        return;
    }
    // The painter's origin is the top left of the printable area.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    m_chartView->render(&painter, QRectF(0, 0, page.width(), page.height()));
    painter.end();
}

} // namespace tremola
