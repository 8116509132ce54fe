/*
 * Data-driven tests of cCondition and its cConditions collection. They cover the sentence
 * VictoryText builds for each victory type, the VCOND line from Entry, a new condition's defaults,
 * absent parameters, PlainNumber formatting, index bounds, and how SequenceID is assigned. The
 * Make helper sets the type, the player name and the parameters in order.
 */
#include <QtTest>

#include "cConditions.h"

// Registers std::optional<double> with Qt's metatype system, so it can be held in a QVariant.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

using Parms = QList<double>;

// Parameters are set from index 0 upward. Indices past the list stay absent, as absentParameters
// relies on.
cCondition Make(int type, const Parms& parms, const QString& player = QStringLiteral("Lou")) {
    cCondition c;
    c.VictoryType = type;
    c.PlayerName = player;
    for (int i = 0; i < parms.size(); ++i) c.SetParms(i, parms[i]);
    return c;
}

}  // namespace

class TestConditions : public QObject {
    Q_OBJECT

private slots:
    void victoryText_data();
    void victoryText();
    void entry_data();
    void entry();
    void newCondition();
    void absentParameters();
    void plainNumber_data();
    void plainNumber();
    void parmsOutOfRange();
    void collection();
};

void TestConditions::victoryText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<Parms>("parms");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 income") << 1 << Parms{1000000} << "Lou's income exceeds $1,000,000";
    // A value of 0 prints as nothing, leaving the dollar sign bare. Non-zero income gets thousands
    // separators and a minus sign before the dollar sign.
    QTest::newRow("1 zero") << 1 << Parms{0} << "Lou's income exceeds $";
    QTest::newRow("1 negative") << 1 << Parms{-1500} << "Lou's income exceeds -$1,500";
    // Income and market share drop the fraction: 2500.5 becomes 2,500 and 12.5 becomes 12.
    QTest::newRow("1 fraction") << 1 << Parms{2500.5} << "Lou's income exceeds $2,500";
    // The second parameter is an industry code: 3 gives Gambling and 6 gives "any industry".
    QTest::newRow("2 gambling") << 2 << Parms{15, 3}
                                << "Lou obtains 15 businesses in the Gambling industry.";
    QTest::newRow("2 any") << 2 << Parms{4, 6} << "Lou obtains 4 businesses in any industry.";
    // The parameter is a unit code: 12 gives Godfather and 0 gives Thugs.
    QTest::newRow("3 godfather") << 3 << Parms{12} << "Lou loses their Godfather.";
    QTest::newRow("3 thugs") << 3 << Parms{0} << "Lou loses all of their Thugs.";
    QTest::newRow("4") << 4 << Parms{9} << "Lou obtains a Hit man.";
    QTest::newRow("5") << 5 << Parms{40, 1}
                       << "Lou obtains a market share of 40% in the Bootlegging industry.";
    QTest::newRow("5 zero any") << 5 << Parms{0, 6}
                                << "Lou obtains a market share of % in any industry.";
    QTest::newRow("5 fraction") << 5 << Parms{12.5, 6}
                                << "Lou obtains a market share of 12% in any industry.";
    QTest::newRow("5 negative") << 5 << Parms{-3, 6}
                                << "Lou obtains a market share of -3% in any industry.";
    QTest::newRow("6 slums") << 6 << Parms{1} << "Lou places a business in the slums.";
    QTest::newRow("6 any") << 6 << Parms{4} << "Lou places a business in any district.";
    // A district code with no name prints as nothing, leaving "in ." in the sentence.
    QTest::newRow("6 unknown") << 6 << Parms{9} << "Lou places a business in .";
    // Parameters 0 and 1 are the point, 2 is the range and 3 is a unit code; here 13 prints as
    // "Unit".
    QTest::newRow("7") << 7 << Parms{10, 12, 8, 13}
                       << "Lou places a Unit within 8 squares of 10:12.";
    // Parameters 0 to 3 are the square's corners, 4 is a business code and 5 is the count. Code 6
    // prints as an empty word, hence the double space.
    QTest::newRow("8 any") << 8 << Parms{2, 2, 5, 6, 6, 3}
                           << "Lou places 3  businesses in: 2:2 - 5:6";
    QTest::newRow("8 one") << 8 << Parms{0, 1, 2, 3, 0, 1}
                           << "Lou places 1 Extortion business in: 0:1 - 2:3";
    QTest::newRow("9 one") << 9 << Parms{4, 1} << "Lou is down to 1 Sniper";
    // The unit word takes an "s" when the count is not 1. This count keeps its fraction, unlike
    // income and share.
    QTest::newRow("9 many") << 9 << Parms{4, 2} << "Lou is down to 2 Snipers";
    QTest::newRow("9 fraction") << 9 << Parms{0, 2.5} << "Lou is down to 2.5 Thugs";
    // Type 12 and type 0 both fall outside the known types and give the same error text.
    QTest::newRow("12 invalid") << 12 << Parms{} << "{Error - invalid victory condition}";
    QTest::newRow("0 invalid") << 0 << Parms{} << "{Error - invalid victory condition}";
}

void TestConditions::victoryText() {
    QFETCH(int, type);
    QFETCH(Parms, parms);
    QFETCH(QString, text);
    QCOMPARE(Make(type, parms).VictoryText(), text);
}

void TestConditions::entry_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<Parms>("parms");
    QTest::addColumn<QString>("entry");
    // Only ParmCount(8), which is six, parameters are written; the seventh and eighth are dropped.
    QTest::newRow("type 8 six") << 8 << Parms{1, 2, 3, 4, 5, 6, 7, 8}
                                << "VCOND 8 2 1 2 3 4 5 6\r\n";
    QTest::newRow("type 3 one") << 3 << Parms{12, 4, 5} << "VCOND 3 2 12\r\n";
    // Type 12 writes no parameters at all, but the line is still produced.
    QTest::newRow("type 12 none") << 12 << Parms{1, 2} << "VCOND 12 2\r\n";
    QTest::newRow("fraction") << 9 << Parms{0.1, -2.5} << "VCOND 9 2 0.1 -2.5\r\n";
    // Large values are written as full digits, never in exponent form.
    QTest::newRow("large") << 1 << Parms{1e20} << "VCOND 1 2 100000000000000000000\r\n";
    // Type 0 and negative types produce no line at all.
    QTest::newRow("type 0") << 0 << Parms{1} << "";
    QTest::newRow("type -3") << -3 << Parms{1} << "";
}

void TestConditions::entry() {
    QFETCH(int, type);
    QFETCH(Parms, parms);
    QFETCH(QString, entry);
    cCondition c = Make(type, parms);
    c.PID = 2;
    QCOMPARE(c.Entry(), entry);
}

void TestConditions::newCondition() {
    cCondition c;
    QCOMPARE(c.VictoryType, 1);
    QCOMPARE(c.PID, 0);
    QCOMPARE(c.SequenceID, 0);
    // A new condition is type 1 with its single parameter absent. The absent value is written as
    // an empty field, which leaves the trailing space.
    QCOMPARE(c.Entry(), QStringLiteral("VCOND 1 0 \r\n"));
}

void TestConditions::absentParameters() {
    cCondition c = Make(7, Parms{5});
    // Type 7 has four parameters. The three absent ones become empty fields, each still preceded
    // by its space.
    QCOMPARE(c.Entry(), QStringLiteral("VCOND 7 0 5   \r\n"));
    // Absent values show as nothing, count as 0 in code lookups.
    QCOMPARE(c.VictoryText(), QStringLiteral("Lou places a Thug within  squares of 5:."));
    QVERIFY(!c.Parms(3).has_value());
}

void TestConditions::plainNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero prints as "0", with no sign.
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("whole") << 15.0 << "15";
    QTest::newRow("negative") << -7.0 << "-7";
    // Gives the shortest digits that read back as the same double, with no rounding to fewer
    // places.
    QTest::newRow("fraction") << 0.30000000000000004 << "0.30000000000000004";
    // Small values are also written without an exponent.
    QTest::newRow("small") << 1e-7 << "0.0000001";
}

void TestConditions::plainNumber() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(cCondition::PlainNumber(value), text);
}

void TestConditions::parmsOutOfRange() {
    cCondition c;
    // Out-of-range indices are ignored on write and read back as absent.
    c.SetParms(8, 1.0);
    c.SetParms(-1, 1.0);
    QVERIFY(!c.Parms(8));
    QVERIFY(!c.Parms(-1));
    // ParmCount is 0 for types outside the known set, on both sides: 0 and 10.
    QCOMPARE(cCondition::ParmCount(0), 0);
    QCOMPARE(cCondition::ParmCount(8), 6);
    QCOMPARE(cCondition::ParmCount(10), 0);
}

void TestConditions::collection() {
    cConditions conditions;
    for (int i = 0; i < 3; ++i) conditions.Add(std::make_shared<cCondition>());
    QCOMPARE(conditions.Count(), 3);
    // Sequence numbers start at 1, so the three adds got 1, 2 and 3. Item looks a condition up by
    // that number, not by position.
    QCOMPARE(conditions.Item(2)->SequenceID, 2);
    conditions.Remove(2);
    QVERIFY(!conditions.Item(2));
    QCOMPARE(conditions.Count(), 2);
    conditions.Clear();
    QCOMPARE(conditions.Count(), 0);
    auto next = std::make_shared<cCondition>();
    conditions.Add(next);
    // The counter survives Remove and Clear. After ids 1 to 3, the next Add gets 4 even though the
    // list was empty.
    QCOMPARE(next->SequenceID, 4);
    QCOMPARE(conditions.Item(4), next);
}

QTEST_GUILESS_MAIN(TestConditions)
#include "tst_conditions.moc"
