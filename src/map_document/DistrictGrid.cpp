/*
 * Builds a city's districts on a grid of units kUnit cells a side, each unit holding a field
 * value, a zone and lock, plain and avenue flags. DrawField scores each unit by its nearest plan
 * centre plus noise, and AssignDistricts shares the free orbits out by that score. ForceDowntowns,
 * LockGround and LockHeadquarters set units and lock them; WidenThinDistricts, KeepSlumShare and
 * ScatterLots then reshape the districts round the locked units. The reshaping passes visit each
 * orbit's canonical unit and paint all its images through SetOrbit.
 */
#include "DistrictGrid.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "CityCatalogue.h"
#include "CityGroup.h"
#include "CityNoise.h"
#include "PlayerLayout.h"
#include "TownPlan.h"

namespace {

constexpr int kUnit = CityCatalogue::kUnit;

// How far a point lies from a centre, in thousandths of the centre's size.
int64_t Reach(const TownPlan::Centre& c, int64_t x2, int64_t y2) {
    // Coordinates are in half cells, so a unit's middle falls on a whole number. The sum is a
    // million times (dx/rx)² plus (dy/ry)², so its root is a thousand times that distance: dx
    // equal to rx with dy 0 gives 1000, before the offset is added.
    const int64_t dx = x2 - c.twice.x();
    const int64_t dy = y2 - c.twice.y();
    // A radius of 0 or less is taken as 1, so nothing is divided by zero.
    const int64_t rx = std::max(1, c.rx);
    const int64_t ry = std::max(1, c.ry);
    return CityNoise::Root(dx * dx * 1000000 / (rx * rx) + dy * dy * 1000000 / (ry * ry)) +
           c.offset;
}

}  // namespace

// Every unit starts as an unlocked slum with field 0. The unit counts round down, so cells past
// the last whole unit on the right or bottom get no unit; settings and group are held by reference
// and must outlive the grid.
DistrictGrid::DistrictGrid(const CitySettings& s, const CityGroup& group)
    : mS(s),
      mGroup(group),
      mW(s.width / kUnit),
      mH(s.height / kUnit),
      mField(size_t(mW * mH), 0),
      mZone(size_t(mW * mH), kSlum),
      mLocked(size_t(mW * mH), 0),
      mPlain(size_t(mW * mH), 0),
      mAvenue(size_t(mW * mH), 0) {}

int DistrictGrid::DistrictAt(int ux, int uy) const {
    const int z = ZoneAt(ux, uy);
    return z == kLot ? kSlum : z;
}

void DistrictGrid::DrawField(const TownPlan& plan, uint64_t seed) {
    // The noise lattice is an eighth of the shorter side, at least 2: 32 by 24 units give spacing
    // 3, 8 by 8 give 2.
    const int spacing = std::max(2, std::min(mW, mH) / 8);
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            // The unit's middle in half cells: with 4-cell units, unit 3 spans cells 12 to 15 and
            // gives 28, which is cell 14.
            const int64_t x2 = ux * 2 * kUnit + kUnit;
            const int64_t y2 = uy * 2 * kUnit + kUnit;
            int64_t nearest = INT64_MAX;
            for (const TownPlan::Centre& c : plan.centres)
                nearest = std::min(nearest, Reach(c, x2, y2));
            // The noise summed over the unit's images keeps the symmetry.
            int noise = 0;
            for (const QRect& r : mGroup.Orbit({ux, uy, 1, 1}))
                noise += CityNoise::Smooth(r.x(), r.y(), spacing, seed);
            noise /= mGroup.Order();
            // The distance is capped at a million before the noise is added; the noise, centred on
            // 128, shifts it by -180 to +178, since noise 0 gives -180 and 255 gives 178.
            mField[At(ux, uy)] =
                int(std::min<int64_t>(nearest, 1000000)) + (noise - 128) * 180 / 128;
        }
    }
}

// Every unit is compared with the top-left one; an empty rectangle counts as uniform.
bool DistrictGrid::Uniform(const QRect& r) const {
    for (int y = r.y(); y < r.y() + r.height(); ++y)
        for (int x = r.x(); x < r.x() + r.width(); ++x)
            if (ZoneAt(x, y) != ZoneAt(r.x(), r.y())) return false;
    return true;
}

int DistrictGrid::Count(int zone) const {
    return int(std::count(mZone.begin(), mZone.end(), uint8_t(zone)));
}

// Lots count with the slums: 300 slums and 20 lots among 1024 units give 312.
int DistrictGrid::SlumPermille() const {
    return (Count(kSlum) + Count(kLot)) * 1000 / (mW * mH);
}

// A unit may be visited twice, once as headquarters and once near a start, so f must give the same
// result when called again. With 4-cell units, radius 16 and a start at cell (10, 10), unit (6, 6)
// has its nearest cell at (24, 24), 14 away on each axis; 392 exceeds 256, so it is skipped.
template <typename F>
void DistrictGrid::ForEachHomeUnit(const PlayerLayout& players, int radius, F f) const {
    for (const QRect& hq : players.hqUnits)
        for (int y = hq.y(); y <= hq.bottom(); ++y)
            for (int x = hq.x(); x <= hq.right(); ++x) f(x, y, false);
    if (radius <= 0) return;
    for (const QPoint& s : players.starts) {
        // A low bound can come out negative, such as (10 - 16) / 4, which is -1, so it is clamped
        // to 0.
        for (int uy = std::max(0, (s.y() - radius) / kUnit);
             uy <= std::min(mH - 1, (s.y() + radius) / kUnit); ++uy) {
            for (int ux = std::max(0, (s.x() - radius) / kUnit);
                 ux <= std::min(mW - 1, (s.x() + radius) / kUnit); ++ux) {
                // The unit's cell nearest the start.
                const int dx = std::clamp(s.x(), ux * kUnit, ux * kUnit + kUnit - 1) - s.x();
                const int dy = std::clamp(s.y(), uy * kUnit, uy * kUnit + kUnit - 1) - s.y();
                if (dx * dx + dy * dy <= radius * radius) f(ux, uy, true);
            }
        }
    }
}

int DistrictGrid::GroundUnits(const PlayerLayout& players, int radius, int middleWithin) const {
    // One byte per unit, so a unit both near a centre and on home ground counts once.
    std::vector<uint8_t> ground(mZone.size(), 0);
    for (size_t i = 0; i < ground.size(); ++i)
        if (mField[i] < middleWithin) ground[i] = 1;
    ForEachHomeUnit(players, radius, [&](int ux, int uy, bool) { ground[At(ux, uy)] = 1; });
    return int(std::count(ground.begin(), ground.end(), uint8_t(1)));
}

void DistrictGrid::LockGround(const PlayerLayout& players, int radius, int district) {
    // When radius > 0 every home unit is marked plain, headquarters units too; radius 0 locks
    // without marking any plain. Each unit is written alone, not with its orbit.
    auto lock = [&](int ux, int uy, bool plain) {
        mZone[At(ux, uy)] = uint8_t(district);
        mLocked[At(ux, uy)] = 1;
        if (plain) mPlain[At(ux, uy)] = 1;
    };
    ForEachHomeUnit(players, radius,
                    [&](int ux, int uy, bool) { lock(ux, uy, radius > 0); });
}

int DistrictGrid::OrbitSize(int ux, int uy) const {
    std::vector<QRect> images = mGroup.Orbit({ux, uy, 1, 1});
    // Sorting by row then column puts equal images side by side for unique: a unit on an X
    // mirror's axis is its own image and counts once.
    std::sort(images.begin(), images.end(), [](const QRect& a, const QRect& b) {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    });
    return int(std::unique(images.begin(), images.end()) - images.begin());
}

// Locked units are counted into their zones first, so the targets include them. Free orbits are
// then taken in field order, each adding its whole orbit size: with 1000 units and centrePermille
// 40, downtown takes orbits until its count reaches 40, and the last one may carry it past.
void DistrictGrid::AssignDistricts(int centrePermille, int middlePermille, MiddleReach reach) {
    // Each orbit of free units once, nearest the centres first.
    struct Orbit {
        int field;
        int ux;
        int uy;
        int size;
    };
    std::vector<Orbit> free;
    std::array<int, 5> count{};
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            if (mLocked[At(ux, uy)]) {
                ++count[ZoneAt(ux, uy)];
            } else if (mGroup.Canonical(ux, uy) == QPoint(ux, uy)) {
                // Only an orbit's canonical unit is listed; SetOrbit paints the rest.
                free.push_back({mField[At(ux, uy)], ux, uy, OrbitSize(ux, uy)});
            }
        }
    }
    std::sort(free.begin(), free.end(), [](const Orbit& a, const Orbit& b) {
        // Row and column break ties, so the order does not depend on how the sort treats equal
        // fields.
        return std::tie(a.field, a.uy, a.ux) < std::tie(b.field, b.uy, b.ux);
    });
    const int units = mW * mH;
    const int centre = units * centrePermille / 1000;
    const int middle = units * middlePermille / 1000;
    for (const Orbit& o : free) {
        int zone = kSlum;
        // The middle class is given while its target is unmet or the unit is nearer than
        // reach.within, but never at reach.until or beyond; the rest become slums.
        if (count[kCenter] < centre) {
            zone = kCenter;
        } else if ((count[kMiddle] < middle || o.field < reach.within) && o.field < reach.until) {
            zone = kMiddle;
        }
        count[size_t(zone)] += o.size;
        SetOrbit(o.ux, o.uy, zone);
    }
}

void DistrictGrid::ForceDowntowns(const TownPlan& plan) {
    // The units within 4 cells of a main downtown's middle (two or three a
    // side), the unit at a smaller centre's; locked, so that widening thin
    // districts grows round them.
    for (const TownPlan::Centre& c : plan.centres) {
        if (c.street) continue;
        // In half cells: a main centre reaches 4 cells each way, a smaller one half a cell.
        const int reach = c.main ? 2 * 4 : 1;  // half cells
        for (int uy = 0; uy < mH; ++uy) {
            for (int ux = 0; ux < mW; ++ux) {
                const int x0 = ux * 2 * kUnit;
                const int y0 = uy * 2 * kUnit;
                // The unit spans 2*kUnit half cells from x0 and is taken when that span overlaps
                // the open interval round the centre. With 4-cell units and a main centre at 64,
                // units 7 and 8 qualify; unit 6 ends at 56 and unit 9 starts at 72, so both are
                // left out.
                const bool nearX = x0 < c.twice.x() + reach && x0 + 2 * kUnit > c.twice.x() - reach;
                const bool nearY = y0 < c.twice.y() + reach && y0 + 2 * kUnit > c.twice.y() - reach;
                // Units already locked keep their zone.
                if (nearX && nearY && !mLocked[At(ux, uy)]) {
                    mZone[At(ux, uy)] = kCenter;
                    mLocked[At(ux, uy)] = 1;
                }
            }
        }
    }
}

void DistrictGrid::LockHeadquarters(const PlayerLayout& players) {
    // Every headquarters stands in the district of the first, the one most
    // of the ground round it has (the start's on a tie): the players start
    // alike, and a headquarters is no island of its own district.
    const QRect& hq = players.hqUnits.front();
    // Needs at least one headquarters and one start. The votes cover the first headquarters and
    // the ring of units round it, with lots counted as slums.
    const QPoint s = players.starts.front();
    std::array<int, 5> votes{};
    for (int y = hq.y() - 1; y <= hq.bottom() + 1; ++y)
        for (int x = hq.x() - 1; x <= hq.right() + 1; ++x)
            if (Inside(x, y)) ++votes[size_t(DistrictAt(x, y))];
    int district = DistrictAt(s.x() / kUnit, s.y() / kUnit);
    // The start's district holds unless another has strictly more votes, tried as slums, middle,
    // downtown: with middle 3, slums 5 and downtown 5, the slums win.
    for (int d : {kSlum, kMiddle, kCenter})
        if (votes[size_t(d)] > votes[size_t(district)]) district = d;
    // Radius 0 locks the headquarters units only and marks none plain.
    LockGround(players, 0, district);
}

void DistrictGrid::MarkAvenues(const TownPlan& plan) {
    // Avenue rectangles are in units and indexed unchecked, so they must lie inside the grid.
    for (const QRect& a : plan.avenues)
        for (int y = a.y(); y <= a.bottom(); ++y)
            for (int x = a.x(); x <= a.right(); ++x) mAvenue[At(x, y)] = 1;
}

bool DistrictGrid::Thin(int ux, int uy, bool across) const {
    const int d = ZoneAt(ux, uy);
    // A neighbour off the map never differs, so a unit on the edge is not thin toward it.
    auto differs = [&](int x, int y) { return Inside(x, y) && ZoneAt(x, y) != d; };
    return across ? differs(ux - 1, uy) && differs(ux + 1, uy)
                  : differs(ux, uy - 1) && differs(ux, uy + 1);
}

void DistrictGrid::SetOrbit(int ux, int uy, int zone) {
    // A unit and its images change together: the map keeps its symmetry at
    // every step.
    for (const QRect& r : mGroup.Orbit({ux, uy, 1, 1})) mZone[At(r.x(), r.y())] = uint8_t(zone);
}

bool DistrictGrid::JoinNeighbours() {
    // A thin unit joins the district most of its neighbours have.
    bool changed = false;
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            // Each change paints the whole orbit, and later units in the same scan see it.
            if (mLocked[At(ux, uy)] || mGroup.Canonical(ux, uy) != QPoint(ux, uy)) continue;
            if (!Thin(ux, uy, true) && !Thin(ux, uy, false)) continue;
            const int d = ZoneAt(ux, uy);
            std::array<int, 5> votes{};
            for (const QPoint& p :
                 {QPoint(ux - 1, uy), QPoint(ux + 1, uy), QPoint(ux, uy - 1), QPoint(ux, uy + 1)}) {
                if (Inside(p.x(), p.y())) ++votes[size_t(ZoneAt(p.x(), p.y()))];
            }
            // The unit's own district gets no vote: another wins with more votes than the best so
            // far, tried as middle, slums, downtown. A middle unit with slums left and right and
            // middle above and below goes to the slums. Lots are no candidate, so a unit thin only
            // between lots stays.
            int best = d;
            for (int z : {kMiddle, kSlum, kCenter})
                if (z != d && votes[size_t(z)] > (best == d ? 0 : votes[size_t(best)])) best = z;
            SetOrbit(ux, uy, best);
            changed = changed || best != d;
        }
    }
    return changed;
}

bool DistrictGrid::GrowThin() {
    // Where joining cannot settle (a unit squeezed between fixed ground and
    // another district), the thin unit's district takes the free neighbour
    // beside it, so the strip is two units wide.
    bool grew = false;
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            // Locked thin units grow too; only the neighbour that changes must be free.
            if (mGroup.Canonical(ux, uy) != QPoint(ux, uy)) continue;
            for (const bool across : {true, false}) {
                if (!Thin(ux, uy, across)) continue;
                const QPoint step = across ? QPoint(1, 0) : QPoint(0, 1);
                // The right or lower neighbour is tried first; the first free one takes the unit's
                // district, its orbit with it.
                for (const QPoint n : {QPoint(ux, uy) + step, QPoint(ux, uy) - step}) {
                    if (!Inside(n.x(), n.y()) || mLocked[At(n.x(), n.y())]) continue;
                    SetOrbit(n.x(), n.y(), ZoneAt(ux, uy));
                    grew = true;
                    break;
                }
            }
        }
    }
    return grew;
}

void DistrictGrid::WidenThinDistricts() {
    // Up to 16 rounds of at most 32 joining passes, each round ended by one growth pass, stopping
    // once nothing grew; the bounds stop passes that undo each other from running forever.
    for (int round = 0; round < 16; ++round) {
        for (int pass = 0; pass < 32 && JoinNeighbours(); ++pass) {
        }
        if (!GrowThin()) break;
    }
    // Joining and growing can chase each other round locked ground; what is
    // still thin then is taken into its neighbour.
    for (int pass = 0; pass < 64 && MergeThin(); ++pass) {
    }
}

bool DistrictGrid::MergeThin() {
    bool changed = false;
    // Off the map counts as the zone asked about, so an edge unit meets any district on that side.
    auto zoneOr = [&](QPoint p, int fallback) {
        return Inside(p.x(), p.y()) ? ZoneAt(p.x(), p.y()) : fallback;
    };
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            if (mGroup.Canonical(ux, uy) != QPoint(ux, uy)) continue;
            for (const bool across : {true, false}) {
                if (!Thin(ux, uy, across)) continue;
                const QPoint u(ux, uy);
                const QPoint step = across ? QPoint(1, 0) : QPoint(0, 1);
                const QPoint side = across ? QPoint(0, 1) : QPoint(1, 0);
                if (mLocked[At(ux, uy)]) {
                    // Locked ground grows into a free neighbour instead.
                    for (const QPoint n : {u + step, u - step}) {
                        // Thin along step means both neighbours that way are on the map, so these
                        // reads need no bounds test.
                        if (!mLocked[At(n.x(), n.y())]) {
                            SetOrbit(n.x(), n.y(), ZoneAt(ux, uy));
                            changed = true;
                            break;
                        }
                    }
                    break;
                }
                // The unit takes a neighbour's district along the thin way;
                // one that it also meets the other way, if there is one, and
                // else it takes a neighbour the other way along with it.
                const int a = ZoneAt((u - step).x(), (u - step).y());
                const int b = ZoneAt((u + step).x(), (u + step).y());
                auto meets = [&](int z) {
                    return zoneOr(u - side, z) == z || zoneOr(u + side, z) == z;
                };
                // For a unit thin across with slums left and middle right, slums above take it to
                // the slums; with neither above nor below matching, it takes the left district,
                // and the first free side neighbour, above first, takes it too.
                const int zone = meets(a) ? a : meets(b) ? b : a;
                SetOrbit(ux, uy, zone);
                if (!meets(zone)) {
                    for (const QPoint n : {u - side, u + side}) {
                        if (Inside(n.x(), n.y()) && !mLocked[At(n.x(), n.y())]) {
                            SetOrbit(n.x(), n.y(), zone);
                            break;
                        }
                    }
                }
                changed = true;
                // After one change the unit's other direction waits for the next pass.
                break;
            }
        }
    }
    return changed;
}

void DistrictGrid::KeepSlumShare(int least, int most) {
    const int units = mW * mH;
    // Each step moves a whole orbit, so the share can pass the bound; a failed shift or a step
    // count equal to the map's units ends the loop.
    for (int step = 0; step < units && SlumPermille() < least; ++step)
        if (!ShiftOne(kMiddle, kSlum, true)) break;
    for (int step = 0; step < units && SlumPermille() > most; ++step)
        if (!ShiftOne(kSlum, kMiddle, false)) break;
}

bool DistrictGrid::ShiftOne(int from, int to, bool farthestFirst) {
    // The free unit of `from` touching `to`, farthest from the centres (or
    // nearest), whose change leaves it with `to` on some side both ways.
    QPoint best(-1, -1);
    int bestField = 0;
    auto zoneOr = [&](int x, int y, int fallback) {
        return Inside(x, y) ? DistrictAt(x, y) : fallback;
    };
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            if (mLocked[At(ux, uy)] || ZoneAt(ux, uy) != from ||
                mGroup.Canonical(ux, uy) != QPoint(ux, uy))
                continue;
            // across and along ask for `to` or the map's edge on some side each way; touches asks
            // for a real `to` neighbour, since its fallback, kNoZone, is never `to`. Lots count as
            // slums through DistrictAt.
            const bool across = zoneOr(ux - 1, uy, to) == to || zoneOr(ux + 1, uy, to) == to;
            const bool along = zoneOr(ux, uy - 1, to) == to || zoneOr(ux, uy + 1, to) == to;
            const bool touches = zoneOr(ux - 1, uy, 0) == to || zoneOr(ux + 1, uy, 0) == to ||
                                 zoneOr(ux, uy - 1, 0) == to || zoneOr(ux, uy + 1, 0) == to;
            if (!across || !along || !touches) continue;
            const int field = mField[At(ux, uy)];
            // The strict comparison keeps the first unit in scan order among equal fields;
            // farthestFirst picks the highest field, else the lowest.
            if (best.x() < 0 || (farthestFirst ? field > bestField : field < bestField)) {
                best = QPoint(ux, uy);
                bestField = field;
            }
        }
    }
    if (best.x() < 0) return false;
    SetOrbit(best.x(), best.y(), to);
    return true;
}

void DistrictGrid::ScatterLots(int units, int least, uint64_t seed) {
    // Candidates: units off the avenues and the players' ground, each orbit
    // once; the seed's hash orders them. First the slum units among slums.
    struct Candidate {
        int roll;
        int ux;
        int uy;
        int size;
    };
    auto candidates = [&](bool anywhere) {
        std::vector<Candidate> found;
        for (int uy = 0; uy < mH; ++uy) {
            for (int ux = 0; ux < mW; ++ux) {
                if (mGroup.Canonical(ux, uy) != QPoint(ux, uy)) continue;
                if (mLocked[At(ux, uy)] || mAvenue[At(ux, uy)]) continue;
                const int zone = ZoneAt(ux, uy);
                // The strict test needs a slum with all four neighbours on the map and slum, lots
                // included through DistrictAt, so lots may end up side by side.
                bool inside = zone == kSlum;
                for (const QPoint& p : {QPoint(ux - 1, uy), QPoint(ux + 1, uy), QPoint(ux, uy - 1),
                                        QPoint(ux, uy + 1)}) {
                    inside = inside && Inside(p.x(), p.y()) && DistrictAt(p.x(), p.y()) == kSlum;
                }
                if (inside || (anywhere && (zone == kSlum || zone == kMiddle)))
                    found.push_back(
                        {CityNoise::Hash(ux, uy, seed ^ 0x51), ux, uy, OrbitSize(ux, uy)});
            }
        }
        std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
            return std::tie(a.roll, a.uy, a.ux) < std::tie(b.roll, b.uy, b.ux);
        });
        return found;
    };
    int placed = 0;
    for (const bool anywhere : {false, true}) {
        // The first pass places up to `units`; the second only tops the total up to `least`. With
        // units 20 and least 12, finding nine strict places leads the second pass to add lots
        // until 12 are reached.
        const int until = anywhere ? least : units;
        for (const Candidate& c : candidates(anywhere)) {
            if (placed >= until) break;
            if (ZoneAt(c.ux, c.uy) == kLot) continue;
            SetOrbit(c.ux, c.uy, kLot);
            // Each lot counts its whole orbit, so `placed` can pass its limit by one orbit.
            placed += c.size;
        }
    }
}
