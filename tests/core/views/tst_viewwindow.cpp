#include "views/tviewwindow.h"

#include <QTest>

using tremola::TViewWindow;

Q_DECLARE_METATYPE(TViewWindow)

class tst_ViewWindow : public QObject
{
    Q_OBJECT

private slots:
    void display_data();
    void display();
    void mapping_data();
    void mapping();
    void noDraw_data();
    void noDraw();
    void scaleBarLength_data();
    void scaleBarLength();
    void resolutionClass_data();
    void resolutionClass();
};

void tst_ViewWindow::display_data()
{
    QTest::addColumn<TViewWindow>("model");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<TViewWindow>("expected");

    // A plan twice as wide as high in a square area: the y range doubles (a = 0.5).
    QTest::newRow("plan, square area")
        << TViewWindow(-4, 4, 2, -2) << 100 << 100 << TViewWindow(-4, 4, 4, -4);
    // A square plan in an area twice as wide: the x range doubles about the origin.
    QTest::newRow("plan, wide area")
        << TViewWindow(-1, 3, 2, -2) << 200 << 100 << TViewWindow(-2, 6, 2, -2);
    // A section keeps its top at depth 0 and grows downwards.
    QTest::newRow("section, tall area")
        << TViewWindow(0, 10, 0, 5) << 100 << 100 << TViewWindow(0, 10, 0, 10);
    QTest::newRow("matching shape")
        << TViewWindow(-3.5, 3.5, 2.5, -2.5) << 700 << 500 << TViewWindow(-3.5, 3.5, 2.5, -2.5);
    QTest::newRow("no client area")
        << TViewWindow(-4, 4, 2, -2) << 0 << 100 << TViewWindow(-4, 4, 2, -2);
}

void tst_ViewWindow::display()
{
    QFETCH(TViewWindow, model);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(TViewWindow, expected);
    const TViewWindow display = model.Display(width, height);
    QCOMPARE(double(display.XFrom), double(expected.XFrom));
    QCOMPARE(double(display.XTo), double(expected.XTo));
    QCOMPARE(double(display.Top), double(expected.Top));
    QCOMPARE(double(display.Bottom), double(expected.Bottom));
}

void tst_ViewWindow::mapping_data()
{
    QTest::addColumn<TViewWindow>("window");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");

    const TViewWindow plan(-3.5, 3.5, 2.5, -2.5);
    QTest::newRow("plan top-left") << plan << -3.5 << 2.5 << 0 << 0;
    QTest::newRow("plan bottom-right") << plan << 3.5 << -2.5 << 700 << 500;
    // A pile with table Y = 2 has drawing y = -2: lower half.
    QTest::newRow("plan below centre") << plan << 0.0 << -2.0 << 350 << 450;
    const TViewWindow section(0, 10, 0, 5);
    QTest::newRow("section depth grows down") << section << 2.5 << 4.0 << 175 << 400;
}

void tst_ViewWindow::mapping()
{
    QFETCH(TViewWindow, window);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, px);
    QFETCH(int, py);
    const int width = 700;
    const int height = 500;
    QCOMPARE(window.MapX(x, width), px);
    QCOMPARE(window.MapY(y, height), py);
    // The mouse read-out is the inverse of the mapping.
    QCOMPARE(double(window.InverseX(px, width)), x);
    QCOMPARE(double(window.InverseY(py, height)), y);
}

void tst_ViewWindow::noDraw_data()
{
    QTest::addColumn<TViewWindow>("window");
    QTest::addColumn<bool>("noDraw");
    QTest::newRow("initial plan") << TViewWindow(-10, 10, 10, -10) << false;
    QTest::newRow("initial section") << TViewWindow(-10, 10, 0, 10) << false;
    QTest::newRow("zero width") << TViewWindow(0, 0, 1, -1) << true;
    QTest::newRow("zero depth") << TViewWindow(-1, 1, 0, 0) << true;
}

void tst_ViewWindow::noDraw()
{
    QFETCH(TViewWindow, window);
    QFETCH(bool, noDraw);
    QCOMPARE(window.NoDraw(), noDraw);
    if (noDraw) {
        // The aspect correction leaves a window without size alone instead of dividing by 0.
        const TViewWindow display = window.Display(300, 200);
        QCOMPARE(double(display.XFrom), double(window.XFrom));
        QCOMPARE(double(display.Bottom), double(window.Bottom));
    }
}

void tst_ViewWindow::scaleBarLength_data()
{
    QTest::addColumn<double>("most");
    QTest::addColumn<double>("length");
    QTest::newRow("exact power of ten") << 1000.0 << 1000.0;
    QTest::newRow("just below ten") << 9.99 << 5.0;
    QTest::newRow("two") << 4.9 << 2.0;
    QTest::newRow("five") << 7.3 << 5.0;
    QTest::newRow("one") << 1.7 << 1.0;
    QTest::newRow("fraction") << 0.034 << 0.02;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("negative") << -3.0 << 0.0;
    QTest::newRow("infinite") << qInf() << 0.0;
}

void tst_ViewWindow::scaleBarLength()
{
    QFETCH(double, most);
    QFETCH(double, length);
    QCOMPARE(double(TViewWindow::ScaleBarLength(most)), length);
}

void tst_ViewWindow::resolutionClass_data()
{
    QTest::addColumn<int>("estimate");
    QTest::addColumn<int>("dpi");
    QTest::newRow("75") << 10 << 75;
    QTest::newRow("76") << 76 << 100;
    QTest::newRow("125") << 125 << 100;
    QTest::newRow("126") << 126 << 150;
    QTest::newRow("225") << 225 << 150;
    QTest::newRow("226") << 226 << 300;
    QTest::newRow("449") << 449 << 300;
    QTest::newRow("450") << 450 << 600;
    QTest::newRow("899") << 899 << 600;
    QTest::newRow("900") << 900 << 1200;
    QTest::newRow("5000") << 5000 << 1200;
}

void tst_ViewWindow::resolutionClass()
{
    QFETCH(int, estimate);
    QFETCH(int, dpi);
    QCOMPARE(TViewWindow::ResolutionClass(estimate), dpi);
}

QTEST_GUILESS_MAIN(tst_ViewWindow)
#include "tst_viewwindow.moc"
