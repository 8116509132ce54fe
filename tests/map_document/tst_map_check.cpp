// The map check, the flood fill and removing all blocks of a type.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "MapFixture.h"

using Answer = Prompt::Answer;

namespace {

// CheckMap separates report lines with a carriage return and a line feed, so every expected text
// here must use this pair and not a bare newline.
const QString kCrLf = QStringLiteral("\r\n");

// Covers the whole map with 4x4 blocks of the given type, leaving out the
// 4x4 squares whose top-left cells are listed.
void Tile(VX_Map& map, int16_t type, const std::vector<std::pair<int, int>>& skip = {}) {
    // The steps of 4 match the 4x4 footprint of types 12 and 34. On the fixture's 32 by 32 map
    // this makes an 8 by 8 grid, which is 64 blocks when nothing is skipped.
    for (int y = 0; y < map.Y_Size(); y += 4) {
        for (int x = 0; x < map.X_Size(); x += 4) {
            bool skipped = false;
            // A square is skipped only when an entry matches its top-left cell exactly. An entry
            // that is not on the 4-cell grid never matches anything.
            for (const auto& s : skip) skipped = skipped || (s.first == x && s.second == y);
            if (!skipped) map.AddBlock(int16_t(x), int16_t(y), type);
        }
    }
}

// Builds the full text that CheckMap gives when it finds something: a header line, then one line
// per message in the order the check emits them.
QString Report(const QStringList& messages) {
    return QStringLiteral("Errors found:") + kCrLf + messages.join(kCrLf);
}

// Gives the hole messages for one row, with x running from fromX to toX inclusive. For example,
// Holes(0, 3, 1) gives four lines, @0,1 to @3,1. The expected lists stack these in ascending y,
// which is the order the check reports holes in.
QStringList Holes(int fromX, int toX, int y) {
    QStringList holes;
    for (int x = fromX; x <= toX; ++x) holes << QStringLiteral("Hole in map @%1,%2").arg(x).arg(y);
    return holes;
}

// A map with a size that only a file can give.
void ReadSized(VX_Map& map, const QString& folder, int xs, int ys) {
    const QString path = folder + QStringLiteral("/sized.map");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writes the smallest file the reader takes: the given XDIM and YDIM, one type 34 block at
    // 0,0, a -1 line that ends the block list, and an empty start point list.
    file.write(
        QStringLiteral("VER03\r\nXDIM %1\r\nYDIM %2\r\nBLOCKS\r\n   0   0  34\r\n  -1  -1  -1\r\n"
                       "STARTPOINTS\r\n  -1  -1\r\n")
            .arg(xs)
            .arg(ys)
            .toLatin1());
    file.close();
    // If a QVERIFY or QCOMPARE here fails, it returns only from this helper. The failure is still
    // recorded, but the caller goes on. Reading must succeed even for a bad size, so that size is
    // left for CheckMap and FloodFill to catch.
    QCOMPARE(map.ReadFile(path), VX_Map::ReadResult::Read);
}

}  // namespace

class TestMapCheck : public QObject {
    Q_OBJECT

private slots:
    void reports_data();
    void reports();
    void overlapNamesFirstCellInColumnOrder();
    void sixteenStartPointsPass();
    void capStopsScansButNotCount();
    void invalidBlocksAreNotCounted();
    void blocksLeftOfOrAboveTheMapAreInvalid();
    void invalidSizeIsReported_data();
    void invalidSizeIsReported();
    void checkShowsBusyPointer();
    void floodFillFullMapPlacesNothing();
    void floodFillSmallTypeCoversEachHoleOnce();
    void floodFillLargeTypeTestsOnlyCorner();
    void floodFillEmptyMapIsJournaledBlockByBlock();
    void floodFillRefusesTypesWithoutFootprint_data();
    void floodFillRefusesTypesWithoutFootprint();
    void floodFillOnInvalidSizePlacesNothing();
    void zapAnsweredNo();
    void zapAnsweredYes();
    void zapWithoutBlocksOfType();
    void zapTakesOnlyBlocksOfTheType();
};

// Each row pairs a layout key, which reports() turns into blocks and start points, with the exact
// report text expected for it.
void TestMapCheck::reports_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected");
    QTest::newRow("complete map") << "complete"
                                  << "No errors found.";
    QTest::newRow("gap and one start point")
        << "gap"
        << Report(QStringList{QStringLiteral("Invalid number of start points (1)")} +
                  Holes(0, 3, 0) + Holes(0, 3, 1) + Holes(0, 3, 2) + Holes(0, 3, 3));
    QTest::newRow("empty map") << "empty"
                               << Report(QStringList{
                                             QStringLiteral("Invalid number of start points (0)")} +
                                         Holes(0, 16, 0));
    QTest::newRow("overlap") << "overlap"
                             << Report(QStringList{
                                           QStringLiteral("Block @2,2 overlaps block @0,0"),
                                           QStringLiteral("Invalid number of start points (0)")} +
                                       Holes(4, 19, 0));
    QTest::newRow("block past the edge")
        << "edge" << Report({QStringLiteral("Invalid block @30,30")});
    QTest::newRow("invalid start points") << "badstart"
                                          << Report({QStringLiteral("Invalid start point @0,0"),
                                                     QStringLiteral("Invalid start point @40,3")});
    QTest::newRow("seventeen start points")
        << "seventeen" << Report({QStringLiteral("Invalid number of start points (17)")});
}

void TestMapCheck::reports() {
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    MapFixture f;
    // Every key used in reports_data has a branch here. An unknown key would fall through and
    // check an empty map.
    if (layout == QLatin1String("complete")) {
        Tile(f.map, 34, {{0, 0}, {4, 0}});
        // Type 12 fills the two skipped squares. Each start point then lands on the cell a type 12
        // block permits, one column and two rows in from its corner.
        f.map.AddBlock(0, 0, 12);
        f.map.AddBlock(4, 0, 12);
        f.map.AddStartPoint(1, 2);
        f.map.AddStartPoint(5, 2);
    } else if (layout == QLatin1String("gap")) {
        Tile(f.map, 34, {{0, 0}, {4, 0}});
        f.map.AddBlock(4, 0, 12);
        f.map.AddStartPoint(5, 2);
    } else if (layout == QLatin1String("overlap")) {
        f.map.AddBlock(0, 0, 12);
        f.map.AddBlock(2, 2, 37);
    } else if (layout == QLatin1String("edge")) {
        Tile(f.map, 12, {{28, 28}});
        for (int y = 28; y < 32; ++y) {
            for (int x = 28; x < 32; ++x) {
                // Type 0 fills each cell of the skipped square except the 2x2 corner at 30..31.
                // Only the overhanging block at 30,30 covers that corner.
                if (x < 30 || y < 30) f.map.AddBlock(int16_t(x), int16_t(y), 0);
            }
        }
        f.map.AddBlock(30, 30, 5);
        f.map.AddStartPoint(1, 2);
        f.map.AddStartPoint(5, 2);
    } else if (layout == QLatin1String("badstart")) {
        Tile(f.map, 12);
        f.map.AddStartPoint(0, 0);   // on a block, not on its permitted cell
        f.map.AddStartPoint(40, 3);  // outside the map
    } else if (layout == QLatin1String("seventeen")) {
        Tile(f.map, 12);
        for (int i = 0; i < 17; ++i)
            f.map.AddStartPoint(int16_t(1 + 4 * (i % 8)), int16_t(2 + 4 * (i / 8)));
    }
    const QString report = f.map.CheckMap();
    QCOMPARE(report, expected);
}

void TestMapCheck::overlapNamesFirstCellInColumnOrder() {
    // Block 3 meets block 1 first when its cells are marked column by column,
    // though row by row it would meet block 2 first.
    MapFixture f;
    f.map.AddBlock(4, 4, 5);
    f.map.AddBlock(6, 0, 5);
    f.map.AddBlock(3, 2, 37);
    const QString report = f.map.CheckMap();
    QVERIFY2(report.startsWith(
                 QStringLiteral("Errors found:\r\nBlock @3,2 overlaps block @4,4\r\n"
                                "Invalid number of start points (0)\r\nHole in map @0,0\r\n")),
             qPrintable(report));
    // Block 3 also covers cells of block 2, but only one overlap line appears for it.
    QCOMPARE(report.count(QStringLiteral("overlaps")), 1);
    // These 16 holes plus the one overlap reach the stop at 17 messages.
    QCOMPARE(report.count(QStringLiteral("Hole in map")), 16);
}

void TestMapCheck::sixteenStartPointsPass() {
    MapFixture f;
    Tile(f.map, 12);
    for (int i = 0; i < 16; ++i)
        f.map.AddStartPoint(int16_t(1 + 4 * (i % 8)), int16_t(2 + 4 * (i / 8)));
    // The 16 points fill the first two rows of the 8x8 grid of blocks, each on its permitted cell.
    QCOMPARE(f.map.CheckMap(), QStringLiteral("No errors found."));
}

void TestMapCheck::capStopsScansButNotCount() {
    MapFixture f;
    Tile(f.map, 34);
    // Each duplicate counts once. So 20 duplicates give 17 overlap messages, and the scans of
    // blocks and start points end there.
    for (int i = 0; i < 20; ++i) f.map.AddBlock(0, 0, 34);  // 20 overlaps
    f.map.AddBlock(40, 0, 5);                               // invalid, but after the stop
    f.map.AddStartPoint(9, 9);                              // invalid, but after the stop
    QStringList messages;
    for (int i = 0; i < 17; ++i) messages << QStringLiteral("Block @0,0 overlaps block @0,0");
    // The start point count is still reported after the stop.
    messages << QStringLiteral("Invalid number of start points (1)");
    QCOMPARE(f.map.CheckMap(), Report(messages));
}

void TestMapCheck::invalidBlocksAreNotCounted() {
    MapFixture f;
    // Column 40 lies wholly outside the 32-wide map. These 20 invalid-block messages exceed 17,
    // yet the 17 holes still follow, so invalid blocks do not count toward the stop.
    for (int y = 0; y < 20; ++y) f.map.AddBlock(40, int16_t(y), 5);
    QStringList messages;
    for (int y = 0; y < 20; ++y) messages << QStringLiteral("Invalid block @40,%1").arg(y);
    messages << QStringLiteral("Invalid number of start points (0)");
    messages << Holes(0, 16, 0);
    QCOMPARE(f.map.CheckMap(), Report(messages));
}

void TestMapCheck::blocksLeftOfOrAboveTheMapAreInvalid() {
    MapFixture f;
    Tile(f.map, 12);
    f.map.AddStartPoint(1, 2);
    f.map.AddStartPoint(5, 2);
    f.map.AddBlock(-4, 0, 5);  // wholly outside
    f.map.AddBlock(0, -2, 0);  // wholly outside
    f.map.AddBlock(-2, 8, 5);  // partly inside: an overlap as well
    // The block at -2,8 is partly inside the map, so its cells inside the map collide with the
    // tiled block at 0,8. The two blocks wholly outside the map produce no overlap.
    QCOMPARE(f.map.CheckMap(),
             Report({QStringLiteral("Invalid block @-4,0"), QStringLiteral("Invalid block @0,-2"),
                     QStringLiteral("Invalid block @-2,8"),
                     QStringLiteral("Block @-2,8 overlaps block @0,8")}));
}

void TestMapCheck::invalidSizeIsReported_data() {
    QTest::addColumn<int>("xs");
    QTest::addColumn<int>("ys");
    QTest::newRow("too wide") << 300 << 300;
    // A height of 201 is already refused by the check, although ReadFile still accepts it.
    QTest::newRow("just too tall") << 32 << 201;
    QTest::newRow("negative") << -4 << 32;
}

void TestMapCheck::invalidSizeIsReported() {
    QFETCH(int, xs);
    QFETCH(int, ys);
    QTemporaryDir dir;
    // This starts as a zero-size map; ReadSized then gives it the file's size and block.
    MapFixture f(0);
    ReadSized(f.map, dir.path(), xs, ys);
    // No holes are listed and the block at 0,0 is not flagged, so with a bad size the check skips
    // the cell scan. Only the size and the start point count are reported.
    QCOMPARE(f.map.CheckMap(), Report({QStringLiteral("Invalid map size (%1x%2)").arg(xs).arg(ys),
                                       QStringLiteral("Invalid number of start points (0)")}));
}

void TestMapCheck::checkShowsBusyPointer() {
    MapFixture f;
    f.map.CheckMap();
    // The check shows the busy pointer exactly once and leaves BusyDepth back at 0 before it
    // returns.
    QCOMPARE(f.prompt.BusyTimes(), 1);
    QCOMPARE(f.prompt.BusyDepth(), 0);
}

void TestMapCheck::floodFillFullMapPlacesNothing() {
    MapFixture f;
    Tile(f.map, 34);
    // Clearing the flag after tiling lets the test see whether a fill that places nothing sets it.
    f.map.SetChanged(false);
    const QString journal = f.map.UndoJournal();
    QVERIFY(!f.map.FloodFill(34));
    // Neither the 4x4 type nor the 1x1 type 0 finds a free cell, so FloodFill returns false. Each
    // call still shows the busy pointer, hence the count of 2 below.
    QVERIFY(!f.map.FloodFill(0));
    QCOMPARE(f.map.UndoJournal(), journal);
    QVERIFY(!f.map.Changed());
    QCOMPARE(f.prompt.BusyTimes(), 2);
    QCOMPARE(f.prompt.BusyDepth(), 0);
}

void TestMapCheck::floodFillSmallTypeCoversEachHoleOnce() {
    MapFixture f;
    f.map.AddBlock(0, 0, 12);
    f.map.AddBlock(2, 2, 37);    // overlaps the first
    f.map.AddBlock(30, 5, 20);   // reaches past the right edge
    f.map.AddBlock(10, 30, 20);  // reaches past the bottom edge
    f.map.AddBlock(20, 20, 1);   // covers nothing
    // covered mirrors the cells the existing blocks take, clipped at 32. Type 1 has a zero-size
    // footprint and marks no cells.
    std::vector<int> covered(32 * 32, 0);
    f.map.BlockList().ForEach([&](const Block& b) {
        for (int x = b.X; x < b.X + f.map.Catalogue().X_Size(b.Block_Type) && x < 32; ++x) {
            for (int y = b.Y; y < b.Y + f.map.Catalogue().Y_Size(b.Block_Type) && y < 32; ++y) {
                covered[size_t(y * 32 + x)] = 1;
            }
        }
    });
    const int before = f.map.BlockList().Count();
    QVERIFY(f.map.FloodFill(0));
    std::vector<int> filled(32 * 32, 0);
    // BlockList is indexed from 1 and the fill appends, so the new blocks are items before+1 to
    // Count.
    for (int i = before + 1; i <= f.map.BlockList().Count(); ++i) {
        const Block& b = f.map.BlockList().Item(i);
        QCOMPARE(int(b.Block_Type), 0);
        ++filled[size_t(b.Y * 32 + b.X)];
    }
    for (size_t cell = 0; cell < filled.size(); ++cell) {
        // Each free cell gets exactly one type 0 block at its own position, and covered cells get
        // none.
        QCOMPARE(filled[cell], covered[cell] ? 0 : 1);
    }
    QVERIFY(!f.map.CheckMap().contains(QLatin1String("Hole")));
}

void TestMapCheck::floodFillLargeTypeTestsOnlyCorner() {
    MapFixture f;
    f.map.AddBlock(2, 0, 5);  // covers columns 2..5 of rows 0..3
    QVERIFY(f.map.FloodFill(34));
    // Row 0: a hole at 0 (the fill block then overlaps the existing one), the
    // next free cell at 6, and so on; the last one reaches past the edge.
    QStringList row0;
    f.map.BlockList().ForEach([&](const Block& b) {
        if (b.Y == 0) row0 << QString::number(b.X);
    });
    // The existing block comes first in the list. The fill then walks row 0 left to right and
    // marks each new block's cells before it seeks the next free corner. After 0 it skips cells 1
    // to 5 and resumes at 6.
    QCOMPARE(row0.join(QLatin1Char(' ')), QStringLiteral("2 0 6 10 14 18 22 26 30"));
    const QString report = f.map.CheckMap();
    QVERIFY(report.contains(QStringLiteral("Block @0,0 overlaps block @2,0")));
    // The fill tests only the top-left cell, so it accepts a block that overlaps or overhangs.
    // CheckMap then reports both problems.
    QVERIFY(report.contains(QStringLiteral("Invalid block @30,0")));
}

void TestMapCheck::floodFillEmptyMapIsJournaledBlockByBlock() {
    MapFixture f;
    QVERIFY(f.map.FloodFill(34));
    // 64 = (32 / 4) squared, the number of 4x4 blocks that cover the empty map exactly.
    QCOMPARE(f.map.BlockList().Count(), 64);
    QVERIFY(f.map.Changed());
    // The journal length and its leading entries pin down the record the fill writes for each
    // block it places.
    QCOMPARE(f.map.UndoJournal().size(), 510);
    QVERIFY(f.map.UndoJournal().startsWith(QStringLiteral("AB02802834AB02402834")));
    // The fill leaves no hole, overlap or invalid block, so only the start point count remains.
    QCOMPARE(f.map.CheckMap(), Report({QStringLiteral("Invalid number of start points (0)")}));
}

void TestMapCheck::floodFillRefusesTypesWithoutFootprint_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("width 0") << 0 << 4;
    QTest::newRow("width -1") << -1 << 4;
    QTest::newRow("height 0") << 4 << 0;
    QTest::newRow("height -1") << 4 << -1;
}

void TestMapCheck::floodFillRefusesTypesWithoutFootprint() {
    QFETCH(int, width);
    QFETCH(int, height);
    BlockInfo catalogue = TestCatalogue::Standard();
    // Type 30 gets a width or height of 0 or -1. FloodFill must refuse it before placing anything,
    // so the list, the journal and the changed flag stay untouched.
    catalogue.AddEntry(30, 1, int16_t(width), int16_t(height), QString(), QImage());
    MapFixture f(catalogue, 32);
    QVERIFY(!f.map.FloodFill(30));
    QCOMPARE(f.map.BlockList().Count(), 0);
    QVERIFY(f.map.UndoJournal().isEmpty());
    QVERIFY(!f.map.Changed());
    // Types without any entry: sizes 0 inside the table, -1 outside it.
    QVERIFY(!f.map.FloodFill(1));
    QVERIFY(!f.map.FloodFill(99));
    QVERIFY(!f.map.FloodFill(-3));
    QCOMPARE(f.map.BlockList().Count(), 0);
}

void TestMapCheck::floodFillOnInvalidSizePlacesNothing() {
    QTemporaryDir dir;
    MapFixture f(0);
    ReadSized(f.map, dir.path(), 300, 300);
    QVERIFY(!f.map.FloodFill(34));
    // The one block is the type 34 that ReadSized wrote. A bad size stops the fill before it
    // places anything.
    QCOMPARE(f.map.BlockList().Count(), 1);
    QVERIFY(!f.map.Changed());
}

void TestMapCheck::zapAnsweredNo() {
    MapFixture f;
    f.map.AddBlock(0, 0, 5);
    f.map.AddBlock(4, 0, 5);
    f.map.SetChanged(false);
    const QString journal = f.map.UndoJournal();
    f.prompt.Script({Answer::No});
    f.map.ZapBlocks(5);
    // The confirmation beeps once and asks one Yes/No question with a warning icon. On No, nothing
    // is deleted and the busy pointer is never shown.
    QCOMPARE(f.prompt.Beeps(), 1);
    QCOMPARE(f.prompt.Calls().size(), 1);
    const auto& call = f.prompt.Calls()[0];
    QCOMPARE(call.kind, ScriptedPrompt::Kind::YesNo);
    QCOMPARE(call.text, QStringLiteral("Are you sure you want to delete ALL blocks of Type: 5?"));
    QCOMPARE(call.title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(call.icon, Prompt::Icon::Warning);
    QCOMPARE(f.prompt.BusyTimes(), 0);
    QCOMPARE(f.map.BlockList().Count(), 2);
    QCOMPARE(f.map.UndoJournal(), journal);
    QVERIFY(!f.map.Changed());
}

void TestMapCheck::zapAnsweredYes() {
    MapFixture f;
    f.map.AddBlock(0, 0, 12);
    f.map.AddBlock(4, 0, 5);
    f.map.AddBlock(8, 0, 12);
    f.map.AddBlock(8, 0, 12);  // a duplicate goes too
    f.map.AddStartPoint(1, 2);
    f.map.AddStartPoint(9, 2);
    // Point 5,1 lies on the type 5 block at 4,0, which survives the zap.
    f.map.AddStartPoint(5, 1);
    f.prompt.Script({Answer::Yes});
    f.map.ZapBlocks(12);
    QCOMPARE(f.prompt.Calls()[0].text,
             QStringLiteral("Are you sure you want to delete ALL blocks of Type: 12?"));
    // Both type 12 blocks and the duplicate are gone, and with them the start points that stood on
    // them.
    QCOMPARE(BlockWords(f.map), QStringLiteral("4,0,5"));
    QCOMPARE(StartWords(f.map), QStringLiteral("5,1"));
    // This prefix fixes the order in which the deletions of blocks and of start points are
    // recorded.
    QVERIFY(f.map.UndoJournal().startsWith(
        QStringLiteral("DB00800012DB00800012DS00900200DB00000012DS00100200AS")));
    // On Yes the busy pointer is shown once and ended.
    QCOMPARE(f.prompt.BusyTimes(), 1);
    QCOMPARE(f.prompt.BusyDepth(), 0);
}

void TestMapCheck::zapWithoutBlocksOfType() {
    MapFixture f;
    f.map.AddBlock(0, 0, 12);
    f.map.SetChanged(false);
    f.prompt.Script({Answer::Yes});
    // Answering Yes for a type that has no blocks still asks once. It then deletes nothing and
    // leaves the changed flag clear.
    f.map.ZapBlocks(34);
    QCOMPARE(f.prompt.Calls().size(), 1);
    QCOMPARE(f.map.BlockList().Count(), 1);
    QVERIFY(!f.map.Changed());
}

void TestMapCheck::zapTakesOnlyBlocksOfTheType() {
    // A block of another type shares the top-left cell and comes first.
    MapFixture f;
    f.map.AddBlock(0, 0, 5);
    f.map.AddBlock(0, 0, 12);
    f.map.AddBlock(8, 8, 12);
    f.prompt.Script({Answer::Yes});
    // Matching is by type, not by cell. The type 5 block at 0,0 stays, even though it shares the
    // corner and comes first in the list.
    f.map.ZapBlocks(12);
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,5"));
    QVERIFY(f.map.UndoJournal().startsWith(QStringLiteral("DB00800812DB00000012AB")));
}

// Generates main, which creates the test object and runs each private slot, once per _data row
// where a _data slot exists.
QTEST_MAIN(TestMapCheck)
#include "tst_map_check.moc"
