#include "terrors.h"
#include "views/tresponsemotionfile.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace tremola;

// The complex response file and the exaggerated rigid motion of the footing built from it.
class TestScene3DMotion : public QObject
{
    Q_OBJECT

private slots:
    void readsFrequenciesAndResponses();
    void namesTheLineOfAFault_data();
    void namesTheLineOfAFault();
    void motionFollowsTheComplexResponse();
};

void TestScene3DMotion::readsFrequenciesAndResponses()
{
    const TResponseMotionFile f =
        TResponseMotionFile::ReadBytes("# f ux uy uz thx thy thz\r\n"
                                       "5 1E-3 -2E-4 0 0 0 0 0 0 0 0 0 1E-5\r\n"
                                       "\r\n"
                                       "10.5 0 0 0 0 3E-4 0 0 0 0 0 0 0\r\n",
                                       QStringLiteral("job.dnc"));
    QCOMPARE(f.Rows.size(), 2);
    QCOMPARE(f.Rows.at(0).Frequency, 5.0);
    QCOMPARE(f.Rows.at(0).Response[0], std::complex<double>(1e-3, -2e-4));
    QCOMPARE(f.Rows.at(0).Response[5], std::complex<double>(0, 1e-5));
    QCOMPARE(f.Rows.at(1).Frequency, 10.5);
    QCOMPARE(f.Rows.at(1).Response[2], std::complex<double>(3e-4, 0));
}

void TestScene3DMotion::namesTheLineOfAFault_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a number short")
        << QByteArray("# head\n5 0 0 0 0 0 0 0 0 0 0 0\n") << "line 2: 13 numbers expected";
    QTest::newRow("not a number") << QByteArray(
                                         "5 0 0 0 0 0 0 0 0 0 0 0 0\n6 0 0 0 0 0 0 0 x 0 0 0 0\n")
                                  << "line 2: \"x\" is not a number";
    QTest::newRow("negative frequency")
        << QByteArray("-1 0 0 0 0 0 0 0 0 0 0 0 0\n") << "line 1: the frequency";
}

void TestScene3DMotion::namesTheLineOfAFault()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, expected);
    try {
        TResponseMotionFile::ReadBytes(contents, QStringLiteral("/p/job.dnc"));
        QFAIL("no error raised");
    } catch (const EInOutError &e) {
        QVERIFY2(e.Message.startsWith(QStringLiteral("Response file \"/p/job.dnc\", ")),
                 qPrintable(e.Message));
        QVERIFY2(e.Message.contains(expected), qPrintable(e.Message));
    }
}

void TestScene3DMotion::motionFollowsTheComplexResponse()
{
    // Row 0: ux = 1E-3 in phase; row 1: a rocking thy = 1E-3 i, a quarter period behind.
    const TResponseMotionFile f = TResponseMotionFile::ReadBytes("5 1E-3 0 0 0 0 0 0 0 0 0 0 0\n"
                                                                 "8 0 0 0 0 0 0 0 0 0 1E-3 0 0\n",
                                                                 QStringLiteral("job.dnc"));
    // The largest motion at 2 from the centre is the rocking: 2E-3; 5% of 2 is 0.1.
    const double factor = f.Exaggeration(2);
    QVERIFY(std::abs(factor - 50) < 1e-9);

    const TVec3 centre{0, 0, 1};
    const TRigidMotion sliding = f.MotionAt(0, 0, factor, centre);
    QVERIFY(std::abs(sliding.Translation.X - 0.05) < 1e-12);
    QCOMPARE(sliding.Rotation.Length(), 0.0);
    // Half a period later it slides the other way.
    QVERIFY(std::abs(f.MotionAt(0, std::numbers::pi, factor, centre).Translation.X + 0.05) < 1e-12);

    // At phase pi/2 the real part of i e^(i pi/2) is -1: the rocking is -0.05 rad about y,
    // which moves a point 2 to the right of the centre up by 0.1 (right-hand rule).
    const TRigidMotion rocking = f.MotionAt(1, std::numbers::pi / 2, factor, centre);
    QVERIFY(std::abs(rocking.Rotation.Y + 0.05) < 1e-12);
    const TVec3 moved = rocking.Apply({2, 0, 1});
    QVERIFY(std::abs(moved.Z - 1.1) < 1e-12);
    QVERIFY(std::abs(moved.X - 2) < 1e-12);

    QCOMPARE(TResponseMotionFile().Exaggeration(2), 0.0);
}

QTEST_GUILESS_MAIN(TestScene3DMotion)
#include "tst_scene3dmotion.moc"
