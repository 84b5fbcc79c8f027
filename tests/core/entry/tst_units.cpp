/*
 * Checks tremola::Units, which turns unit texts built from placeholders such as F, F6, L1 and L2
 * into labels and conversion factors. In these rows, unit code 1 gives English labels, 2 gives SI
 * labels and 3 keeps the symbolic form. UnitLabel, EntryUnitLabel and AxisUnitLabel replace
 * placeholders by different rules. ConversionFactor gives the multiplier that takes a value from
 * one system to another. The round-trip slot checks that the factors from 1 to 2 and back cancel
 * for common texts.
 */
#include "entry/units.h"

#include <QTest>

#include <cmath>

using tremola::Units;

class tst_Units : public QObject
{
    Q_OBJECT

private slots:
    void unitLabel_data();
    void unitLabel();
    void entryUnitLabel_data();
    void entryUnitLabel();
    void axisUnitLabel_data();
    void axisUnitLabel();
    void conversionFactor_data();
    void conversionFactor();
    void roundTripRestoresValue_data();
    void roundTripRestoresValue();
};

void tst_Units::unitLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("label");

    // In symbolic mode UnitLabel drops a placeholder's digit, so L2 becomes L. It replaces every
    // occurrence, and it matches two-character placeholders such as F2 or L3 before a lone F or L.
    // Text without placeholders, such as DEGREES, passes through unchanged.
    QTest::newRow("unit weight english") << "F/L2^3" << 1 << "lbs/ft^3";
    QTest::newRow("unit weight si") << "F/L2^3" << 2 << "kN/m^3";
    QTest::newRow("unit weight symbolic") << "F/L2^3" << 3 << "F/L^3";
    QTest::newRow("velocity english") << "L2/SEC" << 1 << "ft/SEC";
    QTest::newRow("velocity si") << "L2/SEC" << 2 << "m/SEC";
    QTest::newRow("velocity symbolic") << "L2/SEC" << 3 << "L/SEC";
    QTest::newRow("mass si") << "F6" << 2 << "Mg";
    QTest::newRow("mass english") << "F6" << 1 << "slug";
    QTest::newRow("small length english") << "L1" << 1 << "in";
    QTest::newRow("small length si") << "L1" << 2 << "mm";
    QTest::newRow("empty") << "" << 1 << "";
    QTest::newRow("fourth power") << "L2^4" << 1 << "ft^4";
    QTest::newRow("fourth power si") << "L2^4" << 2 << "m^4";
    QTest::newRow("two letter placeholders win") << "F2-L3" << 1 << "tons-rad";
    QTest::newRow("inch mass symbolic") << "F4/F5" << 3 << "M/T";
    QTest::newRow("every occurrence") << "L2-L2" << 2 << "m-m";
    QTest::newRow("words copied") << "DEGREES" << 1 << "DEGREES";
}

void tst_Units::unitLabel()
{
    QFETCH(QString, text);
    QFETCH(int, units);
    QFETCH(QString, label);
    QCOMPARE(Units::UnitLabel(text, units), label);
}

void tst_Units::entryUnitLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("label");

    // EntryUnitLabel carries superscript exponents into the label. In symbolic mode it returns the
    // text as given rather than reducing the placeholders as UnitLabel does.
    QTest::newRow("mass moment english") << "F6-L2^2" << 1 << "slug-ft^2";
    QTest::newRow("mass moment si") << "F6-L2^2" << 2 << "Mg-m^2";
    QTest::newRow("superscript english")
        << QString::fromUtf8("F/L2²") << 1 << QString::fromUtf8("lbs/ft²");
    QTest::newRow("superscript si")
        << QString::fromUtf8("F/L2²") << 2 << QString::fromUtf8("kN/m²");
    QTest::newRow("large force english") << "F2-L" << 1 << "tons-in";
    QTest::newRow("large force si") << "F2-L" << 2 << "kN-m";
    QTest::newRow("hertz") << "Hz" << 1 << "Hz";
    QTest::newRow("symbolic unchanged") << "F6-L2^2" << 3 << "F6-L2^2";
    // Only the first force kind found is replaced, so a plain F beside F6 stays.
    QTest::newRow("one force kind") << "F6/F" << 1 << "slug/F";
}

void tst_Units::entryUnitLabel()
{
    QFETCH(QString, text);
    QFETCH(int, units);
    QFETCH(QString, label);
    QCOMPARE(Units::EntryUnitLabel(text, units), label);
}

void tst_Units::axisUnitLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("label");

    // AxisUnitLabel also leaves symbolic text unchanged, and it maps F1/L2 to kips/ft or kN/m.
    QTest::newRow("force per length") << "F1/L2" << 1 << "kips/ft";
    QTest::newRow("force per length si") << "F1/L2" << 2 << "kN/m";
    QTest::newRow("symbolic unchanged") << "F/L" << 3 << "F/L";
    // The axis variant knows no mass placeholder: only the F is replaced.
    QTest::newRow("no mass placeholder") << "F6" << 2 << "kN6";
}

void tst_Units::axisUnitLabel()
{
    QFETCH(QString, text);
    QFETCH(int, units);
    QFETCH(QString, label);
    QCOMPARE(Units::AxisUnitLabel(text, units), label);
}

void tst_Units::conversionFactor_data()
{
    QTest::addColumn<int>("oldUnits");
    QTest::addColumn<int>("newUnits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("factor");

    // l2 and f are the system-1 amounts in one system-2 unit of length (L2) and of force (F), as
    // these rows use them. From 1 to 2, a numerator term divides by its multiplier and a
    // denominator term multiplies, so F/L2^3 gives l2³/f; from 2 to 1 the factor is the inverse.
    const long double l2 = 3.280839895L;
    const long double f = 224.8089237L;
    QTest::newRow("same system") << 1 << 1 << "L2" << 1.0;
    // Any conversion to or from the symbolic code 3 gives 1, as does staying in the same system.
    QTest::newRow("to symbolic") << 2 << 3 << "F" << 1.0;
    QTest::newRow("from symbolic") << 3 << 1 << "F" << 1.0;
    QTest::newRow("length to si") << 1 << 2 << "L2" << double(1 / l2);
    QTest::newRow("unit weight to si") << 1 << 2 << "F/L2^3" << double(l2 * l2 * l2 / f);
    QTest::newRow("unit weight to english") << 2 << 1 << "F/L2^3" << double(f / (l2 * l2 * l2));
    QTest::newRow("velocity to si") << 1 << 2 << "L2/SEC" << double(1 / l2);
    QTest::newRow("force to si") << 1 << 2 << "F" << double(1 / f);
    QTest::newRow("mass to si") << 1 << 2 << "F6" << double(1 / 68.364249L);
    QTest::newRow("degrees") << 1 << 2 << "DEGREES" << 1.0;
    // Texts without a convertible placeholder give 1: an empty text, DEGREES, and L3, which the
    // label rows show as rad.
    QTest::newRow("empty") << 2 << 1 << "" << 1.0;
    QTest::newRow("fourth power to si") << 1 << 2 << "L2^4" << double(1 / std::pow(l2, 4));
    QTest::newRow("moment") << 2 << 1 << "F-L2" << double(f * l2);
    QTest::newRow("mass moment") << 2 << 1 << "F6-L2^2" << double(68.364249L * l2 * l2);
    QTest::newRow("large force per area") << 2 << 1 << "F1/L2^2" << double(0.2248089237L / l2 / l2);
    // An exponent on F raises the force multiplier as it does for length: F^2 from 2 to 1 gives f
    // × f.
    QTest::newRow("force squared") << 2 << 1 << "F^2" << double(f * f);
    // L1 and a bare L take their own length factors rather than l2: L1 from 2 to 1 gives
    // 0.03937007874, and L^3 cubes 39.37007874.
    QTest::newRow("small length") << 2 << 1 << "L1" << 0.03937007874;
    QTest::newRow("angle") << 2 << 1 << "L3" << 1.0;
    QTest::newRow("inch length cubed") << 2 << 1 << "L^3" << double(std::pow(39.37007874L, 3));
    // A length term followed by anything but an exponent counts once.
    QTest::newRow("length without exponent") << 2 << 1 << "L2-SEC" << double(l2);
    // A superscript exponent counts like ^2, so F/L2² from 2 to 1 gives f/l2².
    QTest::newRow("superscript area")
        << 2 << 1 << QString::fromUtf8("F/L2²") << double(f / (l2 * l2));
}

void tst_Units::conversionFactor()
{
    QFETCH(int, oldUnits);
    QFETCH(int, newUnits);
    QFETCH(QString, text);
    QFETCH(double, factor);
    const long double actual = Units::ConversionFactor(oldUnits, newUnits, text);
    // The factor is compared by relative error under 1e-12, since products and powers of the
    // multipliers differ from the expected value in the last bits. The message prints the actual
    // factor to 17 digits.
    QVERIFY2(std::fabs(double(actual) / factor - 1) < 1e-12,
             qPrintable(QString::number(double(actual), 'g', 17)));
}

void tst_Units::roundTripRestoresValue_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"L2", "L2^2", "L2^4", "L2/SEC", "F/L2^3", "F", "F6", "F6-L2^2"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void tst_Units::roundTripRestoresValue()
{
    QFETCH(QString, text);
    const long double value = 1234.56789L;
    // Converting 1234.56789 to system 2 and back must restore it within 1e-9 for each text, so the
    // factors in the two directions must be inverses to that accuracy.
    const long double si = value * Units::ConversionFactor(1, 2, text);
    const long double back = si * Units::ConversionFactor(2, 1, text);
    QVERIFY(std::fabs(double(back - value)) < 1e-9);
}

// Supplies main and runs the slots without a GUI application.
QTEST_GUILESS_MAIN(tst_Units)
#include "tst_units.moc"
