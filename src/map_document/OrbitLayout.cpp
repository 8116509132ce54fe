#include "OrbitLayout.h"

#include <algorithm>
#include <cstdlib>

#include "CityCatalogue.h"
#include "CityGroup.h"
#include "CityNoise.h"
#include "SplitMix64.h"

namespace {

constexpr int kUnit = CityCatalogue::kUnit;
// The seed chooses among at least this many places, where there are as many.
constexpr size_t kLeastChoice = 24;

int64_t Distance2(QPoint a, QPoint b) {
    const int64_t dx = a.x() - b.x();
    const int64_t dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// Whether two headquarters leave a unit of ground between them.
bool Apart(const QRect& a, const QRect& b) {
    return !a.adjusted(-1, -1, 1, 1).intersects(b);
}

struct Candidate {
    PlayerLayout layout;
    int score = 0;
};

// The score of a place, in thousandths: the nearest other player as a part of
// the room each player would have, less the distance from the middle of the
// way out, less a little for standing close to the edge.
int Score(const CitySettings& s, QPoint start, int64_t nearest2) {
    const int64_t room2 = int64_t(s.width) * s.height / s.players;
    const int64_t nearest = std::min<int64_t>(1000, CityNoise::Root(nearest2 * 1000000 / room2));
    const int64_t du = 2 * start.x() + 1 - s.width;
    const int64_t dv = 2 * start.y() + 1 - s.height;
    const int64_t half = std::min(s.width, s.height);  // half the side, in half cells
    const int64_t out = CityNoise::Root((du * du + dv * dv) * 1000000 / (half * half));
    const int edge =
        std::min({start.x(), start.y(), s.width - 1 - start.x(), s.height - 1 - start.y()});
    return int(nearest - std::abs(out - 620) * 6 / 10 - (edge < 12 ? (12 - edge) * 25 : 0));
}

// The players of one headquarters' orbit, the first standing on a start cell;
// false when two stand too close.
bool Place(const CitySettings& s, const CityGroup& group, const std::vector<QRect>& orbit,
           QPoint start, int64_t need2, Candidate& c) {
    int64_t nearest2 = INT64_MAX;
    for (size_t i = 0; i < orbit.size(); ++i) {
        const QRect cell = group.Images()[i].Apply(QRect(start, QSize(1, 1)), s.width, s.height);
        for (size_t j = 0; j < i; ++j)
            if (!Apart(orbit[i], orbit[j])) return false;
        if (i > 0) nearest2 = std::min(nearest2, Distance2(start, cell.topLeft()));
        c.layout.hqUnits.push_back(orbit[i]);
        c.layout.starts.push_back(cell.topLeft());
    }
    if (nearest2 < need2) return false;
    c.score = Score(s, start, nearest2);
    return true;
}

}  // namespace

namespace OrbitLayout {

int LeastSpacing(const CitySettings& s) {
    // 0.6 times the root of the cells per player, rounded up.
    const int64_t need2 =
        (int64_t(s.width) * s.height * 36 + 100 * s.players - 1) / (100 * int64_t(s.players));
    int64_t need = CityNoise::Root(need2);
    if (need * need < need2) ++need;
    return std::max<int>(CityRules::kMinSpacing, int(need));
}

bool Make(const CitySettings& s, const CityGroup& group, const PlayerLayout::Headquarters& hq,
          SplitMix64* random, PlayerLayout& out) {
    const int uw = group.UnitsWide();
    const int uh = group.UnitsHigh();
    const int64_t need2 = int64_t(LeastSpacing(s)) * LeastSpacing(s);
    std::vector<Candidate> candidates;
    int best = -1000000;
    // The units within 4 cells of the centre.
    const QRect middle(QPoint((s.width / 2 - 4) / kUnit, (s.height / 2 - 4) / kUnit),
                       QPoint((s.width / 2 + 3) / kUnit, (s.height / 2 + 3) / kUnit));
    for (int uy = 0; uy + hq.units.height() <= uh; ++uy) {
        for (int ux = 0; ux + hq.units.width() <= uw; ++ux) {
            const QRect block(QPoint(ux, uy), hq.units);
            const std::vector<QRect> orbit = group.Orbit(block);
            // Downtown keeps the middle of the map.
            if (block.intersects(middle)) continue;
            // One place for each orbit: the first of its images.
            bool first = true;
            for (const QRect& r : orbit)
                first = first && !(r.y() < uy || (r.y() == uy && r.x() < ux));
            if (!first) continue;
            for (int oy : {hq.units.height() * kUnit / 2 - 1, hq.units.height() * kUnit / 2}) {
                for (int ox : {hq.units.width() * kUnit / 2 - 1, hq.units.width() * kUnit / 2}) {
                    Candidate c;
                    if (Place(s, group, orbit, QPoint(ux * kUnit + ox, uy * kUnit + oy), need2,
                              c)) {
                        best = std::max(best, c.score);
                        c.layout.representatives = {block};
                        candidates.push_back(std::move(c));
                    }
                }
            }
        }
    }
    if (candidates.empty()) return false;
    // The best, and those nearly as good (at least a few): the seed chooses
    // among them.
    std::vector<const Candidate*> ranked;
    for (const Candidate& c : candidates) ranked.push_back(&c);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Candidate* a, const Candidate* b) { return a->score > b->score; });
    size_t pool = 0;
    while (pool < ranked.size() && (ranked[pool]->score >= best - 40 || pool < kLeastChoice))
        ++pool;
    out = ranked[random ? random->Below(uint32_t(pool)) : 0]->layout;
    out.ring = false;
    out.clearance = s.width;
    for (const QPoint& p : out.starts) {
        out.clearance =
            std::min({out.clearance, p.x(), p.y(), s.width - 1 - p.x(), s.height - 1 - p.y()});
    }
    return true;
}

}  // namespace OrbitLayout
