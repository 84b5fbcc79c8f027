// Times one repaint of a full-window chart (1600 × 1000 image) with 4 curves of 100,000 points
// and with 4 curves of 1,000 points, the second being every 100th point of the first. The large
// curves run straight between those points, so both charts show the same lines and the same
// markers (every 100th point of the large curves, every point of the small ones). Prints both
// times, their ratio, and how many pixels the two images differ in; also checks that the
// reduced drawing of the large curves sets exactly the pixels of drawing every segment.
//   bench_plotdraw [OUT_DIR]   (writes the two images there when given)
#include "plots/tgraphplot.h"
#include "plots/tplotpainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace tremola;

namespace {

constexpr int Curves = 4;
constexpr int LargePoints = 100000;
constexpr int Step = 100;
constexpr int SmallPoints = LargePoints / Step;
constexpr int Width = 1600;
constexpr int Height = 1000;

// Value of curve i at node k: smooth response-like curves.
long double Node(int i, int k)
{
    const long double f = k * Step / 1000.0L; // 0 .. 100 Hz
    const long double f0 = 20 + 15 * i;
    const long double r = f / f0;
    return 1000 / std::sqrt((1 - r * r) * (1 - r * r) + 0.09L * r * r) * (i % 2 ? -1 : 1);
}

void Fill(TGraphPlot &plot, bool large)
{
    plot.SetLineCount(Curves);
    plot.SetPointCount(large ? LargePoints : SmallPoints);
    for (int i = 0; i < Curves; ++i) {
        if (!large) {
            for (int k = 0; k < SmallPoints; ++k)
                plot.Points(i, k) = {k * Step / 1000.0L, Node(i, k)};
            continue;
        }
        for (int j = 0; j < LargePoints; ++j) {
            const int k = j / Step;
            const int r = j % Step;
            long double y = Node(i, k);
            if (k + 1 < SmallPoints)
                y += (Node(i, k + 1) - y) * r / Step;
            plot.Points(i, j) = {j / 1000.0L, y};
        }
    }
    plot.Markers = large ? Step : 1;
    plot.XCaption = QStringLiteral("Frequency");
    plot.XUnits = QStringLiteral("Hz");
    plot.YCaption = QStringLiteral("Translational Amplitude");
    plot.YUnits = QStringLiteral("L2");
    plot.XOnTop = false;
}

// Median time of `runs` repaints, in milliseconds; the last image stays in `image`.
double Time(TPlotPainter &chart, QImage &image, int runs)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        QPainter painter(&image);
        chart.Draw(painter);
        painter.end();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Setup(TPlotPainter &chart)
{
    chart.OutputRect = QRect(QPoint(0, 0), QPoint(Width, Height));
    chart.PixelsPerInchX = chart.PixelsPerInchY = 96;
    chart.CanvasFont = TPlotPainter::BaseFont(96);
    chart.ComputeRanges();
    chart.BuildLegend();
    chart.LayoutScreen();
}

long Differ(const QImage &a, const QImage &b)
{
    long count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TGraphPlot large, small;
    Fill(large, true);
    Fill(small, false);
    TPlotPainter largeChart(large), smallChart(small);
    Setup(largeChart);
    Setup(smallChart);
    if (!(largeChart.DataRange == smallChart.DataRange)) {
        std::fputs("the two charts have different ranges\n", stderr);
        return 1;
    }
    QImage largeImage(Width, Height, QImage::Format_RGB32);
    QImage smallImage(Width, Height, QImage::Format_RGB32);
    const int runs = 15;
    Time(smallChart, smallImage, 2); // warm-up: fonts, glyph caches
    const double smallMs = Time(smallChart, smallImage, runs);
    const double largeMs = Time(largeChart, largeImage, runs);
    largeChart.ReducePoints = false;
    QImage everySegment(Width, Height, QImage::Format_RGB32);
    const double fullMs = Time(largeChart, everySegment, 3);

    std::printf("4 x %d points: %.2f ms per repaint (median of %d)\n", SmallPoints, smallMs, runs);
    std::printf("4 x %d points: %.2f ms per repaint (median of %d)\n", LargePoints, largeMs, runs);
    std::printf("ratio: %.2f (at most 3 allowed)\n", largeMs / smallMs);
    std::printf("every segment drawn, 4 x %d points: %.2f ms\n", LargePoints, fullMs);
    // The same small chart with the verdict behind and above the curves: two criteria sets, a
    // limit line, a running speed band and six natural frequencies.
    small.Motion = TPlotMotion::Displacement;
    small.SetUnits(2);
    TPlotCriteria &criteria = smallChart.Criteria;
    criteria.Data.Criteria = {QStringLiteral("machines"), QStringLiteral("severity-2")};
    criteria.Data.LimitLines = {{TLimitLine::Quantity::Velocity, 5e-3L}};
    criteria.Data.RunningSpeeds = {{25, TRunningSpeed::Unit::Hz}};
    criteria.NaturalHz = {15, 16, 20, 27, 28, 28.5};
    smallChart.LayoutScreen();
    QImage verdictImage(Width, Height, QImage::Format_RGB32);
    const double verdictMs = Time(smallChart, verdictImage, runs);
    std::printf("4 x %d points with the verdict: %.2f ms per repaint (median of %d)\n", SmallPoints,
                verdictMs, runs);
    const long reducedVsFull = Differ(largeImage, everySegment);
    const long largeVsSmall = Differ(largeImage, smallImage);
    std::printf("pixels differing, reduced vs every segment: %ld\n", reducedVsFull);
    std::printf("pixels differing, 100,000 vs 1,000 points: %ld of %d\n", largeVsSmall,
                Width * Height);
    if (argc > 1) {
        const QString dir = QString::fromLocal8Bit(argv[1]);
        largeImage.save(dir + QStringLiteral("/plotdraw-large.png"));
        smallImage.save(dir + QStringLiteral("/plotdraw-small.png"));
    }
    return largeMs <= 3 * smallMs && reducedVsFull == 0 ? 0 : 1;
}
