// The map check's problems as a list: kinds, cells and texts, the list going
// on where the report stops, and the report the same as the check's own.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "MapFixture.h"

namespace {

using Kind = MapProblem::Kind;

// Covers the whole map with 4x4 blocks of the given type, leaving out the
// 4x4 squares whose top-left cells are listed.
void Tile(VX_Map& map, int16_t type, const std::vector<std::pair<int, int>>& skip = {}) {
    for (int y = 0; y < map.Y_Size(); y += 4) {
        for (int x = 0; x < map.X_Size(); x += 4) {
            bool skipped = false;
            for (const auto& s : skip) skipped = skipped || (s.first == x && s.second == y);
            if (!skipped) map.AddBlock(int16_t(x), int16_t(y), type);
        }
    }
}

// A problem as one word list: "kind x,y,w,h text" (no cells: "kind - text").
QString Word(const MapProblem& p) {
    const QString cells = p.cells.isNull() ? QStringLiteral("-")
                                           : QStringLiteral("%1,%2,%3,%4")
                                                 .arg(p.cells.x())
                                                 .arg(p.cells.y())
                                                 .arg(p.cells.width())
                                                 .arg(p.cells.height());
    return MapProblem::KindName(p.kind) + QLatin1Char(' ') + cells + QLatin1Char(' ') + p.text;
}

QStringList Holes(int fromX, int toX, int y) {
    QStringList holes;
    for (int x = fromX; x <= toX; ++x) {
        holes << QStringLiteral("hole %1,%2,1,1 Hole in map @%1,%2").arg(x).arg(y);
    }
    return holes;
}

// A map with a size that only a file can give.
void ReadSized(VX_Map& map, int xs, int ys) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sized.map"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("VER03\r\nXDIM %1\r\nYDIM %2\r\nBLOCKS\r\n   0   0  34\r\n  -1  -1  "
                              "-1\r\nSTARTPOINTS\r\n  -1  -1\r\n")
                   .arg(xs)
                   .arg(ys)
                   .toLatin1());
    file.close();
    QCOMPARE(map.ReadFile(path), VX_Map::ReadResult::Read);
}

using Layout = std::function<void(VX_Map&)>;

void Build(const QString& name, VX_Map& map) {
    if (name == "complete") {
        Tile(map, 34, {{0, 0}, {4, 0}});
        map.AddBlock(0, 0, 12);
        map.AddBlock(4, 0, 12);
        map.AddStartPoint(1, 2);
        map.AddStartPoint(5, 2);
    } else if (name == "gap") {
        Tile(map, 34, {{0, 0}, {4, 0}});
        map.AddBlock(4, 0, 12);
        map.AddStartPoint(5, 2);
    } else if (name == "overlap") {
        Tile(map, 34, {{0, 0}});
        map.AddBlock(0, 0, 12);
        map.AddBlock(2, 2, 5);  // over four blocks; block (0, 0) comes first in column order
    } else if (name == "edges") {
        Tile(map, 12, {{28, 28}});
        map.AddBlock(28, 28, 12);
        map.AddBlock(30, 30, 5);   // past the right and bottom edges
        map.AddBlock(-2, 8, 5);    // left of the map, overlapping
        map.AddBlock(-10, -4, 1);  // no catalogue entry, wholly outside
        map.AddStartPoint(1, 2);
        map.AddStartPoint(5, 2);
    } else if (name == "bad start points") {
        Tile(map, 12);
        map.AddStartPoint(0, 0);   // on a block, not on its permitted cell
        map.AddStartPoint(40, 3);  // outside the map
        map.AddStartPoint(5, 2);   // permitted
    } else if (name == "seventeen") {
        Tile(map, 12);
        for (int i = 0; i < 17; ++i) {
            map.AddStartPoint(int16_t(1 + 4 * (i % 8)), int16_t(2 + 4 * (i / 8)));
        }
    } else if (name == "past the cap") {
        Tile(map, 34);
        for (int i = 0; i < 20; ++i) map.AddBlock(0, 0, 34);  // 20 overlaps
        map.AddBlock(40, 0, 5);                               // after the report's stop
        map.AddStartPoint(9, 9);                              // after the report's stop
    } else if (name == "forty holes") {
        // Every cell a 1x1 block but the 32 of row 0 and 8 of row 1.
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (y > 1 || (y == 1 && x >= 8)) map.AddBlock(int16_t(x), int16_t(y), 0);
            }
        }
        map.AddStartPoint(5, 5);
        map.AddStartPoint(6, 6);
    } else if (name == "invalid size") {
        ReadSized(map, 300, 300);
    }
}

}  // namespace

class TestMapProblems : public QObject {
    Q_OBJECT

private slots:
    void problems_data();
    void problems();
    void kindNames_data();
    void kindNames();
    void reportUnchanged_data() { problems_data(); }
    void reportUnchanged();
    void noBusyPointer();
};

void TestMapProblems::problems_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("reportLines");  // lines under the report's heading
    QTest::newRow("complete map") << "complete" << QStringList{} << 0;
    QTest::newRow("gap and one start point")
        << "gap"
        << QStringList{"start-point-count - Invalid number of start points (1)"} + Holes(0, 3, 0) +
               Holes(0, 3, 1) + Holes(0, 3, 2) + Holes(0, 3, 3)
        << 17;
    // The overlapping block's whole footprint.
    QTest::newRow("overlap") << "overlap"
                             << QStringList{"overlap 2,2,4,4 Block @2,2 overlaps block @0,0",
                                            "start-point-count - Invalid number of start "
                                            "points (0)"}
                             << 2;
    // Footprints as the catalogue gives them, not clipped to the map; a type
    // without entry names its own cell.
    QTest::newRow("blocks past the edges")
        << "edges"
        << QStringList{"invalid-block 30,30,4,4 Invalid block @30,30",
                       "overlap 30,30,4,4 Block @30,30 overlaps block @28,28",
                       "invalid-block -2,8,4,4 Invalid block @-2,8",
                       "overlap -2,8,4,4 Block @-2,8 overlaps block @0,8",
                       "invalid-block -10,-4,1,1 Invalid block @-10,-4"}
        << 5;
    QTest::newRow("bad start points") << "bad start points"
                                      << QStringList{"invalid-start-point 0,0,1,1 Invalid start "
                                                     "point @0,0",
                                                     "invalid-start-point 40,3,1,1 Invalid start "
                                                     "point @40,3"}
                                      << 2;
    QTest::newRow("seventeen start points")
        << "seventeen" << QStringList{"start-point-count - Invalid number of start points (17)"}
        << 1;
    QStringList overlaps;
    for (int i = 0; i < 20; ++i) overlaps << "overlap 0,0,4,4 Block @0,0 overlaps block @0,0";
    // The report stops after 17 overlaps; the list names everything.
    QTest::newRow("past the cap")
        << "past the cap"
        << overlaps + QStringList{"invalid-block 40,0,4,4 Invalid block @40,0",
                                  "invalid-start-point 9,9,1,1 Invalid start point @9,9",
                                  "start-point-count - Invalid number of start points (1)"}
        << 18;
    QTest::newRow("forty holes") << "forty holes" << Holes(0, 31, 0) + Holes(0, 7, 1) << 17;
    QTest::newRow("invalid size") << "invalid size"
                                  << QStringList{"invalid-size - Invalid map size (300x300)",
                                                 "start-point-count - Invalid number of start "
                                                 "points (0)"}
                                  << 2;
}

void TestMapProblems::problems() {
    QFETCH(QString, layout);
    QFETCH(QStringList, expected);
    MapFixture f;
    Build(layout, f.map);
    QStringList words;
    for (const MapProblem& p : f.map.Problems()) words << Word(p);
    QCOMPARE(words, expected);
    // The one-pass result and the problem-by-problem walk give the same list.
    QStringList fromRun;
    for (const MapProblem& p : f.map.RunCheck().problems) fromRun << Word(p);
    QCOMPARE(fromRun, expected);
    QStringList walked;
    f.map.ForEachProblem([&](const MapProblem& p) { walked << Word(p); });
    QCOMPARE(walked, expected);
}

void TestMapProblems::kindNames_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("size") << int(Kind::InvalidSize) << "invalid-size";
    QTest::newRow("block") << int(Kind::InvalidBlock) << "invalid-block";
    QTest::newRow("overlap") << int(Kind::Overlap) << "overlap";
    QTest::newRow("start point") << int(Kind::InvalidStartPoint) << "invalid-start-point";
    QTest::newRow("count") << int(Kind::StartPointCount) << "start-point-count";
    QTest::newRow("hole") << int(Kind::Hole) << "hole";
}

void TestMapProblems::kindNames() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QCOMPARE(MapProblem::KindName(Kind(kind)), name);
}

// RunCheck's report is the check's, line for line: the problems' texts in
// order, as far as the cap lets the report go.
void TestMapProblems::reportUnchanged() {
    QFETCH(QString, layout);
    QFETCH(int, reportLines);
    MapFixture f;
    Build(layout, f.map);
    const VX_Map::CheckResult result = f.map.RunCheck();
    QCOMPARE(result.report, f.map.CheckMap());
    QStringList lines = result.report.split(QStringLiteral("\r\n"));
    const QString heading = lines.takeFirst();
    QCOMPARE(heading, reportLines == 0 ? QStringLiteral("No errors found.")
                                       : QStringLiteral("Errors found:"));
    QCOMPARE(lines.size(), reportLines);
    // Up to the cap the report lists the problems in order; only the count
    // test may stand after it.
    QStringList texts;
    for (const MapProblem& p : result.problems) texts << p.text;
    int matched = 0;
    for (const QString& line : lines) {
        while (matched < texts.size() && texts[matched] != line) ++matched;
        QVERIFY2(matched < texts.size(), qPrintable(line));
        ++matched;
    }
}

void TestMapProblems::noBusyPointer() {
    MapFixture f;
    Build("gap", f.map);
    f.map.Problems();
    f.map.RunCheck();
    f.map.ForEachProblem([](const MapProblem&) {});
    QCOMPARE(f.prompt.BusyTimes(), 0);
    f.map.CheckMap();
    QCOMPARE(f.prompt.BusyTimes(), 1);
}

QTEST_MAIN(TestMapProblems)
#include "tst_map_problems.moc"
