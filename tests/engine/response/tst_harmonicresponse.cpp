#include "physics/response/tharmonicresponse.h"
#include "physics/trunnotes.h"

#include "tspringdashpot.h"

#include <QtTest>

#include <cmath>

using namespace trem3;
using trem3::test::TSpringDashpot;

Q_DECLARE_METATYPE(Eigen::Vector3d)

class TestHarmonicResponse : public QObject
{
    Q_OBJECT

private slots:
    void rotatingMassAgainstDirectSolution_data();
    void rotatingMassAgainstDirectSolution();
    void horizontalForceTiltsTallBlockForward();
};

namespace {

// r x f written out: Eigen's cross product conjugates complex results.
Eigen::Vector3cd Cross(const Eigen::Vector3d &r, const Eigen::Vector3cd &f)
{
    return {r.y() * f.z() - r.z() * f.y(), r.z() * f.x() - r.x() * f.z(),
            r.x() * f.y() - r.y() * f.x()};
}

// The block's equations of motion written out by hand at the C.G.: the base springs act at
// r = base - C.G., so a base force f at r gives the moment r x f, and the base moves by
// u + theta x r. Built column by column from unit motions, independently of the engine.
Vector6 DirectSolution(const Matrix6 &kBase, double m, const Eigen::Matrix3d &j,
                       const Eigen::Vector3d &r, const Vector6 &load, double omega)
{
    Matrix6 k;
    for (int col = 0; col < 6; ++col) {
        Eigen::Vector3cd u = Eigen::Vector3cd::Zero();
        Eigen::Vector3cd th = Eigen::Vector3cd::Zero();
        (col < 3 ? u : th)[col % 3] = 1;
        const Eigen::Vector3cd ub = u - Cross(r, th);
        Vector6 motion;
        motion << ub, th;
        const Vector6 reaction = kBase * motion; // forces and moments at the base
        const Eigen::Vector3cd f = reaction.head<3>();
        const Eigen::Vector3cd mo = reaction.tail<3>() + Cross(r, f);
        k.col(col) << f, mo;
    }
    Matrix6 a = k;
    a.topLeftCorner<3, 3>() -= omega * omega * m * Eigen::Matrix3cd::Identity();
    a.bottomRightCorner<3, 3>() -= omega * omega * j.cast<Complex>();
    return a.fullPivLu().solve(load);
}

} // namespace

void TestHarmonicResponse::rotatingMassAgainstDirectSolution_data()
{
    QTest::addColumn<Eigen::Vector3d>("baseFromCG");
    QTest::addColumn<Eigen::Vector3d>("loadPoint"); // from the C.G.
    QTest::addColumn<double>("productXY");
    QTest::addColumn<double>("productXZ");
    QTest::addColumn<double>("coupling");
    QTest::newRow("centred block")
        << Eigen::Vector3d(0, 0, 0) << Eigen::Vector3d(0, 0, 0) << 0.0 << 0.0 << 0.0;
    QTest::newRow("tall block, load on top")
        << Eigen::Vector3d(0, 0, -1.5) << Eigen::Vector3d(0.2, 0, 1.0) << 0.0 << 0.0 << 0.0;
    QTest::newRow("eccentric C.G. with products of inertia")
        << Eigen::Vector3d(0.4, -0.3, -1.2) << Eigen::Vector3d(-0.5, 0.7, 0.9) << 15.0 << -20.0
        << 0.0;
    QTest::newRow("embedded footing with base coupling")
        << Eigen::Vector3d(0.1, 0.2, -1.0) << Eigen::Vector3d(0.3, 0.3, 0.5) << 5.0 << 8.0
        << -4.0e5;
}

void TestHarmonicResponse::rotatingMassAgainstDirectSolution()
{
    QFETCH(Eigen::Vector3d, baseFromCG);
    QFETCH(Eigen::Vector3d, loadPoint);
    QFETCH(double, productXY);
    QFETCH(double, productXZ);
    QFETCH(double, coupling);

    const double m = 100;
    Eigen::Matrix3d j;
    j << 300, -productXY, -productXZ, -productXY, 400, 0, -productXZ, 0, 500;
    const TSpringDashpot impedance({2e6, 2.2e6, 3e6, 5e6, 4.5e6, 3.5e6},
                                   {2e4, 2.2e4, 4e4, 1e4, 1.1e4, 8e3}, coupling, coupling / 2);
    const TRigidBody body(m, j, baseFromCG);
    // An unbalance m_e e = 0.5 rotating in the vertical x-z plane: z lags x by a quarter turn.
    const Eigen::Vector3cd coefficient(0.5, 0, Complex(0, 0.5));
    const Vector6 load = TRigidBody::LoadAtCG(coefficient, Eigen::Vector3cd::Zero(), loadPoint);
    std::vector<double> omegas;
    for (double f = 0; f <= 60; f += 0.5)
        omegas.push_back(2 * M_PI * f);
    TRunNotes notes;
    const auto steps = THarmonicResponse::Run(impedance, body, omegas, load, true, notes);
    QCOMPARE(steps.size(), omegas.size());

    const Eigen::Vector3cd moment = Cross(loadPoint, coefficient);
    Vector6 direct;
    direct << coefficient, moment;
    double largest = 0;
    for (const auto &s : steps)
        largest = std::max(largest, s.response.cwiseAbs().maxCoeff());
    for (const auto &s : steps) {
        const Vector6 expected = DirectSolution(impedance.At(s.omega, notes), m, j, baseFromCG,
                                                Vector6(direct * (s.omega * s.omega)), s.omega);
        for (int c = 0; c < 6; ++c) {
            QVERIFY2(std::abs(s.response[c] - expected[c]) <= 1e-9 * largest,
                     qPrintable(QStringLiteral("w %1 dof %2").arg(s.omega).arg(c)));
        }
    }
}

// A static push in +x at the C.G. of a block standing on its base: the block slides in +x
// and, the C.G. being above the base, tilts so that its top moves on in +x, a positive
// rotation about y in the engine's axes.
void TestHarmonicResponse::horizontalForceTiltsTallBlockForward()
{
    const TSpringDashpot impedance({1e6, 1e6, 1e6, 1e6, 1e6, 1e6}, {0, 0, 0, 0, 0, 0});
    const TRigidBody body(10, Eigen::Matrix3d::Identity(), Eigen::Vector3d(0, 0, -2));
    Vector6 load = Vector6::Zero();
    load[0] = 1000;
    TRunNotes notes;
    const Vector6 u = THarmonicResponse::Solve(body.ToCentreOfGravity(impedance.At(0, notes)),
                                               body.MassMatrix(), 0, load);
    QVERIFY(u[0].real() > 0);
    QVERIFY(u[4].real() > 0);
    QVERIFY(std::abs(u[1]) < 1e-12 && std::abs(u[3]) < 1e-12);
    // The base, 2 below the C.G., moves by u - 2 theta_y: the springs carry exactly the force.
    QCOMPARE((u[0] - 2.0 * u[4]).real() * 1e6, 1000.0);
    QCOMPARE(u[4].real() * 1e6, 2000.0);
}

QTEST_GUILESS_MAIN(TestHarmonicResponse)
#include "tst_harmonicresponse.moc"
