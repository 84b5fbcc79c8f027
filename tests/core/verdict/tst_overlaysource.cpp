#include "verdict/toverlaysource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tremola;

// The results of another project read as curves to draw over the current plots.
class TstOverlaySource : public QObject
{
    Q_OBJECT

private slots:
    void curvesOfAnEarlierRun();
    void refusals();
};

namespace {

// The compressor example with its stored plot file, copied as `base` into `dir`.
QString Copy(const QTemporaryDir &dir, const QString &base, bool withResults)
{
    const QString source = QStringLiteral(TREMOLA_SOURCE_DIR);
    QFile::copy(source + QStringLiteral("/examples/compressor-halfspace.dnd"),
                dir.filePath(base + QStringLiteral(".dnd")));
    if (withResults)
        QFile::copy(source + QStringLiteral("/tests/engine/expected/compressor-halfspace.dnp"),
                    dir.filePath(base + QStringLiteral(".dnp")));
    return dir.filePath(base + QStringLiteral(".dnd"));
}

} // namespace

void TstOverlaySource::curvesOfAnEarlierRun()
{
    QTemporaryDir dir;
    const QString dataFile = Copy(dir, QStringLiteral("earlier"), true);
    TOverlaySource source;
    QString error;
    // The plot file names the run as well as the data file does.
    QVERIFY2(source.Load(QString(dataFile).replace(QStringLiteral(".dnd"), QStringLiteral(".dnp")),
                         QString(), &error),
             qPrintable(error));
    QCOMPARE(source.Name(), QStringLiteral("earlier"));
    QCOMPARE(source.UnitSystem(), 2);
    const auto curves = source.Curves(QStringLiteral("pltDxyzR"), 2, &error);
    QCOMPARE(curves.size(), size_t(3));
    QCOMPARE(curves[0].Name, QStringLiteral("earlier: X-Dir."));
    QCOMPARE(curves[2].Name, QStringLiteral("earlier: Z-Dir."));
    QVERIFY(curves[0].Points.size() > 10);
    QVERIFY(curves[0].Points[1].Y > 0);

    QVERIFY(source.Load(dataFile, QStringLiteral("before the redesign"), &error));
    QCOMPARE(source.Curves(QStringLiteral("pltRealKXX"), 2, &error)[1].Name,
             QStringLiteral("before the redesign: Kyy"));
}

void TstOverlaySource::refusals()
{
    QTemporaryDir dir;
    TOverlaySource source;
    QString error;
    QVERIFY(!source.Load(Copy(dir, QStringLiteral("norun"), false), QString(), &error));
    QVERIFY2(error.contains(QStringLiteral("norun.dnp")), qPrintable(error));
    QVERIFY(source.Curves(QStringLiteral("pltDxyzR"), 2, &error).empty());

    QVERIFY(source.Load(Copy(dir, QStringLiteral("run"), true), QString(), &error));
    // English units asked for SI results: refused rather than drawn on the wrong scale.
    QVERIFY(source.Curves(QStringLiteral("pltDxyzR"), 1, &error).empty());
    QVERIFY(error.contains(QStringLiteral("other units")));
    QVERIFY(source.Curves(QStringLiteral("pltNoSuch"), 2, &error).empty());

    // A damaged plot file: the source is not used.
    QFile damaged(dir.filePath(QStringLiteral("run.dnp")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("12\n1 2 3\n");
    damaged.close();
    QVERIFY(!source.Load(dir.filePath(QStringLiteral("run.dnd")), QString(), &error));
    QVERIFY(source.Curves(QStringLiteral("pltDxyzR"), 2, &error).empty());
}

QTEST_GUILESS_MAIN(TstOverlaySource)
#include "tst_overlaysource.moc"
