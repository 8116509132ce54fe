// The city generator: every city passes the map check, reads as a city, is
// fair and comes out byte for byte the same for the same settings.
#include <QFile>
#include <QtTest>
#include <cmath>
#include <map>
#include <set>

#include "CityGenerator.h"
#include "FairnessReport.h"
#include "ScriptedPrompt.h"
#include "VX_Map.h"

#ifndef RIDUDO_CITY_SEEDS
#define RIDUDO_CITY_SEEDS 2
#endif

namespace {

BlockInfo Shipped() {
    return BlockInfo::Load(QStringLiteral(RIDUDO_DATA_DIR));
}

// What each player sees: the distance to the nearest other start point and,
// within the fair radius, the cells of each district and the headquarters
// sites.
struct PlayerView {
    double nearest = 0;
    std::array<int, 4> district{};  // by class: 0 none, 1 S, 2 M, 3 C
    int sites = 0;
};

// The class of the block on every cell, and which cells are start-point sites.
struct Cells {
    int w = 0;
    int h = 0;
    std::vector<int> cls;
    std::vector<int> type;
    std::vector<bool> site;
    int At(int x, int y) const { return cls[size_t(y * w + x)]; }
};

Cells CellsOf(const VX_Map& map) {
    Cells c;
    c.w = map.X_Size();
    c.h = map.Y_Size();
    c.cls.assign(size_t(c.w * c.h), -1);
    c.type.assign(size_t(c.w * c.h), -1);
    c.site.assign(size_t(c.w * c.h), false);
    const BlockInfo& info = map.Catalogue();
    map.BlockList().ForEach([&](const Block& b) {
        for (int y = b.Y; y < b.Y + info.Y_Size(b.Block_Type); ++y)
            for (int x = b.X; x < b.X + info.X_Size(b.Block_Type); ++x) {
                c.cls[size_t(y * c.w + x)] = info.Class(b.Block_Type);
                c.type[size_t(y * c.w + x)] = b.Block_Type;
            }
        for (const BlockInfo::Offset& o : info.StartOffsets(b.Block_Type))
            c.site[size_t((b.Y + int(o.row)) * c.w + b.X + int(o.column))] = true;
    });
    return c;
}

std::vector<PlayerView> Views(const VX_Map& map, const Cells& cells,
                              int r = CityGenerator::kFairRadius) {
    std::vector<QPoint> starts;
    map.StartPointList().ForEach([&](const Start_Point& s) { starts.emplace_back(s.X, s.Y); });
    std::vector<PlayerView> views;
    for (const QPoint& s : starts) {
        PlayerView v;
        v.nearest = 1e9;
        for (const QPoint& o : starts)
            if (o != s) v.nearest = std::min(v.nearest, std::hypot(o.x() - s.x(), o.y() - s.y()));
        for (int y = std::max(0, s.y() - r); y <= std::min(cells.h - 1, s.y() + r); ++y)
            for (int x = std::max(0, s.x() - r); x <= std::min(cells.w - 1, s.x() + r); ++x) {
                if ((x - s.x()) * (x - s.x()) + (y - s.y()) * (y - s.y()) > r * r) continue;
                ++v.district[size_t(std::max(0, cells.At(x, y)))];
                v.sites += cells.site[size_t(y * cells.w + x)] ? 1 : 0;
            }
        views.push_back(v);
    }
    return views;
}

// Largest minus smallest, and the mean, of one figure over the players.
template <typename F>
std::pair<double, double> SpreadAndMean(const std::vector<PlayerView>& views, F figure) {
    double lo = 1e18, hi = -1e18, sum = 0;
    for (const PlayerView& v : views) {
        const double f = figure(v);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        sum += f;
    }
    return {hi - lo, sum / double(views.size())};
}

// An empty text when the city is fair: spreads 0 for exact symmetry; for
// players on a ring, the nearest opponent within 10 % of the mean, every
// player on the same ground within the plan's fair radius, and the same
// headquarters sites within 16 cells, give or take one.
QString Unfairness(const VX_Map& map, const Cells& cells, const CityPlan& plan) {
    const bool exact = plan.exact;
    const std::vector<PlayerView> views = Views(map, cells);
    const auto [nearSpread, nearMean] =
        SpreadAndMean(views, [](const PlayerView& v) { return v.nearest; });
    if (exact ? nearSpread != 0 : nearSpread > 0.10 * nearMean)
        return QStringLiteral("nearest opponent spread %1 of mean %2")
            .arg(nearSpread)
            .arg(nearMean);
    const std::vector<PlayerView> near = Views(map, cells, plan.fairRadius);
    for (int d = 0; d <= 3; ++d) {
        const auto [spread, mean] = SpreadAndMean(
            exact ? views : near, [d](const PlayerView& v) { return v.district[size_t(d)]; });
        if (spread != 0)
            return QStringLiteral("class %1 cells spread %2 of mean %3 within %4 cells")
                .arg(d)
                .arg(spread)
                .arg(mean)
                .arg(exact ? CityGenerator::kFairRadius : plan.fairRadius);
    }
    // Site cells: a neighbour's headquarters, four cells, may count for one
    // ring player and not for another.
    const auto [siteSpread, siteMean] =
        SpreadAndMean(views, [](const PlayerView& v) { return v.sites; });
    if (siteSpread > (exact ? 0 : 4))
        return QStringLiteral("sites spread %1 of mean %2").arg(siteSpread).arg(siteMean);
    return QString();
}

// The same judgement from the map document's own fairness report: exact
// symmetry gives spreads of 0; players on a ring stand on the same ground
// within the plan's fair radius and at nearly the same distance from the
// centre.
QString ReportUnfairness(const VX_Map& map, const CityPlan& plan) {
    const FairnessReport report(map);
    const auto& spread = report.Spreads();
    if (plan.exact) {
        if (spread.nearestTenths != 0 || spread.centreTenths != 0 || spread.sites != 0)
            return QStringLiteral("report: spreads %1, %2, %3")
                .arg(spread.nearestTenths)
                .arg(spread.centreTenths)
                .arg(spread.sites);
        for (int d = 0; d < FairnessReport::kDistricts; ++d)
            if (spread.districtCells[size_t(d)] != 0)
                return QStringLiteral("report: district %1 spread %2")
                    .arg(d + 1)
                    .arg(spread.districtCells[size_t(d)]);
        return QString();
    }
    if (spread.centreTenths > map.X_Size())
        return QStringLiteral("report: centre spread %1 tenths").arg(spread.centreTenths);
    if (spread.sites > 1) return QStringLiteral("report: sites spread %1").arg(spread.sites);
    if (plan.fairRadius > 0) {
        const FairnessReport near(map, plan.fairRadius);
        for (int d = 0; d < FairnessReport::kDistricts; ++d)
            if (near.Spreads().districtCells[size_t(d)] != 0)
                return QStringLiteral("report: district %1 spread %2 within %3 cells")
                    .arg(d + 1)
                    .arg(near.Spreads().districtCells[size_t(d)])
                    .arg(plan.fairRadius);
    }
    return QString();
}

// An empty text when the city reads as one: a downtown at each of the plan's
// downtowns, the districts in rings by their mean distance from the nearest
// main downtown, no district a single 4-cell block wide (empty lots count with any
// district), start points apart.
QString NotACity(const VX_Map& map, const Cells& c, const CityPlan& plan) {
    for (const QPoint& d : plan.downtowns)
        if (c.At(d.x(), d.y()) != 3)
            return QStringLiteral("no downtown at %1,%2").arg(d.x()).arg(d.y());
    std::array<double, 4> radius{};
    std::array<int, 4> count{};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const int d = c.At(x, y);
            double nearest = 1e9;
            for (int i = 0; i < plan.mainDowntowns; ++i) {
                const QPoint p = plan.downtowns[size_t(i)];
                nearest = std::min(nearest, std::hypot(x - p.x(), y - p.y()));
            }
            radius[size_t(d)] += nearest;
            ++count[size_t(d)];
        }
    for (int d = 1; d <= 3; ++d)
        if (count[size_t(d)]) radius[size_t(d)] /= count[size_t(d)];
    if (count[2] && count[1] && !(radius[3] < radius[2] && radius[2] < radius[1]))
        return QStringLiteral("districts not in rings: C %1, M %2, S %3")
            .arg(radius[3])
            .arg(radius[2])
            .arg(radius[1]);
    auto same = [&](int x, int y, int d) {
        return x < 0 || y < 0 || x >= c.w || y >= c.h || c.At(x, y) == d || c.At(x, y) == 0;
    };
    for (int y = 0; y < c.h; y += 4)
        for (int x = 0; x < c.w; x += 4) {
            const int d = c.At(x, y);
            if (d == 0) continue;
            const bool thinX = !same(x - 4, y, d) && !same(x + 4, y, d);
            const bool thinY = !same(x, y - 4, d) && !same(x, y + 4, d);
            if (thinX || thinY)
                return QStringLiteral("district %1 one block wide at %2,%3").arg(d).arg(x).arg(y);
        }
    std::vector<QPoint> starts;
    map.StartPointList().ForEach([&](const Start_Point& s) { starts.emplace_back(s.X, s.Y); });
    for (size_t i = 0; i < starts.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const QPoint d = starts[i] - starts[j];
            if (d.x() * d.x() + d.y() * d.y() <
                CityGenerator::kMinSpacing * CityGenerator::kMinSpacing)
                return QStringLiteral("start points %1 and %2 side by side").arg(i + 1).arg(j + 1);
        }
    return QString();
}

}  // namespace

class TestCityGenerator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mCatalogue = Shipped(); }

    void sweep_data();
    void sweep();
    void exactSymmetry_data();
    void exactSymmetry();
    void refusals_data();
    void refusals();
    void styles_data();
    void styles();
    void seedChoosesThePlan();
    void avenuesOfLongBlocks();
    void headquartersVary();
    void golden();
    void parksAndLots();
    void nothingToUndo();

private:
    BlockInfo mCatalogue;
};

void TestCityGenerator::sweep_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("players");
    QTest::addColumn<quint64>("seed");
    for (quint64 seed = 1; seed <= RIDUDO_CITY_SEEDS; ++seed)
        for (int side : {32, 40, 48, 56, 64, 100, 128, 200})
            for (int players = 2; players <= 16; ++players)
                QTest::addRow("%d-%dp-s%llu", side, players, seed)
                    << side << players << seed * 7919;
}

void TestCityGenerator::sweep() {
    QFETCH(int, side);
    QFETCH(int, players);
    QFETCH(quint64, seed);
    ScriptedPrompt prompt;
    QString refusal;
    auto map = GenerateCity(QSize(side, side), players, seed, CitySymmetry::Auto, mCatalogue,
                            prompt, refusal);
    if (!map) {
        // Only what has no room is refused (less than 24 x 24 cells a
        // player), and the refusal says what would work.
        QVERIFY2(side * side < 24 * 24 * players, qPrintable(refusal));
        QVERIFY2(refusal.contains(QLatin1String("need at least")) ||
                     refusal.contains(QLatin1String("holds up to")),
                 qPrintable(refusal));
        return;
    }
    QCOMPARE(map->CheckMap(), QStringLiteral("No errors found."));
    QCOMPARE(map->NumStartPoints(), players);
    QVERIFY(prompt.Texts().isEmpty());
    CityPlan plan;
    QString unused;
    CityGenerator(mCatalogue).Plan({side, side, players, seed, CitySymmetry::Auto}, plan, unused);
    const Cells cells = CellsOf(*map);
    const QString city = NotACity(*map, cells, plan);
    QVERIFY2(city.isEmpty(), qPrintable(city));
    const QString fair = Unfairness(*map, cells, plan);
    QVERIFY2(fair.isEmpty(), qPrintable(fair));
    const QString reported = ReportUnfairness(*map, plan);
    QVERIFY2(reported.isEmpty(), qPrintable(reported));
    auto again = GenerateCity(QSize(side, side), players, seed, CitySymmetry::Auto, mCatalogue,
                              prompt, refusal);
    QCOMPARE(again->FileText(), map->FileText());
}

void TestCityGenerator::exactSymmetry_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("symmetry");
    QTest::addColumn<QString>("used");
    QTest::newRow("2 auto") << 64 << 64 << 2 << "auto"
                            << "turn2";
    QTest::newRow("2 x") << 100 << 100 << 2 << "x"
                         << "x";
    QTest::newRow("2 y") << 96 << 96 << 2 << "y"
                         << "y";
    QTest::newRow("4 auto") << 128 << 128 << 4 << "auto"
                            << "turn4";
    QTest::newRow("4 xy") << 100 << 100 << 4 << "xy"
                          << "xy";
    QTest::newRow("4 x grows to xy") << 128 << 128 << 4 << "x"
                                     << "xy";
    QTest::newRow("8 auto") << 128 << 128 << 8 << "auto"
                            << "xy+turn4";
    QTest::newRow("8 turn4 grows") << 200 << 200 << 8 << "turn4"
                                   << "xy+turn4";
    QTest::newRow("2 on a wide map") << 128 << 64 << 2 << "auto"
                                     << "turn2";
    QTest::newRow("4 on a wide map") << 160 << 96 << 4 << "auto"
                                     << "xy";
}

void TestCityGenerator::exactSymmetry() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, players);
    QFETCH(QString, symmetry);
    QFETCH(QString, used);
    const CitySymmetry asked = *CitySymmetryNames::Parse(symmetry);
    CityPlan plan;
    QString refusal;
    QVERIFY2(CityGenerator(mCatalogue).Plan({width, height, players, 5, asked}, plan, refusal),
             qPrintable(refusal));
    QCOMPARE(CitySymmetryNames::Name(plan.symmetry), used);
    QVERIFY(plan.exact);
    ScriptedPrompt prompt;
    auto map = GenerateCity(QSize(width, height), players, 5, asked, mCatalogue, prompt, refusal);
    QVERIFY(map);
    QCOMPARE(map->CheckMap(), QStringLiteral("No errors found."));
    const Cells cells = CellsOf(*map);
    const QString fair = Unfairness(*map, cells, plan);
    QVERIFY2(fair.isEmpty(), qPrintable(fair));
    // The blocks mirror onto blocks of the same footprint: cell by cell the
    // classes repeat across the axes of the symmetry.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int c = cells.At(x, y);
            if (used == QLatin1String("x")) QCOMPARE(cells.At(width - 1 - x, y), c);
            if (used == QLatin1String("y")) QCOMPARE(cells.At(x, height - 1 - y), c);
            if (used != QLatin1String("x") && used != QLatin1String("y"))
                QCOMPARE(cells.At(width - 1 - x, height - 1 - y), c);
            if (used.contains(QLatin1String("turn4"))) QCOMPARE(cells.At(width - 1 - y, x), c);
        }
}

void TestCityGenerator::refusals_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("symmetry");
    QTest::addColumn<QString>("says");
    QTest::newRow("16 on 32") << 32 << 32 << 16 << "auto"
                              << "16 players need at least 92 x 92";
    QTest::newRow("and what fits") << 32 << 32 << 16 << "auto"
                                   << "32 x 32 holds 2 or 4 players";
    QTest::newRow("counts that fit") << 48 << 48 << 16 << "auto"
                                     << "48 x 48 holds 2, 3, 4, 5, 6 or 8 players";
    QTest::newRow("a run of counts") << 64 << 64 << 16 << "auto"
                                     << "64 x 64 holds up to 9 players";
    QTest::newRow("none, where auto would do") << 32 << 32 << 4 << "none"
                                               << "the symmetry auto places them";
    QTest::newRow("a symmetry's counts") << 64 << 64 << 12 << "turn4"
                                         << "64 x 64 holds 4 or 8 players";
    QTest::newRow("side off the steps") << 98 << 98 << 4 << "auto"
                                        << "steps of 4";
    QTest::newRow("too small") << 28 << 28 << 2 << "auto"
                               << "from 32 to 200";
    QTest::newRow("one player") << 64 << 64 << 1 << "auto"
                                << "2 to 16 players";
    QTest::newRow("seventeen") << 200 << 200 << 17 << "auto"
                               << "2 to 16 players";
    QTest::newRow("quarter turns") << 128 << 64 << 4 << "turn4"
                                   << "needs a square map";
    QTest::newRow("odd mirror") << 128 << 128 << 5 << "x"
                                << "an even number of";
    QTest::newRow("xy fours") << 128 << 128 << 6 << "xy"
                              << "a multiple of 4 players, or the symmetry auto or none";
}

void TestCityGenerator::refusals() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, players);
    QFETCH(QString, symmetry);
    QFETCH(QString, says);
    ScriptedPrompt prompt;
    QString refusal;
    auto map = GenerateCity(QSize(width, height), players, 1, *CitySymmetryNames::Parse(symmetry),
                            mCatalogue, prompt, refusal);
    QVERIFY(!map);
    QVERIFY2(refusal.contains(says), qPrintable(refusal));
    QVERIFY(refusal.endsWith(QLatin1Char('.')));
}

void TestCityGenerator::styles_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("symmetry");
    QTest::newRow("four turned") << 128 << 4 << "auto";
    QTest::newRow("two mirrored") << 96 << 2 << "x";
    QTest::newRow("six on a ring") << 152 << 6 << "auto";
    QTest::newRow("twelve on a ring, turned") << 160 << 12 << "turn4";
}

void TestCityGenerator::styles() {
    // Every plan can be asked for by name, on exact and ring cities alike; it
    // is the one used, passes the check, keeps its downtowns, and differs
    // from the others.
    QFETCH(int, side);
    QFETCH(int, players);
    QFETCH(QString, symmetry);
    QSet<QByteArray> texts;
    for (const QString& name : {"ring", "cross", "twin", "satellites"}) {
        CitySettings settings{side,
                              side,
                              players,
                              11,
                              *CitySymmetryNames::Parse(symmetry),
                              *CityStyleNames::Parse(name)};
        CityPlan plan;
        QString refusal;
        QVERIFY2(CityGenerator(mCatalogue).Plan(settings, plan, refusal), qPrintable(refusal));
        QCOMPARE(CityStyleNames::Name(plan.style), name);
        // Twin downtowns come with the symmetry's images of them.
        if (name == QLatin1String("twin"))
            QVERIFY(plan.mainDowntowns >= 2);
        else
            QCOMPARE(plan.mainDowntowns, 1);
        ScriptedPrompt prompt;
        auto map = GenerateCity(settings, mCatalogue, prompt, refusal);
        QVERIFY(map);
        QCOMPARE(map->CheckMap(), QStringLiteral("No errors found."));
        const Cells cells = CellsOf(*map);
        const QString city = NotACity(*map, cells, plan);
        QVERIFY2(city.isEmpty(), qPrintable(name + QStringLiteral(": ") + city));
        const QString fair = Unfairness(*map, cells, plan);
        QVERIFY2(fair.isEmpty(), qPrintable(name + QStringLiteral(": ") + fair));
        texts.insert(map->FileText());
    }
    QCOMPARE(texts.size(), 4);
}

void TestCityGenerator::seedChoosesThePlan() {
    // Without a plan asked for, the seeds choose every one of them.
    QSet<int> used;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        CityPlan plan;
        QString refusal;
        QVERIFY(
            CityGenerator(mCatalogue).Plan({96, 96, 4, seed, CitySymmetry::Auto}, plan, refusal));
        used.insert(int(plan.style));
    }
    QCOMPARE(used.size(), 4);
}

void TestCityGenerator::avenuesOfLongBlocks() {
    // A cross's avenues run through the middle from edge to edge, lined with
    // the long blocks of each district: row houses, strip malls, boulevards.
    ScriptedPrompt prompt;
    QString refusal;
    CitySettings settings{100, 100, 4, 3, CitySymmetry::Auto, CityStyle::Cross};
    auto map = GenerateCity(settings, mCatalogue, prompt, refusal);
    QVERIFY(map);
    const Cells cells = CellsOf(*map);
    const std::set<int> lying{3, 7, 15, 19, 27, 36};
    const std::set<int> upright{2, 6, 14, 18, 26, 35};
    std::set<int> districts;
    int along = 0;
    for (int i = 0; i < 100; ++i) {
        // Row 50 and column 50 lie on the middle unit of a side of 25 units.
        const int row = cells.type[size_t(50 * 100 + i)];
        const int column = cells.type[size_t(i * 100 + 50)];
        along += lying.count(row) + upright.count(column);
        if (lying.count(row)) districts.insert(cells.At(i, 50));
    }
    QVERIFY2(along >= 120, qPrintable(QString::number(along)));
    // Boulevards downtown and strip malls or row houses beyond it.
    QVERIFY(districts.count(3) && districts.size() >= 2);
}

void TestCityGenerator::headquartersVary() {
    // The players' headquarters are of another type from city to city.
    std::set<int> types;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        ScriptedPrompt prompt;
        QString refusal;
        auto map =
            GenerateCity(QSize(96, 96), 4, seed, CitySymmetry::Auto, mCatalogue, prompt, refusal);
        QVERIFY(map);
        const Start_Point& first = map->StartPointList().Item(1);
        types.insert(map->GetBlock(first.X, first.Y)->Block_Type);
    }
    QVERIFY2(types.size() >= 4, qPrintable(QString::number(types.size())));
}

void TestCityGenerator::golden() {
    // A change in the generator's output is a change for every seed a map
    // maker has written down: this file keeps it visible.
    ScriptedPrompt prompt;
    QString refusal;
    auto map =
        GenerateCity(QSize(48, 48), 2, 20261214, CitySymmetry::Auto, mCatalogue, prompt, refusal);
    QVERIFY(map);
    QFile golden(QStringLiteral(RIDUDO_FIXTURES "/map_document/city_48_2p_20261214.map"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(map->FileText(), golden.readAll());
}

void TestCityGenerator::parksAndLots() {
    ScriptedPrompt prompt;
    QString refusal;
    for (int side : {100, 200}) {
        auto map =
            GenerateCity(QSize(side, side), 4, 3, CitySymmetry::Auto, mCatalogue, prompt, refusal);
        QVERIFY(map);
        std::map<int, int> types;
        map->BlockList().ForEach([&](const Block& b) { ++types[b.Block_Type]; });
        QVERIFY2(types[34] >= side / 20, "empty lots");
        QVERIFY2(types[22] + types[13] >= side / 50,
                 qPrintable(QString::number(types[22] + types[13])));
    }
}

void TestCityGenerator::nothingToUndo() {
    ScriptedPrompt prompt;
    QString refusal;
    auto map = GenerateCity(QSize(64, 64), 4, 1, CitySymmetry::Auto, mCatalogue, prompt, refusal);
    QVERIFY(map);
    QVERIFY(map->UndoText().isEmpty());
    QVERIFY(map->RedoText().isEmpty());
    QVERIFY(map->Changed());
    // A later edit undone leaves a map that is still in no file.
    const Block* b = map->GetBlock(0, 0);
    map->DeleteBlock(b->X, b->Y);
    map->Undo();
    QVERIFY(map->Changed());
}

QTEST_GUILESS_MAIN(TestCityGenerator)
#include "tst_city_generator.moc"
