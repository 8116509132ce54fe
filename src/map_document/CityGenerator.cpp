#include "CityGenerator.h"

#include <QStringList>
#include <array>

#include "BlockInfo.h"
#include "CityApproach.h"
#include "CityBlocks.h"
#include "CityCatalogue.h"
#include "CityGroup.h"
#include "CityNoise.h"
#include "DistrictGrid.h"
#include "NumberText.h"
#include "OrbitLayout.h"
#include "RingLayout.h"
#include "SplitMix64.h"
#include "TownPlan.h"
#include "VX_Map.h"

namespace {

constexpr int kUnit = CityCatalogue::kUnit;
constexpr int kMinSide = 32;
constexpr int kMaxSide = 200;
constexpr int kMinPlayers = 2;
constexpr int kMaxPlayers = 16;
// The slums' share of the map, lots among them, in thousandths: those of the
// hand-made maps, with room for the lots.
constexpr int kLeastSlums = 460;
constexpr int kMostSlums = 700;

// The parts of the generator that draw from the seed, each from its own
// numbers.
enum Part : uint64_t { kStyle = 1, kField = 2, kShares = 3, kBlocks = 4, kLots = 5 };

constexpr std::array<CityStyle, 4> kStyles{CityStyle::Ring, CityStyle::Cross, CityStyle::Twin,
                                           CityStyle::Satellites};

// The players' headquarters: mostly 2 x 2 units, now and then 3 x 3 where
// every district has such a block.
PlayerLayout::Headquarters ChooseHeadquarters(const CityCatalogue& cat, SplitMix64& random) {
    PlayerLayout::Headquarters hq;
    const int side = random.Below(4) == 0 ? 3 : 2;
    bool everywhere = true;
    for (int d = CityCatalogue::kSlum; d <= CityCatalogue::kCenter; ++d)
        everywhere = everywhere && !cat.SiteTypes(d, side, side).empty();
    if (everywhere) hq.units = QSize(side, side);
    return hq;
}

bool MakeLayout(const CitySettings& s, const CityApproach& a, const CityGroup& group,
                const PlayerLayout::Headquarters& hq, SplitMix64* random, PlayerLayout& out) {
    return a.exact ? OrbitLayout::Make(s, group, hq, random, out)
                   : RingLayout::Make(s, group, hq, random, out);
}

// Whether the players of the settings find room, with the smallest
// headquarters.
bool Feasible(const CitySettings& s) {
    QString refusal;
    const CityApproach a = CityApproach::Choose(s, refusal);
    if (!refusal.isEmpty()) return false;
    const CityGroup group(a.symmetry, s.width / kUnit, s.height / kUnit);
    PlayerLayout layout;
    return MakeLayout(s, a, group, PlayerLayout::Headquarters{}, nullptr, layout);
}

// Why the players do not fit, and what would.
QString NoRoom(const CitySettings& s) {
    const QString text = QStringLiteral(
                             "%1 players do not fit on a %2 x %3 map with room between "
                             "their headquarters")
                             .arg(s.players)
                             .arg(s.width)
                             .arg(s.height);
    QStringList ways;
    for (int side = kMinSide; side <= kMaxSide; side += kUnit) {
        CitySettings bigger = s;
        bigger.width = bigger.height = side;
        if (side * side > s.width * s.height && Feasible(bigger)) {
            ways << QStringLiteral("%1 players need at least %2 x %2").arg(s.players).arg(side);
            break;
        }
    }
    QStringList fitting;
    for (int p = kMinPlayers; p <= kMaxPlayers; ++p) {
        CitySettings other = s;
        other.players = p;
        if (p != s.players && Feasible(other)) fitting << QString::number(p);
    }
    if (!fitting.isEmpty()) {
        // "up to 4" when every count from two up fits, else the counts.
        const bool run = fitting.size() == fitting.back().toInt() - 1;
        QString counts = fitting.back();
        if (!run && fitting.size() > 1)
            counts = fitting.mid(0, fitting.size() - 1).join(QStringLiteral(", ")) +
                     QStringLiteral(" or ") + fitting.back();
        ways << QStringLiteral("%1 x %2 holds %3%4 players")
                    .arg(s.width)
                    .arg(s.height)
                    .arg(run ? QStringLiteral("up to ") : QString(), counts);
    }
    if (s.symmetry != CitySymmetry::Auto) {
        CitySettings plain = s;
        plain.symmetry = CitySymmetry::Auto;
        if (Feasible(plain)) ways << QStringLiteral("the symmetry auto places them");
    }
    if (ways.isEmpty()) return text + QLatin1Char('.');
    return text + QStringLiteral(": ") + ways.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// The districts of a city whose players are images of each other: the
// headquarters take the district of the ground round them.
DistrictGrid OrbitDistricts(const DistrictGrid& plain, const PlayerLayout& layout,
                            const TownPlan& town) {
    DistrictGrid grid = plain;
    grid.ForceDowntowns(town);
    grid.WidenThinDistricts();
    grid.LockHeadquarters(layout);
    grid.WidenThinDistricts();
    return grid;
}

// The districts' shares of the map, in thousandths.
struct Shares {
    int centre = 0;
    int slum = 0;
    int Middle() const { return 1000 - centre - slum; }
};

// The districts of a city whose players stand on a ring: round each player,
// ground of one district, so that every player sees the same nearby. The
// district is the one the plan gives most of the players (the middle class
// for downtown); the middle class reaches out to players on middle-class
// ground and stays inside a ring of players on slum ground, so the districts
// stay rings round downtown. The radius is the largest, up to the fair radius
// and the players' distances from the edge and from downtown, whose city
// keeps the slums' share; else the other district is tried, else the
// headquarters alone are locked.
DistrictGrid RingDistricts(const DistrictGrid& plain, const PlayerLayout& layout,
                           const TownPlan& town, Shares shares, int& fairRadius) {
    const int width = plain.UnitsWide() * kUnit;
    const int height = plain.UnitsHigh() * kUnit;
    int fromMiddle = width;   // the least distance of a player from the centre, cells
    std::vector<int> fields;  // how near the centres each player stands
    int votes = 0;
    for (const QPoint& s : layout.starts) {
        const int64_t du = 2 * s.x() + 1 - width;
        const int64_t dv = 2 * s.y() + 1 - height;
        fromMiddle = std::min(fromMiddle, int(CityNoise::Root(du * du + dv * dv) / 2));
        fields.push_back(plain.FieldAt(s.x() / kUnit, s.y() / kUnit));
        votes += plain.DistrictAt(s.x() / kUnit, s.y() / kUnit) == CityCatalogue::kSlum ? 1 : -1;
    }
    // The middle player's: the ring's own distance from the centres.
    std::sort(fields.begin(), fields.end());
    const int ring = fields[fields.size() / 2];
    const int reach =
        std::min({CityGenerator::kFairRadius, layout.clearance, fromMiddle - 2 * kUnit});
    auto share = [&](int district, int radius) {
        DistrictGrid grid = plain;
        grid.LockGround(layout, radius, district);
        DistrictGrid::MiddleReach middle;
        if (district == CityCatalogue::kMiddle)
            middle.within = ring;
        else
            middle.until = ring;
        grid.AssignDistricts(shares.centre, shares.Middle(), middle);
        grid.ForceDowntowns(town);
        grid.WidenThinDistricts();
        return grid;
    };
    // How far the slums' share falls outside what they should have.
    auto miss = [](const DistrictGrid& grid) {
        const int slums = grid.SlumPermille();
        return std::max({0, kLeastSlums - slums, slums - kMostSlums});
    };
    const int first = votes > 0 ? CityCatalogue::kSlum : CityCatalogue::kMiddle;
    std::pair<int, int> closest{first, 0};
    int closestMiss = INT32_MAX;
    for (int district : {first, CityCatalogue::kSlum + CityCatalogue::kMiddle - first}) {
        for (int radius = std::max(0, reach); radius >= 0; radius -= 4) {
            const int m = miss(share(district, radius));
            if (m == 0) {
                fairRadius = radius;
                return share(district, radius);
            }
            if (m < closestMiss) {
                closestMiss = m;
                closest = {district, radius};
            }
        }
    }
    fairRadius = closest.second;
    return share(closest.first, closest.second);
}

}  // namespace

CityGenerator::CityGenerator(const BlockInfo& catalogue)
    : mCatalogue(std::make_unique<CityCatalogue>(catalogue)) {}

CityGenerator::~CityGenerator() = default;

bool CityGenerator::Plan(const CitySettings& s, CityPlan& plan, QString& refusal) const {
    refusal.clear();
    auto sideOk = [](int n) { return n >= kMinSide && n <= kMaxSide && n % kUnit == 0; };
    if (!sideOk(s.width) || !sideOk(s.height)) {
        refusal = QStringLiteral(
                      "A map's sides run from 32 to 200 cells in steps of 4; %1 x %2 is "
                      "not such a size.")
                      .arg(s.width)
                      .arg(s.height);
        return false;
    }
    if (s.players < kMinPlayers || s.players > kMaxPlayers) {
        refusal =
            QStringLiteral("A city has 2 to 16 players; %1 is not among them.").arg(s.players);
        return false;
    }
    const CityCatalogue& cat = *mCatalogue;
    if (!cat.Complete()) {
        refusal = QStringLiteral(
            "The block catalogue lacks what a city is made of: the 4 x 4 empty lot (type 34) and, "
            "in each district, an 8 x 8 block with headquarters sites in its four middle cells.");
        return false;
    }
    const CityApproach approach = CityApproach::Choose(s, refusal);
    if (!refusal.isEmpty()) return false;
    const CityGroup group(approach.symmetry, s.width / kUnit, s.height / kUnit);

    // Where the players stand.
    SplitMix64 random(s.seed);
    PlayerLayout layout;
    const PlayerLayout::Headquarters hq = ChooseHeadquarters(cat, random);
    if (!MakeLayout(s, approach, group, hq, &random, layout) &&
        !MakeLayout(s, approach, group, PlayerLayout::Headquarters{}, &random, layout)) {
        refusal = NoRoom(s);
        return false;
    }

    // The plan, and the districts it gives.
    SplitMix64 styleRandom(CityNoise::Stream(s.seed, kStyle));
    const CityStyle style =
        s.style != CityStyle::Auto ? s.style : kStyles[styleRandom.Below(uint32_t(kStyles.size()))];
    const TownPlan town = TownPlan::Make(style, s, group, layout, s.seed);
    DistrictGrid plain(s, group);
    plain.DrawField(town, CityNoise::Stream(s.seed, kField));
    SplitMix64 shares(CityNoise::Stream(s.seed, kShares));
    const Shares wanted{90 + int(shares.Below(40)), 500 + int(shares.Below(120))};
    plain.AssignDistricts(wanted.centre, wanted.Middle(), DistrictGrid::MiddleReach{});
    int fairRadius = kFairRadius;
    DistrictGrid grid = layout.ring ? RingDistricts(plain, layout, town, wanted, fairRadius)
                                    : OrbitDistricts(plain, layout, town);
    // Locked ground and widening move the shares; the slums get theirs back.
    grid.KeepSlumShare(kLeastSlums, kMostSlums);
    grid.WidenThinDistricts();
    grid.MarkAvenues(town);
    const int cells = s.width * s.height;
    const int empty = cells * (40 + int(shares.Below(50))) / 1000;
    grid.ScatterLots(empty / (kUnit * kUnit) / 2, cells / (kUnit * kUnit) * 15 / 1000,
                     CityNoise::Stream(s.seed, kLots));

    // The blocks.
    SplitMix64 blockRandom(CityNoise::Stream(s.seed, kBlocks));
    CityBlocks blocks(cat, grid);
    blocks.PlaceHeadquarters(layout, blockRandom);
    blocks.PlaceSquare(town.square);
    blocks.LayAvenues(town);
    blocks.PlaceMoreSites(layout, int(blockRandom.Below(3)), blockRandom);
    blocks.PlaceParks(cells * (30 + int(blockRandom.Below(60))) / 1000, blockRandom);
    blocks.Fill(empty, blockRandom);

    plan = CityPlan{};
    plan.width = s.width;
    plan.height = s.height;
    plan.blocks = blocks.Blocks();
    plan.starts = layout.starts;
    plan.symmetry = approach.symmetry;
    plan.exact = approach.exact;
    plan.style = town.style;
    plan.fairRadius = fairRadius;
    plan.mainDowntowns = 0;
    for (const TownPlan::Centre& c : town.centres) {
        const QPoint cell((c.twice.x() - 1) / 2, (c.twice.y() - 1) / 2);
        // A centre under a player's ground is no downtown.
        if (c.street || grid.ZoneAt(cell.x() / kUnit, cell.y() / kUnit) != DistrictGrid::kCenter)
            continue;
        if (c.main) {
            plan.downtowns.insert(plan.downtowns.begin() + plan.mainDowntowns, cell);
            ++plan.mainDowntowns;
        } else {
            plan.downtowns.push_back(cell);
        }
    }
    return true;
}

std::unique_ptr<VX_Map> GenerateCity(const CitySettings& settings, const BlockInfo& catalogue,
                                     Prompt& prompt, QString& refusal) {
    CityPlan plan;
    if (!CityGenerator(catalogue).Plan(settings, plan, refusal)) return nullptr;
    return CityMap(plan, catalogue, prompt);
}

std::unique_ptr<VX_Map> CityMap(const CityPlan& plan, const BlockInfo& catalogue, Prompt& prompt) {
    auto map = std::make_unique<VX_Map>(catalogue, prompt);
    // The version the writer would give it, so the text is the file's.
    map->SetVersion(NumberText::LeadingInt16(QStringView(catalogue.Version()).mid(3)));
    map->ChangeSize(plan.width, plan.height);
    for (const CityPlan::Placed& b : plan.blocks)
        map->AddBlock(int16_t(b.x), int16_t(b.y), int16_t(b.type));
    for (const QPoint& p : plan.starts) map->AddStartPoint(int16_t(p.x()), int16_t(p.y()));
    // Built in one piece: there is nothing to go back to.
    map->ClearJournals();
    return map;
}

std::unique_ptr<VX_Map> GenerateCity(QSize size, int players, uint64_t seed, CitySymmetry symmetry,
                                     const BlockInfo& catalogue, Prompt& prompt, QString& refusal) {
    CitySettings settings;
    settings.width = size.width();
    settings.height = size.height();
    settings.players = players;
    settings.seed = seed;
    settings.symmetry = symmetry;
    return GenerateCity(settings, catalogue, prompt, refusal);
}
