// The city generator over every map side from 64 to 200 cells, 2 to 16
// players and ten seeds each, judged by the figures of the hand-made sample
// maps: every city that has room is made, passes the map check and comes out
// the same twice; players stand apart and evenly; headquarters sites, parks,
// empty ground and slums stay within what the hand-made maps span; upright
// and lying twins are used alike. The last test prints the figures reached.
#include <QtTest>
#include <cmath>

#include "CityFigures.h"
#include "CityGenerator.h"
#include "ScriptedPrompt.h"

namespace {

// Each (side, players) row plans this many seeds; it is also the number of neighbouring seed pairs
// compared for moved players, and the starting value of fewestDifferentPairs.
constexpr int kSeeds = 10;
#ifdef RIDUDO_SWEEP_SIDE_STEP
// The build may set the side step; with the default of 4 the sweep visits 64, 68 … 200, which is
// 35 sides times 15 player counts, or 525 rows.
constexpr int kSideStep = RIDUDO_SWEEP_SIDE_STEP;
#else
constexpr int kSideStep = 4;
#endif

// initTestCase loads this catalogue once, and every row and every generated map uses it.
BlockInfo Shipped() {
    return BlockInfo::Load(QStringLiteral(RIDUDO_DATA_DIR));
}

// The worst of each figure over the sweep, for the closing table.
struct Extremes {
    // Counts every city that was planned and built, across all rows.
    int cities = 0;
    int refusedWithRoom = 0;
    // Starts far above any real ratio so that the first std::min replaces it. The Lo fields below
    // start at 1e9 for the same reason, and the Hi fields start at 0.
    double nearestRatio = 1e9;
    double latticeCentreSpread = 0;  // as a part of the side
    int latticeSitesSpread = 0;
    int exactSpread = 0;  // the largest spread of any exact city
    int fewestDifferentPairs = kSeeds;
    double sitesLo = 1e9, sitesHi = 0;
    double emptyLo = 1e9, emptyHi = 0;
    double slumLo = 1e9, slumHi = 0;
    double parksHi = 0;
    // Block counts per type, summed over every city. twinsUsedAlike compares the twins from these
    // counts, and the closing table prints them.
    std::map<int, long> types;
};

// Shared across slots: twinsUsedAlike and cleanupTestCase only read what cities filled in. Qt runs
// the slots in declaration order, so cities comes before them.
Extremes gExtremes;

// centreSpread is in cells, so it is scaled to tenths and rounded to match the other spreads. For
// example, 0.04 cells gives 0 and 0.05 gives lround(0.5) = 1, so an exact city may drift by less
// than a twentieth of a cell.
int LargestSpread(const CityFigures& f) {
    int s = std::max({f.sitesSpread, f.nearestSpreadTenths, int(std::lround(f.centreSpread * 10))});
    for (int d : f.districtSpread) s = std::max(s, d);
    return s;
}

}  // namespace

class TestCitySweep : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mCatalogue = Shipped(); }
    void cities_data();
    void cities();
    void twinsUsedAlike();
    void cleanupTestCase();

private:
    BlockInfo mCatalogue;
};

void TestCitySweep::cities_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("players");
    for (int side = 64; side <= 200; side += kSideStep)
        for (int players = 2; players <= 16; ++players)
            QTest::addRow("%d-%dp", side, players) << side << players;
}

void TestCitySweep::cities() {
    QFETCH(int, side);
    QFETCH(int, players);
    // Room for every player: a square of 24 x 24 cells each.
    const bool room = side * side >= 24 * 24 * players;
    const CityGenerator generator(mCatalogue);
    QStringList faults;
    std::vector<std::vector<QPoint>> starts;
    Extremes& e = gExtremes;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        const CitySettings settings{side, side, players, seed, CitySymmetry::Auto};
        CityPlan plan;
        QString refusal;
        // A refusal counts as a fault only when there was room. A refused seed also leaves starts
        // short, which skips the seed-pair check below.
        if (!generator.Plan(settings, plan, refusal)) {
            if (room) {
                ++e.refusedWithRoom;
                faults << QStringLiteral("seed %1 refused: %2").arg(seed).arg(refusal);
            }
            continue;
        }
        ScriptedPrompt prompt;
        auto map = CityMap(plan, mCatalogue, prompt);
        // The plan is made again with the same settings and built a second time. Determinism is
        // judged by comparing the two file texts, not the plans.
        CityPlan second;
        generator.Plan(settings, second, refusal);
        auto again = CityMap(second, mCatalogue, prompt);
        // The check must report exactly this text; any other wording fails.
        if (map->CheckMap() != QLatin1String("No errors found."))
            faults << QStringLiteral("seed %1 fails the check").arg(seed);
        if (again->FileText() != map->FileText())
            faults << QStringLiteral("seed %1 differs the second time").arg(seed);
        const CityFigures f = MeasureCity(*map);
        ++e.cities;
        starts.push_back(f.starts);
        for (const auto& [type, count] : f.types) e.types[type] += count;
        // Appends the seed, the label and the offending value, so that one failing row lists every
        // bad seed.
        auto fault = [&](bool bad, const QString& what, double value) {
            if (bad) faults << QStringLiteral("seed %1: %2 %3").arg(seed).arg(what).arg(value);
        };
        e.nearestRatio = std::min(e.nearestRatio, f.NearestRatio());
        // Going by its label, the ratio for side 100 and 4 players is the nearest start distance
        // over 100 / 2 = 50. A nearest start under 30 cells then fails.
        fault(f.NearestRatio() < 0.6, QStringLiteral("nearest / (side / root players)"),
              f.NearestRatio());
        // Exact cities must have every spread at zero. Lattice cities may have a centre spread of
        // up to a tenth of the side and a site-count spread of one.
        if (plan.exact) {
            e.exactSpread = std::max(e.exactSpread, LargestSpread(f));
            fault(LargestSpread(f) != 0, QStringLiteral("exact city with a spread"),
                  LargestSpread(f));
        } else {
            // Stored as a fraction of the side, so sides of different sizes compare in the closing
            // table.
            e.latticeCentreSpread = std::max(e.latticeCentreSpread, f.centreSpread / side);
            e.latticeSitesSpread = std::max(e.latticeSitesSpread, f.sitesSpread);
            fault(f.centreSpread > 0.1 * side, QStringLiteral("centre distance spread"),
                  f.centreSpread);
            fault(f.sitesSpread > 1, QStringLiteral("sites within 16 cells spread"), f.sitesSpread);
        }
        e.sitesLo = std::min(e.sitesLo, f.siteBlocksPerPlayer);
        e.sitesHi = std::max(e.sitesHi, f.siteBlocksPerPlayer);
        fault(f.siteBlocksPerPlayer < 1 || f.siteBlocksPerPlayer > 4,
              QStringLiteral("headquarters-site blocks per player"), f.siteBlocksPerPlayer);
        e.emptyLo = std::min(e.emptyLo, f.emptyShare);
        e.emptyHi = std::max(e.emptyHi, f.emptyShare);
        fault(f.emptyShare < 0.01 || f.emptyShare > 0.18, QStringLiteral("empty ground"),
              f.emptyShare);
        e.slumLo = std::min(e.slumLo, f.slumShare);
        e.slumHi = std::max(e.slumHi, f.slumShare);
        fault(f.slumShare < 0.35 || f.slumShare > 0.75, QStringLiteral("slum share"), f.slumShare);
        e.parksHi = std::max(e.parksHi, f.parkShare);
        fault(f.parkShare > 0.16, QStringLiteral("parks"), f.parkShare);
    }
    // Each seed against the next (the last against the first): another seed
    // puts the players elsewhere.
    if (starts.size() == size_t(kSeeds)) {
        int different = 0;
        for (int i = 0; i < kSeeds; ++i) different += starts[i] != starts[(i + 1) % kSeeds];
        e.fewestDifferentPairs = std::min(e.fewestDifferentPairs, different);
        if (different < kSeeds - 1)
            faults << QStringLiteral("only %1 of %2 seed pairs move the players")
                          .arg(different)
                          .arg(kSeeds);
    }
    // All faults are joined into one message, so a failing row reports every seed at once.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestCitySweep::twinsUsedAlike() {
    // A fill that scans rows would favour one of each pair.
    QStringList faults;
    // Each pair is an upright block type and its lying twin.
    for (const auto& [upright, lying] : CityTypes::kUprightLying) {
        const long a = gExtremes.types[upright];
        const long b = gExtremes.types[lying];
        // Twins may differ by at most a fifth of the larger count. For example, 100 against 80
        // passes, but 100 against 79 fails. Using operator[] counts a type never placed as zero.
        if (std::abs(a - b) > 0.2 * std::max(a, b))
            faults << QStringLiteral("types %1 and %2: %3 and %4")
                          .arg(upright)
                          .arg(lying)
                          .arg(a)
                          .arg(b);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestCitySweep::cleanupTestCase() {
    const Extremes& e = gExtremes;
    qInfo("%d cities; refused with room: %d", e.cities, e.refusedWithRoom);
    qInfo("nearest / (side / root players): least %.2f", e.nearestRatio);
    qInfo("exact cities: largest spread %d", e.exactSpread);
    qInfo("lattice cities: centre spread up to %.3f of the side; sites spread up to %d",
          e.latticeCentreSpread, e.latticeSitesSpread);
    qInfo("seed pairs that move the players: at least %d of %d", e.fewestDifferentPairs, kSeeds);
    qInfo("headquarters-site blocks per player: %.2f to %.2f", e.sitesLo, e.sitesHi);
    qInfo("empty ground: %.1f %% to %.1f %%", 100 * e.emptyLo, 100 * e.emptyHi);
    qInfo("slum share: %.1f %% to %.1f %%", 100 * e.slumLo, 100 * e.slumHi);
    qInfo("parks: up to %.1f %%", 100 * e.parksHi);
    for (const auto& [upright, lying] : CityTypes::kUprightLying) {
        // Looks types up with find, because e is const here and a type never placed prints as 0.
        auto count = [&](int t) {
            const auto it = e.types.find(t);
            return it == e.types.end() ? 0L : it->second;
        };
        qInfo("types %d / %d: %ld / %ld", upright, lying, count(upright), count(lying));
    }
}

QTEST_GUILESS_MAIN(TestCitySweep)
#include "tst_city_sweep.moc"
