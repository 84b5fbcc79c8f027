#include "physics/impedance/trigorousfooting.h"
#include "physics/tnotetext.h"
#include "physics/trunnotes.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace trem3;

// The footing whose base comes from the continuum: each degree of freedom takes the disk of its
// own equivalent radius and mode, the classic footing's side terms stay, and the notes compare
// both models.
class TstRigorousFooting : public QObject
{
    Q_OBJECT

private slots:
    void staticLimitsPerRadius_data();
    void staticLimitsPerRadius();
    void sideTermsKept();
    void notesCompareBothModels();
    void surfaceFootingOnAStratum();
};

namespace {

constexpr double Nu = 0.3;
constexpr double Beta = 0.02;
const TSoil Soil(200, 19, Nu, Beta, 9.81);
// Four distinct radii: a degree of freedom on another's radius or mode shows.
const TRigidDisk::Radii Radii{2.0, 2.0, 2.0, 1.6, 2.6, 2.2};

// Richart, Hall & Woods (1970), relaxed rigid disk.
double ClosedForm(int dof)
{
    const double r = Radii[size_t(dof)];
    const double g = Soil.G;
    switch (dof) {
    case 0:
    case 1:
        return 8 * g * r / (2 - Nu);
    case 2:
        return 4 * g * r / (1 - Nu);
    case 3:
    case 4:
        return 8 * g * r * r * r / (3 * (1 - Nu));
    default:
        return 16 * g * r * r * r / 3;
    }
}

TRigorousFooting Footing()
{
    const TRigidDisk disk(Soil, Radii);
    return TRigorousFooting(std::make_unique<TFootingImpedance>(disk), disk, 0);
}

} // namespace

void TstRigorousFooting::staticLimitsPerRadius_data()
{
    QTest::addColumn<int>("dof");
    for (int dof = 0; dof < 6; ++dof)
        QTest::addRow("dof %d", dof) << dof;
}

void TstRigorousFooting::staticLimitsPerRadius()
{
    QFETCH(int, dof);
    // a0 = 0.01 on the smallest radius: static within 0.5 %, the material damping's share of
    // the modulus aside.
    const double omega = 0.01 * Soil.Vs / 1.6;
    const Matrix6 k = Footing().Base(omega);
    QVERIFY2(
        std::abs(k(dof, dof).real() / ClosedForm(dof) - 1) < 5e-3,
        qPrintable(QStringLiteral("%1 against %2").arg(k(dof, dof).real()).arg(ClosedForm(dof))));
    for (int other = 0; other < 6; ++other)
        if (other != dof)
            QCOMPARE(std::abs(k(dof, other)), 0.0);
}

void TstRigorousFooting::sideTermsKept()
{
    // Without side layers the footing is its base; the classic one differs only there.
    const TRigorousFooting footing = Footing();
    TRunNotes notes;
    const double omega = 2 * std::numbers::pi * 15;
    const Matrix6 k = footing.At(omega, notes);
    QVERIFY((k - footing.Base(omega)).norm() <= 1e-9 * k.norm());
    const Matrix6 classic = footing.Classic(omega, notes);
    QVERIFY((classic - TRigidDisk(Soil, Radii).At(omega)).norm() <= 1e-9 * classic.norm());
}

void TstRigorousFooting::notesCompareBothModels()
{
    const TRigorousFooting footing = Footing();
    TRunNotes notes;
    footing.NoteComparison(notes);
    QCOMPARE(notes.Choices().size(), size_t(4));
    // The report's Kppx is the rocking about y (degree of freedom 4), Kppy about x.
    const double omega = 1.0 * Soil.Vs / Radii[0];
    TRunNotes scratch;
    const Matrix6 classic = footing.Classic(omega, scratch);
    const Matrix6 rigorous = footing.At(omega, scratch);
    const std::string &row = notes.Choices()[1];
    QVERIFY2(row.find(TNoteText::Format("Kppx %1 / %2", classic(4, 4).real(),
                                        rigorous(4, 4).real())) != std::string::npos,
             row.c_str());
    QVERIFY(row.find(TNoteText::Format("Kww %1 / %2", classic(2, 2).real(),
                                       rigorous(2, 2).real())) != std::string::npos);
    QVERIFY(row.find("(a0 = 1)") != std::string::npos);
}

void TstRigorousFooting::surfaceFootingOnAStratum()
{
    // Rock at twice the translation radius: the stratum is stiffer than the half-space, and
    // below its first shear frequency Vs / 4H it radiates nothing, leaving the material damping
    // (Im K = 2 beta Re K) alone.
    const double depth = 2 * Radii[0];
    const TRigidDisk disk(Soil, Radii);
    const TRigorousFooting stratum(std::make_unique<TFootingImpedance>(disk), disk, depth);
    const double cutoff = 2 * std::numbers::pi * Soil.Vs / (4 * depth);
    const Matrix6 below = stratum.Base(0.5 * cutoff);
    const Matrix6 halfSpace = Footing().Base(0.5 * cutoff);
    for (int dof = 0; dof < 6; ++dof) {
        QVERIFY2(below(dof, dof).real() > halfSpace(dof, dof).real(),
                 qPrintable(QString::number(dof)));
        QVERIFY2(std::abs(below(dof, dof).imag() / below(dof, dof).real() - 2 * Beta) < 0.01,
                 qPrintable(QStringLiteral("dof %1: %2")
                                .arg(dof)
                                .arg(below(dof, dof).imag() / below(dof, dof).real())));
    }
}

QTEST_GUILESS_MAIN(TstRigorousFooting)
#include "tst_rigorousfooting.moc"
