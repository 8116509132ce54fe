// The fairness report: its figures on a small map worked out by hand, and its
// spreads on the shipped sample maps.
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

#include "FairnessReport.h"
#include "MapFixture.h"

namespace {

const QString kBin = QStringLiteral(RIDUDO_BIN_DIR);

// 1: a 4x4 lot without district; 2: an 8x8 middle-class headquarters site.
BlockInfo SiteCatalogue() {
    using TestCatalogue::Picture;
    BlockInfo info;
    info.AddEntry(1, 0, 4, 4, QString(), Picture(4, 4, qRgb(90, 90, 90)));
    info.AddEntry(2, 2, 8, 8, QStringLiteral("0303040303040404"), Picture(8, 8, qRgb(0, 90, 0)));
    return info;
}

bool AllZero(const FairnessReport::Spread& s) {
    return s.centreTenths == 0 && s.nearestTenths == 0 && s.districtCells[0] == 0 &&
           s.districtCells[1] == 0 && s.districtCells[2] == 0 && s.sites == 0;
}

// The figures of one start point counted the plain way: every other start
// point, every cell of the circle through GetBlock, every site.
FairnessReport::Row PlainRow(const VX_Map& map, int i, int radius) {
    std::vector<Start_Point> starts;
    map.StartPointList().ForEach([&](const Start_Point& s) { starts.push_back(s); });
    const Start_Point& s = starts[size_t(i)];
    FairnessReport::Row row;
    for (size_t j = 0; j < starts.size(); ++j) {
        if (int(j) == i) continue;
        const long long dx = starts[j].X - s.X;
        const long long dy = starts[j].Y - s.Y;
        const int d = int(std::lround(std::sqrt(double(dx * dx + dy * dy)) * 10));
        if (row.nearestTenths < 0 || d < row.nearestTenths) row.nearestTenths = d;
    }
    const long long r2 = (long long)radius * radius;
    const BlockInfo& catalogue = map.Catalogue();
    for (int y = std::max(0, s.Y - radius); y <= std::min(map.Y_Size() - 1, s.Y + radius); ++y) {
        for (int x = std::max(0, s.X - radius); x <= std::min(map.X_Size() - 1, s.X + radius);
             ++x) {
            if ((long long)(x - s.X) * (x - s.X) + (long long)(y - s.Y) * (y - s.Y) > r2) continue;
            const Block* b = map.GetBlock(x, y);
            const int cls = b == nullptr ? 0 : catalogue.Class(b->Block_Type);
            if (cls >= 1 && cls <= 3) ++row.districtCells[size_t(cls - 1)];
        }
    }
    map.BlockList().ForEach([&](const Block& b) {
        if (catalogue.StartOffsets(b.Block_Type).empty()) return;
        const long long du = 2LL * b.X + catalogue.X_Size(b.Block_Type) - (2LL * s.X + 1);
        const long long dv = 2LL * b.Y + catalogue.Y_Size(b.Block_Type) - (2LL * s.Y + 1);
        if (du * du + dv * dv <= 4 * r2) ++row.sites;
    });
    return row;
}

}  // namespace

class TestFairnessReport : public QObject {
    Q_OBJECT

private slots:
    void figuresOfASmallMap();
    void samples_data();
    void samples();
    void matchesAPlainCount_data();
    void matchesAPlainCount();
};

void TestFairnessReport::figuresOfASmallMap() {
    MapFixture f(SiteCatalogue(), 32);
    f.map.AddBlock(0, 0, 2);
    f.map.AddBlock(24, 24, 2);
    f.map.AddStartPoint(3, 3);
    f.map.AddStartPoint(28, 28);
    f.map.FillRegion(QRect(0, 0, 32, 32), 1);

    const FairnessReport report(f.map, 4);
    QCOMPARE(report.Radius(), 4);
    QCOMPARE(int(report.Rows().size()), 2);
    const FairnessReport::Row& first = report.Rows()[0];
    QCOMPARE(first.number, 1);
    // Cell 3,3 has its centre 12.5 cells from the map's centre in each
    // direction: 17.68 cells; the other start point 25 columns and 25 rows off.
    QCOMPARE(first.centreTenths, 177);
    QCOMPARE(first.nearestTenths, 354);
    // The cells of the site within 4 cells of 3,3 (counted by hand: 47); lots
    // belong to no district.
    QCOMPARE(first.districtCells[0], 0);
    QCOMPARE(first.districtCells[1], 47);
    QCOMPARE(first.districtCells[2], 0);
    QCOMPARE(first.sites, 1);
    QVERIFY(AllZero(report.Spreads()));
    // Turned by 180 degrees every block meets its counterpart.
    QCOMPARE(report.Symmetry().Name(), QStringLiteral("turn2"));
    QCOMPARE(report.MatchedBlocks(), report.Blocks());
    QCOMPARE(report.MatchedPerMille(), 1000);

    // Mirrored left-right, the two sites and the four lots that stand where
    // each site's mirror image would be have none.
    const FairnessReport mirrored(f.map, 4, MapSymmetry::Kind::X);
    QCOMPARE(mirrored.MatchedBlocks(), mirrored.Blocks() - 10);

    // Moving one start point one cell makes the columns differ.
    f.map.DeleteStartPoint(28, 28);
    f.map.AddStartPoint(27, 28);
    const FairnessReport moved(f.map, 16);
    QVERIFY(moved.Spreads().centreTenths > 0);
    QCOMPARE(moved.Rows()[1].x, 27);
    QVERIFY(moved.Text().contains(QStringLiteral("\nspread ")));
}

void TestFairnessReport::samples_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("symmetric");
    QTest::newRow("NewEqualFour") << "NewEqualFour" << true;
    QTest::newRow("TwinCities") << "TwinCities" << true;
    QTest::newRow("Crossroads") << "Crossroads" << false;
    QTest::newRow("BigCity200") << "BigCity200" << false;
}

void TestFairnessReport::samples() {
    QFETCH(QString, file);
    QFETCH(bool, symmetric);
    ScriptedPrompt prompt;
    VX_Map map(BlockInfo::Load(kBin + QStringLiteral("/DATA")), prompt);
    map.ReadFile(kBin + QStringLiteral("/Maps/") + file + QStringLiteral(".map"));
    const FairnessReport report(map);
    QCOMPARE(report.Radius(), FairnessReport::kDefaultRadius);
    QCOMPARE(int(report.Rows().size()), map.NumStartPoints());
    QCOMPARE(AllZero(report.Spreads()), symmetric);
    QCOMPARE(report.MatchedBlocks() == report.Blocks(), symmetric);
}

void TestFairnessReport::matchesAPlainCount_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("radius");
    QTest::newRow("radius 0") << quint32(1) << 0;
    QTest::newRow("radius 1") << quint32(2) << 1;
    QTest::newRow("radius 5") << quint32(3) << 5;
    QTest::newRow("radius 16") << quint32(4) << 16;
    QTest::newRow("radius 40") << quint32(5) << 40;
    QTest::newRow("radius 200") << quint32(6) << 200;
}

void TestFairnessReport::matchesAPlainCount() {
    // Random maps as files may hold them: overlapping blocks, blocks and
    // start points off the map, start points sharing a cell, far apart, or
    // all on one line.
    QFETCH(quint32, seed);
    QFETCH(int, radius);
    QRandomGenerator random(seed);
    MapFixture f(SiteCatalogue(), 64);
    for (int i = 0; i < 300; ++i) {
        const int x = random.bounded(-10, 72);
        const int y = random.bounded(-10, 72);
        f.map.AddBlock(int16_t(x), int16_t(y), int16_t(random.bounded(1, 3)));
    }
    for (int i = 0; i < 120; ++i) {
        int x = random.bounded(-20, 84);
        int y = random.bounded(-20, 84);
        switch (random.bounded(6)) {
            case 0:  // on a cell already taken
                if (f.map.NumStartPoints() > 0) {
                    const Start_Point& s =
                        f.map.StartPointList().Item(1 + random.bounded(f.map.NumStartPoints()));
                    x = s.X;
                    y = s.Y;
                }
                break;
            case 1:  // far away
                x = random.bounded(-30000, 30000);
                y = random.bounded(-30000, 30000);
                break;
            case 2:  // on one column
                x = 7;
                break;
            default:
                break;
        }
        f.map.AddStartPoint(int16_t(x), int16_t(y));
    }
    const FairnessReport report(f.map, radius);
    QCOMPARE(int(report.Rows().size()), f.map.NumStartPoints());
    for (int i = 0; i < f.map.NumStartPoints(); ++i) {
        const FairnessReport::Row& got = report.Rows()[size_t(i)];
        const FairnessReport::Row want = PlainRow(f.map, i, radius);
        const QString where = QStringLiteral("start point %1").arg(i + 1);
        QVERIFY2(got.nearestTenths == want.nearestTenths, qPrintable(where));
        QVERIFY2(got.districtCells == want.districtCells, qPrintable(where));
        QVERIFY2(got.sites == want.sites, qPrintable(where));
    }
}

QTEST_GUILESS_MAIN(TestFairnessReport)
#include "tst_fairness_report.moc"
