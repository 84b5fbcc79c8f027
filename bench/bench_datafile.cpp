// Writes and reads a project of the largest size the program handles and prints the times
// next to a bare loop that reads the same file's words and converts them with strtold.
//   bench_datafile [DIR]     (default: a temporary folder)
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tgridtable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace tremola;

namespace {

constexpr int Piles = 200;
constexpr int PileElements = 200;
constexpr int CapSoilLayers = 20;
constexpr int MassBlocks = 30;
constexpr int LoadTypes = 6;
constexpr int Points = 100000;
constexpr int Repeats = 5;

void fill(TProgramData &p)
{
    TProjectSession &s = p.Session();
    p.Title = QStringLiteral("Largest project");
    p.FoundationType = QStringLiteral("PILE");
    p.FoundationCode = 2;
    p.LengthX = 60;
    p.WidthY = 60;
    p.PileLength = 30;
    s.Pilecoord().SetRowCount(Piles);
    for (int i = 0; i < Piles; ++i) {
        s.Pilecoord().Cell(0, i).SetAsFloat(3.0L * (i % 20));
        s.Pilecoord().Cell(1, i).SetAsFloat(3.0L * (i / 20));
        s.Pilecoord().Cell(2, i).SetAsFloat(i % 7 == 0 ? 8.0L : 0.0L);
        s.Pilecoord().Cell(3, i).SetAsInteger(1 + i % 2);
    }
    // Every pile element has its soil layer beside it in the data file.
    s.PileData().SetRowCount(PileElements);
    s.D().SetRowCount(PileElements);
    for (int i = 0; i < PileElements; ++i) {
        for (int c = 0; c < 7; ++c)
            s.PileData().Cell(c, i).SetAsFloat(0.15L * (i + 1) + c * 0.01L);
        for (int c = 0; c < 5; ++c)
            s.D().Cell(c, i).SetAsFloat(100.0L + i + c * 0.1L);
    }
    s.pilecapsoil().SetRowCount(CapSoilLayers);
    for (int i = 0; i < CapSoilLayers; ++i)
        for (int c = 0; c < 6; ++c)
            s.pilecapsoil().Cell(c, i).SetAsFloat(0.5L + i + c * 0.25L);
    s.MassCal().SetRowCount(MassBlocks);
    for (int i = 0; i < MassBlocks; ++i)
        for (int c = 0; c < 7; ++c)
            s.MassCal().Cell(c, i).SetAsFloat(1.0L + i + c * 0.5L);
    p.LoadingType = 2;
    p.PointCount = Points;
    p.TimeInterval = 0.0005L;
    p.LoadTypeCount = LoadTypes;
    s.TLoadtype().SetRowCount(LoadTypes);
    for (int t = 0; t < LoadTypes; ++t) {
        s.TLoadtype().Cell(0, t).SetAsInteger(t + 1);
        TGridTable &history = *s.TLoadtype().Cell(1, t).AsTable();
        history.SetRowCount(Points);
        for (int i = 0; i < Points; ++i)
            history.Cell(0, i).SetAsFloat(1000.0L * std::sin(0.001L * i * (t + 1)));
    }
}

// What any reader of the file has to do at least: load it, find its words, convert them.
long double bareLoop(const QString &fileName, long &words)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    long double sum = 0;
    words = 0;
    char word[128];
    while (p < end) {
        while (p < end && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        const char *start = p;
        while (p < end && !std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (p == start)
            continue;
        const size_t length = std::min<size_t>(size_t(p - start), sizeof word - 1);
        std::memcpy(word, start, length);
        word[length] = '\0';
        sum += std::strtold(word, nullptr);
        ++words;
    }
    return sum;
}

double best(const std::function<void()> &run)
{
    double fastest = 1e300;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const QString fileName = dir + QStringLiteral("/largest.dnd");

    TProjectSession session;
    session.NewProject();
    fill(session.Project());
    session.Project().FileName = fileName;
    const double writeMs = best([&] { session.Project().SaveToFile(); });

    QString error;
    double readMs = 1e300;
    for (int i = 0; i < Repeats; ++i) {
        TProjectSession reader;
        QElapsedTimer timer;
        timer.start();
        const auto project = TProgramData::CreateFromFile(reader, fileName, &error);
        readMs = std::min(readMs, timer.nsecsElapsed() / 1e6);
    }
    long words = 0;
    volatile long double sink = 0;
    const double loopMs = best([&] { sink = bareLoop(fileName, words); });

    std::printf("file: %s (%lld bytes, %ld words)\n", qPrintable(fileName),
                static_cast<long long>(QFile(fileName).size()), words);
    std::printf("write:                %9.1f ms\n", writeMs);
    std::printf("read:                 %9.1f ms\n", readMs);
    std::printf("bare words + strtold: %9.1f ms\n", loopMs);
    std::printf("read / bare loop:     %9.2f\n", readMs / loopMs);
    if (!error.isEmpty())
        std::printf("reader reported: %s\n", qPrintable(error));
    return error.isEmpty() ? 0 : 1;
}
