#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "scriptedprompter.h"
#include "shell/tmainform.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "views/tdlgsideview.h"
#include "views/tdlgtopview.h"
#include "views/tviewcanvas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <initializer_list>

using namespace tremola;

namespace {

void setRows(TGridTable &table, std::initializer_list<std::initializer_list<long double>> rows)
{
    table.SetRowCount(int(rows.size()));
    int row = 0;
    for (const auto &values : rows) {
        int col = 0;
        for (long double value : values)
            table.Cell(col++, row).SetAsFloat(value);
        ++row;
    }
}

// A mouse move to `position`, also to (0, 0), which QTest takes for the widget's centre.
void moveMouse(QWidget *widget, QPoint position)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(position), widget->mapToGlobal(QPointF(position)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool isDark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace

class tst_GeometryViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuShowsOneInstanceEach_data();
    void menuShowsOneInstanceEach();
    void topViewDrawsPilesWhereTheTableSays();
    void activationRebuilds();
    void mouseReadOut();
    void missingSectionClosesView_data();
    void missingSectionClosesView();
    void noPilesSaysSo();
    void zeroSizeWindowStaysBlank();
    void stratumRockLineInside();
    void skippedLayersInCaption();
    void sectionKeepsLabelsOffTheFoundation_data();
    void sectionKeepsLabelsOffTheFoundation();
    void sectionDrawsThePileCap();
    void planEdgesNotClipped();
    void printedGroundHatchStaysOpen();
    void saveAs_data();
    void saveAs();
    void printToPdf();

private:
    void makePileGroup();
    template <class T> T *showView(const QString &itemName, const QString &objectName);
    void processEvents();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMainForm> m_window;
};

void tst_GeometryViews::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("TREMOLA.conf")),
                                             QSettings::IniFormat);
    m_prompter.clear();
    m_window = std::make_unique<TMainForm>(m_prompter, *m_settings);
    m_window->Start({});
    m_window->resize(1200, 900);
    m_window->show();
    m_window->Project().FileName = m_dir->filePath(QStringLiteral("job.dnd"));
}

void tst_GeometryViews::cleanup()
{
    QVERIFY2(m_prompter.fileNames.isEmpty(), "a scripted file name was not used");
    m_window.reset();
    m_settings.reset();
    m_dir.reset();
}

void tst_GeometryViews::processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Four piles at (+-3, +-2), radius 0.5, two soil layers beside elements 5 and 10 deep.
void tst_GeometryViews::makePileGroup()
{
    TProgramData &project = m_window->Project();
    project.FoundationType = QStringLiteral("PILE");
    project.FoundationCode = 2;
    TProjectSession &session = m_window->Session();
    setRows(session.Pilecoord(), {{-3, -2}, {3, -2}, {3, 2}, {-3, 2}});
    setRows(session.PileData(), {{5, 0.5, 0.5}, {10, 0.5, 0.5}});
    setRows(session.D(), {{500, 0, 0.35}, {600, 0, 0.3}});
}

template <class T>
T *tst_GeometryViews::showView(const QString &itemName, const QString &objectName)
{
    auto *item = m_window->findChild<QAction *>(itemName);
    if (!item)
        return nullptr;
    item->trigger();
    processEvents();
    return qobject_cast<T *>(m_window->Dialogs().Find(objectName));
}

void tst_GeometryViews::menuShowsOneInstanceEach_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::newRow("top") << QStringLiteral("TopViewItem") << QStringLiteral("TDlgTopView")
                         << QStringLiteral("Top View") << QSize(610, 392);
    QTest::newRow("XZ") << QStringLiteral("SideViewXZItem") << QStringLiteral("TDlgSideViewXZ")
                        << QStringLiteral("Side View (XZ-Plane)") << QSize(727, 590);
    QTest::newRow("YZ") << QStringLiteral("SideViewYZItem") << QStringLiteral("TDlgSideViewYZ")
                        << QStringLiteral("Side View (YZ-Plane)") << QSize(727, 590);
}

void tst_GeometryViews::menuShowsOneInstanceEach()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    auto *menu = m_window->findChild<QMenu *>(QStringLiteral("ViewGeometryMenu"));
    QVERIFY(menu);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    QCOMPARE(texts.mid(0, 3),
             (QStringList{QStringLiteral("Top View"), QStringLiteral("Side View (XZ-Plane)"),
                          QStringLiteral("Side View (YZ-Plane)")}));

    QWidget *first = showView<QWidget>(item, name);
    QVERIFY(first);
    QCOMPARE(first->objectName(), name);
    QCOMPARE(first->windowTitle(), caption);
    QCOMPARE(first->size(), size);
    QWidget *second = showView<QWidget>(item, name);
    QCOMPARE(second, first);
    QCOMPARE(m_window->MdiArea()->subWindowList().size(), 1);

    // Closed, it frees itself; the next command builds a new one.
    m_window->Dialogs().Close(name);
    processEvents();
    QVERIFY(!m_window->Dialogs().Exists(name));
    QVERIFY(showView<QWidget>(item, name));
}

void tst_GeometryViews::topViewDrawsPilesWhereTheTableSays()
{
    makePileGroup();
    setRows(m_window->Session().Pilecoord(), {{-3, -2}, {3, -2}, {3, 2}});
    auto *view =
        showView<TDlgTopView>(QStringLiteral("TopViewItem"), QStringLiteral("TDlgTopView"));
    QVERIFY(view);
    const TViewWindow &model = view->ModelWindow();
    QCOMPARE(double(model.XFrom), -3.5);
    QCOMPARE(double(model.Top), 2.5);

    TViewCanvas *canvas = view->Canvas();
    const QImage image = canvas->grab().toImage();
    const TGeometryView::Frame frame = view->ScreenFrame();
    // Inside the circle of a pile centred at (x, y), off the outline through the centres.
    const auto dark = [&](long double x, long double y) {
        const long double in = 0.3L;
        return isDark(image, frame.X(x - (x > 0 ? in : -in)), frame.Y(y - (y > 0 ? in : -in)));
    };
    // Without the pile at table (-3, 2): a positive table Y lies below the centre line, so
    // the lower left corner is the empty one.
    QVERIFY(frame.Y(-2) > frame.Area.center().y());
    QVERIFY(dark(3, -2));
    QVERIFY(dark(3, 2));
    QVERIFY(dark(-3, 2));
    QVERIFY(!dark(-3, -2));
    QVERIFY(!isDark(image, frame.X(0), frame.Y(0)));
    // The outline runs through the pile centres: its top edge at y = 2.
    QVERIFY(isDark(image, frame.X(0), frame.Y(2)));
}

void tst_GeometryViews::activationRebuilds()
{
    makePileGroup();
    auto *top = showView<TDlgTopView>(QStringLiteral("TopViewItem"), QStringLiteral("TDlgTopView"));
    QVERIFY(top);
    QVERIFY(showView<QWidget>(QStringLiteral("SideViewXZItem"), QStringLiteral("TDlgSideViewXZ")));
    // Edited while another window is in front...
    m_window->Session().Pilecoord().Cell(0, 1).SetAsFloat(9);
    QCOMPARE(double(top->Geometry().Circles[1].X), 3.0);
    // ...and shown when the plan comes to the front again.
    auto *sub = qobject_cast<QMdiSubWindow *>(top->parentWidget());
    QVERIFY(sub);
    m_window->MdiArea()->setActiveSubWindow(sub);
    processEvents();
    QCOMPARE(double(top->Geometry().Circles[1].X), 9.0);
    QCOMPARE(double(top->ModelWindow().XTo), 9.5);

    // A unit switch refreshes the open views with converted lengths.
    m_window->Project().SetUnitSystem(1);
    QVERIFY(qAbs(double(top->ModelWindow().XTo) - 9.5 * 3.280839895) < 1e-9);
}

void tst_GeometryViews::mouseReadOut()
{
    makePileGroup();
    auto *view =
        showView<TDlgTopView>(QStringLiteral("TopViewItem"), QStringLiteral("TDlgTopView"));
    QVERIFY(view);
    // Over a pile the caption repeats the pile's table coordinates, in the project's axes.
    const TGeometryView::Frame frame = view->ScreenFrame();
    const QList<QPair<QPoint, QString>> piles{
        {{-3, -2}, QStringLiteral("Top View X: -3.0 Y: -2.0")},
        {{3, 2}, QStringLiteral("Top View X: 3.0 Y: 2.0")},
        {{3, -2}, QStringLiteral("Top View X: 3.0 Y: -2.0")}};
    for (const auto &[table, caption] : piles) {
        const TPileCircle *circle = nullptr;
        for (const TPileCircle &c : view->Geometry().Circles)
            if (c.X == table.x() && c.Y == -table.y())
                circle = &c;
        QVERIFY(circle);
        moveMouse(view->Canvas(), QPoint(frame.X(circle->X), frame.Y(circle->Y)));
        QCOMPARE(view->windowTitle(), caption);
    }

    auto *side =
        showView<TDlgSideView>(QStringLiteral("SideViewYZItem"), QStringLiteral("TDlgSideViewYZ"));
    QVERIFY(side);
    const TGeometryView::Frame sideFrame = side->ScreenFrame();
    moveMouse(side->Canvas(), QPoint(sideFrame.X(2), sideFrame.Y(0)));
    // The YZ section names its horizontal axis Y.
    QCOMPARE(side->windowTitle(), QStringLiteral("Side View Y: 2.0 Depth: 0.0"));
}

void tst_GeometryViews::missingSectionClosesView_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("top") << QStringLiteral("TopViewItem") << QStringLiteral("TDlgTopView");
    QTest::newRow("XZ") << QStringLiteral("SideViewXZItem") << QStringLiteral("TDlgSideViewXZ");
}

void tst_GeometryViews::missingSectionClosesView()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    makePileGroup();
    m_window->Session().PileData().SetRowCount(0);
    showView<QWidget>(item, name);
    QCOMPARE(m_prompter.messages(),
             QStringList{QStringLiteral("One or more Pile Types does not have any sections")});
    processEvents();
    QVERIFY(!m_window->Dialogs().Exists(name));
}

void tst_GeometryViews::noPilesSaysSo()
{
    makePileGroup();
    m_window->Session().Pilecoord().SetRowCount(0);
    auto *view =
        showView<TDlgTopView>(QStringLiteral("TopViewItem"), QStringLiteral("TDlgTopView"));
    QVERIFY(view);
    QVERIFY(view->Geometry().NoPiles);
    QVERIFY(m_prompter.messages().isEmpty());
    // The initial window, and nothing drawn above the scale strip but the words in the middle.
    QCOMPARE(double(view->ModelWindow().XFrom), -10.0);
    const QImage image = view->Canvas()->grab().toImage();
    const QRect area = view->ScreenFrame().Area;
    int dark = 0;
    for (int y = 0; y <= area.bottom(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image, x, y)) {
                ++dark;
                QVERIFY(qAbs(x - area.center().x()) < 60 && qAbs(y - area.center().y()) < 20);
            }
    QVERIFY(dark > 0);
}

void tst_GeometryViews::zeroSizeWindowStaysBlank()
{
    makePileGroup();
    setRows(m_window->Session().Pilecoord(), {{0, 0}});
    m_window->Session().PileData().Cell(1, 0).SetAsFloat(0);
    auto *view =
        showView<TDlgTopView>(QStringLiteral("TopViewItem"), QStringLiteral("TDlgTopView"));
    QVERIFY(view);
    QVERIFY(view->ModelWindow().NoDraw());
    const QString caption = view->windowTitle();
    moveMouse(view->Canvas(), QPoint(10, 10));
    QCOMPARE(view->windowTitle(), caption);

    // A corrected radius does not bring the drawing back while the view stays open...
    m_window->Session().PileData().Cell(1, 0).SetAsFloat(0.5);
    view->FormActivate();
    QVERIFY(view->ModelWindow().NoDraw());
    // ...a new view starts from the initial window.
    m_window->Dialogs().Close(QStringLiteral("TDlgTopView"));
    processEvents();
    view = showView<TDlgTopView>(QStringLiteral("TopViewItem"), QStringLiteral("TDlgTopView"));
    QVERIFY(!view->ModelWindow().NoDraw());
}

void tst_GeometryViews::stratumRockLineInside()
{
    TProgramData &project = m_window->Project();
    project.FoundationType = QStringLiteral("STRATUM");
    project.FoundationCode = 1; // the section takes the code from the type
    project.LengthX = 6;
    project.WidthY = 4;
    project.CGHeight = 1;
    project.FoundationDepth = 0.5;
    project.BedrockDepth = 20;
    auto *view =
        showView<TDlgSideView>(QStringLiteral("SideViewXZItem"), QStringLiteral("TDlgSideViewXZ"));
    QVERIFY(view);
    QCOMPARE(project.FoundationCode, 3);
    TViewCanvas *canvas = view->Canvas();
    const QImage image = canvas->grab().toImage();
    const int rockY = view->ScreenFrame().Y(21.5);
    QVERIFY(rockY > 0 && rockY < canvas->height());
    // A line across the whole width, right of the labels.
    QVERIFY(isDark(image, canvas->width() - 5, rockY));
    QVERIFY(isDark(image, canvas->width() / 2, rockY));
}

void tst_GeometryViews::skippedLayersInCaption()
{
    makePileGroup();
    setRows(m_window->Session().D(), {{500, 0, 0.35}, {600, 0, 0.3}, {700, 0, 0.3}});
    auto *view =
        showView<TDlgSideView>(QStringLiteral("SideViewYZItem"), QStringLiteral("TDlgSideViewYZ"));
    QVERIFY(view);
    QCOMPARE(view->windowTitle(),
             QStringLiteral("Side View (YZ-Plane) - 1 layer skipped (no table row)"));
    QCOMPARE(view->Layers().Labels.size(), 2);
    QVERIFY(m_prompter.messages().isEmpty());
}

void tst_GeometryViews::sectionKeepsLabelsOffTheFoundation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("page");
    // A printed page at 600 dots per inch: texts and offsets grow by the same factor.
    QTest::newRow("piles, screen") << QStringLiteral("PILE") << false;
    QTest::newRow("piles, page") << QStringLiteral("PILE") << true;
    QTest::newRow("footing, screen") << QStringLiteral("HALF-SPACE") << false;
    QTest::newRow("footing, page") << QStringLiteral("HALF-SPACE") << true;
}

void tst_GeometryViews::sectionKeepsLabelsOffTheFoundation()
{
    QFETCH(QString, type);
    QFETCH(bool, page);
    makePileGroup();
    TProgramData &project = m_window->Project();
    project.FoundationType = type;
    project.LengthX = 12;
    project.WidthY = 8;
    project.CGHeight = 1.5;
    setRows(m_window->Session().D1(), {{1, 180, 0, 0.33}});
    auto *view =
        showView<TDlgSideView>(QStringLiteral("SideViewXZItem"), QStringLiteral("TDlgSideViewXZ"));
    QVERIFY(view);
    TGeometryView::Target target;
    target.Width = page ? 6600 : view->Canvas()->width();
    target.Height = page ? 5100 : view->Canvas()->height();
    target.Page = page;
    target.Scale = page ? 6.25 : 1;
    const TGeometryView::Frame frame = view->FrameOf(target);
    const QList<QRect> boxes = view->LabelBoxes(target, frame);
    QVERIFY(boxes.size() >= 2);
    QList<TPileOutline> shapes = view->Geometry().Outlines;
    if (view->Geometry().HasCap)
        shapes << view->Geometry().Cap;
    QVERIFY(!shapes.isEmpty());
    for (const TPileOutline &o : shapes) {
        const QRect shape(QPoint(frame.X(std::min(o.P0.X, o.P2.X)), frame.Y(o.P0.Y)),
                          QPoint(frame.X(std::max(o.P1.X, o.P3.X)), frame.Y(o.P2.Y)));
        for (const QRect &box : boxes)
            QVERIFY2(!box.intersects(shape),
                     qPrintable(QStringLiteral("label at %1,%2").arg(box.x()).arg(box.y())));
    }
}

void tst_GeometryViews::sectionDrawsThePileCap()
{
    makePileGroup();
    TProgramData &project = m_window->Project();
    project.LengthX = 8;
    project.WidthY = 6;
    // The cap embedded 1.5 in one side layer: the ground surface lies at its top.
    setRows(m_window->Session().pilecapsoil(), {{1.5, 400, 0, 0.3}});
    auto *view =
        showView<TDlgSideView>(QStringLiteral("SideViewYZItem"), QStringLiteral("TDlgSideViewYZ"));
    QVERIFY(view);
    QVERIFY(view->Geometry().HasCap);
    const QImage image = view->Canvas()->grab().toImage();
    const TGeometryView::Frame frame = view->ScreenFrame();
    // Grey inside the cap, 6 wide in the YZ plane, between the pile heads...
    const QRgb inside = image.pixel(frame.X(0), frame.Y(-0.75));
    QVERIFY(qGray(inside) > 60 && qGray(inside) < 200);
    QVERIFY(qGray(image.pixel(frame.X(2.8), frame.Y(-0.75))) < 200);
    // ...and white beyond its ends.
    QCOMPARE(qGray(image.pixel(frame.X(3.3), frame.Y(-0.75))), 255);
    const QList<TLayerLine> &lines = view->Layers().Lines;
    const auto ground =
        std::find_if(lines.begin(), lines.end(), [](const TLayerLine &l) { return l.Ground; });
    QVERIFY(ground != lines.end());
    QCOMPARE(double(ground->Depth), -1.5);
    QCOMPARE(view->Layers().Labels.first().Lines.first(),
             QStringLiteral("depth= 0 - 1.5; Side Soil of Pile Cap 1"));
}

void tst_GeometryViews::planEdgesNotClipped()
{
    makePileGroup();
    auto *view =
        showView<TDlgTopView>(QStringLiteral("TopViewItem"), QStringLiteral("TDlgTopView"));
    QVERIFY(view);
    // The outermost circles touch the model window; the picture keeps them whole, so its
    // border stays white.
    const QString path = m_dir->filePath(QStringLiteral("plan.png"));
    QVERIFY(view->SaveDrawing(path));
    const QImage image(path);
    QVERIFY(!image.isNull());
    for (int x = 0; x < image.width(); ++x) {
        QVERIFY(!isDark(image, x, 0));
        QVERIFY(!isDark(image, x, image.height() - 1));
    }
    for (int y = 0; y < image.height(); ++y) {
        QVERIFY(!isDark(image, 0, y));
        QVERIFY(!isDark(image, image.width() - 1, y));
    }
    // The leftmost pile is drawn to its leftmost point.
    const TGeometryView::Frame frame = view->ScreenFrame();
    QVERIFY(isDark(image, frame.X(-3.5) + 1, frame.Y(2)));
}

void tst_GeometryViews::printedGroundHatchStaysOpen()
{
    makePileGroup();
    auto *view =
        showView<TDlgSideView>(QStringLiteral("SideViewXZItem"), QStringLiteral("TDlgSideViewXZ"));
    QVERIFY(view);
    TGeometryView::Target target;
    target.Width = 3300;
    target.Height = 2550;
    target.Page = true;
    target.Scale = 300.0 / 96;
    QImage page(target.Width, target.Height, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        view->Draw(painter, target);
    }
    const TGeometryView::Frame frame = view->FrameOf(target);
    // Just under the ground line, along the hatch: strokes with white between them.
    const int y = frame.Y(0) + qRound(2.5 * target.Scale);
    int dark = 0;
    int light = 0;
    for (int x = frame.Area.left() + qRound(20 * target.Scale);
         x < frame.Area.left() + qRound(200 * target.Scale); ++x)
        (isDark(page, x, y) ? dark : light) += 1;
    QVERIFY2(dark > 0 && light > 3 * dark,
             qPrintable(QStringLiteral("%1 dark, %2 light").arg(dark).arg(light)));
}

void tst_GeometryViews::saveAs_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("png") << QStringLiteral("plan.png") << QByteArray("\x89PNG");
    QTest::newRow("svg") << QStringLiteral("plan.svg") << QByteArray("<?xml");
    QTest::newRow("pdf") << QStringLiteral("plan.pdf") << QByteArray("%PDF");
    // A folder that does not exist: reported.
    QTest::newRow("png, no folder") << QStringLiteral("none/plan.png") << QByteArray();
    QTest::newRow("svg, no folder") << QStringLiteral("none/plan.svg") << QByteArray();
    QTest::newRow("pdf, no folder") << QStringLiteral("none/plan.pdf") << QByteArray();
}

void tst_GeometryViews::saveAs()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, start);
    makePileGroup();
    auto *view =
        showView<TDlgSideView>(QStringLiteral("SideViewXZItem"), QStringLiteral("TDlgSideViewXZ"));
    QVERIFY(view);
    const QString path = m_dir->filePath(fileName);
    m_prompter.fileNames.enqueue(path);
    view->findChild<QPushButton *>(QStringLiteral("SaveAsButton"))->click();
    QCOMPARE(m_prompter.log.value(0), QStringLiteral("save: Save As"));
    if (start.isEmpty()) {
        QCOMPARE(m_prompter.messages(),
                 QStringList{QStringLiteral("Could not write ") + QDir::toNativeSeparators(path)});
        return;
    }
    QVERIFY(m_prompter.messages().isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(5);
    QVERIFY2(head.startsWith(start), head.constData());
    if (fileName.endsWith(QLatin1String(".png"))) {
        const QImage image(path);
        QCOMPARE(image.size(), view->Canvas()->size());
    }
}

void tst_GeometryViews::printToPdf()
{
    makePileGroup();
    auto *view =
        showView<TDlgTopView>(QStringLiteral("TopViewItem"), QStringLiteral("TDlgTopView"));
    QVERIFY(view);
    const QString path = m_dir->filePath(QStringLiteral("printed.pdf"));
    QString docName;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    m_prompter.printers.enqueue([&](QPrinter &printer) {
        docName = printer.docName();
        orientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    view->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QCOMPARE(docName, QStringLiteral("Soil-Pile Profile"));
    QCOMPARE(orientation, QPageLayout::Landscape);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(4) == "%PDF");

    // Cancelled: nothing printed.
    QFile::remove(path);
    m_prompter.printers.enqueue([](QPrinter &) { return false; });
    view->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(tst_GeometryViews)
#include "tst_geometryviews.moc"
