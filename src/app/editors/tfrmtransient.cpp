/*
 * Builds the transient loading editor: number of points, time interval and load type count, each
 * bound to TProgramData. A Data Button row opens the session's TLoadtype table, where the load
 * histories are entered. Only the time interval gets an extra range (positive).
 */
#include "editors/tfrmtransient.h"

#include "entry/tdataedit.h"

#include "editors/tloaddatarow.h"
#include "model/tdatafileformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "shell/tdocument.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace tremola {

Tfrmtransient::Tfrmtransient(const TEditorContext &context)
    : TEditorDialog(context, QStringLiteral("frmtransient"),
                    QStringLiteral("Transient Loading Data"))
{
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    top->addLayout(grid);
    // The point count is capped at the file format's MaxPointCount. It is the same PointCount
    // field the random loading dialog edits.
    AddEdit(grid, QStringLiteral("DataEdit1"), QStringLiteral("Number of points "), QString(),
            IntMin, TDataFileFormat::MaxPointCount, &TProgramData::PointCount, true);
    AddEdit(grid, QStringLiteral("DataEdit2"), QStringLiteral("Time interval between points"),
            QString(), -Largest, Largest, &TProgramData::TimeInterval);
    AddEdit(grid, QStringLiteral("DataEdit3"), QStringLiteral("Number of load type to be input"),
            QString(), IntMin, IntMax, &TProgramData::LoadTypeCount, true);
    TLoadDataRow::Add(this, top,
                      QStringLiteral("Enter load type and load amplitude by clicking the right "
                                     "button"),
                      [this] { Context().Document.Session().TLoadtype().ShowEditor(); });
    top->addStretch();
    Edit(QStringLiteral("DataEdit2"))->SetRange(TEntryRange::Positive());
    FixSize();
}

} // namespace tremola
