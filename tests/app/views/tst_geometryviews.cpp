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
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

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
    const TViewWindow display = view->DisplayWindow();
    const int w = canvas->width();
    const int h = canvas->height();
    // Inside the circle of a pile centred at (x, y), off the outline through the centres.
    const auto dark = [&](long double x, long double y) {
        const long double in = 0.3L;
        return isDark(image, display.MapX(x - (x > 0 ? in : -in), w),
                      display.MapY(y - (y > 0 ? in : -in), h));
    };
    // Without the pile at table (-3, 2): a positive table Y lies below the centre line, so
    // the lower left corner is the empty one.
    QVERIFY(display.MapY(-2, h) > h / 2);
    QVERIFY(dark(3, -2));
    QVERIFY(dark(3, 2));
    QVERIFY(dark(-3, 2));
    QVERIFY(!dark(-3, -2));
    QVERIFY(!isDark(image, display.MapX(0, w), display.MapY(0, h)));
    // The outline runs through the pile centres: its top edge at y = 2.
    QVERIFY(isDark(image, display.MapX(0, w), display.MapY(2, h)));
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
    // A drawing area of the model window's shape shows the model window itself.
    view->Canvas()->resize(700, 500);
    moveMouse(view->Canvas(), QPoint(0, 0));
    QCOMPARE(view->windowTitle(), QStringLiteral("Top View X: -3.5 Y: 2.5"));
    moveMouse(view->Canvas(), QPoint(350, 450));
    QCOMPARE(view->windowTitle(), QStringLiteral("Top View X: 0.0 Y: -2.0"));

    auto *side =
        showView<TDlgSideView>(QStringLiteral("SideViewYZItem"), QStringLiteral("TDlgSideViewYZ"));
    QVERIFY(side);
    moveMouse(side->Canvas(), QPoint(0, 0));
    QVERIFY(side->windowTitle().startsWith(QStringLiteral("Side View X: ")));
    QVERIFY(side->windowTitle().endsWith(QStringLiteral(" Depth: 0.0")));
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
    // The initial window, and nothing drawn but the words in the middle.
    QCOMPARE(double(view->ModelWindow().XFrom), -10.0);
    const QImage image = view->Canvas()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image, x, y)) {
                ++dark;
                QVERIFY(qAbs(x - image.width() / 2) < 60 && qAbs(y - image.height() / 2) < 20);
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
    const TViewWindow display = view->DisplayWindow();
    const int rockY = display.MapY(21.5, canvas->height());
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
    view->PrintSetup = [&](QPrinter &printer, QWidget *) {
        docName = printer.docName();
        orientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
    view->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QCOMPARE(docName, QStringLiteral("Soil-Pile Profile"));
    QCOMPARE(orientation, QPageLayout::Landscape);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(4) == "%PDF");

    // Cancelled: nothing printed.
    QFile::remove(path);
    view->PrintSetup = [](QPrinter &, QWidget *) {
        return false;
    };
    view->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(tst_GeometryViews)
#include "tst_geometryviews.moc"
