/*
 * Exercises a plot window built on a TGraphPlot, covering its layout arithmetic, mouse zoom and
 * legend dragging, the plot menu and its dialogs, page setup and print margins, drawing into
 * images, and saving to files. Each test starts from init, which builds a fresh chart with fixed
 * captions. makeForm then fills its curves and wraps it in an 800 by 600 form, and cleanup deletes
 * that form before releasing the chart it works on. No dialog is shown: each test sets a RunDialog
 * hook to a lambda that drives the dialog's widgets and returns its result, and the
 * ScriptedPrompter answers file names, filters and printers from queues while recording messages.
 */
#include "plots/tdlgformat.h"
#include "plots/tfrmactivelines.h"
#include "plots/tfrmgraphcaption.h"
#include "plots/tfrmlinenames.h"
#include "plots/tgraphplot.h"
#include "plots/tpagesetupdialog.h"
#include "plots/tplotform.h"
#include "scriptedprompter.h"

#include "entry/tdataedit.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tremola;

// A plot window on a fixed-size window: layout, zoom, the plot menu, the dialogs and drawing.
class tst_PlotForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutNumbers_data();
    void layoutNumbers();
    void zoomInAndOut();
    void readOutInCaption();
    void legendDrag();
    void plotMenu();
    void markerItemsFollowValue();
    void activeCurvesDialog();
    void legendNamesDialog();
    void graphCaptionDialog();
    void saveAttributesDialog();
    void pageSetupMargins();
    void drawing();
    void exportFiles();
    void saveAsChosen_data();
    void saveAsChosen();
    void printDefaultsToProjectPdf();
    void tickLabelsNeitherCollideNorClip_data();
    void tickLabelsNeitherCollideNorClip();
    void legendClearOfCurves();

private:
    TPlotForm *makeForm(int curves = 3, int points = 11, const QString &project = QString());
    QImage render(TPlotForm &form, int width, int height);

    // Recreated for every test in init; the form edits this chart directly, so tests check the
    // effect of menu items and dialogs on its fields.
    std::unique_ptr<TGraphPlot> m_plot;
    // Lives across tests and is cleared in init, so message counts and queued answers start empty
    // each time.
    ScriptedPrompter m_prompter;
    // Owned here and freed in cleanup; it stays null for a test that builds no form, and deleting
    // null does nothing.
    TPlotForm *m_form = nullptr;
};

// Runs before each test: the chart name, captions and units feed the window title, the CSV header
// and the proposed file names checked later, and the X axis starts at the bottom.
void tst_PlotForm::init()
{
    m_plot = std::make_unique<TGraphPlot>(QStringLiteral("pltTest"));
    m_plot->Caption = QStringLiteral("Test Chart");
    m_plot->XCaption = QStringLiteral("Frequency");
    m_plot->XUnits = QStringLiteral("Hz");
    m_plot->YCaption = QStringLiteral("Stiffness");
    m_plot->YUnits = QStringLiteral("F/L2");
    m_plot->XOnTop = false;
    m_prompter.clear();
}

// The form goes before the chart it was built on, and m_form is reset so a later cleanup cannot
// delete it twice.
void tst_PlotForm::cleanup()
{
    delete m_form;
    m_form = nullptr;
    m_plot.reset();
}

// Curve i holds y = (i + 1) × x for x = 0..points-1.
TPlotForm *tst_PlotForm::makeForm(int curves, int points, const QString &project)
{
    // With the defaults, 3 curves of 11 points, the last curve runs from y 0 to 30, which gives
    // the 0..10 by 0..30 full range that zoomInAndOut checks.
    m_plot->SetLineCount(curves);
    m_plot->SetPointCount(points);
    for (int i = 0; i < curves; ++i)
        for (int j = 0; j < points; ++j)
            m_plot->Points(i, j) = {(long double)j, (long double)((i + 1) * j)};
    // Only the prompter is given; ProjectFileName is set only for a nonempty path, and the lambda
    // captures that path by value so it outlives the argument.
    TPlotForm::TContext context{nullptr, nullptr, &m_prompter};
    if (!project.isEmpty())
        context.ProjectFileName = [project] {
            return project;
        };
    m_form = new TPlotForm(*m_plot, context);
    // The layout expectations in layoutNumbers and saveAsChosen subtract from this fixed 800 by
    // 600 size.
    m_form->resize(800, 600);
    return m_form;
}

// Lays the chart out as for a 96 ppi screen of the given size, whatever the real display, and
// paints it into an image filled with gray first, so any area the chart leaves unpainted shows as
// gray rather than white.
QImage tst_PlotForm::render(TPlotForm &form, int width, int height)
{
    TPlotPainter &chart = form.Chart();
    chart.OutputRect = QRect(QPoint(0, 0), QPoint(width, height));
    chart.OutputTarget = TOutputTarget::Screen;
    chart.PixelsPerInchX = chart.PixelsPerInchY = 96;
    chart.CanvasFont = TPlotPainter::BaseFont(96);
    chart.LayoutScreen();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    chart.Draw(painter);
    return image;
}

// Covers the X axis below or on top, no title or a title above or below the plot area, and font
// size 10 against 20, which doubles the scaled font height.
void tst_PlotForm::layoutNumbers_data()
{
    QTest::addColumn<bool>("xOnTop");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("titleOnTop");
    QTest::addColumn<int>("sizeFont");
    QTest::newRow("X below") << false << QString() << false << 10;
    QTest::newRow("X on top") << true << QString() << false << 10;
    QTest::newRow("title on top") << false << QStringLiteral("T") << true << 10;
    QTest::newRow("title at bottom") << false << QStringLiteral("T") << false << 10;
    QTest::newRow("double font") << true << QStringLiteral("T") << false << 20;
}

// Checks the plot-area edges and the legend place against arithmetic on the logical DPI and the
// scaled font height h.
void tst_PlotForm::layoutNumbers()
{
    QFETCH(bool, xOnTop);
    QFETCH(QString, title);
    QFETCH(bool, titleOnTop);
    QFETCH(int, sizeFont);
    m_plot->XOnTop = xOnTop;
    m_plot->GraphTitle = title;
    m_plot->TitleOnTop = titleOnTop;
    m_plot->SizeFont = sizeFont;
    TPlotForm *form = makeForm();
    form->LayoutPlotArea(true);
    const int px = form->logicalDpiX();
    const int py = form->logicalDpiY();
    // h is 14 pixels at 96 dpi scaled to the window's DPI, then by SizeFont / 10: at 96 dpi, size
    // 10 gives 14 and size 20 gives 28.
    const int h = std::lround(14.0 * py / 96) * sizeFont / 10;
    QCOMPARE(form->Chart().ScaledFontHeight(), h);
    const QRect a = form->Chart().PlotArea;
    // At 96 dpi and h = 14 the left edge is 28 + 12 + 1 = 41, and the right edge is 800 - 24 - 7 =
    // 769.
    QCOMPARE(a.left(), 2 * h + px / 8 + h / 8);
    QCOMPARE(a.right(), 800 - px / 4 - h / 2);
    // The side that carries the X axis gets the same two-line margin as the left; the other gets
    // half a line plus a quarter inch. At 96 dpi with X below: top = 7 + 24 = 31, bottom = 600 -
    // 41 = 559.
    int top = xOnTop ? 2 * h + py / 8 + h / 8 : h / 2 + py / 4;
    int bottom = xOnTop ? 600 - py / 4 - h / 2 : 600 - (2 * h + py / 8 + h / 8);
    // A title takes one line from its side; on top it also takes an eighth of a line, so with h =
    // 14 the top moves down by 1 + 14 = 15.
    if (!title.isEmpty()) {
        if (titleOnTop)
            top += h / 8 + h;
        else
            bottom -= h;
    }
    QCOMPARE(a.top(), top);
    QCOMPARE(a.bottom(), bottom);
    // The legend sits a small gap inside the frame, sized by its entries, in the corner the
    // rising curves leave clear: the bottom-right one, or the top-right one when Y grows
    // downwards.
    QListWidget *legend = form->Legend();
    QCOMPARE(legend->count(), 3);
    // geometry().right() is inclusive, hence the + 1; the gap px / 32 is 3 pixels at 96 dpi.
    QCOMPARE(legend->geometry().right() + 1, a.right() - px / 32);
    if (xOnTop)
        QCOMPARE(legend->geometry().top(), a.top() + px / 32);
    else
        QCOMPARE(legend->geometry().bottom() + 1, a.bottom() - px / 32);
    // Three entries, each LegendFont * 3 / 2 tall in integer arithmetic, plus 3 pixels.
    QCOMPARE(legend->height(), 3 * (m_plot->LegendFont * 3 / 2) + 3);
}

// A left drag zooms to the rectangle between press and release, right clicks zoom out, and
// FullRange stays untouched throughout.
void tst_PlotForm::zoomInAndOut()
{
    TPlotForm *form = makeForm(); // x 0..10, y 0..30
    form->LayoutPlotArea(true);
    TPlotPainter &chart = form->Chart();
    const TDataRange full = chart.FullRange;
    QCOMPARE(double(full.XMax), 10.0);
    QCOMPARE(double(full.YMax), 30.0);
    const QRect a = chart.PlotArea;
    // The press is at the upper-left corner (x 2, y 20) and the release at the lower-right (x 6, y
    // 10). The tolerances allow for whole-pixel rounding and are wider in Y, where about 500
    // pixels cover 30 units against about 700 for 10 in X.
    const QPoint from = chart.DataToPixel(2, 20);
    const QPoint to = chart.DataToPixel(6, 10);
    QTest::mousePress(form, Qt::LeftButton, {}, from);
    QTest::mouseMove(form, to);
    QTest::mouseRelease(form, Qt::LeftButton, {}, to);
    QVERIFY(std::abs(double(chart.DataRange.XMin) - 2) < 0.1);
    QVERIFY(std::abs(double(chart.DataRange.XMax) - 6) < 0.1);
    QVERIFY(std::abs(double(chart.DataRange.YMin) - 10) < 0.2);
    QVERIFY(std::abs(double(chart.DataRange.YMax) - 20) < 0.2);
    QCOMPARE(chart.FullRange, full);
    // A release on the anchor's column changes nothing.
    const TDataRange zoomed = chart.DataRange;
    // The release lies 30 pixels straight below the press, so the rectangle has no width.
    QTest::mousePress(form, Qt::LeftButton, {}, a.center());
    QTest::mouseRelease(form, Qt::LeftButton, {}, a.center() + QPoint(0, 30));
    QCOMPARE(chart.DataRange, zoomed);
    // Right clicks double the spans until the full range is reached.
    QTest::mousePress(form, Qt::RightButton, {}, a.center());
    // From the 4-wide zoom, one click must give a span above 7.9. Further doublings reach 16, past
    // the full 10, and after five clicks the range must equal full exactly.
    QVERIFY(chart.DataRange.XMax - chart.DataRange.XMin > 7.9L);
    for (int i = 0; i < 4; ++i)
        QTest::mousePress(form, Qt::RightButton, {}, a.center());
    QCOMPARE(chart.DataRange, full);
    // Outside the plot area nothing starts.
    QTest::mousePress(form, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(form, Qt::LeftButton, {}, a.center());
    QCOMPARE(chart.DataRange, full);
}

void tst_PlotForm::readOutInCaption()
{
    // Moving the mouse with no button held appends the data coordinates under the cursor to the
    // window title.
    TPlotForm *form = makeForm();
    form->LayoutPlotArea(true);
    // The title names the chart: its caption and, as the caption does not say it, the Y axis.
    QCOMPARE(form->windowTitle(), QStringLiteral("Test Chart - Stiffness"));
    const QPoint p = form->Chart().DataToPixel(5, 15);
    // The move is built and sent straight to the form with no button held, the state in which the
    // title shows the read-out.
    QMouseEvent move(QEvent::MouseMove, p, form->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(form, &move);
    QCOMPARE(form->windowTitle(), QStringLiteral("Test Chart - Stiffness X: 5 Y: 15"));
    // FormatNumber turns to an exponent form for very small and very large values: 1234 stays
    // plain with 4 as the second argument, while 400000 becomes 4E05.
    QCOMPARE(TPlotPainter::FormatNumber(1.5e-7L, 5), QStringLiteral("1.5E-07"));
    QCOMPARE(TPlotPainter::FormatNumber(400000, 4), QStringLiteral("4E05"));
    QCOMPARE(TPlotPainter::FormatNumber(1234, 4), QStringLiteral("1234"));
}

void tst_PlotForm::legendDrag()
{
    // Needs a shown window, because here the layout follows the real window size and arrives
    // through events, hence the QTRY waits.
    TPlotForm *form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_VERIFY(form->Chart().PlotArea.right() > 700); // laid out at its shown size
    QListWidget *legend = form->Legend();
    const int gap = form->logicalDpiX() / 32;
    QCOMPARE(legend->geometry().right() + 1, form->Chart().PlotArea.right() - gap);
    QWidget *viewport = legend->viewport();
    const QPoint grab(5, 5);
    // Maps a form point into the viewport, where the legend takes its mouse input, and sends the
    // event there; the changing button is LeftButton, and buttons gives the held state.
    const auto send = [&](QEvent::Type type, const QPoint &formPoint, Qt::MouseButtons buttons) {
        const QPoint local = viewport->mapFrom(form, formPoint);
        QMouseEvent event(type, local, viewport->mapToGlobal(local), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(viewport, &event);
    };
    // The grab point (5, 5) sits near the viewport's top-left, and start is that point in form
    // coordinates.
    const QPoint start = viewport->mapTo(form, grab);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The box follows the mouse, keeping the grab point under it...
    send(QEvent::MouseMove, start - QPoint(200, 100), Qt::LeftButton);
    // A 2-pixel Manhattan tolerance allows for rounding between the viewport, legend and form
    // coordinates.
    QVERIFY((viewport->mapTo(form, grab) - (start - QPoint(200, 100))).manhattanLength() <= 2);
    // ...but stays inside the window.
    send(QEvent::MouseMove, QPoint(-500, -500), Qt::LeftButton);
    QCOMPARE(legend->pos(), QPoint(0, 0));
    // After the release, moves no longer drag: the box stays pinned at the corner.
    send(QEvent::MouseButtonRelease, QPoint(-500, -500), Qt::NoButton);
    send(QEvent::MouseMove, QPoint(300, 300), Qt::NoButton);
    QCOMPARE(legend->pos(), QPoint(0, 0));
    // A user's resize keeps the place; a font size change puts it back in the corner.
    form->resize(700, 500);
    // At 96 dpi the new right edge is 700 - 24 - 7 = 669, with 7 being h / 2 for h = 14.
    QTRY_COMPARE(form->Chart().PlotArea.right(), 700 - form->logicalDpiX() / 4 - 7);
    QCOMPARE(legend->pos(), QPoint(0, 0));
    // SizeClick with the unchanged default size 10 still returns the legend to its corner.
    form->SizeClick(10);
    QCOMPARE(legend->geometry().right() + 1, form->Chart().PlotArea.right() - gap);
}

void tst_PlotForm::plotMenu()
{
    // The menu holds 17 fixed items in this order, then one item per active curve, so 22 curves
    // give 17 + 20 = 37 items, and curve index 20 has none.
    m_plot->SetLineCount(22); // only the first 20 become active
    TPlotForm *form = makeForm(22, 3);
    QMenu *menu = form->PlotMenu();
    const QList<QAction *> items = menu->actions();
    const char *const fixed[] = {"PlotLegend",
                                 "PlotSoilLayer",
                                 "ShowWallGeometry",
                                 "PlotMarkers",
                                 "FontSize",
                                 "LineWidth",
                                 "PlotCaption",
                                 "mLineName",
                                 "ActiveGraphs",
                                 "PlotCriteria",
                                 "PlotResonance",
                                 "PlotEngineeringUnits",
                                 "N5",
                                 "PlotPrint",
                                 "PlotPage",
                                 "PlotSave",
                                 "N1"};
    QCOMPARE(items.size(), 17 + 20);
    for (int i = 0; i < 17; ++i)
        QCOMPARE(items[i]->objectName(), QString::fromLatin1(fixed[i]));
    QCOMPARE(items[17]->text(), QStringLiteral("Curve #1"));
    QVERIFY(!m_plot->Line(20).Active);
    // Items 13 and 14 are PlotPrint and PlotPage.
    QVERIFY(items[13]->isEnabled() && items[14]->isEnabled());
    // PlotMenuClick refreshes item state: PlotSoilLayer and ShowWallGeometry are hidden for this
    // chart, and PlotLegend is checked while the legend shows.
    form->PlotMenuClick();
    QVERIFY(!items[1]->isVisible() && !items[2]->isVisible());
    QVERIFY(items[0]->isChecked());
    // A curve item toggles its curve; the legend follows.
    items[18]->trigger();
    QVERIFY(!m_plot->Line(1).Visible);
    form->PlotMenuClick();
    QVERIFY(!items[18]->isChecked());
    // Double-clicking legend entry 1 toggles the same curve back on.
    form->LegendDoubleClick(1);
    QVERIFY(m_plot->Line(1).Visible);
    // Font size and line width submenus.
    m_plot->ShowFontWidth = false;
    form->PlotMenuClick();
    QVERIFY(!items[4]->isVisible() && !items[5]->isVisible());
    items[4]->menu()->actions()[2]->trigger(); // 2 * Default
    QCOMPARE(m_plot->SizeFont, 20);
    QCOMPARE(form->Legend()->font().pointSize(), 22);
    items[5]->menu()->actions()[3]->trigger(); // 6 * Default
    QCOMPARE(m_plot->WidthLine, 6);
    items[0]->trigger();
    QVERIFY(!m_plot->ShowLegend);
    QVERIFY(form->Legend()->isHidden());
}

void tst_PlotForm::markerItemsFollowValue()
{
    // Each markers submenu item carries its value in data(); after PlotMarkersClick, the checked
    // items are those matching Markers, and none is checked for Markers = 4.
    TPlotForm *form = makeForm();
    QMenu *markers = form->PlotMenu()->actions()[3]->menu();
    const auto checked = [&] {
        QList<int> values;
        for (QAction *a : markers->actions())
            if (a->isChecked())
                values << a->data().toInt();
        return values;
    };
    m_plot->Markers = 4;
    form->PlotMarkersClick();
    QVERIFY(checked().isEmpty());
    markers->actions()[4]->trigger();
    QCOMPARE(m_plot->Markers, 5);
    form->PlotMarkersClick();
    QCOMPARE(checked(), QList<int>{5});
}

void tst_PlotForm::activeCurvesDialog()
{
    TPlotForm *form = makeForm();
    QMenu *menu = form->PlotMenu();
    // Deactivating every curve empties the legend and the curve items.
    form->RunDialog = [](QDialog &d) {
        auto &dialog = static_cast<TfrmActiveLines &>(d);
        // QCOMPARE returns from the function it is in when it fails, so it goes in an immediately
        // called void lambda; the hook itself must return an int.
        [&] {
            QCOMPARE(dialog.lbLines->item(0)->text(), QStringLiteral(" yes :    Curve #1"));
        }();
        dialog.btnNone->click();
        return int(QDialog::Accepted);
    };
    form->ActiveGraphsClick();
    QCOMPARE(form->Legend()->count(), 0);
    QCOMPARE(menu->actions().size(), 17);
    QVERIFY(!m_plot->Line(0).Active);
    // Activating the second and third again restores them in curve order; Cancel changes nothing.
    form->RunDialog = [](QDialog &d) {
        auto &dialog = static_cast<TfrmActiveLines &>(d);
        dialog.lbLines->clearSelection();
        dialog.lbLines->item(2)->setSelected(true);
        dialog.lbLines->item(1)->setSelected(true);
        dialog.btnToggle->click();
        return int(QDialog::Accepted);
    };
    form->ActiveGraphsClick();
    QCOMPARE(form->Legend()->count(), 2);
    QCOMPARE(form->Legend()->item(0)->text(), QStringLiteral("Curve #2"));
    QCOMPARE(menu->actions()[18]->text(), QStringLiteral("Curve #3"));
    // btnAll is clicked but the dialog is rejected, and the legend still has 2 entries, so the
    // dialog's changes count only when accepted.
    form->RunDialog = [](QDialog &d) {
        static_cast<TfrmActiveLines &>(d).btnAll->click();
        return int(QDialog::Rejected);
    };
    form->ActiveGraphsClick();
    QCOMPARE(form->Legend()->count(), 2);
    // The legend entry k belongs to the k-th active curve: toggling entry 0 hides curve 1.
    form->CurveItemClick(0);
    QVERIFY(!m_plot->Line(1).Visible);
}

void tst_PlotForm::legendNamesDialog()
{
    TPlotForm *form = makeForm();
    // Committing an empty name shows a message through the prompter and puts the old name back; a
    // nonempty name is taken, and acceptance stores it as GivenName and renames the legend entry
    // and the menu item.
    form->RunDialog = [this](QDialog &d) {
        auto &dialog = static_cast<TfrmLineNames &>(d);
        dialog.lbLines->setCurrentRow(1);
        [&] {
            QCOMPARE(dialog.edLine->text(), QStringLiteral("Curve #2"));
        }();
        dialog.edLine->setText(QString());
        dialog.CommitText();
        [&] {
            QCOMPARE(m_prompter.messages(),
                     QStringList{QStringLiteral("The line must have a name!")});
            QCOMPARE(dialog.edLine->text(), QStringLiteral("Curve #2"));
        }();
        dialog.edLine->setText(QStringLiteral("Vertical"));
        dialog.CommitText();
        return int(QDialog::Accepted);
    };
    form->mLineNameClick();
    QCOMPARE(m_plot->Line(1).GivenName, QStringLiteral("Vertical"));
    QCOMPARE(form->Legend()->item(1)->text(), QStringLiteral("Vertical"));
    QCOMPARE(form->PlotMenu()->actions()[18]->text(), QStringLiteral("Vertical"));
    // Cancel keeps the names.
    form->RunDialog = [](QDialog &d) {
        auto &dialog = static_cast<TfrmLineNames &>(d);
        dialog.edLine->setText(QStringLiteral("other"));
        dialog.CommitText();
        return int(QDialog::Rejected);
    };
    form->mLineNameClick();
    QCOMPARE(m_plot->Line(0).LineName(), QStringLiteral("Curve #1"));
}

void tst_PlotForm::graphCaptionDialog()
{
    TPlotForm *form = makeForm();
    // The plot area and legend position are taken from a layout made before the title exists.
    form->LayoutPlotArea(true);
    const int bottom = form->Chart().PlotArea.bottom();
    const QPoint legend = form->Legend()->pos();
    // The position starts at Bottom because TitleOnTop is false; the typed caption must be stored
    // even though the dialog is rejected.
    form->RunDialog = [](QDialog &d) {
        auto &dialog = static_cast<TfrmGraphCaption &>(d);
        [&] {
            QVERIFY(dialog.rbBottom->isChecked());
        }();
        dialog.edtCaption->setText(QStringLiteral("Run 1"));
        return int(QDialog::Rejected); // stored however the dialog closes
    };
    form->PlotCaptionClick();
    QCOMPARE(m_plot->GraphTitle, QStringLiteral("Run 1"));
    QVERIFY(!m_plot->TitleOnTop);
    // A title below the plot area takes one scaled font height off the bottom, as in
    // layoutNumbers' title-at-bottom row, while the legend keeps its position.
    QCOMPARE(form->Chart().PlotArea.bottom(), bottom - form->Chart().ScaledFontHeight());
    QCOMPARE(form->Legend()->pos(), legend);
}

void tst_PlotForm::saveAttributesDialog()
{
    // The defaults are 4 by 6 at 72 ppi in full colour; 2 by 2 at 10 ppi gives a 20 by 20 bitmap.
    TdlgFormat dialog(&m_prompter);
    QCOMPARE(double(dialog.deHeight->Number()), 4.0);
    QCOMPARE(double(dialog.deWidth->Number()), 6.0);
    QCOMPARE(double(dialog.dePPI->Number()), 72.0);
    QVERIFY(dialog.rbTrue->isChecked());
    dialog.deHeight->setText(QStringLiteral("2"));
    dialog.deWidth->setText(QStringLiteral("2"));
    dialog.dePPI->setText(QStringLiteral("10"));
    dialog.btnOKClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Bitmap.size(), QSize(20, 20));
    // Below the minimum: refused, the dialog stays open.
    TdlgFormat small(&m_prompter);
    small.deHeight->setText(QStringLiteral("1"));
    small.btnOKClick();
    QVERIFY(small.Bitmap.isNull());
    QCOMPARE(m_prompter.messages().size(), 1);
    // An image too large to make: Abort.
    TdlgFormat huge(&m_prompter);
    huge.deWidth->setText(QStringLiteral("1E9"));
    huge.btnOKClick();
    QCOMPARE(huge.result(), int(TdlgFormat::Abort));
}

void tst_PlotForm::pageSetupMargins()
{
    // Options come in pairs that exclude each other, thousandths of inches against hundredths of
    // millimetres and minimum against default minimum margins, and setting one member drops its
    // partner.
    TPageSetupDialog page;
    QCOMPARE(page.Options(), TPageSetupDialog::TPageOptions(TPageSetupDialog::poDefaultMinMargins) |
                                 TPageSetupDialog::poHundredthsOfMillimeters);
    page.SetOptions(page.Options() | TPageSetupDialog::poThousandthsOfInches);
    QVERIFY(!page.Options().testFlag(TPageSetupDialog::poHundredthsOfMillimeters));
    page.SetOptions(page.Options() | TPageSetupDialog::poMinMargins);
    QVERIFY(!page.Options().testFlag(TPageSetupDialog::poDefaultMinMargins));
    // Both members added at once: the first of each pair wins.
    TPageSetupDialog both;
    both.SetOptions(TPageSetupDialog::TPageOptions());
    both.SetOptions(TPageSetupDialog::poDefaultMinMargins | TPageSetupDialog::poMinMargins);
    QCOMPARE(both.Options(), TPageSetupDialog::TPageOptions(TPageSetupDialog::poDefaultMinMargins));
    // A margin below its minimum is raised; a minimum above its margin is lowered.
    page.SetMarginLeft(1000);
    page.SetMinMarginLeft(1500);
    QCOMPARE(page.MinMarginLeft(), 1000);
    page.SetMinMarginLeft(500);
    page.SetMarginLeft(200);
    QCOMPARE(page.MarginLeft(), 500);
    // The units are now thousandths of inches, so 500 reads back as 0.5.
    QCOMPARE(page.MarginInches(0), 0.5);

    // Printing: one-inch margins at 600 ppi, but at least the printer's offsets.
    TPlotForm *form = makeForm();
    QCOMPARE(form->PageSetup().MarginTop(), 1000);
    // A letter page at 600 ppi is 5100 by 6600 pixels. One-inch margins are 600 pixels, giving
    // left 600, top 600, right 5100 - 600 = 4500 and bottom 6600 - 600 = 6000; the offsets (100,
    // 120) are smaller and change nothing.
    const QSize letter(5100, 6600);
    QCOMPARE(form->PrintOutputRect(letter, 600, 600, QPoint(100, 120)),
             QRect(QPoint(600, 600), QPoint(4500, 6000)));
    // A left margin of 100 thousandths is 60 pixels, below the printer's offset, so the left edge
    // becomes the offset: 100, or 300. The right edge ignores the X offset.
    form->PageSetup().SetMarginLeft(100);
    QCOMPARE(form->PrintOutputRect(letter, 600, 600, QPoint(100, 120)).left(), 100);
    QCOMPARE(form->PrintOutputRect(letter, 600, 600, QPoint(300, 120)).left(), 300);
    QCOMPARE(form->PrintOutputRect(letter, 600, 600, QPoint(300, 120)).right(), 5100 - 600);
    // The page setup dialog keeps the margins the user accepts.
    QPrinter printer(QPrinter::HighResolution);
    form->PageSetup().RunDialog = [](QDialog &) {
        return int(QDialog::Accepted);
    };
    QVERIFY(form->PageSetup().Execute(printer, form));
    QCOMPARE(form->PageSetup().MarginTop(), 1000);
    QVERIFY(form->PageSetup().PaperWidth() > 8000);
    // Without an installed printer the margins are asked in inches.
    form->PageSetup().RunDialog = [](QDialog &d) {
        if (auto *top = d.findChild<QDoubleSpinBox *>(QStringLiteral("Top")))
            top->setValue(1.5);
        return int(QDialog::Accepted);
    };
    QVERIFY(form->PageSetup().Execute(printer, form));
    if (printer.outputFormat() != QPrinter::NativeFormat)
        QCOMPARE(form->PageSetup().MarginTop(), 1500);
    form->PageSetup().RunDialog = [](QDialog &) {
        return int(QDialog::Rejected);
    };
    // Rejecting the dialog makes Execute return false.
    QVERIFY(!form->PageSetup().Execute(printer, form));
}

void tst_PlotForm::drawing()
{
    // Three horizontal curves; the second hidden: the third keeps its red.
    TPlotForm *form = makeForm(3, 11);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 11; ++j)
            m_plot->Points(i, j) = {(long double)j, (long double)(10 * (i + 1))};
    m_plot->Points(0, 10).Y = 40;
    form->Chart().ComputeRanges();
    m_plot->Markers = 0;
    m_plot->Line(1).Visible = false;
    QImage image = render(*form, 600, 400);
    // Compares RGB with alpha masked off and looks anywhere along one pixel row.
    const auto hasColour = [&](QRgb colour, int row) {
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, row) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        return false;
    };
    const int row3 = form->Chart().DataToPixel(5, 30).y();
    const int row2 = form->Chart().DataToPixel(5, 20).y();
    QVERIFY(hasColour(0xFF0000, row3));
    // Blue is the second curve's colour, as legendClearOfCurves also relies on; since that curve
    // is hidden, its row shows none.
    QVERIFY(!hasColour(0x0000FF, row2));
    // Frame around the plot area.
    const QRect a = form->Chart().PlotArea;
    // The frame is black at both side edges of the plot area on its middle row.
    QCOMPARE(image.pixel(a.left(), a.center().y()) & 0xFFFFFF, 0u);
    QCOMPARE(image.pixel(a.right(), a.center().y()) & 0xFFFFFF, 0u);
    // Narrower than one inch: only the white background.
    image = render(*form, 90, 400);
    for (int x = 0; x < 90; x += 7)
        for (int y = 0; y < 400; y += 7)
            QCOMPARE(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
}

void tst_PlotForm::exportFiles()
{
    // ExportTo takes width and height in inches and then pixels per inch, so 3 by 2 at 50 gives
    // 150 by 100 images; each format must produce a nonempty file, and error holds the reason on
    // failure.
    QTemporaryDir dir;
    TPlotForm *form = makeForm();
    form->LayoutPlotArea(true);
    const QRect screenArea = form->Chart().PlotArea;
    for (const char *file : {"c.bmp", "c.png", "c.svg", "c.pdf", "c.csv"}) {
        const QString name = QString::fromLatin1(file);
        QString error;
        QVERIFY2(form->ExportTo(dir.filePath(name), 3, 2, 50, &error), qPrintable(error));
        QVERIFY(QFileInfo(dir.filePath(name)).size() > 0);
    }
    QCOMPARE(QImage(dir.filePath(QStringLiteral("c.png"))).size(), QSize(150, 100));
    QCOMPARE(QImage(dir.filePath(QStringLiteral("c.bmp"))).size(), QSize(150, 100));
    QFile csv(dir.filePath(QStringLiteral("c.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readLine().startsWith("Frequency (Hz),Curve #1 (lbs/ft)"));
    // The window's own layout is back afterwards.
    QCOMPARE(form->Chart().PlotArea, screenArea);
    QCOMPARE(form->Chart().OutputTarget, TOutputTarget::Screen);
    // Saving through the menu: the file name, then the size dialog.
    m_prompter.fileNames.enqueue(dir.filePath(QStringLiteral("menu.png")));
    form->RunDialog = [](QDialog &d) {
        auto &dialog = static_cast<TdlgFormat &>(d);
        dialog.deHeight->setText(QStringLiteral("2"));
        dialog.deWidth->setText(QStringLiteral("2"));
        dialog.dePPI->setText(QStringLiteral("10"));
        dialog.btnOKClick();
        return dialog.result();
    };
    form->PlotSaveClick();
    QCOMPARE(QImage(dir.filePath(QStringLiteral("menu.png"))).size(), QSize(20, 20));
    // The colours chosen: full colour by default, the chart's sixteen, or black and white.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("menu.png"))).depth(), 32);
    // Colors16 writes an 8-bit indexed image with at most 16 colours, and BlackAndWhite writes a
    // 1-bit one; without either, depth stays 32.
    QVERIFY(form->ExportTo(dir.filePath(QStringLiteral("c16.png")), 3, 2, 50, nullptr,
                           TdlgFormat::Colors16));
    QCOMPARE(QImage(dir.filePath(QStringLiteral("c16.png"))).format(), QImage::Format_Indexed8);
    QVERIFY(QImage(dir.filePath(QStringLiteral("c16.png"))).colorCount() <= 16);
    QVERIFY(form->ExportTo(dir.filePath(QStringLiteral("bw.bmp")), 3, 2, 50, nullptr,
                           TdlgFormat::BlackAndWhite));
    QCOMPARE(QImage(dir.filePath(QStringLiteral("bw.bmp"))).depth(), 1);
    QCOMPARE(QImage(dir.filePath(QStringLiteral("c.bmp"))).depth(), 32);
    // An Abort from the size dialog shows the out-of-memory message and writes no file.
    m_prompter.fileNames.enqueue(dir.filePath(QStringLiteral("abort.png")));
    form->RunDialog = [](QDialog &) {
        return int(TdlgFormat::Abort);
    };
    form->PlotSaveClick();
    QCOMPARE(m_prompter.messages().last(),
             QStringLiteral("There is not enough memory to complete this task."));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("abort.png"))));
}

void tst_PlotForm::saveAsChosen_data()
{
    // Each row gives the filter the prompter picks, the name typed, the file expected on disk, and
    // the first bytes expected in that file.
    QTest::addColumn<QString>("filter"); // empty: the one the dialog starts with
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("first filter, no extension")
        << QString() << QStringLiteral("chart") << QStringLiteral("chart.png")
        << QByteArray("\x89PNG");
    QTest::newRow("CSV chosen") << QStringLiteral("Comma-separated values (*.csv)")
                                << QStringLiteral("chart") << QStringLiteral("chart.csv")
                                << QByteArray("Frequency");
    QTest::newRow("bitmap chosen") << QStringLiteral("Bitmap (*.bmp)") << QStringLiteral("chart")
                                   << QStringLiteral("chart.bmp") << QByteArray("BM");
    // A typed extension that differs from the chosen filter is kept, and the filter's extension is
    // appended after it.
    QTest::newRow("PNG chosen, other extension typed")
        << QStringLiteral("PNG image (*.png)") << QStringLiteral("chart.bmp")
        << QStringLiteral("chart.bmp.png") << QByteArray("\x89PNG");
}

void tst_PlotForm::saveAsChosen()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    // With a project file, the save dialog's proposed name is the project's base name, a space and
    // the window title, in the project's folder.
    TPlotForm *form = makeForm(3, 11, dir.filePath(QStringLiteral("demo.dnd")));
    form->LayoutPlotArea(true);
    m_prompter.fileNames.enqueue(dir.filePath(typed));
    if (!filter.isEmpty())
        m_prompter.filters.enqueue(filter);
    // The image dialog proposes the window's size at the screen's resolution, in full colour.
    QSize proposed;
    bool trueColor = false;
    // Records the size the dialog proposes, inches times ppi rounded to pixels, and whether full
    // colour is preselected, before accepting it.
    form->RunDialog = [&](QDialog &d) {
        auto &dialog = static_cast<TdlgFormat &>(d);
        proposed = QSize(int(std::lround(dialog.deWidth->Number() * dialog.dePPI->Number())),
                         int(std::lround(dialog.deHeight->Number() * dialog.dePPI->Number())));
        trueColor = dialog.rbTrue->isChecked();
        dialog.btnOKClick();
        return dialog.result();
    };
    form->PlotSaveClick();
    // The dialog starts in the project's folder with the chart's name.
    QCOMPARE(m_prompter.proposedNames.value(0),
             dir.filePath(QStringLiteral("demo Test Chart - Stiffness.png")));
    QFile file(dir.filePath(written));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
    QVERIFY(file.read(start.size()) == start);
    // A CSV has no image size. For images the proposal must be the 800 by 600 window times the
    // device pixel ratio, within 2 pixels, and the written image must be exactly that size.
    if (!written.endsWith(QLatin1String(".csv"))) {
        const qreal ratio = form->devicePixelRatioF();
        QVERIFY(trueColor);
        QVERIFY(qAbs(proposed.width() - 800 * ratio) <= 2);
        QVERIFY(qAbs(proposed.height() - 600 * ratio) <= 2);
        QCOMPARE(QImage(file.fileName()).size(), proposed);
    }
}

void tst_PlotForm::printDefaultsToProjectPdf()
{
    // With an installed printer the print path targets the printer rather than a file, so there is
    // no file name to check.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed: pages go to it, not to a file");
    QTemporaryDir dir;
    TPlotForm *form = makeForm(3, 11, dir.filePath(QStringLiteral("demo.dnd")));
    QString proposed;
    // The queued printer answer records the output file name the form proposed and returns false.
    m_prompter.printers.enqueue([&](QPrinter &printer) {
        proposed = printer.outputFileName();
        return false;
    });
    form->PlotPrintClick();
    QCOMPARE(proposed, dir.filePath(QStringLiteral("demo Test Chart - Stiffness.pdf")));
}

void tst_PlotForm::tickLabelsNeitherCollideNorClip_data()
{
    // Y is scaled so the tick labels become long numbers or small exponents, in large fonts and in
    // short or tall windows.
    QTest::addColumn<int>("sizeFont");
    QTest::addColumn<double>("yScale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("default") << 10 << 1.0 << QSize(600, 400);
    QTest::newRow("long numbers") << 10 << 3.2e4 << QSize(600, 400);
    QTest::newRow("long numbers, large font") << 40 << 3.2e4 << QSize(1400, 1000);
    QTest::newRow("small exponents, short axis") << 10 << 1.7e-7 << QSize(300, 170);
    QTest::newRow("small exponents, tall window") << 10 << 1.7e-6 << QSize(1270, 950);
}

void tst_PlotForm::tickLabelsNeitherCollideNorClip()
{
    QFETCH(int, sizeFont);
    QFETCH(double, yScale);
    QFETCH(QSize, size);
    // Every tick-label rectangle the chart records while drawing must lie inside the output, stay
    // clear of every other label by a third of the scaled font height, and contain dark pixels.
    TPlotForm *form = makeForm(3, 11);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 11; ++j)
            m_plot->Points(i, j).Y *= (long double)yScale;
    m_plot->SizeFont = sizeFont;
    form->Chart().ComputeRanges();
    const QImage image = render(*form, size.width(), size.height());
    const QList<QRect> &labels = form->Chart().TickLabels;
    QVERIFY(labels.size() >= 2);
    const QRect output(0, 0, size.width(), size.height());
    for (int i = 0; i < labels.size(); ++i) {
        QVERIFY2(output.contains(labels[i]), "a tick label runs off the chart");
        // Apart by a third of a line at least, so that two numbers never read as one.
        const int apart = form->Chart().ScaledFontHeight() / 3;
        for (int j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].adjusted(-apart, -apart, apart, apart).intersects(labels[j]),
                     "two tick labels run together");
        // Each box holds its text: some dark pixels.
        bool ink = false;
        for (int x = labels[i].left(); x <= labels[i].right() && !ink; ++x)
            for (int y = labels[i].top(); y <= labels[i].bottom() && !ink; ++y)
                ink = qGray(image.pixel(x, y)) < 128;
        QVERIFY(ink);
    }
}

void tst_PlotForm::legendClearOfCurves()
{
    // A falling curve (blue) crosses the top-left and bottom-right corners, a flat one at the
    // top (red) the two upper corners: only the bottom-left corner is clear. The first, black
    // like the grid, is hidden.
    TPlotForm *form = makeForm(3, 11);
    for (int j = 0; j < 11; ++j) {
        m_plot->Points(1, j) = {(long double)j, (long double)(30 - 3 * j)};
        m_plot->Points(2, j) = {(long double)j, 29.5L};
    }
    m_plot->Line(0).Visible = false;
    form->Chart().ComputeRanges();
    TPlotPainter &chart = form->Chart();
    chart.OutputTarget = TOutputTarget::Bitmap;
    // Each call lays the chart out for a 600 by 400 rectangle and draws it into a new image, so
    // the legend box is recomputed every time.
    const auto draw = [&] {
        QImage image(600, 400, QImage::Format_RGB32);
        QPainter painter(&image);
        chart.OutputRect = QRect(0, 0, 600, 400);
        chart.LayoutScreen();
        chart.Draw(painter);
        return image;
    };
    draw();
    const QRect box = chart.LegendBox;
    QVERIFY(!box.isEmpty());
    // The box must fall in the plot area's lower-left quadrant, the only corner no visible curve
    // crosses.
    QVERIFY(box.left() < chart.PlotArea.center().x());
    QVERIFY(box.top() > chart.PlotArea.center().y());
    // Without the legend, no curve pixel lies under its box.
    const QList<TLegendEntry> legend = chart.Legend;
    chart.Legend.clear();
    const QImage curves = draw();
    chart.Legend = legend;
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const QRgb c = curves.pixel(x, y) & 0xFFFFFF;
            QVERIFY2(c != 0x0000FFu && c != 0xFF0000u, "a curve runs under the legend");
        }
}

// The test class is declared in this .cpp with Q_OBJECT, hence the moc include that follows.
QTEST_MAIN(tst_PlotForm)
#include "tst_plotform.moc"
