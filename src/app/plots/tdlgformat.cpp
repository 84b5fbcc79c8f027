#include "plots/tdlgformat.h"

#include "entry/tdataedit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace tremola {

namespace {

TDataEdit *Entry(TPrompter *prompter, const QString &name, const QString &caption,
                 const QString &units, long double value, long double min, QWidget *parent)
{
    auto *edit = new TDataEdit(prompter, parent);
    edit->setObjectName(name);
    edit->SetCaption(caption);
    edit->SetUnitsString(units);
    edit->BeginLoading();
    edit->SetMinVal(min);
    edit->SetNumber(value);
    edit->EndLoading();
    return edit;
}

} // namespace

TdlgFormat::TdlgFormat(TPrompter *prompter, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgFormat"));
    setWindowTitle(QStringLiteral("Save Attributes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    auto *form = new QFormLayout;
    deHeight = Entry(prompter, QStringLiteral("deHeight"), QStringLiteral("&Height"),
                     QStringLiteral("in"), 4, 2, this);
    deWidth = Entry(prompter, QStringLiteral("deWidth"), QStringLiteral("&Width"),
                    QStringLiteral("in"), 6, 2, this);
    dePPI = Entry(prompter, QStringLiteral("dePPI"), QStringLiteral("&Pixels Per Inch"), QString(),
                  72, 10, this);
    dePPI->SetIntegerOnly(true);
    const struct
    {
        const char *text;
        TDataEdit *edit;
    } rows[] = {{"&Height (in)", deHeight}, {"&Width (in)", deWidth}, {"&Pixels Per Inch", dePPI}};
    for (const auto &row : rows) {
        auto *label = new QLabel(QString::fromLatin1(row.text), this);
        label->setBuddy(row.edit);
        form->addRow(label, row.edit);
    }
    auto *colors = new QGroupBox(QStringLiteral("Colors"), this);
    auto *colorsLayout = new QVBoxLayout(colors);
    const auto radio = [&](const char *name, const char *text) {
        auto *button = new QRadioButton(QString::fromLatin1(text), colors);
        button->setObjectName(QString::fromLatin1(name));
        colorsLayout->addWidget(button);
        return button;
    };
    rbBW = radio("rbBW", "Black and White");
    rb16 = radio("rb16", "16 Colors");
    rb256 = radio("rb256", "256 Colors");
    rbHigh = radio("rbHigh", "High Color (16 bit)");
    rbTrue = radio("rbTrue", "True Color (24 bit)");
    // Full colour: the chart's anti-aliased text keeps its shades.
    rbTrue->setChecked(true);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TdlgFormat::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(colors);
    layout->addWidget(buttons);
}

TdlgFormat::TColors TdlgFormat::Colors() const
{
    if (rbBW->isChecked())
        return BlackAndWhite;
    if (rb256->isChecked())
        return Colors256;
    if (rbHigh->isChecked())
        return HighColor;
    if (rbTrue->isChecked())
        return TrueColor;
    return Colors16;
}

void TdlgFormat::SetDefaults(double widthInches, double heightInches, int pixelsPerInch)
{
    // Two decimals are plenty for a size in inches.
    const auto inches = [](double v) {
        return std::round(qMax(v, 2.0) * 100) / 100;
    };
    deWidth->SetNumber(inches(widthInches));
    deHeight->SetNumber(inches(heightInches));
    dePPI->SetNumber(qMax(pixelsPerInch, 10));
}

void TdlgFormat::btnOKClick()
{
    for (TDataEdit *edit : {deHeight, deWidth, dePPI}) {
        if (!edit->Validate())
            return;
    }
    m_ppi = int(dePPI->Number());
    m_height = double(deHeight->Number());
    m_width = double(deWidth->Number());
    const long double h = std::round(m_ppi * deHeight->Number());
    const long double w = std::round(m_ppi * deWidth->Number());
    Bitmap = QImage();
    if (h > 0 && w > 0 && h < 1e6 && w < 1e6)
        Bitmap = QImage(int(w), int(h), QImage::Format_RGB32);
    done(Bitmap.isNull() ? int(Abort) : int(Accepted));
}

} // namespace tremola
