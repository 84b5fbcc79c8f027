#include "editors/tmassproperties.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tdata.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include "clirunner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tremola::ComputeMassProperties;
using tremola::TMassProperties;

namespace {

// One mass block: mass, centre x, y, z, length, width, thickness.
using Block = std::array<long double, 7>;
using Blocks = QList<Block>;

void fill(tremola::TGridTable &table, const Blocks &blocks)
{
    table.SetRowCount(int(blocks.size()));
    for (int row = 0; row < blocks.size(); ++row) {
        for (int col = 0; col < 7; ++col)
            table.Cell(col, row).SetAsFloat(blocks[row][col]);
    }
}

using Result = CliResult;

Result run(const QStringList &args)
{
    return RunCli(args);
}

} // namespace

Q_DECLARE_METATYPE(Blocks)

// The mass calculator: total mass, moments and products of inertia about the C.G., the C.G. and
// the C.B. in global coordinates; and tremola-cli mass, which shows and stores them.
class tst_MassProperties : public QObject
{
    Q_OBJECT

private slots:
    void compute_data();
    void compute();
    void negativeBlockMassIsRefused_data();
    void negativeBlockMassIsRefused();
    void cliPrintsAndStores();
    void cliUnreadableFile();
};

void tst_MassProperties::compute_data()
{
    QTest::addColumn<Blocks>("blocks");
    QTest::addColumn<QList<long double>>("cb");     // local C.B.
    QTest::addColumn<QList<long double>>("prevCG"); // C.G. of the previous calculation
    // Mass, XX, YY, ZZ, XY, XZ, YZ, C.G. x, y, z, global C.B. X, Y, Z
    QTest::addColumn<QList<long double>>("expected");

    QTest::newRow("one block: own moments only")
        << Blocks{{10, 1, 2, 3, 2, 4, 6}} << QList<long double>{1, 2, 0}
        << QList<long double>{0, 0, 0}
        << QList<long double>{
               10, 10 * 52 / 12.0L, 10 * 40 / 12.0L, 10 * 20 / 12.0L, 0, 0, 0, 1, 2, 3, 0, 0, 3};
    QTest::newRow("two point masses: products, X-Z and Y-Z negated")
        << Blocks{{1, 0, 0, 0, 0, 0, 0}, {1, 2, 2, 2, 0, 0, 0}} << QList<long double>{0, 0, 0}
        << QList<long double>{0, 0, 0}
        << QList<long double>{2, 4, 4, 4, 2, -2, -2, 1, 1, 1, -1, -1, 1};
    QTest::newRow("C.B. above the C.G. has a negative global Z")
        << Blocks{{4, 0, 0, 1, 0, 0, 0}} << QList<long double>{3, -2, 5}
        << QList<long double>{0, 0, 0}
        << QList<long double>{4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, -2, -4};
    QTest::newRow("no mass keeps the previous C.G. and sums about it")
        << Blocks{{0, 1, 1, 1, 0, 0, 0}, {0, 5, 5, 5, 0, 0, 0}} << QList<long double>{1, 1, 1}
        << QList<long double>{7, 8, 9}
        << QList<long double>{0, 0, 0, 0, 0, 0, 0, 7, 8, 9, -6, -7, 8};
}

void tst_MassProperties::negativeBlockMassIsRefused_data()
{
    QTest::addColumn<Blocks>("blocks");
    QTest::addColumn<QString>("message");
    QTest::newRow("alone") << Blocks{{-2, 1, 0, 0, 0, 0, 0}}
                           << QStringLiteral("The mass of Mass # 1 must be at least 0; -2 was "
                                             "entered.");
    // Not hidden by a larger positive total.
    QTest::newRow("among others") << Blocks{{10, 0, 0, 0, 1, 1, 1}, {-0.5, 1, 0, 0, 0, 0, 0}}
                                  << QStringLiteral("The mass of Mass # 2 must be at least 0; "
                                                    "-0.5 was entered.");
}

void tst_MassProperties::negativeBlockMassIsRefused()
{
    QFETCH(Blocks, blocks);
    QFETCH(QString, message);
    tremola::TProjectSession session;
    session.NewProject();
    fill(session.MassCal(), blocks);
    try {
        ComputeMassProperties(session.MassCal(), 0, 0, 0);
        QFAIL("a negative block mass was taken");
    } catch (const tremola::ETremolaError &error) {
        QCOMPARE(error.Message, message);
    }
}

void tst_MassProperties::compute()
{
    QFETCH(Blocks, blocks);
    QFETCH(QList<long double>, cb);
    QFETCH(QList<long double>, prevCG);
    QFETCH(QList<long double>, expected);

    tremola::TProjectSession session;
    session.NewProject();
    fill(session.MassCal(), blocks);
    const TMassProperties r = ComputeMassProperties(session.MassCal(), cb[0], cb[1], cb[2],
                                                    prevCG[0], prevCG[1], prevCG[2]);
    const long double got[] = {r.Mass,      r.InertiaXX, r.InertiaYY, r.InertiaZZ, r.InertiaXY,
                               r.InertiaXZ, r.InertiaYZ, r.LocalCGX,  r.LocalCGY,  r.LocalCGZ,
                               r.CBOffsetX, r.CBOffsetY, r.CBOffsetZ};
    for (int i = 0; i < 13; ++i) {
        if (std::fabs(double(got[i] - expected[i])) > 1e-12)
            QFAIL(qPrintable(QStringLiteral("value %1 is %2, expected %3")
                                 .arg(i)
                                 .arg(double(got[i]))
                                 .arg(double(expected[i]))));
    }
}

void tst_MassProperties::cliPrintsAndStores()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.dnd"));
    const QString out = dir.filePath(QStringLiteral("out.dnd"));
    {
        tremola::TProjectSession session;
        session.NewProject();
        fill(session.MassCal(), {{10, 1, 2, 3, 2, 4, 6}});
        tremola::TProgramData &project = session.Project();
        project.LocalCBX = 1;
        project.LocalCBY = 2;
        project.LocalCBZ = 0;
        project.FileName = in;
        project.SaveToFile();
    }
    const Result shown = run({QStringLiteral("mass"), in, out});
    QCOMPARE(shown.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(shown.out).object();
    const char *const keys[] = {"Mass",      "InertiaXX", "InertiaYY", "InertiaZZ", "InertiaXY",
                                "InertiaXZ", "InertiaYZ", "LocalCGX",  "LocalCGY",  "LocalCGZ",
                                "CBOffsetX", "CBOffsetY", "CBOffsetZ"};
    QCOMPARE(json.keys().size(), 13);
    for (const char *key : keys)
        QVERIFY2(json.contains(QLatin1String(key)), key);
    QCOMPARE(json.value(QStringLiteral("Mass")).toDouble(), 10.0);
    QCOMPARE(json.value(QStringLiteral("CBOffsetZ")).toDouble(), 3.0);
    // 18 significant digits
    QVERIFY(shown.out.contains("\"InertiaXX\": 43.3333333333333333"));

    // The written project holds the results and the global C.B. as the base coordinates.
    tremola::TProjectSession written;
    QCOMPARE(written.OpenProject(out), QString());
    const tremola::TProgramData &project = written.Project();
    QCOMPARE(double(project.Mass), 10.0);
    QCOMPARE(double(project.LocalCGZ), 3.0);
    QCOMPARE(double(project.CBOffsetZ), 3.0);
    QCOMPARE(double(project.CGOffsetX), 0.0);
    QCOMPARE(double(project.CGHeight), 3.0);
    QVERIFY(std::fabs(double(project.InertiaYY) - 400 / 12.0) < 1e-6);
}

void tst_MassProperties::cliUnreadableFile()
{
    QTemporaryDir dir;
    const Result result = run({QStringLiteral("mass"), dir.filePath(QStringLiteral("none.dnd"))});
    QCOMPARE(result.status, 1);
    QVERIFY(!result.err.isEmpty());
    QVERIFY(result.out.isEmpty());
}

QTEST_GUILESS_MAIN(tst_MassProperties)
#include "tst_massproperties.moc"
