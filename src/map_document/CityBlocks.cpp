/*
 * Places a city's blocks on a grid of units so that each block comes with all its images under the
 * district grid's symmetry group. PlaceOrbit is the one step that changes state: it marks units
 * used and records blocks, type counts, headquarters-site middles and empty ground, while Free,
 * Fits, OrbitFits and SiteFits only test. Headquarters, the square, avenue blocks, further sites
 * and parks each take ground that is still free; Fill then covers every unit still unused, so any
 * step that claims ground must run before it. Save and Restore copy the whole placed state, which
 * lets a pair of sites be withdrawn together.
 */
#include "CityBlocks.h"

#include <algorithm>
#include <array>

#include "CityCatalogue.h"
#include "CityGroup.h"
#include "CityNoise.h"
#include "DistrictGrid.h"
#include "PlayerLayout.h"
#include "SplitMix64.h"
#include "TownPlan.h"

namespace {

// Cells per unit along a side: block positions are unit positions times kUnit, and a unit's area
// is kUnit squared cells.
constexpr int kUnit = CityCatalogue::kUnit;
// Another headquarters site keeps this far (cells, from its middle) from
// every start point, beyond the ground by which players are compared.
constexpr int kSiteDistance = 22;
// Parks keep this far apart (cells, middle to middle).
constexpr int kParkSpacing = 28;
constexpr int kPocketParkSpacing = 14;

// Squared distance in 64 bits. Callers compare it with squared thresholds, which avoids roots and
// overflow.
int64_t Distance2(QPoint a, QPoint b) {
    const int64_t dx = a.x() - b.x();
    const int64_t dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// The middle of a rectangle of units, in half cells.
QPoint Middle2(const QRect& r) {
    // Doubling keeps a half-unit middle whole. Example: a rectangle at unit x 2 that is 3 units
    // wide gives (4 + 3) * kUnit half cells, that is 3.5 units from the grid's edge.
    return {(2 * r.x() + r.width()) * kUnit, (2 * r.y() + r.height()) * kUnit};
}

}  // namespace

// One used flag per unit, row by row (see At), all clear at the start.
CityBlocks::CityBlocks(const CityCatalogue& catalogue, const DistrictGrid& grid)
    : mCat(catalogue),
      mGrid(grid),
      mW(grid.UnitsWide()),
      mH(grid.UnitsHigh()),
      mUsed(size_t(mW * mH), 0) {}

size_t CityBlocks::At(int ux, int uy) const {
    return size_t(uy * mW + ux);
}

// In cells. A type the catalogue doesn't know counts as one unit.
int CityBlocks::Area(int type) const {
    const CityCatalogue::Type* t = mCat.Find(type);
    return t ? t->uw * t->uh * kUnit * kUnit : kUnit * kUnit;
}

bool CityBlocks::Free(const QRect& r) const {
    // Any part outside the grid makes the rectangle not free.
    if (r.x() < 0 || r.y() < 0 || r.right() >= mW || r.bottom() >= mH) return false;
    for (int y = r.y(); y <= r.bottom(); ++y)
        for (int x = r.x(); x <= r.right(); ++x)
            if (mUsed[At(x, y)]) return false;
    return true;
}

bool CityBlocks::Fits(const QRect& r, int zone) const {
    if (!Free(r)) return false;
    for (int y = r.y(); y <= r.bottom(); ++y)
        for (int x = r.x(); x <= r.right(); ++x)
            if (mGrid.ZoneAt(x, y) != zone) return false;
    return true;
}

// Each image of r under the group needs a twin of the type for its transform. Distinct images may
// not overlap, but an image equal to another (r mapped onto itself) is allowed, since it is the
// same block.
bool CityBlocks::OrbitFits(const QRect& r, int type) const {
    const CityGroup& group = mGrid.Group();
    std::vector<QRect> images;
    for (const CityImage& g : group.Images()) {
        const QRect image = g.Apply(r, mW, mH);
        if (g.Twin(mCat.Twins(), type) < 0) return false;
        for (const QRect& other : images)
            if (!(other == image) && other.intersects(image)) return false;
        images.push_back(image);
    }
    return true;
}

// Each distinct image is placed once, with the twin type for its transform, and the number placed
// is returned. The block is recorded at its top-left cell. A type with sites adds its middle, in
// half cells, to the sites, and empty-ground types add their area to mEmpty.
int CityBlocks::PlaceOrbit(const QRect& r, int type) {
    std::vector<QRect> done;
    for (const CityImage& g : mGrid.Group().Images()) {
        const QRect image = g.Apply(r, mW, mH);
        if (std::find(done.begin(), done.end(), image) != done.end()) continue;
        done.push_back(image);
        const int placed = g.Twin(mCat.Twins(), type);
        for (int y = image.y(); y <= image.bottom(); ++y)
            for (int x = image.x(); x <= image.right(); ++x) mUsed[At(x, y)] = 1;
        mBlocks.push_back({image.x() * kUnit, image.y() * kUnit, placed});
        ++mCount[placed];
        const CityCatalogue::Type* t = mCat.Find(placed);
        if (t && t->sites) mSites.push_back(Middle2(image));
        if (mCat.IsEmptyGround(placed)) mEmpty += Area(placed);
    }
    return int(done.size());
}

// Types are taken from the first representative's district and footprint and kept only where its
// orbit fits. If none fits, the unfiltered list is used. The same type goes to every
// representative's orbit.
void CityBlocks::PlaceHeadquarters(const PlayerLayout& players, SplitMix64& random) {
    // One type for the city, of the players' district and footprint; the
    // images take its twins.
    const QRect& first = players.representatives.front();
    const int district = mGrid.DistrictAt(first.x(), first.y());
    std::vector<int> types;
    for (int t : mCat.SiteTypes(district, first.width(), first.height()))
        if (OrbitFits(first, t)) types.push_back(t);
    if (types.empty()) types = mCat.SiteTypes(district, first.width(), first.height());
    const int type = types[random.Below(uint32_t(types.size()))];
    for (const QRect& r : players.representatives) PlaceOrbit(r, type);
}

void CityBlocks::PlaceSquare(const QRect& units) {
    // Nothing happens for an empty rectangle or when the catalogue has no square (-1).
    if (units.isEmpty() || mCat.Square() < 0) return;
    if (Fits(units, DistrictGrid::kCenter) && OrbitFits(units, mCat.Square()))
        PlaceOrbit(units, mCat.Square());
}

void CityBlocks::LayAvenues(const TownPlan& plan) {
    // Along each avenue, the longest street block of the district that fits
    // (row houses, strip malls, boulevards), then the shorter ones; a unit
    // where none fits is left to the fill.
    for (const QRect& a : plan.avenues) {
        // The longer side sets the direction; a square avenue counts as horizontal.
        const bool horizontal = a.width() >= a.height();
        for (int y = a.y(); y <= a.bottom(); ++y) {
            for (int x = a.x(); x <= a.right(); ++x) {
                if (mUsed[At(x, y)]) continue;
                const int zone = mGrid.ZoneAt(x, y);
                if (zone == DistrictGrid::kLot) continue;
                // The 3-unit block is tried before the 2-unit one, and the first that fits inside
                // the avenue, its zone and its orbit is placed.
                for (int length : {3, 2}) {
                    const int type = mCat.StreetType(zone, horizontal, length);
                    const QRect r = horizontal ? QRect(x, y, length, 1) : QRect(x, y, 1, length);
                    if (type < 0 || !a.contains(r) || !Fits(r, zone) || !OrbitFits(r, type))
                        continue;
                    PlaceOrbit(r, type);
                    break;
                }
            }
        }
    }
}

// A site must be free, of one uniform district, not in the lot zone, and have no locked, plain or
// avenue unit.
bool CityBlocks::SiteFits(const QRect& r, const PlayerLayout& players) const {
    if (!Free(r) || !mGrid.Uniform(r)) return false;
    if (mGrid.ZoneAt(r.x(), r.y()) == DistrictGrid::kLot) return false;
    for (int y = r.y(); y <= r.bottom(); ++y)
        for (int x = r.x(); x <= r.right(); ++x)
            if (mGrid.Locked(x, y) || mGrid.Plain(x, y) || mGrid.Avenue(x, y)) return false;
    const QPoint middle = Middle2(r);
    for (const QPoint& s : players.starts) {
        // A start cell's middle is 2s + (1, 1) in half cells, so the squared limit is multiplied
        // by 4. For example 4 * 22 * 22 = 1936, which is 44 half cells, or 22 cells.
        if (Distance2(middle, 2 * s + QPoint(1, 1)) < int64_t(4) * kSiteDistance * kSiteDistance)
            return false;
    }
    // Away from other headquarters sites placed before.
    for (const QPoint& other : mSites)
        if (Distance2(middle, other) < int64_t(4) * 16 * 16) return false;
    return true;
}

// Returns how many sites were placed for each player, up to perPlayer. A 2 x 2 shape is listed
// twice, so it is drawn twice as often as the others. A shape that isn't square is first tried as
// an upright-and-lying pair in a dry run. Only if both fit is the pair placed for real, the second
// in the first one's district. If the second fails, the first is undone.
int CityBlocks::PlaceMoreSites(const PlayerLayout& players, int perPlayer, SplitMix64& random) {
    static constexpr std::array<QSize, 4> kShapes{
        {QSize(2, 2), QSize(2, 2), QSize(3, 3), QSize(2, 3)}};
    int placed = 0;
    while (placed < perPlayer) {
        const QSize shape = kShapes[random.Below(uint32_t(kShapes.size()))];
        // Upright and lying blocks go in pairs, so that neither is favoured.
        if (shape.width() != shape.height() && placed + 2 <= perPlayer &&
            PlaceSites(players, shape, random, false) &&
            PlaceSites(players, shape.transposed(), random, false)) {
            // Both in one district, or neither.
            const Snapshot before = Save();
            const int district = PlaceSites(players, shape, random, true);
            if (PlaceSites(players, shape.transposed(), random, true, district)) {
                placed += 2;
                continue;
            }
            Restore(before);
        }
        // When a pair cannot be placed, one square site is placed instead. The loop stops when
        // neither that square nor 2 x 2 fits anywhere.
        const QSize square = shape.width() == shape.height() ? shape : QSize(2, 2);
        if (!PlaceSites(players, square, random, true) &&
            !PlaceSites(players, QSize(2, 2), random, true))
            break;
        ++placed;
    }
    return placed;
}

CityBlocks::Snapshot CityBlocks::Save() const {
    return {mUsed, mBlocks, mCount, mSites, mEmpty};
}

void CityBlocks::Restore(const Snapshot& s) {
    mUsed = s.used;
    mBlocks = s.blocks;
    mCount = s.count;
    mSites = s.sites;
    mEmpty = s.empty;
}

// Picks at random among the district's types for this footprint whose orbit fits, or returns -1
// when none fits. Each call uses a draw from the seed.
int CityBlocks::SiteType(const QRect& r, SplitMix64& random) const {
    std::vector<int> types;
    for (int t : mCat.SiteTypes(mGrid.DistrictAt(r.x(), r.y()), r.width(), r.height()))
        if (OrbitFits(r, t)) types.push_back(t);
    return types.empty() ? -1 : types[random.Below(uint32_t(types.size()))];
}

// Images must stand at least one unit apart from each other, since each is grown by one unit
// before the test. Every image must also be 16 cells from each image of the places chosen earlier.
bool CityBlocks::SiteOrbitFits(const QRect& r, const PlayerLayout& players,
                               const std::vector<QRect>& chosen) const {
    // Every image a place of its own, away from the places chosen with it.
    const CityGroup& group = mGrid.Group();
    const std::vector<QRect> images = group.Orbit(r);
    for (size_t i = 0; i < images.size(); ++i) {
        if (!SiteFits(images[i], players)) return false;
        for (size_t j = 0; j < i; ++j)
            if (images[i].adjusted(-1, -1, 1, 1).intersects(images[j])) return false;
        for (const QRect& other : chosen)
            for (const QRect& image : group.Orbit(other))
                if (Distance2(Middle2(image), Middle2(images[i])) < 4 * 16 * 16) return false;
    }
    return true;
}

// Returns the district of the first chosen place, or 0 when any player's place can't be found. A
// district argument of 0 accepts any district. With place false, nothing is changed: this is the
// dry run PlaceMoreSites uses.
int CityBlocks::PlaceSites(const PlayerLayout& players, QSize shape, SplitMix64& random, bool place,
                           int district) {
    std::vector<QRect> chosen;
    std::vector<int> types;
    if (!players.ring) {
        // One place and its images: the seed chooses among those that fit.
        std::vector<QRect> places;
        // Every position is scanned, and one of those that fit is chosen at random; its orbit
        // gives every player's copy.
        for (int uy = 0; uy + shape.height() <= mH; ++uy)
            for (int ux = 0; ux + shape.width() <= mW; ++ux) {
                const QRect r(QPoint(ux, uy), shape);
                if (SiteOrbitFits(r, players, chosen) && SiteType(r, random) >= 0 &&
                    (district == 0 || mGrid.DistrictAt(ux, uy) == district))
                    places.push_back(r);
            }
        if (places.empty()) return 0;
        chosen.push_back(places[random.Below(uint32_t(places.size()))]);
        types.push_back(SiteType(chosen.back(), random));
    } else {
        // On the line from the centre through each player, inwards or
        // outwards: the same place in every player's part.
        const QPoint centre(mW * kUnit, mH * kUnit);  // half cells
        const size_t order = size_t(mGrid.Group().Order());
        for (size_t k = 0; k < players.representatives.size(); ++k) {
            // This assumes starts lists each representative's orbit together, order entries apart,
            // so k * order is the k-th representative's own start.
            const QPoint s = 2 * players.starts[k * order] + QPoint(1, 1);
            const QPoint v = s - centre;
            const int64_t len = std::max<int64_t>(
                1, CityNoise::Root(int64_t(v.x()) * v.x() + int64_t(v.y()) * v.y()));
            bool found = false;
            for (int step : {26, 32, -26, 38, -32, 20}) {
                // v and s are in half cells, so 2 * step half cells is step cells along the line.
                // A positive step moves towards the centre and a negative one outwards, tried in
                // the listed order.
                const QPoint p =
                    s - QPoint(int(v.x() * 2 * step / len), int(v.y() * 2 * step / len));
                // Converts the half-cell point to half units and subtracts the shape before
                // halving, so the rectangle is centred on p. Example with p.x 40 half cells, kUnit
                // 4 and width 2: (10 - 2) / 2 = 4, so units 4 and 5, whose middle is p.
                const QRect r(QPoint((p.x() / kUnit - shape.width()) / 2,
                                     (p.y() / kUnit - shape.height()) / 2),
                              shape);
                if (!SiteOrbitFits(r, players, chosen)) continue;
                if (district != 0 && mGrid.DistrictAt(r.x(), r.y()) != district) continue;
                const int type = SiteType(r, random);
                if (type < 0) continue;
                chosen.push_back(r);
                types.push_back(type);
                found = true;
                break;
            }
            if (!found) return 0;
        }
    }
    if (place)
        for (size_t i = 0; i < chosen.size(); ++i) PlaceOrbit(chosen[i], types[i]);
    return mGrid.DistrictAt(chosen.front().x(), chosen.front().y());
}

// Only canonical top-left units under the group are candidates, so each orbit is considered once.
// Each gets a random key and is tried in key order, which shuffles them. Every candidate uses a
// draw whether or not a park goes there.
void CityBlocks::PlaceParks(int cells, SplitMix64& random) {
    const CityGroup& group = mGrid.Group();
    int left = cells;
    auto place = [&](int type, int spacing, int share) {
        const CityCatalogue::Type* park = type < 0 ? nullptr : mCat.Find(type);
        if (!park) return;
        struct Place {
            uint64_t key;
            QRect r;
        };
        std::vector<Place> places;
        for (int uy = 0; uy + park->uh <= mH; ++uy)
            for (int ux = 0; ux + park->uw <= mW; ++ux)
                if (group.Canonical(ux, uy) == QPoint(ux, uy))
                    places.push_back({random.Next(), QRect(ux, uy, park->uw, park->uh)});
        std::sort(places.begin(), places.end(),
                  [](const Place& a, const Place& b) { return a.key < b.key; });
        // The share is of the whole budget cells, not of what is left. Example: with 1000 cells,
        // large parks stop once 350 or fewer remain, so they take about 65%, and pocket parks
        // (share 100) may use the rest down to zero.
        const int until = cells - cells * share / 100;
        for (const Place& p : places) {
            if (left <= until) break;
            const std::vector<QRect> images = group.Orbit(p.r);
            // An orbit whose total park area would exceed the budget left is skipped.
            if (int(images.size()) * Area(type) > left) continue;
            if (!Fits(p.r, DistrictGrid::kMiddle) || !OrbitFits(p.r, type)) continue;
            bool room = true;
            for (int y = p.r.y(); y <= p.r.bottom() && room; ++y)
                for (int x = p.r.x(); x <= p.r.right() && room; ++x)
                    room = !mGrid.Plain(x, y) && !mGrid.Avenue(x, y);
            for (const QRect& image : images)
                for (const QPoint& other : mParks)
                    room =
                        room && Distance2(Middle2(image), other) >= int64_t(4) * spacing * spacing;
            if (!room) continue;
            left -= PlaceOrbit(p.r, type) * Area(type);
            for (const QRect& image : images) mParks.push_back(Middle2(image));
        }
    };
    // Large parks take most of the ground for parks, pocket parks the rest.
    place(mCat.Park(), kParkSpacing, 65);
    place(mCat.PocketPark(), kPocketParkSpacing, 100);
}

// The lot zone always gets a lot. Elsewhere a roll out of 1000 makes the unit an empty lot: under
// 40 in slums (4%) and under 10 in the middle zone (1%). This only happens when the unit isn't
// plain and the empty-ground budget left covers one unit for each image.
int CityBlocks::ChooseFill(int ux, int uy, int emptyLeft, SplitMix64& random) const {
    const int zone = mGrid.ZoneAt(ux, uy);
    const bool plain = mGrid.Plain(ux, uy);
    const int orbit = mGrid.Group().Order();
    if (zone == DistrictGrid::kLot) return mCat.Lot();
    // Now and then a lot stands empty, more often in the slums.
    const uint32_t roll = random.Below(1000);
    const bool room = !plain && emptyLeft >= orbit * kUnit * kUnit;
    if (room && ((zone == DistrictGrid::kSlum && roll < 40) ||
                 (zone == DistrictGrid::kMiddle && roll < 10)))
        return mCat.Lot();
    int total = 0;
    std::array<std::pair<int, int>, 64> fitting{};
    size_t count = 0;
    for (const CityCatalogue::Type& t : mCat.FillTypes()) {
        // The table holds at most 64 fitting types; later ones are ignored once it is full.
        if (t.district != zone || count == fitting.size()) continue;
        // Players' ground is compared by its districts: a vacant slum lot
        // counts as slums there, an empty lot as nothing.
        if (mCat.IsEmptyGround(t.type) &&
            ((plain && t.district != zone) || emptyLeft < orbit * t.uw * t.uh * kUnit * kUnit))
            continue;
        const QRect r{ux, uy, t.uw, t.uh};
        if (!Fits(r, zone) || !OrbitFits(r, t.type)) continue;
        // An upright type and its lying twin come out alike: the one used
        // less so far weighs more.
        int weight = t.weight;
        const int twin = mCat.Twins().Twin(t.type, CellTransform::Kind::Turn90);
        if (twin >= 0 && twin != t.type) {
            const auto countOf = [&](int type) {
                const auto it = mCount.find(type);
                return it == mCount.end() ? 0 : it->second;
            };
            // Twin balancing, clamped between a quarter and four times the weight. Example: this
            // type used 6 times and its twin 2 gives (2 + 2) * 1000 / (6 + 2) = 500, so the weight
            // is halved. The +2 keeps the ratio finite before either is used.
            const int balance = (countOf(twin) + 2) * 1000 / (countOf(t.type) + 2);
            weight = weight * std::clamp(balance, 250, 4000) / 1000;
        }
        fitting[count++] = {t.type, std::max(1, weight)};
        total += std::max(1, weight);
    }
    if (count == 0) return mCat.Lot();  // a 4 x 4 lot always fits a free unit
    // Weighted pick: each type takes a share of the draw in proportion to its weight, and every
    // weight is at least 1.
    int pick = int(random.Below(uint32_t(total)));
    for (size_t i = 0; i < count; ++i) {
        pick -= fitting[i].second;
        if (pick < 0) return fitting[i].first;
    }
    return fitting[count - 1].first;
}

void CityBlocks::Fill(int emptyCells, SplitMix64& random) {
    // Row by row or column by column, as the seed says: a scan along rows
    // leaves more room for upright blocks than lying ones, and the other way
    // round.
    const bool byColumns = random.Below(2) == 1;
    const int outer = byColumns ? mW : mH;
    const int inner = byColumns ? mH : mW;
    for (int i = 0; i < outer; ++i) {
        for (int j = 0; j < inner; ++j) {
            const int ux = byColumns ? i : j;
            const int uy = byColumns ? j : i;
            if (mUsed[At(ux, uy)]) continue;
            // The empty-ground budget still open is the whole allowance minus what has already
            // been placed, so empty lots stop once it is spent.
            const int type = ChooseFill(ux, uy, emptyCells - mEmpty, random);
            const CityCatalogue::Type* t = mCat.Find(type);
            // A type the catalogue doesn't know is placed as a single unit.
            PlaceOrbit({ux, uy, t ? t->uw : 1, t ? t->uh : 1}, type);
        }
    }
}
