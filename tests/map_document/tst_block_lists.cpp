// The block and start point lists: order, positions, removal, and the slot
// machinery under them checked against a plain vector.
#include <QRandomGenerator>
#include <QTest>
#include <vector>

#include "Blocks.h"
#include "Start_Points.h"

namespace {

struct Cell {
    int x;
    int y;
    int type;
};

// Copies a list into a vector in the order ForEach visits it, so Same can compare it entry by
// entry with the model.
std::vector<Cell> Contents(const Blocks& list) {
    std::vector<Cell> cells;
    list.ForEach([&](const Block& b) { cells.push_back({b.X, b.Y, b.Block_Type}); });
    return cells;
}

// Start points carry no type, so they are stored with type 0 and compare only on their cells.
std::vector<Cell> Contents(const Start_Points& list) {
    std::vector<Cell> cells;
    list.ForEach([&](const Start_Point& s) { cells.push_back({s.X, s.Y, 0}); });
    return cells;
}

// Order matters: the same cells in another order count as different.
bool Same(const std::vector<Cell>& a, const std::vector<Cell>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].type != b[i].type) return false;
    }
    return true;
}

// Records what the list tells its observer.
class Recorder : public Blocks::Observer {
public:
    // Keeps the slot each add or removal names; renumbered counts the calls that tell the observer
    // slots were renumbered.
    void BlockAdded(int slot, const Block&) override { added.push_back(slot); }
    void BlockRemoved(int slot, const Block&) override { removed.push_back(slot); }
    void BlocksRenumbered() override { ++renumbered; }
    std::vector<int> added;
    std::vector<int> removed;
    int renumbered = 0;
};

// Seven times in ten the value is 0 to 5, so cells repeat often and one cell gathers several
// entries; otherwise 256 to 1999, -1 to -39, or exactly 255.
int RandomCoordinate(QRandomGenerator& random) {
    // Mostly a small area so that cells repeat; some far and negative cells.
    switch (random.bounded(10)) {
        case 0:
            return random.bounded(256, 2000);
        case 1:
            return -random.bounded(1, 40);
        case 2:
            return 255;
        default:
            return random.bounded(6);
    }
}

}  // namespace

class TestBlockLists : public QObject {
    Q_OBJECT

private slots:
    void blocksKeepOrder();
    void blockRemoveTakesExactTopLeft();
    void blockRemoveTakesEarlierDuplicate();
    void blockClear();
    void startPointsRenumber();
    void startPointAddedAgainComesLast();
    void startPointRemoveAbsentDoesNothing();
    void randomEditsMatchPlainVector_data();
    void randomEditsMatchPlainVector();
    void randomStartPointsMatchPlainVector();
    void compactionTellsObserver();
    void cellsBeyond16BitsFindNothing();
    void positionsOutsideTheListGiveEmptyItems();
};

void TestBlockLists::blocksKeepOrder() {
    Blocks list;
    list.Add(4, 0, 5);
    list.Add(0, 0, 12);
    list.Add(4, 0, 5);  // duplicates are allowed
    QCOMPARE(list.Count(), 3);
    QCOMPARE(int(list.Item(1).X), 4);
    QCOMPARE(int(list.Item(2).Block_Type), 12);
    QCOMPARE(int(list.Item(3).X), 4);
    // PositionAt gives the 1-based position of the first block whose top-left is that cell, or 0
    // when none is. With blocks at (4,0) in positions 1 and 3, it gives 1.
    QCOMPARE(list.PositionAt(0, 0), 2);
    QCOMPARE(list.PositionAt(4, 0), 1);
    QCOMPARE(list.PositionAt(1, 1), 0);
}

void TestBlockLists::blockRemoveTakesExactTopLeft() {
    Blocks list;
    list.Add(4, 4, 12);
    // Remove matches only a block's top-left cell, whatever the block covers.
    list.Remove(5, 5);  // covered by the block, but not its top-left cell
    QCOMPARE(list.Count(), 1);
    list.Remove(4, 4);
    QCOMPARE(list.Count(), 0);
    // Removing at a cell that holds nothing leaves the list as it is.
    list.Remove(4, 4);
    QCOMPARE(list.Count(), 0);
}

void TestBlockLists::blockRemoveTakesEarlierDuplicate() {
    Blocks list;
    list.Add(0, 0, 5);
    list.Add(8, 8, 12);
    list.Add(8, 8, 34);
    list.Add(1, 1, 0);
    // Of the two blocks at (8,8), the one at position 2 (type 12) goes; the later blocks each move
    // up one place.
    list.Remove(8, 8);
    QVERIFY(Same(Contents(list), {{0, 0, 5}, {8, 8, 34}, {1, 1, 0}}));
    QCOMPARE(list.PositionAt(8, 8), 2);
    QCOMPARE(int(list.Item(3).X), 1);
}

void TestBlockLists::blockClear() {
    Blocks list;
    Recorder recorder;
    list.SetObserver(&recorder);
    // Ten blocks, on (0,0) to (9,0).
    for (int i = 0; i < 10; ++i) list.Add(int16_t(i), 0, 1);
    list.Remove(3, 0);
    list.Clear();
    QCOMPARE(list.Count(), 0);
    QCOMPARE(list.PositionAt(0, 0), 0);
    // Exactly one renumbering: the single removal before Clear does not renumber, and Clear does
    // it once.
    QCOMPARE(recorder.renumbered, 1);
    list.Add(7, 7, 7);
    QCOMPARE(list.Count(), 1);
    // After Clear, positions start again from 1.
    QCOMPARE(list.PositionAt(7, 7), 1);
    QCOMPARE(int(list.Item(1).Block_Type), 7);
}

void TestBlockLists::startPointsRenumber() {
    Start_Points list;
    list.Add(1, 1);
    list.Add(2, 2);
    list.Add(3, 3);
    list.Add(4, 4);
    // Removing the second of four closes the gap: (3,3) goes from 2 to... from 3 to 2, and (4,4)
    // from 4 to 3.
    list.Remove(2, 2);
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.NumberAt(3, 3), 2);
    QCOMPARE(list.NumberAt(4, 4), 3);
    QCOMPARE(list.NumberAt(2, 2), 0);
    QCOMPARE(int(list.Item(2).X), 3);
    QCOMPARE(int(list.Item(3).Y), 4);
}

void TestBlockLists::startPointAddedAgainComesLast() {
    Start_Points list;
    list.Add(1, 1);
    list.Add(2, 2);
    list.Add(3, 3);
    list.Remove(1, 1);
    // A point added again goes to the end, not back to its old number.
    list.Add(1, 1);
    QVERIFY(Same(Contents(list), {{2, 2, 0}, {3, 3, 0}, {1, 1, 0}}));
    QCOMPARE(list.NumberAt(1, 1), 3);
    // Two start points on one cell: the first is found and removed first.
    list.Add(2, 2);
    QCOMPARE(list.NumberAt(2, 2), 1);
    // With (2,2) at numbers 1 and 4, Remove takes number 1; the later copy is then number 3 of
    // (3,3), (1,1), (2,2).
    list.Remove(2, 2);
    QCOMPARE(list.NumberAt(2, 2), 3);
}

void TestBlockLists::startPointRemoveAbsentDoesNothing() {
    Start_Points list;
    list.Add(1, 1);
    // No point stands at these cells, including a negative cell and one beyond 16 bits, so the
    // count stays 1.
    list.Remove(1, 2);
    list.Remove(-1, -1);
    list.Remove(70000, 1);
    QCOMPARE(list.Count(), 1);
    list.Clear();
    QCOMPARE(list.Count(), 0);
    QCOMPARE(list.NumberAt(1, 1), 0);
}

void TestBlockLists::randomEditsMatchPlainVector_data() {
    // Seeded, so a failing row repeats exactly.
    QTest::addColumn<quint32>("seed");
    // Actions 1 to removeWeight * 10 of 0 to 99 remove; with weight 5 that is actions 1 to 50,
    // about half the steps.
    QTest::addColumn<int>("removeWeight");  // out of 10
    // By position: removals anywhere (from the middle of a cell's chain too)
    // and blocks put back in the middle, as the undo of a region command does.
    QTest::addColumn<bool>("byPosition");
    QTest::newRow("mostly appends") << quint32(1) << 3 << false;
    QTest::newRow("balanced") << quint32(2) << 5 << false;
    QTest::newRow("mostly removals") << quint32(3) << 7 << false;
    QTest::newRow("balanced, other seed") << quint32(4) << 5 << false;
    QTest::newRow("by position, balanced") << quint32(5) << 5 << true;
    QTest::newRow("by position, mostly removals") << quint32(6) << 7 << true;
}

void TestBlockLists::randomEditsMatchPlainVector() {
    QFETCH(quint32, seed);
    QFETCH(int, removeWeight);
    QFETCH(bool, byPosition);
    QRandomGenerator random(seed);
    Blocks list;
    Recorder recorder;
    list.SetObserver(&recorder);
    std::vector<Cell> model;
    for (int step = 0; step < 6000; ++step) {
        const int action = random.bounded(100);
        // One step in a hundred clears both list and model.
        if (action == 0) {
            list.Clear();
            model.clear();
        } else if (byPosition && action < 1 + removeWeight * 10 && !model.empty()) {
            // A 1-based position in the list, drawn from all entries.
            const int position = 1 + random.bounded(int(model.size()));
            int at = position;
            // Half the time the position is found again from the block's cell and type; it may be
            // earlier than the drawn one, and both sides then remove that earlier one.
            if (random.bounded(2) == 0) {
                // Found by cell and type: the first equal block in list order.
                const Cell c = model[size_t(position - 1)];
                Block b;
                b.X = int16_t(c.x);
                b.Y = int16_t(c.y);
                b.Block_Type = int16_t(c.type);
                at = list.PositionOf(b);
                int expected = 0;
                for (size_t i = 0; i < model.size() && expected == 0; ++i) {
                    if (model[i].x == c.x && model[i].y == c.y && model[i].type == c.type)
                        expected = int(i) + 1;
                }
                QCOMPARE(at, expected);
            }
            // List and model drop the same entry: position at is index at - 1.
            list.RemoveAt(at);
            model.erase(model.begin() + (at - 1));
        } else if (byPosition && action >= 90) {
            // A few blocks put in at rising positions of the list they make.
            std::vector<std::pair<int, Block>> items;
            // A 0-based index into the model as it grows. Each new block goes at least one place
            // after the last, so the positions handed to InsertAt rise. With 8 entries a step
            // advances 0 to 2 (8 / 4 + 1 = 3 choices).
            size_t at = 0;
            for (int i = random.bounded(1, 6); i > 0; --i) {
                // Clamped to the model's size, so a block may also go at the very end.
                at = std::min(at + size_t(random.bounded(int(model.size()) / 4 + 1)), model.size());
                const Cell c{RandomCoordinate(random), RandomCoordinate(random),
                             random.bounded(40)};
                Block b;
                b.X = int16_t(c.x);
                b.Y = int16_t(c.y);
                b.Block_Type = int16_t(c.type);
                model.insert(model.begin() + std::ptrdiff_t(at), c);
                // Stored as a 1-based position in the list as it stands after all the insertions.
                items.emplace_back(int(at) + 1, b);
                ++at;
            }
            // All the blocks go in at one call; each position counts the blocks inserted before
            // it.
            list.InsertAt(items);
        } else if (action < 1 + removeWeight * 10 && !model.empty()) {
            // Remove at a cell that holds a block, or sometimes at a random one.
            int x;
            int y;
            // One removal in four aims at a random cell that may hold nothing; the model loop then
            // erases nothing either.
            if (random.bounded(4) == 0) {
                x = RandomCoordinate(random);
                y = RandomCoordinate(random);
            } else {
                const Cell& c = model[random.bounded(int(model.size()))];
                x = c.x;
                y = c.y;
            }
            // The list removes the first block at the cell in list order, as the model loop erases
            // its first match.
            list.Remove(x, y);
            for (auto it = model.begin(); it != model.end(); ++it) {
                if (it->x == x && it->y == y) {
                    model.erase(it);
                    break;
                }
            }
        } else {
            const Cell c{RandomCoordinate(random), RandomCoordinate(random), random.bounded(40)};
            list.Add(int16_t(c.x), int16_t(c.y), int16_t(c.type));
            model.push_back(c);
        }
        // The count is checked after every step. The full contents are compared at steps 0, 97,
        // 194 and so on, and once more after the loop.
        QCOMPARE(list.Count(), int(model.size()));
        if (step % 97 == 0)
            QVERIFY2(Same(Contents(list), model), qPrintable(QString::number(step)));
        // Positions both ways, for a few positions and cells.
        for (int probe = 0; probe < 3 && !model.empty(); ++probe) {
            const int position = 1 + random.bounded(int(model.size()));
            // Item reads by position; PositionAt for that block's cell must give the first entry
            // on the cell, which may come before the probed one.
            const Block& b = list.Item(position);
            const Cell& m = model[size_t(position - 1)];
            QCOMPARE(int(b.X), m.x);
            QCOMPARE(int(b.Y), m.y);
            QCOMPARE(int(b.Block_Type), m.type);
            int expected = 0;
            for (size_t i = 0; i < model.size(); ++i) {
                if (model[i].x == m.x && model[i].y == m.y) {
                    expected = int(i) + 1;
                    break;
                }
            }
            QCOMPARE(list.PositionAt(m.x, m.y), expected);
        }
        // A random cell, often empty, whose expected position is then 0.
        const int x = RandomCoordinate(random);
        const int y = RandomCoordinate(random);
        int expected = 0;
        for (size_t i = 0; i < model.size(); ++i) {
            if (model[i].x == x && model[i].y == y) {
                expected = int(i) + 1;
                break;
            }
        }
        QCOMPARE(list.PositionAt(x, y), expected);
    }
    QVERIFY(Same(Contents(list), model));
    // Over the run, Clear or compaction must have renumbered at least once.
    QVERIFY(recorder.renumbered > 0);
}

void TestBlockLists::randomStartPointsMatchPlainVector() {
    QRandomGenerator random(77);
    Start_Points list;
    std::vector<Cell> model;
    for (int step = 0; step < 4000; ++step) {
        // Half the steps remove the first point on an existing cell; the rest append one.
        if (random.bounded(2) == 0 && !model.empty()) {
            const Cell c = model[random.bounded(int(model.size()))];
            list.Remove(c.x, c.y);
            for (auto it = model.begin(); it != model.end(); ++it) {
                if (it->x == c.x && it->y == c.y) {
                    model.erase(it);
                    break;
                }
            }
        } else {
            const Cell c{RandomCoordinate(random), RandomCoordinate(random), 0};
            list.Add(int16_t(c.x), int16_t(c.y));
            model.push_back(c);
        }
        QCOMPARE(list.Count(), int(model.size()));
        // Probes every 1 + size/8 entries: with 20 points the stride is 3, so indices 0, 3, …, 18.
        for (size_t i = 0; i < model.size(); i += 1 + model.size() / 8) {
            int first = 0;
            for (size_t j = 0; j < model.size(); ++j) {
                if (model[j].x == model[i].x && model[j].y == model[i].y) {
                    first = int(j) + 1;
                    break;
                }
            }
            QCOMPARE(list.NumberAt(model[i].x, model[i].y), first);
            QCOMPARE(int(list.Item(int(i) + 1).X), model[i].x);
        }
    }
    QVERIFY(Same(Contents(list), model));
}

void TestBlockLists::compactionTellsObserver() {
    Blocks list;
    Recorder recorder;
    list.SetObserver(&recorder);
    // 200 blocks of type 1: x is i mod 50 and y is i / 50, so rows 0 to 3 are full.
    for (int i = 0; i < 200; ++i) list.Add(int16_t(i % 50), int16_t(i / 50), 1);
    // Rows 0 to 2 go, leaving the 50 blocks of row 3 as the only live ones.
    for (int i = 0; i < 150; ++i) list.Remove(i % 50, i / 50);
    QCOMPARE(list.Count(), 50);
    QCOMPARE(int(recorder.removed.size()), 150);
    const int before = recorder.renumbered;
    list.Add(99, 99, 2);  // many more dead slots than live ones: the list compacts
    // The compaction reports one renumbering, not one per moved block.
    QCOMPARE(recorder.renumbered, before + 1);
    QCOMPARE(list.Count(), 51);
    // Row 3 now comes first: (0,3) is position 1 and the new block is 51.
    QCOMPARE(int(list.Item(1).Y), 3);
    QCOMPARE(int(list.Item(51).X), 99);
    QCOMPARE(list.PositionAt(99, 99), 51);
    QCOMPARE(list.PositionAt(0, 3), 1);
}

void TestBlockLists::cellsBeyond16BitsFindNothing() {
    Blocks list;
    list.Add(300, 7, 1);
    list.Add(-300, 7, 1);
    QCOMPARE(list.PositionAt(300, 7), 1);
    // 300 + 65536 has the same low 16 bits as 300, yet finds nothing; the same holds for the
    // negative x and the shifted y below.
    QCOMPARE(list.PositionAt(300 + 65536, 7), 0);
    QCOMPARE(list.PositionAt(-300 - 65536, 7), 0);
    QCOMPARE(list.PositionAt(300, 7 + 65536), 0);
    // Such a cell removes nothing either.
    list.Remove(300 + 65536, 7);
    QCOMPARE(list.Count(), 2);
    Start_Points points;
    points.Add(1000, 2);
    QCOMPARE(points.NumberAt(1000 - 65536, 2), 0);
}

void TestBlockLists::positionsOutsideTheListGiveEmptyItems() {
    Blocks list;
    // An empty list gives a block with zero type for position 1.
    QCOMPARE(int(list.Item(1).Block_Type), 0);
    list.Add(5, 6, 7);
    list.Add(8, 9, 10);
    list.Remove(5, 6);
    // One block is left, so only position 1 is inside the list; 0, -1, 2 and 1000 give zero
    // fields.
    for (int position : {0, -1, 2, 1000}) {
        QCOMPARE(int(list.Item(position).X), 0);
        QCOMPARE(int(list.Item(position).Block_Type), 0);
    }
    // The remaining block has moved up to position 1.
    QCOMPARE(int(list.Item(1).X), 8);
    Start_Points points;
    points.Add(3, 4);
    QCOMPARE(int(points.Item(2).X), 0);
    QCOMPARE(int(points.Item(1).Y), 4);
}

// Runs the tests with no application object.
QTEST_APPLESS_MAIN(TestBlockLists)
#include "tst_block_lists.moc"
