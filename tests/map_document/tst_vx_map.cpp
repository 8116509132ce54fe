// The map document: placement rules, lookups, journaled edits, size changes,
// and the undo and redo journal.
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include "AppInfo.h"
#include "MapFixture.h"

using Answer = Prompt::Answer;

// Exercises VX_Map through MapFixture, which supplies a map with a catalogue of block types and a
// scripted prompt that records its questions and beeps. The placement checks and lookups
// (CheckBlock, CheckStartPoint, GetBlock, ConvertX/Y) are compared with fixed cases and, in
// indexAnswersAsAScan, with plain scans of the block list. Edits push ten-character records,
// newest first, onto the undo journal: two letters, three characters each for x and y, then two
// for the type (00 for start points and sizes). Undo moves a record to the redo journal and Redo
// moves it back. The tests follow how Changed, the journal texts, the 51-record limit and the
// MapChanged signal respond.
class TestVX_Map : public QObject {
    Q_OBJECT

private slots:
    void newMapIsEmpty();
    void checkBlock_data();
    void checkBlock();
    void checkStartPoint_data();
    void checkStartPoint();
    void getBlockTakesFirstInListOrder();
    void convert_data();
    void convert();
    void addBlockIsJournaled();
    void addAndDeleteStartPoint();
    void deleteBlockTakesItsStartPoints();
    void deleteBlockOnEmptyCellDoesNothing();
    void deleteBlockUsesTheBlockAtThatCorner();
    void deleteBlockOnCoveredNonCornerCellDoesNothing();
    void firstSizeIsNotJournaled();
    void invalidSizes_data();
    void invalidSizes();
    void shrinkAsksOnceAndDeletes();
    void shrinkCancelled();
    void shrinkBothAxesAsksTwice();
    void shrinkCancelOnRowsKeepsColumnDeletions();
    void shrinkKeepsStartPointsOffPermittedCells();
    void sizeChangeUndoRedo();
    void sameSizeRecordsNothing();
    void undoAddBlock();
    void undoOnEmptyJournalBeeps();
    void undoDeleteBlockThenStartPoint();
    void undoAddBlockTakesEarlierDuplicate();
    void redoWithoutCheckMayOverlap();
    void journalKeeps51Records();
    void undoingEverythingIsUnchangedOnlyWithoutCut_data();
    void undoingEverythingIsUnchangedOnlyWithoutCut();
    void redoDoesNotCutUntilNextEdit();
    void journalTexts_data();
    void journalTexts();
    void indexAnswersAsAScan_data();
    void indexAnswersAsAScan();
    void lookupsFollowMassRemovalAndCompaction();
    void changeSignalOncePerOperation();
    void recordsOfOddNumbers();
};

// MapFixture(0) builds a map of size zero, so even cell (0, 0) lies outside it and CheckBlock
// refuses it.
void TestVX_Map::newMapIsEmpty() {
    MapFixture f(0);
    QCOMPARE(int(f.map.X_Size()), 0);
    QCOMPARE(int(f.map.Y_Size()), 0);
    QCOMPARE(int(f.map.Version()), 0);
    QVERIFY(f.map.FileName().isEmpty());
    QVERIFY(!f.map.Changed());
    QCOMPARE(f.map.NumStartPoints(), 0);
    QCOMPARE(f.map.BlockList().Count(), 0);
    QVERIFY(f.map.UndoText().isEmpty());
    QVERIFY(f.map.RedoText().isEmpty());
    QVERIFY(!f.map.CheckBlock(0, 0, 5));
}

// Expected results follow a strict overlap rule: a new block of width w at x meets an old one at
// bx of width bw only if bx < x + w and x < bx + bw, and the same for rows. Only the corner must
// lie in the 32 x 32 map.
void TestVX_Map::checkBlock_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("expected");
    // The map holds one 4x4 block (type 12) at (0, 0).
    QTest::newRow("touching right") << 4 << 0 << 5 << true;
    QTest::newRow("overlapping one column") << 3 << 0 << 5 << false;
    QTest::newRow("touching below") << 0 << 4 << 5 << true;
    QTest::newRow("overlapping one row") << 0 << 3 << 5 << false;
    QTest::newRow("diagonal touch") << 4 << 4 << 5 << true;
    // The new block runs past the map's last column yet passes, since only its corner cell is
    // checked against the size.
    QTest::newRow("reaching past the edge") << 30 << 30 << 5 << true;
    QTest::newRow("last cell") << 31 << 31 << 0 << true;
    // Columns and rows 0 to 31 are inside; 32 is already outside.
    QTest::newRow("right of the map") << 32 << 0 << 0 << false;
    QTest::newRow("below the map") << 0 << 32 << 0 << false;
    QTest::newRow("left of the map") << -1 << 0 << 0 << false;
    QTest::newRow("above the map") << 0 << -1 << 0 << false;
    // A corner on a cell of the existing block fails whatever the new block's size.
    QTest::newRow("one cell inside the block") << 2 << 2 << 0 << false;
    QTest::newRow("larger block over it") << 0 << 0 << 37 << false;
    // Types without entry: sizes 0 (inside the table) or -1 (outside), same arithmetic.
    QTest::newRow("size 0 inside block") << 2 << 2 << 1 << false;
    // Size 0 at (2, 2): 0 < 2 + 0 and 2 < 0 + 4 both hold, so it overlaps; at (4, 0), 4 < 0 + 4
    // fails, so it fits.
    QTest::newRow("size 0 at the block's edge") << 4 << 0 << 1 << true;
    QTest::newRow("size -1 inside block") << 2 << 2 << 99 << false;
    // Size -1 at (10, 10): 0 < 10 - 1 holds but 10 < 0 + 4 does not, so there is no overlap.
    QTest::newRow("size -1 away from block") << 10 << 10 << 99 << true;
}

// Each row starts from a fresh 32 x 32 map holding only the 4 x 4 block of type 12 at its corner.
void TestVX_Map::checkBlock() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, type);
    QFETCH(bool, expected);
    MapFixture f;
    f.map.AddBlock(0, 0, 12);
    QCOMPARE(f.map.CheckBlock(x, y, type), expected);
}

// Permitted cells are offsets from a block's corner: type 20 at (4, 0) with offset (3, 7) makes
// (7, 7) permitted.
void TestVX_Map::checkStartPoint_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("expected");
    // Type 12 at (0, 0) permits (1, 2); type 20 at (4, 0) permits (0, 0) and (3, 7); type 5 at (8,
    // 0) none.
    QTest::newRow("permitted cell") << 1 << 2 << true;
    // The corner of type 12 is covered by its block, but being covered does not permit a start
    // point.
    QTest::newRow("block corner not permitted") << 0 << 0 << false;
    QTest::newRow("first of two groups") << 4 << 0 << true;
    QTest::newRow("second of two groups") << 7 << 7 << true;
    QTest::newRow("other cell of that block") << 5 << 1 << false;
    QTest::newRow("block without start points") << 8 << 0 << false;
    QTest::newRow("no block") << 20 << 20 << false;
    // A cell outside the map has no block, so it is refused like any empty cell.
    QTest::newRow("outside the map") << -1 << -1 << false;
}

void TestVX_Map::checkStartPoint() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, expected);
    MapFixture f;
    f.map.AddBlock(0, 0, 12);
    f.map.AddBlock(4, 0, 20);
    f.map.AddBlock(8, 0, 5);
    QCOMPARE(f.map.CheckStartPoint(x, y), expected);
}

// GetBlock answers with the first block in list order whose cells hold the point, so blocks that
// overlap resolve to the earlier one.
void TestVX_Map::getBlockTakesFirstInListOrder() {
    MapFixture f;
    f.map.AddBlock(2, 2, 37);  // 8x8, covers 2..9
    f.map.AddBlock(0, 0, 12);  // 4x4, overlaps at 2..3
    f.map.AddBlock(3, 3, 1);   // size 0: covers nothing
    // (3, 3) lies in both the 8 x 8 block (2..9) and the 4 x 4 one (0..3); the earlier type 37
    // wins.
    const Block* b = f.map.GetBlock(3, 3);
    QVERIFY(b != nullptr);
    QCOMPARE(int(b->Block_Type), 37);
    QCOMPARE(int(f.map.GetBlock(1, 1)->Block_Type), 12);
    QCOMPARE(int(f.map.GetBlock(9, 9)->Block_Type), 37);
    // No block reaches past 9 in both axes, and a negative cell gives null rather than failing.
    QVERIFY(f.map.GetBlock(10, 10) == nullptr);
    QVERIFY(f.map.GetBlock(-1, 0) == nullptr);
    // With the first gone, the second is found where they overlapped.
    f.map.DeleteBlock(2, 2);
    // (5, 5) was only inside the deleted 8 x 8 block; the 4 x 4 block ends at 3, so nothing is
    // found there.
    QCOMPARE(int(f.map.GetBlock(3, 3)->Block_Type), 12);
    QVERIFY(f.map.GetBlock(5, 5) == nullptr);
}

// Each row is used for both axes, since the fixture's map is 32 cells each way. Cell 0 starts at
// 60 twips, one cell in from twip 0.
void TestVX_Map::convert_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("expected");
    QTest::newRow("map corner") << 60.0 << 0;
    QTest::newRow("last column") << 1979.0 << 31;
    // The column just past the map (32) is still returned; only beyond it does the answer become
    // -1.
    QTest::newRow("one past, start") << 2000.0 << 32;
    QTest::newRow("one past, end") << 2039.0 << 32;
    QTest::newRow("beyond") << 2040.0 << -1;
    // Less than a whole cell before the corner still gives 0; only a full cell before, at twip 0,
    // gives -1.
    QTest::newRow("less than a cell before the corner") << 1.0 << 0;
    QTest::newRow("a cell before the corner") << 0.0 << -1;
    QTest::newRow("second cell") << 120.0 << 1;
    QTest::newRow("just before second cell") << 119.4 << 0;
    // 119.4 stays in cell 0 while 119.5 reaches cell 1, so fractional twips are rounded, not cut
    // off.
    QTest::newRow("rounds up into second cell") << 119.5 << 1;
    QTest::newRow("half rounds to even") << 180.5 << 2;
    QTest::newRow("negative") << -500.0 << -1;
}

void TestVX_Map::convert() {
    QFETCH(double, twips);
    QFETCH(int, expected);
    MapFixture f;
    // Checked first, since every expected cell above assumes 60 twips per cell.
    QCOMPARE(f.map.CellTwips(), 60.0);
    QCOMPARE(int(f.map.ConvertX(twips)), expected);
    QCOMPARE(int(f.map.ConvertY(twips)), expected);
}

// AddBlock(4, 0, 12) writes AB, x as 004, y as 000 and type 12; the undo text is built from that
// newest record.
void TestVX_Map::addBlockIsJournaled() {
    MapFixture f;
    f.map.AddBlock(4, 0, 12);
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("AB00400012"));
    QVERIFY(f.map.Changed());
    QCOMPARE(BlockWords(f.map), QStringLiteral("4,0,12"));
    QCOMPARE(f.map.UndoText(), QStringLiteral("Block Add @4,0"));
    // No check of any kind: the same block again, even outside the map.
    f.map.AddBlock(4, 0, 12);
    f.map.AddBlock(40, 1, 5);
    // Newer records go in front, so the record for (40, 1), type 05, leads the journal.
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("AB04000105AB00400012AB00400012"));
    QCOMPARE(f.map.BlockList().Count(), 3);
}

// Start points are journaled with a type field of 00, and AddStartPoint does not look for one
// already on the cell.
void TestVX_Map::addAndDeleteStartPoint() {
    MapFixture f;
    f.map.AddStartPoint(5, 1);
    f.map.AddStartPoint(5, 1);  // a second one on the same cell is possible
    QCOMPARE(f.map.NumStartPoints(), 2);
    // IsStartPoint gives a 1-based position in the start-point list; both points share (5, 1) and
    // the first answers.
    QCOMPARE(f.map.IsStartPoint(5, 1), 1);
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("AS00500100AS00500100"));
    f.map.SetChanged(false);
    // Deleting where no start point stands neither marks the map changed nor adds a record; the
    // journal stays at two records, 20 characters.
    f.map.DeleteStartPoint(6, 1);
    QVERIFY(!f.map.Changed());
    QCOMPARE(f.map.UndoJournal().size(), 20);
    f.map.DeleteStartPoint(5, 1);
    QVERIFY(f.map.Changed());
    QCOMPARE(f.map.NumStartPoints(), 1);
    // Only one of the two start points goes, recorded as DS; its text is the same as for an
    // addition.
    QVERIFY(f.map.UndoJournal().startsWith(QStringLiteral("DS00500100AS")));
    QCOMPARE(f.map.UndoText(), QStringLiteral("Start Point @5,1"));
}

// Read from its end, the journal holds AB, the three AS records, then DS for (4, 0) and (7, 7),
// the cells type 20 permits, and DB last. The start points are recorded before the block, so the
// undo text names the block, and (9, 9), which the block does not permit, survives.
void TestVX_Map::deleteBlockTakesItsStartPoints() {
    MapFixture f;
    f.map.AddBlock(4, 0, 20);
    f.map.AddStartPoint(4, 0);
    f.map.AddStartPoint(7, 7);
    f.map.AddStartPoint(9, 9);
    f.map.DeleteBlock(4, 0);
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("DB00400020DS00700700DS00400000"
                                                 "AS00900900AS00700700AS00400000AB00400020"));
    QCOMPARE(BlockWords(f.map), QString());
    QCOMPARE(StartWords(f.map), QStringLiteral("9,9"));
    QCOMPARE(f.map.UndoText(), QStringLiteral("Block Delete @4,0"));
}

// Neither an empty cell nor one far outside the map finds a block, so nothing is journaled and
// Changed stays false.
void TestVX_Map::deleteBlockOnEmptyCellDoesNothing() {
    MapFixture f;
    f.map.AddBlock(0, 0, 12);
    f.map.SetChanged(false);
    f.map.DeleteBlock(10, 10);
    f.map.DeleteBlock(-3, 500);
    QVERIFY(!f.map.Changed());
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("AB00000012"));
    QCOMPARE(f.map.BlockList().Count(), 1);
}

void TestVX_Map::deleteBlockUsesTheBlockAtThatCorner() {
    // An earlier block covers the corner of a later one (only files and redo
    // bring this in). Deleting the later one must journal the later one's type,
    // so that undo puts back what was deleted, and must leave the earlier
    // block's start point alone.
    MapFixture f;
    f.map.AddBlock(0, 0, 37);  // 8x8, start point permitted at (2, 2)
    f.map.AddBlock(4, 4, 5);
    f.map.AddStartPoint(2, 2);
    f.map.DeleteBlock(4, 4);
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,37"));
    QCOMPARE(StartWords(f.map), QStringLiteral("2,2"));
    // The DB record carries type 05 from the block whose corner is (4, 4), although the earlier 8
    // x 8 block also covers that cell and GetBlock would return it.
    QVERIFY(f.map.UndoJournal().startsWith(QStringLiteral("DB00400405AS")));
    // Undo puts the type-5 block back after the 8 x 8 one, with the recorded type.
    f.map.Undo();
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,37 4,4,5"));
}

// DeleteBlock matches a block only by its corner: (5, 5) lies inside the 8 x 8 block at (0, 0) but
// is not its corner, so map, start point and journal stay as they were.
void TestVX_Map::deleteBlockOnCoveredNonCornerCellDoesNothing() {
    MapFixture f;
    f.map.AddBlock(0, 0, 37);
    f.map.AddStartPoint(2, 2);
    f.map.SetChanged(false);
    f.map.DeleteBlock(5, 5);
    QVERIFY(!f.map.Changed());
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,37"));
    QCOMPARE(StartWords(f.map), QStringLiteral("2,2"));
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("AS00200200AB00000037"));
}

// Giving a size-zero map its first size writes no record and asks nothing, though it does mark the
// map changed.
void TestVX_Map::firstSizeIsNotJournaled() {
    MapFixture f(0);
    QCOMPARE(f.map.ChangeSize(32, 32), VX_Map::ResizeResult::Resized);
    QCOMPARE(int(f.map.X_Size()), 32);
    QCOMPARE(int(f.map.Y_Size()), 32);
    QVERIFY(f.map.Changed());
    QVERIFY(f.map.UndoJournal().isEmpty());
    QVERIFY(f.map.UndoText().isEmpty());
    QVERIFY(f.prompt.Calls().isEmpty());
}

// Each row breaks one rule for one axis while the other stays at a valid 32: too small, too large,
// negative, or not a multiple of 4.
void TestVX_Map::invalidSizes_data() {
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::newRow("too small") << 28 << 32;
    QTest::newRow("too large") << 204 << 32;
    QTest::newRow("not a multiple of 4") << 30 << 32;
    QTest::newRow("negative") << -32 << 32;
    QTest::newRow("rows too small") << 32 << 28;
    QTest::newRow("rows not a multiple of 4") << 32 << 33;
    QTest::newRow("rows too large") << 32 << 208;
}

// A rejected size leaves the 64 x 64 map, its Changed flag and its empty journal untouched.
void TestVX_Map::invalidSizes() {
    QFETCH(int, nx);
    QFETCH(int, ny);
    MapFixture f(64);
    QCOMPARE(f.map.ChangeSize(nx, ny), VX_Map::ResizeResult::InvalidSize);
    QCOMPARE(int(f.map.X_Size()), 64);
    QCOMPARE(int(f.map.Y_Size()), 64);
    QVERIFY(!f.map.Changed());
    QVERIFY(f.map.UndoJournal().isEmpty());
}

// Shrinking only the width to 48 asks once, as an OkCancel warning. On Yes it deletes the blocks
// at (46, 0) and (45, 20), which run past column 47; the 8 x 8 block at (40, 8) ends exactly at 48
// and stays.
void TestVX_Map::shrinkAsksOnceAndDeletes() {
    MapFixture f(64);
    f.map.AddBlock(46, 0, 5);
    f.map.AddBlock(0, 0, 12);
    f.map.AddBlock(40, 8, 37);  // reaches to 48: still fits
    f.map.AddBlock(45, 20, 5);
    f.prompt.Script({Answer::Yes});
    QCOMPARE(f.map.ChangeSize(48, 64), VX_Map::ResizeResult::Resized);
    QCOMPARE(f.prompt.Calls().size(), 1);
    const auto& call = f.prompt.Calls().first();
    QCOMPARE(call.kind, ScriptedPrompt::Kind::OkCancel);
    QCOMPARE(call.text,
             QStringLiteral(
                 "Warning: this action will cause one or more blocks to be deleted, continue?"));
    QCOMPARE(call.title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(call.icon, Prompt::Icon::Warning);
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,12 40,8,37"));
    // Walked from the last block to the first.
    QVERIFY(f.map.UndoJournal().startsWith(QStringLiteral("CS06406400DB04600005DB04502005AB")));
    QCOMPARE(int(f.map.X_Size()), 48);
    QCOMPARE(int(f.map.Y_Size()), 64);
    // The undo text names the size an undo would restore, not the new one.
    QCOMPARE(f.map.UndoText(), QStringLiteral("Change Size (64x64)"));
}

// On Cancel, ChangeSize returns Cancelled with the block, the size, the journal and the cleared
// Changed flag all as they were.
void TestVX_Map::shrinkCancelled() {
    MapFixture f(64);
    f.map.AddBlock(46, 0, 5);
    f.map.SetChanged(false);
    const QString journal = f.map.UndoJournal();
    f.prompt.Script({Answer::Cancel});
    QCOMPARE(f.map.ChangeSize(48, 48), VX_Map::ResizeResult::Cancelled);
    QCOMPARE(f.prompt.Calls().size(), 1);
    QCOMPARE(BlockWords(f.map), QStringLiteral("46,0,5"));
    QCOMPARE(int(f.map.X_Size()), 64);
    QCOMPARE(f.map.UndoJournal(), journal);
    QVERIFY(!f.map.Changed());
}

// Both axes shrink, so the prompt runs once for columns and once for rows.
void TestVX_Map::shrinkBothAxesAsksTwice() {
    MapFixture f(64);
    f.map.AddBlock(60, 0, 5);
    f.map.AddBlock(56, 4, 5);
    f.map.AddBlock(0, 60, 5);
    f.prompt.Script({Answer::Yes, Answer::Yes});
    QCOMPARE(f.map.ChangeSize(32, 32), VX_Map::ResizeResult::Resized);
    QCOMPARE(f.prompt.Calls().size(), 2);
    QCOMPARE(BlockWords(f.map), QString());
    // Columns go first, walking the list from its end: (56, 4), then (60, 0). (0, 60) fits the new
    // width and goes in the row pass, and CS is written after all deletions.
    QVERIFY(
        f.map.UndoJournal().startsWith(QStringLiteral("CS06406400DB00006005DB06000005DB05600405")));
}

// Yes for columns and Cancel for rows keeps the column deletion in map and journal, but sets no
// new size and writes no CS record.
void TestVX_Map::shrinkCancelOnRowsKeepsColumnDeletions() {
    MapFixture f(64);
    f.map.AddBlock(60, 0, 5);
    f.map.AddBlock(0, 60, 5);
    f.prompt.Script({Answer::Yes, Answer::Cancel});
    QCOMPARE(f.map.ChangeSize(32, 32), VX_Map::ResizeResult::Cancelled);
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,60,5"));
    QCOMPARE(int(f.map.X_Size()), 64);
    QVERIFY(f.map.UndoJournal().startsWith(QStringLiteral("DB06000005")));
    // An invalid height found after the columns were shrunk: the deletions stay.
    MapFixture g(64);
    g.map.AddBlock(60, 0, 5);
    g.prompt.Script({Answer::Yes});
    QCOMPARE(g.map.ChangeSize(32, 30), VX_Map::ResizeResult::InvalidSize);
    QCOMPARE(BlockWords(g.map), QString());
    QCOMPARE(int(g.map.X_Size()), 64);
}

// A start point leaves with its block only when it stands on a cell that block permits; one on no
// block is kept even though the new size no longer holds it.
void TestVX_Map::shrinkKeepsStartPointsOffPermittedCells() {
    MapFixture f(64);
    f.map.AddBlock(44, 0, 12);    // permits (45, 2)
    f.map.AddStartPoint(45, 2);   // on the permitted cell: goes with the block
    f.map.AddStartPoint(60, 60);  // on no block: stays, outside the new size
    f.prompt.Script({Answer::Yes, Answer::Yes});
    f.map.ChangeSize(32, 32);
    QCOMPARE(StartWords(f.map), QStringLiteral("60,60"));
}

// The CS record stores the size before the change (032 032). After undo the redo journal holds the
// size to reapply (064 064), and redo writes the old-size record back, so the undo journal is as
// it was.
void TestVX_Map::sizeChangeUndoRedo() {
    MapFixture f(32);
    f.map.AddBlock(0, 0, 12);
    f.map.ChangeSize(64, 64);
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("CS03203200AB00000012"));
    QCOMPARE(f.map.UndoText(), QStringLiteral("Change Size (32x32)"));
    f.map.Undo();
    QCOMPARE(int(f.map.X_Size()), 32);
    QCOMPARE(f.map.RedoJournal(), QStringLiteral("CS06406400"));
    QCOMPARE(f.map.RedoText(), QStringLiteral("Change Size (64x64)"));
    // Changed stays set because the block addition has not been undone.
    QVERIFY(f.map.Changed());
    f.map.Redo();
    QCOMPARE(int(f.map.X_Size()), 64);
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("CS03203200AB00000012"));
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,12"));
    // 64 -> 48 and back: the texts name the size the step would set.
    f.map.ChangeSize(48, 48);
    QCOMPARE(f.map.UndoText(), QStringLiteral("Change Size (64x64)"));
    f.map.Undo();
    QCOMPARE(f.map.RedoText(), QStringLiteral("Change Size (48x48)"));
    QCOMPARE(int(f.map.Y_Size()), 64);
}

// Asking for the current size returns Unchanged, with no record and no change mark.
void TestVX_Map::sameSizeRecordsNothing() {
    MapFixture f(32);
    QCOMPARE(f.map.ChangeSize(32, 32), VX_Map::ResizeResult::Unchanged);
    QVERIFY(!f.map.Changed());
    QVERIFY(f.map.UndoJournal().isEmpty());
}

// Undoing the only record returns the map to its starting state, so Changed clears; redoing it
// marks the map changed again, and neither step beeps.
void TestVX_Map::undoAddBlock() {
    MapFixture f;
    f.map.AddBlock(4, 0, 12);
    f.map.Undo();
    QCOMPARE(f.map.BlockList().Count(), 0);
    QVERIFY(!f.map.Changed());
    QCOMPARE(f.map.RedoText(), QStringLiteral("Block Add @4,0"));
    QVERIFY(f.map.UndoText().isEmpty());
    f.map.Redo();
    QCOMPARE(BlockWords(f.map), QStringLiteral("4,0,12"));
    QVERIFY(f.map.Changed());
    QVERIFY(f.map.RedoText().isEmpty());
    QCOMPARE(f.prompt.Beeps(), 0);
}

void TestVX_Map::undoOnEmptyJournalBeeps() {
    MapFixture f;
    f.map.AddBlock(4, 0, 12);
    f.map.ReadFile(QString());  // no name: nothing at all
    QVERIFY(f.map.Changed());
    // On g, undoing every record clears Changed even though it was set by hand before the edit; an
    // undo with nothing left only beeps.
    MapFixture g;
    g.map.SetChanged(true);
    g.map.AddStartPoint(1, 1);
    g.map.Undo();
    QVERIFY(!g.map.Changed());  // back where it was
    g.map.SetChanged(true);
    g.map.Undo();
    QCOMPARE(g.prompt.Beeps(), 1);
    // Nothing was undone, so the map is as changed as before.
    QVERIFY(g.map.Changed());
    QCOMPARE(g.map.NumStartPoints(), 0);
    // The undone record waits in the redo journal; the first Redo applies it and the second, with
    // that journal empty, beeps.
    QCOMPARE(g.map.RedoJournal(), QStringLiteral("AS00100100"));
    g.map.Redo();
    g.map.Redo();
    QCOMPARE(g.prompt.Beeps(), 2);
    QCOMPARE(g.map.NumStartPoints(), 1);
}

// Deleting the block wrote DS for (1, 2) and then DB, so the first Undo restores only the block
// and the second the start point, which returns at the end of the list, at position 2.
void TestVX_Map::undoDeleteBlockThenStartPoint() {
    MapFixture f;
    f.map.AddBlock(0, 0, 12);
    f.map.AddStartPoint(1, 2);
    f.map.AddStartPoint(20, 20);
    f.map.DeleteBlock(0, 0);
    QCOMPARE(StartWords(f.map), QStringLiteral("20,20"));
    f.map.Undo();
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,12"));
    QCOMPARE(StartWords(f.map), QStringLiteral("20,20"));
    f.map.Undo();
    QCOMPARE(StartWords(f.map), QStringLiteral("20,20 1,2"));
    QCOMPARE(f.map.IsStartPoint(1, 2), 2);
}

// Undoing AB(8, 8, 12) removes the first block in list order whose corner is (8, 8), the type-5
// block added first: the corner is matched, not the recorded type.
void TestVX_Map::undoAddBlockTakesEarlierDuplicate() {
    MapFixture f;
    f.map.AddBlock(8, 8, 5);
    f.map.AddBlock(0, 0, 37);
    f.map.AddBlock(8, 8, 12);
    f.map.Undo();
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,37 8,8,12"));
}

// Redo re-adds the block without CheckBlock, so two blocks share corner (0, 0); the new AddBlock
// did not empty the redo journal, and the redone record goes in front of AB(0, 0, 5).
void TestVX_Map::redoWithoutCheckMayOverlap() {
    MapFixture f;
    f.map.AddBlock(0, 0, 12);
    f.map.Undo();
    QVERIFY(f.map.CheckBlock(0, 0, 5));
    f.map.AddBlock(0, 0, 5);
    f.map.Redo();
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,5 0,0,12"));
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("AB00000012AB00000005"));
}

// Sixty additions keep only the newest 51 records (510 characters): blocks 59 down to 9.
void TestVX_Map::journalKeeps51Records() {
    MapFixture f(200);
    for (int i = 0; i < 60; ++i) f.map.AddBlock(int16_t(i), 0, 0);
    QCOMPARE(f.map.UndoJournal().size(), 510);
    QVERIFY(f.map.UndoJournal().startsWith(QStringLiteral("AB05900000")));
    QVERIFY(f.map.UndoJournal().endsWith(QStringLiteral("AB00900000")));
    // Undoing all 51 removes blocks 9..59 and leaves 0..8 with no beep; the 52nd undo finds an
    // empty journal and beeps.
    for (int i = 0; i < 51; ++i) f.map.Undo();
    QCOMPARE(f.map.BlockList().Count(), 9);
    QCOMPARE(f.prompt.Beeps(), 0);
    // Nine blocks are still there that the file does not have.
    QVERIFY(f.map.Changed());
    QCOMPARE(f.map.RedoJournal().size(), 510);
    f.map.Undo();
    QCOMPARE(f.prompt.Beeps(), 1);
    QCOMPARE(f.map.BlockList().Count(), 9);
}

// Changed clears only when every edit ever made is undone; with 52 edits the oldest record was
// dropped, so even 60 undos leave the map changed.
void TestVX_Map::undoingEverythingIsUnchangedOnlyWithoutCut_data() {
    QTest::addColumn<int>("edits");
    QTest::addColumn<int>("undos");
    QTest::addColumn<bool>("changed");
    QTest::newRow("all of 51 undone") << 51 << 51 << false;
    QTest::newRow("50 of 51 undone") << 51 << 50 << true;
    QTest::newRow("52 edits, 51 undone") << 52 << 51 << true;
    QTest::newRow("52 edits, all undone and more") << 52 << 60 << true;
}

void TestVX_Map::undoingEverythingIsUnchangedOnlyWithoutCut() {
    QFETCH(int, edits);
    QFETCH(int, undos);
    QFETCH(bool, changed);
    MapFixture f(200);
    for (int i = 0; i < edits; ++i) f.map.AddBlock(int16_t(i), 0, 0);
    for (int i = 0; i < undos; ++i) f.map.Undo();
    QCOMPARE(f.map.Changed(), changed);
    // A save starts afresh: undoing what follows it gives the saved map.
    QTemporaryDir dir;
    f.map.AddStartPoint(0, 1);
    f.map.AddStartPoint(0, 2);
    f.map.AddBlock(0, 1, 0);
    QVERIFY(f.map.SaveFile(dir.filePath(QStringLiteral("m.map"))));
    f.map.AddBlock(150, 150, 0);
    // Undoing the single edit made after SaveFile returns exactly to the saved map, so Changed
    // clears even when older records were dropped.
    f.map.Undo();
    QVERIFY(!f.map.Changed());
}

// After 60 adds and one undo the journal holds 50 records and the redo journal one. A new edit
// brings the journal back to 51 and keeps the redo record.
void TestVX_Map::redoDoesNotCutUntilNextEdit() {
    MapFixture f(200);
    for (int i = 0; i < 60; ++i) f.map.AddBlock(int16_t(i), 0, 0);
    f.map.Undo();
    f.map.AddBlock(100, 100, 0);  // a new edit does not empty the redo journal
    QCOMPARE(f.map.RedoText(), QStringLiteral("Block Add @59,0"));
    QCOMPARE(f.map.UndoJournal().size(), 510);
    // Redo grows the journal to 52 records (520 characters); the limit of 51 is applied again only
    // by the next edit.
    f.map.Redo();
    QCOMPARE(f.map.UndoJournal().size(), 520);
    f.map.AddBlock(101, 100, 0);
    QCOMPARE(f.map.UndoJournal().size(), 510);
}

// Block records carry type 12, start-point records 00; adding and deleting a start point share one
// text.
void TestVX_Map::journalTexts_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("text");
    QTest::newRow("add block") << "AB"
                               << "AB12303412"
                               << "Block Add @123,34";
    QTest::newRow("delete block") << "DB"
                                  << "DB12303412"
                                  << "Block Delete @123,34";
    QTest::newRow("add start point") << "AS"
                                     << "AS12303400"
                                     << "Start Point @123,34";
    QTest::newRow("delete start point") << "DS"
                                        << "DS12303400"
                                        << "Start Point @123,34";
}

// Every row begins with the same block and start point at (123, 34), then makes the named edit,
// whose record is the newest ten characters. After Undo the redo journal holds exactly that
// record, with the same text.
void TestVX_Map::journalTexts() {
    QFETCH(QString, edit);
    QFETCH(QString, record);
    QFETCH(QString, text);
    MapFixture f(200);
    f.map.AddBlock(123, 34, 12);
    f.map.AddStartPoint(123, 34);
    if (edit == QLatin1String("DB")) f.map.DeleteBlock(123, 34);
    if (edit == QLatin1String("DS")) f.map.DeleteStartPoint(123, 34);
    if (edit == QLatin1String("AB")) f.map.AddBlock(123, 34, 12);
    if (edit == QLatin1String("AS")) f.map.AddStartPoint(123, 34);
    QCOMPARE(f.map.UndoJournal().left(10), record);
    QCOMPARE(f.map.UndoText(), text);
    f.map.Undo();
    QCOMPARE(f.map.RedoText(), text);
    QCOMPARE(f.map.RedoJournal(), record);
}

// Fixed seeds make every run draw the same edits and probes, so a failure can be repeated.
void TestVX_Map::indexAnswersAsAScan_data() {
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 11") << quint32(11);
    QTest::newRow("seed 12") << quint32(12);
    QTest::newRow("seed 13") << quint32(13);
}

// Random edits, undos and redos are followed by probes that compare GetBlock and CheckBlock with
// plain scans of the block list. The extra catalogue entries bring sizes that are zero, negative,
// or as large as the map's side.
void TestVX_Map::indexAnswersAsAScan() {
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    BlockInfo catalogue = TestCatalogue::Standard();
    catalogue.AddEntry(30, 1, 12, 12, QString(), QImage());
    catalogue.AddEntry(31, 2, 1, 7, QString(), QImage());
    catalogue.AddEntry(32, 2, 0, 5, QString(), QImage());
    catalogue.AddEntry(33, 2, 3, 0, QString(), QImage());
    catalogue.AddEntry(35, 2, -2, 3, QString(), QImage());
    catalogue.AddEntry(36, 2, 200, 3, QString(), QImage());
    // Types come from catalogue entries and from values such as 99, which checkBlock_data treats
    // as having no entry.
    const int types[] = {0, 1, 5, 12, 20, 30, 31, 32, 33, 34, 35, 36, 37, 99, -5};
    auto randomType = [&] { return types[random.bounded(int(std::size(types)))]; };
    // One draw in twelve lands well past the 200-cell map (250..399), one in twelve is negative
    // (-29..-1), and the rest fall in 0..209, near and just over the edge.
    auto randomCoordinate = [&] {
        switch (random.bounded(12)) {
            case 0:
                return random.bounded(250, 400);
            case 1:
                return -random.bounded(1, 30);
            default:
                return random.bounded(210);
        }
    };
    MapFixture f(std::move(catalogue), 200);
    const BlockInfo& info = f.map.Catalogue();
    // Reference for GetBlock: the 1-based position of the first block whose cells hold (x, y), or
    // 0. A width or height of zero or less gives an empty range, so such blocks cover nothing.
    auto scanGet = [&](int x, int y) -> int {
        for (int i = 1; i <= f.map.BlockList().Count(); ++i) {
            const Block& b = f.map.BlockList().Item(i);
            const int w = info.X_Size(b.Block_Type);
            const int h = info.Y_Size(b.Block_Type);
            if (b.X <= x && x < b.X + w && b.Y <= y && y < b.Y + h) return i;
        }
        return 0;
    };
    // Reference for CheckBlock: the corner must lie in the map, then no block may meet the
    // candidate under the strict inequalities, which alone decide the outcome for zero or negative
    // sizes.
    auto scanCheck = [&](int x, int y, int type) {
        if (x < 0 || x >= f.map.X_Size() || y < 0 || y >= f.map.Y_Size()) return false;
        const int w = info.X_Size(type);
        const int h = info.Y_Size(type);
        for (int i = 1; i <= f.map.BlockList().Count(); ++i) {
            const Block& b = f.map.BlockList().Item(i);
            const int bw = info.X_Size(b.Block_Type);
            const int bh = info.Y_Size(b.Block_Type);
            if (b.X < x + w && x < b.X + bw && b.Y < y + h && y < b.Y + bh) return false;
        }
        return true;
    };
    for (int round = 0; round < 30; ++round) {
        // Edits: mostly additions, with deletions, undo and redo mixed in.
        for (int step = 0; step < 40; ++step) {
            const int action = random.bounded(10);
            // Adding when the list is empty also keeps the delete branch from drawing a position
            // out of an empty list.
            if (action < 6 || f.map.BlockList().Count() == 0) {
                f.map.AddBlock(int16_t(randomCoordinate()), int16_t(randomCoordinate()),
                               int16_t(randomType()));
            } else if (action < 8) {
                const Block b =
                    f.map.BlockList().Item(1 + random.bounded(f.map.BlockList().Count()));
                f.map.DeleteBlock(b.X, b.Y);
            } else if (action == 8) {
                f.map.Undo();
            } else {
                f.map.Redo();
            }
        }
        for (int probe = 0; probe < 400; ++probe) {
            const int x = randomCoordinate();
            const int y = randomCoordinate();
            const Block* found = f.map.GetBlock(x, y);
            const int expected = scanGet(x, y);
            if (expected == 0) {
                QVERIFY2(found == nullptr, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            } else {
                // Pointers are compared, so GetBlock must return the very list item the scan
                // found, not just an equal block.
                QVERIFY2(found == &f.map.BlockList().Item(expected),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
            const int type = randomType();
            QVERIFY2(f.map.CheckBlock(x, y, type) == scanCheck(x, y, type),
                     qPrintable(QStringLiteral("%1,%2 type %3").arg(x).arg(y).arg(type)));
        }
    }
}

// FloodFill(0) covers the 64 x 64 map with 1 x 1 blocks. Deleting those where (x + y) % 4 != 0
// removes 3072 items, and the 8 x 8 blocks added afterwards overlap the survivors, so every cell
// is checked against a scan.
void TestVX_Map::lookupsFollowMassRemovalAndCompaction() {
    MapFixture f(64);
    QVERIFY(f.map.FloodFill(0));  // 4096 blocks of 1x1
    QCOMPARE(f.map.BlockList().Count(), 4096);
    // Remove three blocks of every four, then add blocks over the gaps.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if ((x + y) % 4 != 0) f.map.DeleteBlock(x, y);
        }
    }
    QCOMPARE(f.map.BlockList().Count(), 1024);
    // AddBlock makes no overlap check, so these land on top of the surviving 1 x 1 blocks, which
    // stay first in list order on their own cells.
    for (int y = 0; y < 64; y += 8) f.map.AddBlock(1, int16_t(y), 37);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            int expected = 0;
            for (int i = 1; i <= f.map.BlockList().Count() && expected == 0; ++i) {
                const Block& b = f.map.BlockList().Item(i);
                const int w = f.map.Catalogue().X_Size(b.Block_Type);
                const int h = f.map.Catalogue().Y_Size(b.Block_Type);
                if (b.X <= x && x < b.X + w && b.Y <= y && y < b.Y + h) expected = i;
            }
            const Block* found = f.map.GetBlock(x, y);
            QVERIFY2(expected == 0 ? found == nullptr : found == &f.map.BlockList().Item(expected),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // (2, 2) keeps a 1 x 1 block and lies in the 8 x 8 block at (1, 0); (10, 1) lost its block and
    // lies beyond column 8, so it is free.
    QVERIFY(!f.map.CheckBlock(2, 2, 0));
    QVERIFY(f.map.CheckBlock(10, 1, 0));
}

// MapChanged fires once per operation that changes the map, however many records it writes, and
// not for the operations here that change nothing or fail.
void TestVX_Map::changeSignalOncePerOperation() {
    MapFixture f;
    QSignalSpy spy(&f.map, &VX_Map::MapChanged);
    f.map.AddBlock(0, 0, 20);
    f.map.AddStartPoint(0, 0);
    f.map.AddStartPoint(3, 7);
    QCOMPARE(spy.count(), 3);
    f.map.DeleteBlock(0, 0);  // the block and two start points: one signal
    QCOMPARE(spy.count(), 4);
    f.map.DeleteBlock(0, 0);  // nothing there: no signal
    f.map.DeleteStartPoint(9, 9);
    QCOMPARE(f.map.ChangeSize(30, 32), VX_Map::ResizeResult::InvalidSize);
    // CheckMap adds no signal.
    f.map.CheckMap();
    QCOMPARE(spy.count(), 4);
    f.map.Undo();
    f.map.Redo();
    // Undo and Redo each emit once.
    QCOMPARE(spy.count(), 6);
    // The whole fill emits a single signal.
    QVERIFY(f.map.FloodFill(34));
    QCOMPARE(spy.count(), 7);
}

void TestVX_Map::recordsOfOddNumbers() {
    BlockInfo catalogue = TestCatalogue::Standard();
    catalogue.AddEntry(100, 1, 4, 4, QString(), QImage());
    MapFixture f(std::move(catalogue), 32);
    // A small negative coordinate still fits its three characters.
    f.map.AddBlock(-5, 3, 12);
    // A value is journaled only if it fits its field: -5 fits the three x characters as -05.
    QCOMPARE(f.map.UndoJournal(), QStringLiteral("AB-0500312"));
    QCOMPARE(f.map.UndoText(), QStringLiteral("Block Add @-5,3"));
    f.map.Undo();
    QCOMPARE(f.map.BlockList().Count(), 0);
    // Numbers that do not fit a record are not journaled: a clipped record
    // would undo something else.
    f.map.AddBlock(4, 4, 100);
    f.map.AddBlock(1000, 4, 5);
    f.map.AddStartPoint(-100, 0);
    // The journal is empty: Undo moved the earlier record to redo, and the three new edits were
    // applied without records, since type 100 needs three characters and 1000 and -100 four each.
    QCOMPARE(f.map.UndoJournal(), QString());
    QCOMPARE(f.map.BlockList().Count(), 2);
    QCOMPARE(f.map.NumStartPoints(), 1);
    // Unrecorded edits still mark the map changed.
    QVERIFY(f.map.Changed());
}

QTEST_MAIN(TestVX_Map)
#include "tst_vx_map.moc"
