/*
 * Builds the dialog shared by both harmonic loading editors. The quadratic flag picks the caption,
 * the unit texts, the force and moment label prefixes, and whether the explanatory note is added.
 * Both variants bind the same twelve TProgramData fields, so values entered in one appear in the
 * other. The three frequency edits get positive ranges, and the maximum frequency is linked to the
 * minimum through SetAbove.
 */
#include "editors/tharmonicdialog.h"

#include "entry/tdataedit.h"

#include "model/tprogramdata.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tremola {

THarmonicDialog::THarmonicDialog(const TEditorContext &context, const QString &objectName,
                                 bool quadratic)
    : TEditorDialog(context, objectName,
                    quadratic ? QStringLiteral("Harmonic Loading Data, Quadratic")
                              : QStringLiteral("Harmonic Loading Data, NonQuadratic"))
{
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    top->addLayout(grid);
    const QString hz = QStringLiteral("Hz");
    AddEdit(grid, QStringLiteral("DataEdit1"), QStringLiteral("Maximum Frequency"), hz, -Largest,
            Largest, &TProgramData::MaxFrequency);
    AddEdit(grid, QStringLiteral("DataEdit2"), QStringLiteral("Minimum Frequency"), hz, -Largest,
            Largest, &TProgramData::MinFrequency);
    AddEdit(grid, QStringLiteral("DataEdit3"),
            QStringLiteral("Step frequency (incremental frequency)"), hz, -Largest, Largest,
            &TProgramData::FrequencyStep);

    // For example, with quadratic true DataEdit4 reads "Force Coefficient in X-direction" in
    // F6-L2. With false, the same edit reads "Force in X-direction" in F.
    const QString force = quadratic ? QStringLiteral("F6-L2") : QStringLiteral("F");
    const QString moment = quadratic ? QStringLiteral("F6-L2^2") : QStringLiteral("F-L2");
    const QString forcePrefix =
        quadratic ? QStringLiteral("Force Coefficient in ") : QStringLiteral("Force in ");
    const QString momentPrefix =
        quadratic ? QStringLiteral("Moment Coefficient about ") : QStringLiteral("Moment about ");
    AddEdit(grid, QStringLiteral("DataEdit4"), forcePrefix + QStringLiteral("X-direction"), force,
            -Largest, Largest, &TProgramData::ForceX);
    AddEdit(grid, QStringLiteral("DataEdit5"), forcePrefix + QStringLiteral("Y-direction"), force,
            -Largest, Largest, &TProgramData::ForceY);
    AddEdit(grid, QStringLiteral("DataEdit6"), forcePrefix + QStringLiteral("Z-direction"), force,
            -Largest, Largest, &TProgramData::ForceZ);
    AddEdit(grid, QStringLiteral("DataEdit7"), momentPrefix + QStringLiteral("X-axis "), moment,
            -Largest, Largest, &TProgramData::MomentX);
    AddEdit(grid, QStringLiteral("DataEdit8"), momentPrefix + QStringLiteral("Y-axis"), moment,
            IntMin, IntMax, &TProgramData::MomentY);
    AddEdit(grid, QStringLiteral("DataEdit9"), momentPrefix + QStringLiteral("Z-axis"), moment,
            IntMin, IntMax, &TProgramData::MomentZ);

    // The load point gets its own group box, below the frequency and load grid.
    auto *group = new QGroupBox(QStringLiteral("Point of Application of Load"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *point = new QGridLayout(group);
    // The project stores the load point in feet or metres like every other length, so the
    // fields are labelled in the project's length unit.
    const QString length = QStringLiteral("L2");
    AddEdit(point, QStringLiteral("DataEdit10"), QStringLiteral("X-coordinate"), length, -Largest,
            Largest, &TProgramData::LoadPointX);
    AddEdit(point, QStringLiteral("DataEdit11"), QStringLiteral("Y-coordinate"), length, -Largest,
            Largest, &TProgramData::LoadPointY);
    AddEdit(point, QStringLiteral("DataEdit12"), QStringLiteral("Z-coordinate"), length, -Largest,
            Largest, &TProgramData::LoadPointZ);
    top->addWidget(group);

    // The note appears only in the quadratic variant, where the fields hold coefficients rather
    // than amplitudes.
    if (quadratic) {
        auto *note = new QLabel(
            QStringLiteral("Note: Force (or Moment) is equal to the  Force (Moment)  Coefficient \n"
                           "times the square of the frequency."),
            this);
        note->setObjectName(QStringLiteral("Label13"));
        top->addWidget(note);
    }
    top->addStretch();
    // The ranges are set after every edit is added, and the SetAbove link comes after the ranges
    // of both edits it relates.
    Edit(QStringLiteral("DataEdit1"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit2"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit3"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit1"))->SetAbove(Edit(QStringLiteral("DataEdit2")));
    FixSize();
}

} // namespace tremola
