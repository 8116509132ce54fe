// The fairness report: its figures on a small map worked out by hand, and its
// spreads on the shipped sample maps.
#include <QTest>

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

}  // namespace

class TestFairnessReport : public QObject {
    Q_OBJECT

private slots:
    void figuresOfASmallMap();
    void samples_data();
    void samples();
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

QTEST_GUILESS_MAIN(TestFairnessReport)
#include "tst_fairness_report.moc"
