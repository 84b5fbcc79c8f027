#include "entry/tentryrange.h"

#include <QtTest>

#include <limits>

using tremola::TEntryRange;

Q_DECLARE_METATYPE(TEntryRange)

// The physical ranges of the entry fields: which values they take, at their bounds too, and
// what a refusal says.
class TstEntryRange : public QObject
{
    Q_OBJECT

private slots:
    void contains_data();
    void contains();
    void refusal_data();
    void refusal();
};

void TstEntryRange::contains_data()
{
    QTest::addColumn<TEntryRange>("range");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inside");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("any, negative") << TEntryRange() << -1e300 << true;
    QTest::newRow("any, not a number") << TEntryRange() << nan << false;
    QTest::newRow("positive, 0") << TEntryRange::Positive() << 0.0 << false;
    QTest::newRow("positive, tiny") << TEntryRange::Positive() << 1e-300 << true;
    QTest::newRow("positive, negative") << TEntryRange::Positive() << -2.0 << false;
    QTest::newRow("non-negative, 0") << TEntryRange::NonNegative() << 0.0 << true;
    QTest::newRow("non-negative, below") << TEntryRange::NonNegative() << -1e-9 << false;
    QTest::newRow("Poisson, 0") << TEntryRange::PoissonsRatio() << 0.0 << true;
    QTest::newRow("Poisson, 0.49") << TEntryRange::PoissonsRatio() << 0.49 << true;
    QTest::newRow("Poisson, 0.5") << TEntryRange::PoissonsRatio() << 0.5 << false;
    QTest::newRow("Poisson, 0.6") << TEntryRange::PoissonsRatio() << 0.6 << false;
    QTest::newRow("Poisson, negative") << TEntryRange::PoissonsRatio() << -0.1 << false;
    QTest::newRow("damping, 0") << TEntryRange::Damping() << 0.0 << true;
    QTest::newRow("damping, 0.999") << TEntryRange::Damping() << 0.999 << true;
    QTest::newRow("damping, 1") << TEntryRange::Damping() << 1.0 << false;
    QTest::newRow("damping, 500 %") << TEntryRange::Damping() << 5.0 << false;
    QTest::newRow("damping, not a number") << TEntryRange::Damping() << nan << false;
}

void TstEntryRange::contains()
{
    QFETCH(TEntryRange, range);
    QFETCH(double, value);
    QFETCH(bool, inside);
    QCOMPARE(range.Contains(value), inside);
}

void TstEntryRange::refusal_data()
{
    QTest::addColumn<TEntryRange>("range");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    QTest::newRow("Poisson") << TEntryRange::PoissonsRatio() << QStringLiteral("Poisson's ratio")
                             << QStringLiteral("Poisson's ratio must be at least 0 and less than "
                                               "0.5; -7 was entered.");
    QTest::newRow("caption joined to its unit")
        << TEntryRange::Positive() << QStringLiteral("Length x, ")
        << QStringLiteral("Length x must be greater than 0; -7 was entered.");
    QTest::newRow("no caption") << TEntryRange::NonNegative() << QString()
                                << QStringLiteral("The entry must be at least 0; -7 was entered.");
}

void TstEntryRange::refusal()
{
    QFETCH(TEntryRange, range);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QCOMPARE(range.Refusal(caption, QStringLiteral("-7")), message);
}

QTEST_GUILESS_MAIN(TstEntryRange)
#include "tst_entryrange.moc"
