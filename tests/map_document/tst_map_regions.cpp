// Regions, whole-map mirrors and turns and Symmetrize, through the document:
// over the shipped sample maps with the shipped catalogue, and on small maps
// built here for the cases the samples do not hold.
#include <QSet>
#include <QTest>
#include <functional>
#include <map>

#include "BlockTwins.h"
#include "MapFixture.h"

namespace {

const QString kBin = QStringLiteral(RIDUDO_BIN_DIR);

// A catalogue for the hand-built cases: 1 is a 4x4 lot; 2 an 8x8 headquarters
// site (cells 3,3 4,3 3,4 4,4); 3 and 4 an upright and a lying 4x8 of
// district S, each other's turned twins; 5 an upright 4x8 of district M that
// has no lying twin; 6 a 4x4 with one headquarters cell in its corner, whose
// mirror image no type has.
BlockInfo TwinCatalogue() {
    using TestCatalogue::Picture;
    BlockInfo info;
    info.AddEntry(1, 0, 4, 4, QString(), Picture(4, 4, qRgb(90, 90, 90)));
    info.AddEntry(2, 2, 8, 8, QStringLiteral("0303040303040404"), Picture(8, 8, qRgb(0, 90, 0)));
    info.AddEntry(3, 1, 4, 8, QString(), Picture(4, 8, qRgb(90, 0, 0)));
    info.AddEntry(4, 1, 8, 4, QString(), Picture(8, 4, qRgb(90, 0, 0)));
    info.AddEntry(5, 2, 4, 8, QString(), Picture(4, 8, qRgb(0, 0, 90)));
    info.AddEntry(6, 3, 4, 4, QStringLiteral("0000"), Picture(4, 4, qRgb(90, 90, 0)));
    return info;
}

QStringList Sorted(QString words) {
    QStringList list = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

bool Passes(const VX_Map& map) {
    return map.RunCheck().problems.isEmpty();
}

// A 32 x 32 map of 4 x 4 lots with room left where a test puts its blocks.
void TileWithLots(VX_Map& map) {
    map.FillRegion(QRect(0, 0, map.X_Size(), map.Y_Size()), 1);
}

}  // namespace

class TestMapRegions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void twinsOfTheShippedCatalogue();
    void wholeMapTransforms_data();
    void wholeMapTransforms();
    void symmetrizeSamples_data();
    void symmetrizeSamples();
    void turnWithoutTwinRefuses_data();
    void turnWithoutTwinRefuses();
    void regionTurnUsesTwinsAndMovesStartPoints();
    void regionTurnRefusesWhenAnotherBlockIsInTheWay();
    void straddlingBlocks_data();
    void straddlingBlocks();
    void startPointsOnAnAxisStaySingle_data();
    void startPointsOnAnAxisStaySingle();
    void startPointCountIsAskedNotRefused();
    void holesAndStrayStartPointsOfTheSourceAreCopied();
    void pasteNamesTheCellInTheWay_data();
    void pasteNamesTheCellInTheWay();
    void pasteRefusesStartPointsOffItsBlocks_data();
    void pasteRefusesStartPointsOffItsBlocks();
    void undoGivesBackTheFile_data();
    void undoGivesBackTheFile();
    void pasteIsOneJournalStep();
    void journalCutCountsAGroupAsOneRecord();
    void cutDeleteAndFill();
    void regionTextRoundTrip();
    void regionTextWithLongNumbers();
    void regionTextLineEnds_data();
    void regionTextLineEnds();

private:
    BlockInfo mShipped;
};

void TestMapRegions::initTestCase() {
    mShipped = BlockInfo::Load(kBin + QStringLiteral("/DATA"));
}

void TestMapRegions::twinsOfTheShippedCatalogue() {
    // Every type of the shipped catalogue has a twin under every transform:
    // upright and lying types of one district pair up, squares are their own.
    const BlockTwins twins(mShipped);
    using K = CellTransform::Kind;
    for (int t = 0; t <= 37; ++t) {
        for (K k : {K::MirrorLeftRight, K::MirrorTopBottom, K::Turn90, K::Turn180, K::Turn270}) {
            const int twin = twins.Twin(t, k);
            QVERIFY2(twin >= 0, qPrintable(QStringLiteral("type %1").arg(t)));
            QCOMPARE(mShipped.Class(twin), mShipped.Class(t));
            const bool swaps = CellTransform(k).SwapsSides();
            QCOMPARE(mShipped.X_Size(twin), swaps ? mShipped.Y_Size(t) : mShipped.X_Size(t));
        }
    }
    QCOMPARE(twins.Twin(2, K::Turn90), 3);
    QCOMPARE(twins.Twin(3, K::Turn270), 2);
    QCOMPARE(twins.Twin(30, K::Turn90), 31);
    QCOMPARE(twins.Twin(35, K::Turn90), 36);
    QCOMPARE(twins.Twin(2, K::MirrorLeftRight), 2);
}

void TestMapRegions::wholeMapTransforms_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("times");  // applying it this often gives the map back
    using K = CellTransform::Kind;
    const struct {
        const char* name;
        K kind;
        int times;
    } transforms[] = {{"mirror x", K::MirrorLeftRight, 2},
                      {"mirror y", K::MirrorTopBottom, 2},
                      {"turn 90", K::Turn90, 4},
                      {"turn 180", K::Turn180, 2},
                      {"turn 270", K::Turn270, 4}};
    for (const char* file : {"NewEqualFour", "TwinCities", "Crossroads", "BigCity200"}) {
        for (const auto& t : transforms) {
            QTest::addRow("%s %s", file, t.name)
                << QString::fromLatin1(file) << int(t.kind) << t.times;
        }
    }
}

void TestMapRegions::wholeMapTransforms() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(int, times);
    MapFixture f(mShipped, 0);
    f.map.ReadFile(kBin + QStringLiteral("/Maps/") + file + QStringLiteral(".map"));
    QVERIFY(Passes(f.map));
    const QString blocks = BlockWords(f.map);
    const QString starts = StartWords(f.map);
    const CellTransform transform(static_cast<CellTransform::Kind>(kind));
    const QString caption =
        transform.IsMirror() ? QStringLiteral("Mirror Map") : QStringLiteral("Turn Map");

    QVERIFY(f.map.TransformMap(transform).done());
    QVERIFY(Passes(f.map));
    QCOMPARE(f.map.UndoText(), caption);
    QCOMPARE(f.map.NumStartPoints(), Sorted(starts).size());
    QVERIFY(f.map.Changed());
    // One undo gives back the lists exactly, in their order.
    f.map.Undo();
    QCOMPARE(BlockWords(f.map), blocks);
    QCOMPARE(StartWords(f.map), starts);
    QVERIFY(!f.map.Changed());
    QCOMPARE(f.map.RedoText(), caption);
    f.map.Redo();

    for (int i = 1; i < times; ++i) {
        const MapEditResult r = f.map.TransformMap(transform);
        QVERIFY(r.done() || r.outcome == MapEditResult::Outcome::Unchanged);
        QVERIFY(Passes(f.map));
    }
    QCOMPARE(Sorted(BlockWords(f.map)), Sorted(blocks));
    QCOMPARE(Sorted(StartWords(f.map)), Sorted(starts));
    // Start points keep their numbers through a whole-map transform.
    QCOMPARE(StartWords(f.map), starts);
}

void TestMapRegions::symmetrizeSamples_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("symmetry");
    for (const char* file : {"NewEqualFour", "TwinCities", "Crossroads", "BigCity200"}) {
        for (const QString& s : MapSymmetry::Names()) {
            QTest::addRow("%s %s", file, qPrintable(s)) << QString::fromLatin1(file) << s;
        }
    }
}

void TestMapRegions::symmetrizeSamples() {
    // Every result passes the check and has the count of start points the
    // plan gave; a refusal leaves the map exactly as it was.
    QFETCH(QString, file);
    QFETCH(QString, symmetry);
    MapFixture f(mShipped, 0);
    f.map.ReadFile(kBin + QStringLiteral("/Maps/") + file + QStringLiteral(".map"));
    const QByteArray before = f.map.FileText();
    const QString blockWords = BlockWords(f.map);
    const QString startWords = StartWords(f.map);
    const MapSymmetry s = *MapSymmetry::FromName(symmetry);
    const SymmetryPlan plan = f.map.PlanSymmetrize(s);
    const MapEditResult r = f.map.Symmetrize(s);
    QCOMPARE(r.refused(), !plan.possible);
    if (r.refused()) {
        QVERIFY(!r.reason.isEmpty());
        QCOMPARE(r.reason, plan.reason);
        QCOMPARE(f.map.FileText(), before);
        QVERIFY(f.map.UndoJournal().isEmpty());
        return;
    }
    // A whole map stays whole: the check can object only to the number of
    // start points, which the question before Symmetrize names.
    const int after = f.map.NumStartPoints();
    QCOMPARE(after, plan.startPointsAfter);
    if (after >= 2 && after <= 16) QVERIFY2(Passes(f.map), qPrintable(f.map.RunCheck().report));
    // Symmetrizing again changes nothing; one undo gives the map back.
    QCOMPARE(int(f.map.Symmetrize(s).outcome), int(MapEditResult::Outcome::Unchanged));
    if (r.done()) {
        QCOMPARE(f.map.UndoText(), QStringLiteral("Symmetrize"));
        f.map.Undo();
    }
    // Both lists in their old order: the file as it was.
    QCOMPARE(BlockWords(f.map), blockWords);
    QCOMPARE(StartWords(f.map), startWords);
    QCOMPARE(f.map.FileText(), before);
}

void TestMapRegions::turnWithoutTwinRefuses_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("reason");
    using K = CellTransform::Kind;
    QTest::newRow("upright M has no lying twin")
        << int(K::Turn90) << 5 << "Cannot turn: block type 5 has no turned twin in the catalogue.";
    QTest::newRow("a quarter turn the other way")
        << int(K::Turn270) << 5 << "Cannot turn: block type 5 has no turned twin in the catalogue.";
    QTest::newRow("corner cell has no mirror")
        << int(K::MirrorLeftRight) << 6
        << "Cannot mirror: block type 6 has no mirrored twin in the catalogue.";
}

void TestMapRegions::turnWithoutTwinRefuses() {
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QString, reason);
    MapFixture f(TwinCatalogue(), 32);
    f.map.AddBlock(0, 0, 3);
    f.map.AddBlock(4, 0, int16_t(type));
    const QString blocks = BlockWords(f.map);
    const QString journal = f.map.UndoJournal();
    const MapEditResult r =
        f.map.TransformRegion(QRect(0, 0, 8, 8), static_cast<CellTransform::Kind>(kind));
    QVERIFY(r.refused());
    QCOMPARE(r.reason, reason);
    QCOMPARE(BlockWords(f.map), blocks);
    QCOMPARE(f.map.UndoJournal(), journal);
}

void TestMapRegions::regionTurnUsesTwinsAndMovesStartPoints() {
    MapFixture f(TwinCatalogue(), 32);
    // An 8 x 12 box: an upright S block beside a headquarters site with a
    // start point, and a lot under them.
    f.map.AddBlock(0, 0, 3);
    f.map.AddBlock(4, 0, 2);
    f.map.AddBlock(0, 8, 1);
    f.map.AddStartPoint(7, 4);
    f.map.AddBlock(20, 20, 1);  // outside the box: stays
    f.map.SetChanged(false);
    const QRect box(0, 0, 12, 12);
    QVERIFY(f.map.TransformRegion(box, CellTransform::Kind::Turn90).done());
    QCOMPARE(f.map.UndoText(), QStringLiteral("Turn"));
    // Turned clockwise in the 12 x 12 box: the upright block lies along the top.
    QCOMPARE(Sorted(BlockWords(f.map)), Sorted(QStringLiteral("20,20,1 4,0,4 4,4,2 0,0,1")));
    QCOMPARE(StartWords(f.map), QStringLiteral("7,7"));
    QVERIFY(f.map.CheckStartPoint(7, 7));
    f.map.Undo();
    QCOMPARE(Sorted(BlockWords(f.map)), Sorted(QStringLiteral("0,0,3 4,0,2 0,8,1 20,20,1")));
    QCOMPARE(StartWords(f.map), QStringLiteral("7,4"));
    // Mirroring twice and turning four times give the region back.
    const QStringList original = Sorted(BlockWords(f.map));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(f.map.TransformRegion(box, CellTransform::Kind::Turn90).done());
    }
    QCOMPARE(Sorted(BlockWords(f.map)), original);
    QCOMPARE(StartWords(f.map), QStringLiteral("7,4"));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(f.map.TransformRegion(box, CellTransform::Kind::MirrorTopBottom).done());
    }
    QCOMPARE(Sorted(BlockWords(f.map)), original);
}

void TestMapRegions::regionTurnRefusesWhenAnotherBlockIsInTheWay() {
    // A turn keeps the box's corner and swaps its sides: the lying block
    // reaches a cell that a block outside the box holds.
    MapFixture f(TwinCatalogue(), 32);
    f.map.AddBlock(0, 0, 3);  // upright 4 x 8: box 4 x 8
    f.map.AddBlock(4, 0, 1);  // right of the box
    const QString blocks = BlockWords(f.map);
    const MapEditResult r = f.map.TransformRegion(QRect(0, 0, 4, 8), CellTransform::Kind::Turn90);
    QVERIFY(r.refused());
    QCOMPARE(r.reason, QStringLiteral("Cannot turn here: cell 4,0 is taken by the block @4,0."));
    QCOMPARE(BlockWords(f.map), blocks);
}

void TestMapRegions::straddlingBlocks_data() {
    // 8 x 8 headquarters sites (each with a start point at its cell 3,3) on a
    // 32 x 32 map tiled with lots; the axes run between columns and rows 15
    // and 16.
    QTest::addColumn<QString>("symmetry");
    QTest::addColumn<QList<QPoint>>("sites");
    QTest::addColumn<QString>("reason");  // empty: possible
    QTest::addColumn<int>("sitesAfter");
    QTest::addColumn<int>("startsAfter");
    using P = QList<QPoint>;
    const QString across =
        "the block @%1 crosses the middle of the map and would overlap its own copy; move it "
        "to one side or centre it on the axis.";
    QTest::newRow("x: centred on the axis") << "x" << P{{12, 0}, {0, 16}} << "" << 3 << 3;
    QTest::newRow("x: across the axis off-centre")
        << "x" << P{{10, 0}, {0, 16}}
        << "Cannot symmetrize (mirror the left half across the vertical axis): " +
               across.arg("10,0")
        << 0 << 0;
    QTest::newRow("x: left half only") << "x" << P{{4, 0}, {0, 16}} << "" << 4 << 4;
    QTest::newRow("turn2: centred above and below the centre")
        << "turn2" << P{{12, 0}, {12, 24}, {0, 16}} << "" << 4 << 4;
    QTest::newRow("turn2: centred above, lots below")
        << "turn2" << P{{12, 0}, {0, 16}}
        << "Cannot symmetrize (turn the left half by 180 degrees): the copies of the blocks "
           "@12,24 and @12,0 would overlap at cell 12,24."
        << 0 << 0;
    QTest::newRow("xy: centred on the vertical axis") << "xy" << P{{12, 0}, {0, 8}} << "" << 6 << 6;
    QTest::newRow("y: centred on the horizontal axis")
        << "y" << P{{0, 12}, {16, 0}} << "" << 3 << 3;
    QTest::newRow("turn4: across the centre off-centre")
        << "turn4" << P{{10, 10}, {0, 0}}
        << "Cannot symmetrize (turn the top-left quarter by 90 degrees): " + across.arg("10,10")
        << 0 << 0;
}

void TestMapRegions::straddlingBlocks() {
    QFETCH(QString, symmetry);
    QFETCH(QList<QPoint>, sites);
    QFETCH(QString, reason);
    QFETCH(int, sitesAfter);
    QFETCH(int, startsAfter);
    MapFixture f(TwinCatalogue(), 32);
    for (const QPoint& p : sites) {
        f.map.AddBlock(int16_t(p.x()), int16_t(p.y()), 2);
        f.map.AddStartPoint(int16_t(p.x() + 3), int16_t(p.y() + 3));
    }
    TileWithLots(f.map);
    const QByteArray before = f.map.FileText();
    const MapEditResult r = f.map.Symmetrize(*MapSymmetry::FromName(symmetry));
    if (!reason.isEmpty()) {
        QVERIFY(r.refused());
        QCOMPARE(r.reason, reason);
        QCOMPARE(f.map.FileText(), before);
        return;
    }
    QVERIFY2(r.done(), qPrintable(r.reason));
    QVERIFY2(Passes(f.map), qPrintable(f.map.RunCheck().report));
    int count = 0;
    f.map.BlockList().ForEach([&](const Block& b) { count += b.Block_Type == 2; });
    QCOMPARE(count, sitesAfter);
    QCOMPARE(f.map.NumStartPoints(), startsAfter);
}

void TestMapRegions::startPointsOnAnAxisStaySingle_data() {
    QTest::addColumn<QString>("symmetry");
    QTest::addColumn<int>("expected");
    // A site centred on the map (12,12) with one start point, and one in the
    // top-left corner with another: the centre one is never copied onto its
    // own block; the corner one is copied once per copy.
    QTest::newRow("x") << "x" << 3;
    QTest::newRow("y") << "y" << 3;
    QTest::newRow("xy") << "xy" << 5;
    QTest::newRow("turn2") << "turn2" << 3;
    QTest::newRow("turn4") << "turn4" << 5;
}

void TestMapRegions::startPointsOnAnAxisStaySingle() {
    QFETCH(QString, symmetry);
    QFETCH(int, expected);
    MapFixture f(TwinCatalogue(), 32);
    f.map.AddBlock(12, 12, 2);
    f.map.AddStartPoint(15, 15);
    f.map.AddBlock(0, 0, 2);
    f.map.AddStartPoint(4, 4);
    TileWithLots(f.map);
    QVERIFY(Passes(f.map));
    const MapSymmetry s = *MapSymmetry::FromName(symmetry);
    const SymmetryPlan plan = f.map.PlanSymmetrize(s);
    QVERIFY2(plan.possible, qPrintable(plan.reason));
    QCOMPARE(plan.startPointsBefore, 2);
    QCOMPARE(plan.startPointsAfter, expected);
    QVERIFY(f.map.Symmetrize(s).done());
    QCOMPARE(f.map.NumStartPoints(), expected);
    QCOMPARE(f.map.IsStartPoint(15, 15), 1);
    QVERIFY(Passes(f.map));
}

void TestMapRegions::startPointCountIsAskedNotRefused() {
    // One start point in the left half and none in the right: mirrored, two.
    // Both on the right: the mirrored map has none. The editor names the
    // count in its question; the document does not refuse it.
    MapFixture f(TwinCatalogue(), 32);
    f.map.AddBlock(24, 0, 2);
    f.map.AddStartPoint(27, 3);
    f.map.AddStartPoint(28, 4);
    TileWithLots(f.map);
    QVERIFY(Passes(f.map));
    const SymmetryPlan plan = f.map.PlanSymmetrize(MapSymmetry::Kind::X);
    QVERIFY2(plan.possible, qPrintable(plan.reason));
    QCOMPARE(plan.startPointsBefore, 2);
    QCOMPARE(plan.startPointsAfter, 0);
    QVERIFY(f.map.Symmetrize(MapSymmetry::Kind::X).done());
    QCOMPARE(f.map.NumStartPoints(), 0);
    const SymmetryPlan turned = f.map.PlanSymmetrize(MapSymmetry::Kind::Turn2);
    QVERIFY(turned.possible);
    QCOMPARE(turned.startPointsBefore, 0);
}

void TestMapRegions::holesAndStrayStartPointsOfTheSourceAreCopied() {
    // A half-built map: a hole and a start point on a lot in the left half
    // are copied as they are; the map check reports them afterwards.
    MapFixture f(TwinCatalogue(), 32);
    f.map.AddBlock(0, 0, 2);
    f.map.AddStartPoint(3, 3);
    f.map.AddStartPoint(3, 4);
    TileWithLots(f.map);
    f.map.DeleteRegion(QRect(8, 8, 4, 4));
    f.map.AddStartPoint(0, 12);
    const QByteArray before = f.map.FileText();
    const SymmetryPlan plan = f.map.PlanSymmetrize(MapSymmetry::Kind::X);
    QVERIFY2(plan.possible, qPrintable(plan.reason));
    QCOMPARE(plan.startPointsAfter, 6);
    QVERIFY(f.map.Symmetrize(MapSymmetry::Kind::X).done());
    QVERIFY(f.map.GetBlock(8, 8) == nullptr);
    QVERIFY(f.map.GetBlock(20, 8) == nullptr);
    QCOMPARE(StartWords(f.map), QStringLiteral("3,3 3,4 0,12 28,3 28,4 31,12"));
    const QString report = f.map.RunCheck().report;
    QVERIFY2(report.contains(QStringLiteral("Hole in map @20,8")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Invalid start point @31,12")), qPrintable(report));
    f.map.Undo();
    QCOMPARE(f.map.FileText(), before);
}

void TestMapRegions::pasteNamesTheCellInTheWay_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("reason");  // empty: placed
    QTest::newRow("free") << 16 << 16 << "";
    QTest::newRow("overlapping a block")
        << 2 << 4 << "Cannot paste here: cell 2,4 is taken by the block @0,0.";
    QTest::newRow("past the right edge")
        << 28 << 0 << "Cannot paste here: cell 32,4 lies outside the map.";
    QTest::newRow("off the top") << 0 << -1 << "Cannot paste here: cell 0,-1 lies outside the map.";
}

void TestMapRegions::pasteNamesTheCellInTheWay() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, reason);
    MapFixture f(TwinCatalogue(), 32);
    f.map.AddBlock(0, 0, 3);
    f.map.AddBlock(4, 4, 1);
    f.map.AddBlock(4, 0, 1);
    const MapRegion region = MapRegion::Take(f.map, QRect(0, 0, 8, 8));
    QCOMPARE(int(region.Blocks().size()), 3);
    f.map.DeleteRegion(QRect(0, 0, 8, 4));  // keeps the upright block and 4,4
    const QString blocks = BlockWords(f.map);
    const MapEditResult r = f.map.PasteRegion(region, x, y);
    if (reason.isEmpty()) {
        QVERIFY(r.done());
        QVERIFY(f.map.GetBlock(x + 7, y + 7) != nullptr);
    } else {
        QVERIFY(r.refused());
        QCOMPARE(r.reason, reason);
        QCOMPARE(BlockWords(f.map), blocks);
    }
}

void TestMapRegions::pasteRefusesStartPointsOffItsBlocks_data() {
    // Region texts as another program (or a hand) may put on the clipboard,
    // pasted onto an empty 32 x 32 map.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("reason");  // empty: pasted
    const QString head =
        "XDIM 8\r\nYDIM 8\r\nBLOCKS\r\n   0   0   1\r\n  -1  -1  -1\r\n"
        "STARTPOINTS\r\n";
    QTest::newRow("on its block") << head + "   3   3\r\n  -1  -1\r\n" << QPoint(4, 4) << "";
    QTest::newRow("beside its block")
        << head + "   5   5\r\n  -1  -1\r\n"
        << QPoint(4, 4)
        << "Cannot paste here: the start point @9,9 stands on none of the region's blocks.";
    QTest::newRow("no blocks, far away")
        << "XDIM 1\r\nYDIM 1\r\nBLOCKS\r\n  -1  -1  -1\r\nSTARTPOINTS\r\n 500 500\r\n  -1  -1\r\n"
        << QPoint(30, 30) << "Cannot paste here: the start point @530,530 lies outside the map.";
    QTest::newRow("no blocks, above the map")
        << "XDIM 1\r\nYDIM 1\r\nBLOCKS\r\n  -1  -1  -1\r\nSTARTPOINTS\r\n   0   0\r\n  -1  -1\r\n"
        << QPoint(-21, -17) << "Cannot paste here: the start point @-21,-17 lies outside the map.";
    QTest::newRow("several")
        << head + "   1   1\r\n   5   5\r\n   6   6\r\n   7   7\r\n 900 900\r\n  -1  -1\r\n"
        << QPoint(0, 0)
        << "Cannot paste here: the start points @5,5, @6,6, @7,7 and 1 more do not all stand "
           "on the region's own blocks on the map.";
}

void TestMapRegions::pasteRefusesStartPointsOffItsBlocks() {
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QFETCH(QString, reason);
    MapFixture f(TwinCatalogue(), 32);
    const auto region = MapRegion::FromText(text);
    QVERIFY(region.has_value());
    const MapEditResult r = f.map.PasteRegion(*region, at.x(), at.y());
    if (reason.isEmpty()) {
        QVERIFY2(r.done(), qPrintable(r.reason));
        QCOMPARE(f.map.NumStartPoints(), 1);
        QVERIFY(f.map.CheckStartPoint(f.map.StartPointList().Item(1).X,
                                      f.map.StartPointList().Item(1).Y) ||
                f.map.GetBlock(f.map.StartPointList().Item(1).X,
                               f.map.StartPointList().Item(1).Y) != nullptr);
        return;
    }
    QVERIFY(r.refused());
    QCOMPARE(r.reason, reason);
    QCOMPARE(f.map.NumStartPoints(), 0);
    QCOMPARE(f.map.BlockList().Count(), 0);
    QVERIFY(f.map.UndoJournal().isEmpty());
}

void TestMapRegions::pasteIsOneJournalStep() {
    MapFixture f(TwinCatalogue(), 32);
    f.map.AddBlock(0, 0, 2);
    f.map.AddStartPoint(3, 3);
    f.map.AddBlock(8, 0, 3);
    const QString journal = f.map.UndoJournal();
    const MapRegion region = MapRegion::Take(f.map, QRect(0, 0, 12, 8));
    QVERIFY(f.map.PasteRegion(region, 16, 16).done());
    QCOMPARE(f.map.UndoText(), QStringLiteral("Paste"));
    QCOMPARE(StartWords(f.map), QStringLiteral("3,3 19,19"));
    // The single edits' records stand behind the group's one record unchanged.
    QCOMPARE(f.map.UndoJournal().size(), journal.size() + 10);
    QCOMPARE(f.map.UndoJournal().mid(10), journal);
    f.map.Undo();
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,2 8,0,3"));
    QCOMPARE(StartWords(f.map), QStringLiteral("3,3"));
    QCOMPARE(f.map.UndoText(), QStringLiteral("Block Add @8,0"));
    QCOMPARE(f.map.RedoText(), QStringLiteral("Paste"));
    f.map.Redo();
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,2 8,0,3 16,16,2 24,16,3"));
    QCOMPARE(f.map.UndoText(), QStringLiteral("Paste"));
    // Saving empties the journals: nothing to undo, no caption left over.
    f.map.SetFileName(QString());
}

void TestMapRegions::journalCutCountsAGroupAsOneRecord() {
    MapFixture f(TwinCatalogue(), 32);
    MapRegion lot(4, 4);
    lot.AddBlock(0, 0, 1);
    for (int i = 0; i < 60; ++i) {
        QVERIFY(f.map.PasteRegion(lot, (i % 8) * 4, (i / 8) * 4).done());
    }
    QCOMPARE(f.map.UndoJournal().size(), 510);
    int undone = 0;
    while (!f.map.UndoText().isEmpty()) {
        QCOMPARE(f.map.UndoText(), QStringLiteral("Paste"));
        f.map.Undo();
        ++undone;
    }
    QCOMPARE(undone, 51);
    QCOMPARE(f.map.BlockList().Count(), 9);
    QVERIFY(f.map.Changed());
}

void TestMapRegions::cutDeleteAndFill() {
    MapFixture f(TwinCatalogue(), 32);
    f.map.AddBlock(0, 0, 2);
    f.map.AddStartPoint(4, 4);
    f.map.AddBlock(6, 6, 1);  // straddles the box's edge: not in the region
    MapRegion taken;
    QVERIFY(f.map.CutRegion(QRect(0, 0, 8, 8), &taken).done());
    QCOMPARE(f.map.UndoText(), QStringLiteral("Cut"));
    QCOMPARE(BlockWords(f.map), QStringLiteral("6,6,1"));
    QCOMPARE(f.map.NumStartPoints(), 0);
    QCOMPARE(int(taken.Blocks().size()), 1);
    QCOMPARE(int(taken.StartPoints().size()), 1);
    // Fill leaves the block that stands in the box and fills around it, each
    // lot wholly inside the box.
    QVERIFY(f.map.FillRegion(QRect(0, 0, 12, 12), 1).done());
    QCOMPARE(f.map.UndoText(), QStringLiteral("Fill"));
    QCOMPARE(Sorted(BlockWords(f.map)),
             Sorted(QStringLiteral("6,6,1 0,0,1 4,0,1 8,0,1 0,4,1 0,8,1")));
    f.map.Undo();
    QCOMPARE(BlockWords(f.map), QStringLiteral("6,6,1"));
    QCOMPARE(int(f.map.DeleteRegion(QRect(20, 20, 8, 8)).outcome),
             int(MapEditResult::Outcome::Unchanged));
    // A box far larger than the map takes what lies on the map.
    QCOMPARE(int(MapRegion::Take(f.map, QRect(-30000, -30000, 32000, 32000)).Blocks().size()), 1);
    QVERIFY(f.map.DeleteRegion(QRect(4, 4, 8, 8)).done());
    QCOMPARE(f.map.UndoText(), QStringLiteral("Delete"));
    QCOMPARE(f.map.BlockList().Count(), 0);
}

void TestMapRegions::regionTextRoundTrip() {
    MapRegion region(12, 8);
    region.AddBlock(0, 0, 2);
    region.AddBlock(8, 0, 3);
    region.AddStartPoint(3, 4);
    const QString text = region.ToText();
    QVERIFY(text.contains(QStringLiteral("\r\n   8   0   3\r\n")));
    QVERIFY(text.contains(QStringLiteral("\r\nXDIM 12\r\nYDIM 8\r\n")));
    const auto back = MapRegion::FromText(text);
    QVERIFY(back.has_value());
    QCOMPARE(back->Width(), 12);
    QCOMPARE(back->Height(), 8);
    QCOMPARE(back->ToText(), text);
    // A whole map file reads as a region too; other text does not.
    QFile file(kBin + QStringLiteral("/Maps/NewEqualFour.map"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto whole = MapRegion::FromText(QString::fromLatin1(file.readAll()));
    QVERIFY(whole.has_value());
    QCOMPARE(whole->Width(), 64);
    QCOMPARE(int(whole->StartPoints().size()), 4);
    QVERIFY(!MapRegion::FromText(QStringLiteral("hello")).has_value());
}

void TestMapRegions::regionTextWithLongNumbers() {
    // Numbers of four digits and more stay apart in the text and read back.
    MapRegion region(2000, 1500);
    region.AddBlock(0, 1000, 5);
    region.AddBlock(1000, 0, 1234);
    region.AddBlock(9999, 10000, 32767);
    region.AddStartPoint(1500, 1001);
    region.AddStartPoint(3, 999);
    const QString text = region.ToText();
    // Fields of up to three digits are as wide as the map file's.
    QVERIFY(text.contains(QStringLiteral("\r\n   3 999\r\n")));
    const auto back = MapRegion::FromText(text);
    QVERIFY(back.has_value());
    QCOMPARE(back->Width(), 2000);
    QCOMPARE(back->Height(), 1500);
    QCOMPARE(int(back->Blocks().size()), 3);
    QCOMPARE(int(back->StartPoints().size()), 2);
    QCOMPARE(back->ToText(), text);
}

void TestMapRegions::regionTextLineEnds_data() {
    QTest::addColumn<QString>("eol");
    QTest::newRow("CR LF") << "\r\n";
    QTest::newRow("LF") << "\n";
    QTest::newRow("CR") << "\r";
}

void TestMapRegions::regionTextLineEnds() {
    QFETCH(QString, eol);
    const QString text =
        QStringList{"XDIM 12",      "YDIM 8",      "BLOCKS",   "   0   0   2", "   8   0   3",
                    "  -1  -1  -1", "STARTPOINTS", "   3   4", "  -1  -1"}
            .join(eol);
    const auto region = MapRegion::FromText(text);
    QVERIFY(region.has_value());
    QCOMPARE(int(region->Blocks().size()), 2);
    QCOMPARE(int(region->StartPoints().size()), 1);
    QCOMPARE(int(region->StartPoints()[0].Y), 4);
}

namespace {

// One command of the undo table: `setup` makes room where the command needs
// it (its own journal step, not undone); `run` is the command.
struct UndoCase {
    std::function<MapEditResult(VX_Map&)> setup;
    std::function<MapEditResult(VX_Map&)> run;
    bool keepsTheMapWhole;
};

const std::map<QString, UndoCase>& UndoCases() {
    using K = CellTransform::Kind;
    static const auto none = [](VX_Map&) { return MapEditResult::Done(); };
    static const QRect topLeft(0, 0, 32, 32);
    static const QRect bottomLeft(0, 32, 32, 32);
    // Set by a setup, pasted by its run.
    static MapRegion taken;
    static const std::map<QString, UndoCase> cases{
        {"Delete", {none, [](VX_Map& m) { return m.DeleteRegion(topLeft); }, false}},
        {"Cut", {none, [](VX_Map& m) { return m.CutRegion(bottomLeft); }, false}},
        {"Mirror",
         {none, [](VX_Map& m) { return m.TransformRegion(bottomLeft, K::MirrorLeftRight); }, true}},
        {"Turn", {none, [](VX_Map& m) { return m.TransformRegion(topLeft, K::Turn90); }, true}},
        {"Paste",
         {[](VX_Map& m) { return m.CutRegion(bottomLeft, &taken); },
          [](VX_Map& m) { return m.PasteRegion(taken, 0, 32); }, true}},
        {"Fill",
         {[](VX_Map& m) { return m.DeleteRegion(bottomLeft); },
          [](VX_Map& m) { return m.FillRegion(bottomLeft, 34); }, false}},
        {"Mirror Map", {none, [](VX_Map& m) { return m.TransformMap(K::MirrorTopBottom); }, true}},
        {"Turn Map", {none, [](VX_Map& m) { return m.TransformMap(K::Turn90); }, true}},
        {"Symmetrize x",
         {[](VX_Map& m) { return m.DeleteRegion(QRect(32, 0, 32, 32)); },
          [](VX_Map& m) { return m.Symmetrize(MapSymmetry::Kind::X); }, true}},
        {"Symmetrize turn4",
         {[](VX_Map& m) { return m.DeleteRegion(QRect(32, 32, 32, 32)); },
          [](VX_Map& m) { return m.Symmetrize(MapSymmetry::Kind::Turn4); }, true}},
    };
    return cases;
}

}  // namespace

void TestMapRegions::undoGivesBackTheFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("refused");
    // NewEqualFour; the same with a second block at the corner 0,36 that a
    // block already has, of a type without catalogue entry (no size, no
    // twin); and the same with the block at 0,36 twice.
    const struct {
        const char* name;
        QString path;
        QStringList refusing;
    } files[] = {
        {"NewEqualFour", kBin + QStringLiteral("/Maps/NewEqualFour.map"), {}},
        {"two at one corner",
         QStringLiteral(RIDUDO_FIXTURES "/map_document/two_at_one_corner.map"),
         {"Mirror Map", "Turn Map"}},
        {"same block twice",
         QStringLiteral(RIDUDO_FIXTURES "/map_document/same_block_twice.map"),
         {"Mirror", "Paste", "Symmetrize x"}},
    };
    for (const auto& file : files) {
        for (const auto& [command, c] : UndoCases()) {
            QTest::addRow("%s, %s", file.name, qPrintable(command))
                << file.path << command << file.refusing.contains(command);
        }
    }
}

void TestMapRegions::undoGivesBackTheFile() {
    // Undo gives back the file as it was, byte for byte (so the lists in
    // their order: a start point's number is its place); redo the file as the
    // command left it. A refusal changes nothing.
    QFETCH(QString, file);
    QFETCH(QString, command);
    QFETCH(bool, refused);
    const UndoCase& c = UndoCases().at(command);
    MapFixture f(mShipped, 0);
    QCOMPARE(f.map.ReadFile(file), VX_Map::ReadResult::Read);
    const bool passed = Passes(f.map);
    QVERIFY(c.setup(f.map).done());
    const QByteArray before = f.map.FileText();
    const QString undoText = f.map.UndoText();
    const MapEditResult r = c.run(f.map);
    if (refused) {
        QVERIFY(r.refused());
        QCOMPARE(f.map.FileText(), before);
        QCOMPARE(f.map.UndoText(), undoText);
        return;
    }
    QVERIFY2(r.done(), qPrintable(r.reason));
    const QByteArray after = f.map.FileText();
    QVERIFY(after != before);
    if (passed && c.keepsTheMapWhole) {
        QVERIFY2(Passes(f.map), qPrintable(f.map.RunCheck().report));
    }
    f.map.Undo();
    QCOMPARE(f.map.FileText(), before);
    QCOMPARE(f.map.UndoText(), undoText);
    f.map.Redo();
    QCOMPARE(f.map.FileText(), after);
    f.map.Undo();
    QCOMPARE(f.map.FileText(), before);
}

QTEST_GUILESS_MAIN(TestMapRegions)
#include "tst_map_regions.moc"
