// Times opening the table editor on a load history (one float column of load amplitudes) of
// 10,000 and of 100,000 rows and scrolling it through: 200 jumps spread evenly over the rows,
// then to the bottom, then 50 pages down from the top with the keyboard and to the last row,
// each step painted into an offscreen grab of the grid. Prints the opening and
// scrolling times of both, their totals and the ratio of the totals, which should stay well
// below the ratio of the row counts.
//   bench_tableeditor
#include "tables/tfloatcolumn.h"
#include "tables/tgridtable.h"
#include "tables/ttableeditors.h"
#include "tables/ttableform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace tremola;

namespace {

constexpr int SmallRows = 10000;
constexpr int LargeRows = 100000;
constexpr int Jumps = 200;
constexpr int Pages = 50;

struct Timing
{
    double openMs = 0;
    double scrollMs = 0;
};

void MakeLoadHistory(TGridTable &table, int rows)
{
    table.Caption = QStringLiteral("Load Amplitude");
    table.TopLeft = QStringLiteral("Number");
    auto column = std::make_unique<TFloatColumn>(table);
    column->Headers = {QStringLiteral("Load Amplitude")};
    column->UnitsText = QStringLiteral("F");
    table.AddColumn(std::move(column));
    table.SetRowCount(rows);
    for (int row = 0; row < rows; ++row)
        table.Cell(0, row).SetAsFloat(1000.0L * (row % 97) / 97.0L);
}

// Lets the window finish what it has queued, then paints the grid into an offscreen pixmap.
void Paint(QTableView &grid)
{
    QApplication::processEvents();
    const QPixmap shot = grid.grab();
    if (shot.isNull())
        std::fprintf(stderr, "empty grab\n");
}

Timing Run(int rows)
{
    TTableEditors editors(nullptr, nullptr);
    TGridTable table;
    MakeLoadHistory(table, rows);
    table.SetEditorHost(&editors);

    Timing timing;
    QElapsedTimer timer;
    timer.start();
    table.ShowEditor();
    TTableForm *form = editors.Form(table);
    if (!form)
        return timing;
    QTableView &grid = *form->Grid();
    Paint(grid);
    timing.openMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    for (int jump = 1; jump <= Jumps; ++jump) {
        const int row = int(qint64(rows - 1) * jump / Jumps);
        grid.scrollTo(grid.model()->index(row, 0), QAbstractItemView::PositionAtTop);
        Paint(grid);
    }
    grid.scrollToBottom();
    Paint(grid);
    // Paging with the keyboard moves the current cell, which commits and refreshes as it goes.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    for (int page = 0; page < Pages; ++page) {
        QTest::keyClick(&grid, Qt::Key_PageDown);
        Paint(grid);
    }
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    Paint(grid);
    timing.scrollMs = timer.nsecsElapsed() / 1e6;
    table.HideEditor();
    QApplication::processEvents();
    return timing;
}

void Print(const char *label, int rows, const Timing &timing)
{
    std::printf("%s (%d rows): open %.1f ms, scroll %.1f ms, total %.1f ms\n", label, rows,
                timing.openMs, timing.scrollMs, timing.openMs + timing.scrollMs);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // A first run warms up fonts and styles, so that neither measured run pays for them.
    Run(100);
    const Timing small = Run(SmallRows);
    const Timing large = Run(LargeRows);
    Print("small", SmallRows, small);
    Print("large", LargeRows, large);
    const double smallTotal = small.openMs + small.scrollMs;
    const double largeTotal = large.openMs + large.scrollMs;
    const double ratio = smallTotal > 0 ? largeTotal / smallTotal : 0;
    std::printf("ratio large/small: %.2f (limit 10)\n", ratio);
    return ratio <= 10 ? 0 : 1;
}
