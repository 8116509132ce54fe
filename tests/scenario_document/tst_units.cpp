/*
 * Checks how cUnits keeps a scenario's units, and how one unit is written as a file entry and
 * keyed by its cell. Each test builds a cUnits on a ScriptedPrompt, adds units made by MakeUnit,
 * then reads back positions, Count, Item and the prompt's recorded calls. A unit added onto a
 * taken cell is expected to be accepted and moved right along its row, wrapping to the next row
 * and from the last row to the top. Each such clash records one prompt call. Add is refused only
 * when every cell of the given map is taken.
 */
#include <QtTest>

#include "ScriptedPrompt.h"
#include "cUnits.h"

namespace {

// Narrows x and y to the 16-bit fields of cUnit; the tests only pass values inside int16_t range,
// up to 32767.
cUnits::Ptr MakeUnit(int x, int y, const QString& name = QString()) {
    auto u = std::make_shared<cUnit>();
    u->X = static_cast<int16_t>(x);
    u->Y = static_cast<int16_t>(y);
    u->UnitName = name;
    return u;
}

}  // namespace

class TestUnits : public QObject {
    Q_OBJECT

private slots:
    void entry_data();
    void entry();
    void key();
    void onePerCell();
    void itemRemoveClear();
    void pushedPastLastColumn_data();
    void pushedPastLastColumn();
    void fullMapRefused();
    void manyUnitsOnOneCell();
    void removeThenPush();
};

void TestUnits::entry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    // The expected line is "5 2 10 4 1 0", so Salary true is written as 1 and each entry ends with
    // CR LF. The name is appended only when it has text: an empty or all-blank name gives the same
    // line with no trailing field.
    QTest::newRow("named") << "Fast Eddie"
                           << "UNIT 5 2 10 4 1 0 Fast Eddie\r\n";
    QTest::newRow("no name") << ""
                             << "UNIT 5 2 10 4 1 0\r\n";
    QTest::newRow("blank name") << "  "
                                << "UNIT 5 2 10 4 1 0\r\n";
}

void TestUnits::entry() {
    QFETCH(QString, name);
    QFETCH(QString, entry);
    cUnit u;
    u.UnitType = 5;
    u.Owner = 2;
    u.X = 10;
    u.Y = 4;
    u.Salary = true;
    u.UnitName = name;
    QCOMPARE(u.Entry(), entry);
}

// Key writes "U", the column, a dash and the row. A negative column keeps its minus sign, so (-1,
// 3) gives "U-1-3" with two dashes.
void TestUnits::key() {
    QCOMPARE(cUnits::Key(12, 7), QStringLiteral("U12-7"));
    QCOMPARE(cUnits::Key(-1, 3), QStringLiteral("U-1-3"));
}

// Units on two different cells go in without any prompt. A third unit asked for (10, 4) is still
// accepted, but it passes over the taken (11, 4) to the first free cell, (12, 4), and records
// exactly one prompt call.
void TestUnits::onePerCell() {
    ScriptedPrompt prompt;
    cUnits units(prompt);
    QVERIFY(units.Add(MakeUnit(10, 4, "a")));
    QVERIFY(units.Add(MakeUnit(11, 4, "b")));
    QVERIFY(prompt.Calls().isEmpty());
    auto moved = MakeUnit(10, 4, "c");
    QVERIFY(units.Add(moved));
    QCOMPARE(prompt.Calls().size(), 1);
    QCOMPARE(prompt.Calls()[0].text, cUnits::ConstraintMessage());
    QCOMPARE(prompt.Calls()[0].title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(moved->X, int16_t(12));
    QCOMPARE(moved->Y, int16_t(4));
    QCOMPARE(units.Item(12, 4), moved);
    QCOMPARE(units.Count(), 3);
}

void TestUnits::itemRemoveClear() {
    ScriptedPrompt prompt;
    cUnits units(prompt);
    QVERIFY(!units.Item(0, 0));
    units.Add(MakeUnit(1, 1, "a"));
    units.Add(MakeUnit(2, 1, "b"));
    units.Add(MakeUnit(3, 1, "c"));
    // Remove works by cell. A cell with no unit, such as (9, 9), is ignored, and the remaining
    // units keep the order they were added in.
    units.Remove(2, 1);
    units.Remove(9, 9);
    QStringList order;
    for (const auto& u : units) order << u->UnitName;
    QCOMPARE(order, (QStringList{"a", "c"}));
    // After Clear, Item finds nothing at cells that held units, so the cell lookup is emptied
    // along with the list.
    units.Clear();
    QCOMPARE(units.Count(), 0);
    QVERIFY(!units.Item(1, 1));
    QVERIFY(!units.Item(3, 1));
}

// A unit pushed past the last column carries on at the start of the next
// row, and from the last row at the top, so it stays on the map.
void TestUnits::pushedPastLastColumn_data() {
    // In every row the start cell is one of the taken cells, so the final add is the only clash. A
    // row and column count of 0 is passed as given.
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<QPoint>>("taken");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("landed");
    QTest::newRow("last column") << 32 << 32 << QList<QPoint>{{31, 5}} << QPoint(31, 5)
                                 << QPoint(0, 6);
    // (0, 6) and (1, 6) are filled as well, so the unit from (31, 5) wraps to row 6 and keeps
    // moving right to (2, 6).
    QTest::newRow("next row start taken")
        << 32 << 32 << QList<QPoint>{{31, 5}, {0, 6}, {1, 6}} << QPoint(31, 5) << QPoint(2, 6);
    QTest::newRow("bottom right corner")
        << 32 << 32 << QList<QPoint>{{31, 31}} << QPoint(31, 31) << QPoint(0, 0);
    // Column 40 already lies past the 32 columns, so the unit goes straight to the start of the
    // next row, (0, 4).
    QTest::newRow("outside the map")
        << 32 << 32 << QList<QPoint>{{40, 3}} << QPoint(40, 3) << QPoint(0, 4);
    // Without a map the 16-bit range of the coordinates is the limit.
    QTest::newRow("no map") << 0 << 0 << QList<QPoint>{{32767, 2}} << QPoint(32767, 2)
                            << QPoint(0, 3);
    QTest::newRow("no map, last row")
        << 0 << 0 << QList<QPoint>{{32767, 32767}} << QPoint(32767, 32767) << QPoint(0, 0);
    // From (-1, -3) the unit moves one column right to the free cell (0, -3), and the negative row
    // is kept.
    QTest::newRow("negative cells")
        << 0 << 0 << QList<QPoint>{{-1, -3}} << QPoint(-1, -3) << QPoint(0, -3);
}

void TestUnits::pushedPastLastColumn() {
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QList<QPoint>, taken);
    QFETCH(QPoint, start);
    QFETCH(QPoint, landed);
    ScriptedPrompt prompt;
    cUnits units(prompt);
    for (QPoint p : taken) QVERIFY(units.Add(MakeUnit(p.x(), p.y()), columns, rows));
    auto unit = MakeUnit(start.x(), start.y());
    // Only this add clashes, hence the single prompt call expected below.
    QVERIFY(units.Add(unit, columns, rows));
    QCOMPARE(QPoint(unit->X, unit->Y), landed);
    QCOMPARE(units.Item(landed.x(), landed.y()), unit);
    QCOMPARE(prompt.Calls().size(), 1);
}

// All 16 cells of a 4 x 4 map are filled without a clash. One more unit finds no free cell: Add
// returns false and the count stays 16, yet the clash still records one prompt call.
void TestUnits::fullMapRefused() {
    ScriptedPrompt prompt;
    cUnits units(prompt);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) QVERIFY(units.Add(MakeUnit(x, y), 4, 4));
    auto extra = MakeUnit(2, 2);
    QVERIFY(!units.Add(extra, 4, 4));
    QCOMPARE(units.Count(), 16);
    QCOMPARE(prompt.Calls().size(), 1);
}

// Every unit of a long file on one cell: each lands to the right of the
// last, and the skips keep the work linear.
void TestUnits::manyUnitsOnOneCell() {
    ScriptedPrompt prompt;
    cUnits units(prompt);
    const int n = 30000;
    // Every add after the first clashes, so unit i ends at column i and n - 1 prompt calls are
    // recorded.
    for (int i = 0; i < n; ++i) units.Add(MakeUnit(0, 7));
    QCOMPARE(units.Count(), n);
    QVERIFY(units.Item(n - 1, 7));
    QVERIFY(!units.Item(n, 7));
    QCOMPARE(prompt.Calls().size(), n - 1);
    // Past the 16-bit column range the row wraps to the next one.
    for (int i = 0; i < 5000; ++i) units.Add(MakeUnit(0, 7));
    // Row 7 holds columns 0 to 32767, which is 32768 units. The other 35000 - 32768 = 2232 units
    // fill columns 0 to 2231 of row 8.
    QVERIFY(units.Item(32767, 7));
    QVERIFY(units.Item(0, 8));
    QVERIFY(units.Item(2231, 8));
}

// Five clashing units fill columns 0 to 4 of row 0, and removing (2, 0) leaves a gap. The next
// clashing unit must take that gap rather than column 5.
void TestUnits::removeThenPush() {
    ScriptedPrompt prompt;
    cUnits units(prompt);
    for (int x = 0; x < 5; ++x) units.Add(MakeUnit(0, 0));
    units.Remove(2, 0);
    auto unit = MakeUnit(0, 0);
    units.Add(unit);
    QCOMPARE(unit->X, int16_t(2));
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
