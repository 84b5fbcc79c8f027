/*
 * Checks TAmplitudeTransfer, which carries the response at the C.G. to another point of the rigid
 * footing and converts it to display units, and TComplexResponseFile, which reads the complex
 * response per frequency. Recalculate takes a TResponseAtCG, the project and display unit systems,
 * the C.G., the point and the amplitude type. Without complex data it combines magnitudes with
 * fixed signs and marks the series inexact; with them it adds the rigid-body motion in complex
 * form and marks it exact. ExportText writes a series as text, and UnitFactor and AxisTitle supply
 * the unit factor and the axis label.
 */
#include "plots/tamplitudetransfer.h"
#include "plots/tcomplexresponsefile.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace tremola;

namespace {

using TPoint = TAmplitudeTransfer::TPoint;

// One frequency with the given amplitudes at the C.G. and no phases.
TResponseAtCG Magnitudes(std::array<long double, 3> translation,
                         std::array<long double, 3> rotation)
{
    // Fills one frequency, 5, with one value per component and leaves Complex empty, so
    // Recalculate takes the magnitude path.
    TResponseAtCG response;
    response.Frequency = {5};
    for (int c = 0; c < 3; ++c) {
        response.Translation[size_t(c)] = {translation[size_t(c)]};
        response.Rotation[size_t(c)] = {rotation[size_t(c)]};
    }
    return response;
}

// One frequency with the given complex response at the C.G.
TResponseAtCG WithPhases(TComplexResponseFile::TResponse complex)
{
    // The magnitudes are the absolute values of the complex entries, so both forms of the response
    // agree.
    TResponseAtCG response =
        Magnitudes({std::abs(complex[0]), std::abs(complex[1]), std::abs(complex[2])},
                   {std::abs(complex[3]), std::abs(complex[4]), std::abs(complex[5])});
    response.Complex = {complex};
    return response;
}

bool WriteFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // False when the file cannot be opened or takes fewer bytes than given.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class tst_AmplitudeTransfer : public QObject
{
    Q_OBJECT

private slots:
    void unitFactor_data();
    void unitFactor();
    void withoutPhases();
    void exactWithPhases_data();
    void exactWithPhases();
    void rotationIsNotScaled();
    void exportText();
    void complexFile_data();
    void complexFile();
};

void tst_AmplitudeTransfer::unitFactor_data()
{
    QTest::addColumn<int>("project");
    QTest::addColumn<int>("display");
    QTest::addColumn<double>("factor");
    QTest::newRow("same") << 2 << 2 << 1.0;
    // Unit system 1 is feet and 2 is metres, as the row names say; the factor takes a project
    // length to the display system.
    QTest::newRow("feet shown in metres") << 1 << 2 << 0.3048;
    QTest::newRow("metres shown in feet") << 2 << 1 << 1 / 0.3048;
}

void tst_AmplitudeTransfer::unitFactor()
{
    QFETCH(int, project);
    QFETCH(int, display);
    QFETCH(double, factor);
    QCOMPARE(double(TAmplitudeTransfer::UnitFactor(project, display)), factor);
}

void tst_AmplitudeTransfer::withoutPhases()
{
    // At the C.G. the series are the reported amplitudes; elsewhere the rigid-body formula of
    // magnitudes with its fixed signs, here shown in feet for an SI project.
    const TResponseAtCG response = Magnitudes({1e-3L, 2e-3L, 3e-3L}, {1e-4L, 2e-4L, 3e-4L});
    const TPoint cg{1, 0, 0.5L};
    const long double f = 1 / 0.3048L;
    // The point is given in display units, here feet, so atCG falls on the C.G. and each amplitude
    // is the reported one times f.
    const TPoint atCG{cg.X * f, cg.Y * f, cg.Z * f};
    TAmplitudeSeries s =
        TAmplitudeTransfer::Recalculate(response, 2, 1, cg, atCG, TAmplitudeType::Displacement);
    // With no complex data the series is marked inexact.
    QVERIFY(!s.Exact);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(double(s.Amplitude[size_t(c)][0]), double(response.Translation[size_t(c)][0] * f));

    s = TAmplitudeTransfer::Recalculate(response, 2, 2, cg, {2, 1, 0.5L},
                                        TAmplitudeType::Displacement);
    // r = (1, 1, 0): Ux = Dx + ry tz, Uy = Dy - rx tz, Uz = Dz + rx ty - ry tx.
    QCOMPARE(double(s.Amplitude[0][0]), double(1e-3L + 3e-4L));
    QCOMPARE(double(s.Amplitude[1][0]), double(2e-3L - 3e-4L));
    QCOMPARE(double(s.Amplitude[2][0]), double(3e-3L + 2e-4L - 1e-4L));
}

void tst_AmplitudeTransfer::exactWithPhases_data()
{
    using C = std::complex<long double>;
    // Entries 0 to 2 are the translations and 3 to 5 the rotations about x, y and z at the C.G.;
    // x, y, z is the point and ux, uy, uz the expected amplitudes.
    QTest::addColumn<TComplexResponseFile::TResponse>("atCG");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("ux");
    QTest::addColumn<double>("uy");
    QTest::addColumn<double>("uz");

    // A pure rotation about Z seen 1 m away in X moves the point in Y by 1 m x the rotation.
    QTest::newRow("rotation about Z")
        << TComplexResponseFile::TResponse{C{}, C{}, C{}, C{}, C{}, C{0, 2e-4L}} << 1.0 << 0.0
        << 0.0 << 0.0 << 2e-4 << 0.0;
    // Translation in Y and the rotation's share in phase add ...
    QTest::newRow("in phase add") << TComplexResponseFile::TResponse{C{}, C{1e-4L, 0}, C{},
                                                                     C{}, C{},         C{1e-4L, 0}}
                                  << 1.0 << 0.0 << 0.0 << 0.0 << 2e-4 << 0.0;
    // ... and in opposite phase cancel.
    QTest::newRow("opposite phase cancel")
        << TComplexResponseFile::TResponse{C{}, C{1e-4L, 0}, C{}, C{}, C{}, C{-1e-4L, 0}} << 1.0
        << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    // In quadrature they add as the root of the sum of squares, never below either one.
    QTest::newRow("quadrature") << TComplexResponseFile::TResponse{C{}, C{3e-4L, 0}, C{},
                                                                   C{}, C{},         C{0, 4e-4L}}
                                << 1.0 << 0.0 << 0.0 << 0.0 << 5e-4 << 0.0;
    // Rocking about Y seen 2 m above the C.G. moves the point in +X (theta x r).
    QTest::newRow("rocking above")
        << TComplexResponseFile::TResponse{C{1e-4L, 0}, C{}, C{}, C{}, C{1e-4L, 0}, C{}} << 0.0
        << 0.0 << 2.0 << 3e-4 << 0.0 << 0.0;
}

void tst_AmplitudeTransfer::exactWithPhases()
{
    QFETCH(TComplexResponseFile::TResponse, atCG);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, ux);
    QFETCH(double, uy);
    QFETCH(double, uz);
    const TAmplitudeSeries s = TAmplitudeTransfer::Recalculate(
        WithPhases(atCG), 2, 2, {}, {x, y, z}, TAmplitudeType::Displacement);
    QVERIFY(s.Exact);
    const double expected[] = {ux, uy, uz};
    for (int c = 0; c < 3; ++c) {
        // An amplitude is a modulus, so it must not be negative, and it must match within 1e-15
        // absolute.
        QVERIFY(s.Amplitude[size_t(c)][0] >= 0);
        QVERIFY2(std::fabs(double(s.Amplitude[size_t(c)][0]) - expected[c]) < 1e-15,
                 qPrintable(QString::number(double(s.Amplitude[size_t(c)][0]))));
    }
}

void tst_AmplitudeTransfer::rotationIsNotScaled()
{
    // Project feet, display metres and a point far from the C.G. must all leave a rotation
    // amplitude as it is: 6e-4 about z stays 6e-4.
    const TAmplitudeSeries s =
        TAmplitudeTransfer::Recalculate(Magnitudes({1, 2, 3}, {4e-4L, 5e-4L, 6e-4L}), 1, 2,
                                        {1, 2, 3}, {9, 9, 9}, TAmplitudeType::Rotation);
    QCOMPARE(double(s.Amplitude[2][0]), double(6e-4L));
    QCOMPARE(TAmplitudeTransfer::AxisTitle(TAmplitudeType::Rotation, 2),
             QStringLiteral("Rotational Amplitude (rad)"));
    QCOMPARE(TAmplitudeTransfer::AxisTitle(TAmplitudeType::Displacement, 1),
             QStringLiteral("Translational Amplitude (ft)"));
}

void tst_AmplitudeTransfer::exportText()
{
    // An empty series still gets the four header lines: reference point, its coordinates, column
    // names and units.
    TAmplitudeSeries empty;
    QCOMPARE(TAmplitudeTransfer::ExportText(empty, {1, 2, 0.5L}, 2),
             QByteArray("Reference Point\nX= 1 m, Y= 2 m, Z= 0.5 m\n"
                        "n,Frequency,Disp_x,Disp_y,Disp_z\n,Hz,m,m,m\n"));

    TAmplitudeSeries one;
    one.Frequency = {12.5L};
    // Values are written with 15 decimals and a 4-digit exponent; a minus sign takes the place of
    // the leading blank.
    one.Amplitude = {{{1e-3L}, {-2e-4L}, {0}}};
    const QList<QByteArray> lines = TAmplitudeTransfer::ExportText(one, {}, 1).split('\n');
    // lines[3] is the units row, and display system 1 writes ft.
    QCOMPARE(lines[3], QByteArray(",Hz,ft,ft,ft"));
    QCOMPARE(lines[4], QByteArray("1, 1.25000000000000E+0001, 1.00000000000000E-0003,"
                                  "-2.00000000000000E-0004, 0.00000000000000E+0000"));
}

void tst_AmplitudeTransfer::complexFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");
    // Each line is the frequency followed by a real and an imaginary part for each of the six
    // components, as the checks below read them: 1e-4 is the real part of ux and 2e-5 the
    // imaginary part of thz.
    const QByteArray line1 = "1.5 1e-4 0 0 0 0 0 0 0 0 0 0 2e-5\n";
    const QByteArray line2 = "3.0 0 -1e-4 0 0 0 0 0 0 0 0 0 0\n";
    // Read accepts only a file whose frequencies are those requested, in the same order and
    // number, with every line complete and numeric; the # line is skipped.
    QTest::newRow("matching") << QByteArray("# f ux uy uz thx thy thz\n") + line1 + line2 << true;
    QTest::newRow("one frequency missing") << line1 << false;
    QTest::newRow("other frequencies") << line2 + line1 << false;
    QTest::newRow("short line") << line1 + "3.0 0 0\n" << false;
    QTest::newRow("not a number") << line1 + QByteArray(line2).replace("-1e-4", "x") << false;
    QTest::newRow("one too many") << line1 + line2 + line2 << false;
}

void tst_AmplitudeTransfer::complexFile()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.dnc"));
    QVERIFY(WriteFile(path, text));
    // Any mismatch gives an empty optional, which the comparison with accepted checks.
    const auto read = TComplexResponseFile::Read(path, {1.5L, 3.0L});
    QCOMPARE(read.has_value(), accepted);
    if (accepted) {
        QCOMPARE(double((*read)[0][0].real()), 1e-4);
        QCOMPARE(double((*read)[0][5].imag()), 2e-5);
        QCOMPARE(double((*read)[1][0].imag()), -1e-4);
    }
    // A missing file also gives no value.
    QVERIFY(!TComplexResponseFile::Read(dir.filePath(QStringLiteral("none.dnc")), {1.5L}));
}

QTEST_GUILESS_MAIN(tst_AmplitudeTransfer)
#include "tst_amplitudetransfer.moc"
