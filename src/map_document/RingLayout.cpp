#include "RingLayout.h"

#include <algorithm>

#include "CityCatalogue.h"
#include "CityGroup.h"
#include "CityNoise.h"
#include "OrbitLayout.h"
#include "RingPath.h"
#include "SplitMix64.h"

namespace {

constexpr int kUnit = CityCatalogue::kUnit;

int64_t Distance2(QPoint a, QPoint b) {
    const int64_t dx = a.x() - b.x();
    const int64_t dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

bool Apart(const QRect& a, const QRect& b) {
    return !a.adjusted(-1, -1, 1, 1).intersects(b);
}

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The distance of a start cell from the map's centre, in tenths of a cell,
// as the fairness report measures it.
int CentreTenths(const CitySettings& s, QPoint start) {
    const int64_t du = 2 * start.x() + 1 - s.width;
    const int64_t dv = 2 * start.y() + 1 - s.height;
    return int(CityNoise::Root((du * du + dv * dv) * 25));
}

// The length along the ring at which the first player stands, so that the
// symmetry's mirrors map the players onto each other: a mirror's axis crosses
// the ring at a known length, and the players stand half a step to each side.
int64_t MirrorPhase(CitySymmetry symmetry, int64_t length, int players) {
    const int64_t halfStep = length / (2 * players);
    switch (symmetry) {
        case CitySymmetry::X:
            return length / 4 + halfStep;
        case CitySymmetry::Y:
        case CitySymmetry::XY:
            return halfStep;
        case CitySymmetry::Full:
            return length / 8 + halfStep;
        default:
            return -1;  // turns alone: any length will do
    }
}

class RingTry {
public:
    RingTry(const CitySettings& s, const CityGroup& group, const PlayerLayout::Headquarters& hq,
            int clearance)
        : mS(s), mGroup(group), mHq(hq), mClearance(clearance) {}

    // The players at equal steps from a first length along the path.
    bool Place(const RingPath& path, int64_t phase, PlayerLayout& out) const {
        out = PlayerLayout{};
        const int64_t length = path.Length();
        for (int i = 0; i < mS.players; ++i) {
            const auto [block, start] = Snap(path.At(phase + length * i / mS.players));
            if (block.x() < 0 || block.y() < 0) return false;
            // A player whose place an earlier orbit already took is that
            // orbit's image.
            bool taken = false;
            for (const QRect& r : out.hqUnits) taken = taken || !Apart(r, block);
            if (taken) continue;
            if (!AddOrbit(block, start, out)) return false;
        }
        return int(out.starts.size()) == mS.players && Fair(out);
    }

private:
    // The headquarters and start cell (one of its four middle cells) that
    // lie nearest a point (half cells from the centre), the start cell kept
    // the clearance from the edge.
    std::pair<QRect, QPoint> Snap(QPoint p) const {
        const int tx = FloorDiv(mS.width + p.x() - 1, 2);
        const int ty = FloorDiv(mS.height + p.y() - 1, 2);
        // Along one axis: the unit of the block and the offset of the start.
        auto axis = [&](int target, int side, int units) {
            std::pair<int, int> best{-1, 0};
            int bestMiss = INT32_MAX;
            const int middle = units * kUnit / 2;
            for (int offset : {middle - 1, middle}) {
                const int lo = std::max(0, (mClearance - offset + kUnit - 1) / kUnit);
                const int hi =
                    std::min(FloorDiv(side - 1 - mClearance - offset, kUnit), side / kUnit - units);
                if (lo > hi) continue;
                const int u = std::clamp(FloorDiv(target - offset + kUnit / 2, kUnit), lo, hi);
                const int miss = std::abs(u * kUnit + offset - target);
                if (miss < bestMiss) {
                    bestMiss = miss;
                    best = {u, offset};
                }
            }
            return best;
        };
        const auto [ux, ox] = axis(tx, mS.width, mHq.units.width());
        const auto [uy, oy] = axis(ty, mS.height, mHq.units.height());
        return {QRect(QPoint(ux, uy), mHq.units), QPoint(ux * kUnit + ox, uy * kUnit + oy)};
    }

    bool AddOrbit(const QRect& block, QPoint start, PlayerLayout& out) const {
        const size_t first = out.hqUnits.size();
        for (const CityImage& g : mGroup.Images()) {
            const QRect r = g.Apply(block, mGroup.UnitsWide(), mGroup.UnitsHigh());
            const QRect cell = g.Apply(QRect(start, QSize(1, 1)), mS.width, mS.height);
            for (const QRect& other : out.hqUnits)
                if (!Apart(other, r)) return false;
            out.hqUnits.push_back(r);
            out.starts.push_back(cell.topLeft());
        }
        out.representatives.push_back(out.hqUnits[first]);
        return true;
    }

    // Apart enough, and at nearly the same distance from the centre.
    bool Fair(PlayerLayout& out) const {
        const int64_t need = OrbitLayout::LeastSpacing(mS);
        int lo = INT32_MAX;
        int hi = 0;
        out.clearance = mS.width;
        for (size_t i = 0; i < out.starts.size(); ++i) {
            const QPoint p = out.starts[i];
            for (size_t j = 0; j < i; ++j)
                if (Distance2(p, out.starts[j]) < need * need) return false;
            lo = std::min(lo, CentreTenths(mS, p));
            hi = std::max(hi, CentreTenths(mS, p));
            out.clearance = std::min(
                {out.clearance, p.x(), p.y(), mS.width - 1 - p.x(), mS.height - 1 - p.y()});
        }
        // A tenth of the side, in tenths of a cell, less one for rounding.
        out.ring = true;
        return hi - lo <= std::min(mS.width, mS.height) - 1 && NeighboursAlike(out) &&
               SitesAlike(out);
    }

    // Whether every player's nearest neighbour stands nearly as far (within
    // a tenth of their mean distance).
    static bool NeighboursAlike(const PlayerLayout& out) {
        std::vector<int64_t> nearest;
        for (size_t i = 0; i < out.starts.size(); ++i) {
            int64_t least = INT64_MAX;
            for (size_t j = 0; j < out.starts.size(); ++j)
                if (j != i) least = std::min(least, Distance2(out.starts[i], out.starts[j]));
            nearest.push_back(CityNoise::Root(least * 10000));  // hundredths of a cell
        }
        const auto [lo, hi] = std::minmax_element(nearest.begin(), nearest.end());
        int64_t sum = 0;
        for (int64_t n : nearest) sum += n;
        return (*hi - *lo) * 10 * int64_t(nearest.size()) <= sum;
    }

    // Whether every player has the same headquarters within the fair radius,
    // give or take one: neighbours standing about that far apart would
    // otherwise count for some players and not for others. Counted by the
    // blocks' middles and by their four site cells alike.
    static bool SitesAlike(const PlayerLayout& out) {
        const int64_t r2 = int64_t(CityRules::kFairRadius) * CityRules::kFairRadius;
        std::pair<int, int> blocks{INT32_MAX, 0};
        std::pair<int, int> cells{INT32_MAX, 0};
        for (const QPoint& s : out.starts) {
            int inBlocks = 0;
            int inCells = 0;
            for (const QRect& hq : out.hqUnits) {
                // The block's middle and the start cell's, in half cells.
                const int64_t dx = (2 * hq.x() + hq.width()) * kUnit - (2 * s.x() + 1);
                const int64_t dy = (2 * hq.y() + hq.height()) * kUnit - (2 * s.y() + 1);
                inBlocks += dx * dx + dy * dy <= 4 * r2 ? 1 : 0;
                const QPoint middle = hq.topLeft() * kUnit + QPoint(hq.width(), hq.height()) * 2;
                for (const QPoint& c :
                     {middle - QPoint(1, 1), middle - QPoint(0, 1), middle - QPoint(1, 0), middle})
                    inCells += Distance2(c, s) <= r2 ? 1 : 0;
            }
            blocks = {std::min(blocks.first, inBlocks), std::max(blocks.second, inBlocks)};
            cells = {std::min(cells.first, inCells), std::max(cells.second, inCells)};
        }
        return blocks.second - blocks.first <= 1 && cells.second - cells.first <= 4;
    }

    const CitySettings& mS;
    const CityGroup& mGroup;
    const PlayerLayout::Headquarters& mHq;
    int mClearance;
};

// A layout turned or mirrored as a whole, for a city without symmetry: the
// players stand as well on every image of their ring.
PlayerLayout Image(const PlayerLayout& l, const CityImage& g, const CitySettings& s) {
    PlayerLayout out = l;
    out.hqUnits.clear();
    out.starts.clear();
    for (size_t i = 0; i < l.hqUnits.size(); ++i) {
        out.hqUnits.push_back(g.Apply(l.hqUnits[i], s.width / kUnit, s.height / kUnit));
        out.starts.push_back(g.Apply(QRect(l.starts[i], QSize(1, 1)), s.width, s.height).topLeft());
    }
    out.representatives = out.hqUnits;
    return out;
}

// The rings from the widest clearance and the preferred radius outwards, at
// steps along the ring from the seed's turn. Without a seed, the first that
// fits; with one, the seed chooses among those of the first few radii that
// fit, and turns or mirrors the choice when the city has no symmetry.
bool Search(const CitySettings& s, const CityGroup& group, const PlayerLayout::Headquarters& hq,
            SplitMix64* random, PlayerLayout& out) {
    constexpr int kTurns = 24;
    constexpr int kRadii = 4;
    const int side = std::min(s.width, s.height);  // in half cells: twice the half side
    // The ring's radius in half cells: about two thirds of the way out, the
    // seed moving it by a few cells.
    const int preferred = side * 64 / 100 + (random ? int(random->Below(9)) - 4 : 0);
    const uint64_t turn = random ? random->Next() >> 11 : 0;
    for (int clearance = RingLayout::kBestClearance; clearance >= RingLayout::kLeastClearance;
         clearance -= 2) {
        const RingTry attempt(s, group, hq, clearance);
        // The box the start cells keep to, in half cells from the centre.
        const int boxW = s.width - 2 * clearance - 1;
        const int boxH = s.height - 2 * clearance - 1;
        if (boxW <= 0 || boxH <= 0) break;
        // Beyond the box, the circle may reach so far that the players on the
        // flattened sides stand a tenth of the side nearer the centre.
        const int widest = std::min(boxW, boxH) + side / 5 - 4;
        std::vector<PlayerLayout> found;
        int first = -1;
        for (int radius = std::min(preferred, widest); radius <= widest; radius += 2) {
            if (first >= 0 && radius >= first + 2 * kRadii) break;
            const RingPath path(radius, boxW, boxH);
            const int64_t step = std::max<int64_t>(1, path.Length() / s.players);
            const int64_t mirror = MirrorPhase(group.Symmetry(), path.Length(), s.players);
            for (int k = 0; k < kTurns; ++k) {
                const int64_t phase =
                    mirror >= 0 ? mirror : int64_t(turn % uint64_t(step)) + step * k / kTurns;
                PlayerLayout layout;
                if (attempt.Place(path, phase, layout)) {
                    if (!random) {
                        out = layout;
                        return true;
                    }
                    if (first < 0) first = radius;
                    if (std::none_of(found.begin(), found.end(), [&](const PlayerLayout& f) {
                            return f.starts == layout.starts;
                        }))
                        found.push_back(layout);
                }
                if (mirror >= 0) break;
            }
        }
        if (found.empty()) continue;
        out = found[random->Below(uint32_t(found.size()))];
        if (group.Order() == 1) {
            const auto images =
                CityGroup::Images(s.width == s.height ? CitySymmetry::Full : CitySymmetry::XY);
            out = Image(out, images[random->Below(uint32_t(images.size()))], s);
        }
        return true;
    }
    return false;
}

}  // namespace

namespace RingLayout {

bool Make(const CitySettings& s, const CityGroup& group, const PlayerLayout::Headquarters& hq,
          SplitMix64* random, PlayerLayout& out) {
    // The seed's ring, else the one found without a seed.
    return (random && Search(s, group, hq, random, out)) || Search(s, group, hq, nullptr, out);
}

}  // namespace RingLayout
