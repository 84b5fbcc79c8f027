/*
 * Builds the random loading editor. Five edits are bound to TProgramData fields, and a row's Data
 * Button opens the session's Trandom table, where the spectra are entered. Both frequencies and
 * the observation period get positive ranges, and the maximum frequency is linked to the minimum
 * through SetAbove once both ranges are set.
 */
#include "editors/tfrmrandom.h"

#include "editors/tloaddatarow.h"
#include "entry/tdataedit.h"
#include "model/tdatafileformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "shell/tdocument.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace tremola {

Tfrmrandom::Tfrmrandom(const TEditorContext &context)
    : TEditorDialog(context, QStringLiteral("frmrandom"), QStringLiteral("Tansient Loading Data"))
{
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    top->addLayout(grid);
    const QString hz = QStringLiteral("Hz");
    AddEdit(grid, QStringLiteral("DataEdit1"), QStringLiteral("Maximum frequency"), hz, -Largest,
            Largest, &TProgramData::RandomMaxFrequency);
    AddEdit(grid, QStringLiteral("DataEdit2"), QStringLiteral("Minimum frequency"), hz, -Largest,
            Largest, &TProgramData::RandomMinFrequency);
    // The upper bound is the file format's point limit, TDataFileFormat::MaxPointCount. Point
    // count and load type count are the same project fields the transient dialog edits.
    AddEdit(grid, QStringLiteral("DataEdit3"), QStringLiteral("Number of points to be read"),
            QString(), -Largest, TDataFileFormat::MaxPointCount, &TProgramData::PointCount, true);
    AddEdit(grid, QStringLiteral("DataEdit4"), QStringLiteral("Observation period"), QString(),
            -Largest, Largest, &TProgramData::ObservationPeriod);
    TDataEdit *spectra =
        AddEdit(grid, QStringLiteral("DataEdit5"), QStringLiteral("Number of spectrum"), QString(),
                1, IntMax, &TProgramData::LoadTypeCount, true);
    // Gives the spectrum count a starting value of 1, the least value its bounds allow.
    spectra->SetNumber(1);
    TLoadDataRow::Add(this, top,
                      QStringLiteral("Enter spectrum coordinates and spectrum amplitude by "
                                     "clicking the right button "),
                      [this] { Context().Document.Session().Trandom().ShowEditor(); });
    top->addStretch();
    Edit(QStringLiteral("DataEdit1"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit2"))->SetRange(TEntryRange::Positive());
    Edit(QStringLiteral("DataEdit4"))->SetRange(TEntryRange::Positive());
    // This runs after the ranges are set on both edits it relates.
    Edit(QStringLiteral("DataEdit1"))->SetAbove(Edit(QStringLiteral("DataEdit2")));
    FixSize();
}

} // namespace tremola
