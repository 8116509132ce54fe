#include "TownPlan.h"

#include <algorithm>
#include <cstdlib>

#include "CityCatalogue.h"
#include "CityGroup.h"
#include "CityNoise.h"
#include "PlayerLayout.h"
#include "SplitMix64.h"

namespace {

constexpr int kUnit = CityCatalogue::kUnit;
// A downtown's middle keeps this far from every start point, in cells.
constexpr int kDowntownRoom = 12;

// Builds a plan in the map's own terms: sizes as parts of the shorter side,
// avenues on the unit grid.
class Planner {
public:
    Planner(const CitySettings& s, const CityGroup& group, const PlayerLayout& players,
            uint64_t seed)
        : mS(s),
          mGroup(group),
          mPlayers(players),
          mRandom(CityNoise::Stream(seed, 7)),
          mW(s.width / kUnit),
          mH(s.height / kUnit),
          mSide(std::min(s.width, s.height)) {}

    TownPlan Make(CityStyle style) {
        mPlan.style = style;
        switch (style) {
            case CityStyle::Auto:
            case CityStyle::Ring:
                Ring();
                break;
            case CityStyle::Cross:
                Cross();
                break;
            case CityStyle::Twin:
                Twin();
                break;
            case CityStyle::Satellites:
                Satellites();
                break;
        }
        CompleteOrbits();
        return mPlan;
    }

private:
    // A size as a part of the shorter side, in half cells (percent).
    int Part(int percent) const { return mSide * 2 * percent / 100; }
    QPoint Middle() const { return {mS.width, mS.height}; }

    void AddCentre(QPoint twice, int radius, bool main, int offset = 0) {
        mPlan.centres.push_back({twice, radius, radius, offset, main, false});
    }
    // The middle class stretched along an avenue through the middle.
    void AddStreet(bool horizontal) {
        const int along = Part(55);
        const int across = Part(7);
        mPlan.centres.push_back(
            {Middle(), horizontal ? along : across, horizontal ? across : along, 350, false, true});
    }

    // The units of the band through the middle: one unit on an odd count,
    // two on an even one, so that every mirror and turn keeps it.
    static std::pair<int, int> MiddleBand(int units) {
        return units % 2 ? std::pair(units / 2, 1) : std::pair(units / 2 - 1, 2);
    }
    void AddAvenue(const QRect& r) {
        const QRect inside = r.intersected(QRect(0, 0, mW, mH));
        if (inside.width() > 0 && inside.height() > 0) mPlan.avenues.push_back(inside);
    }
    void MiddleAvenues() {
        const auto [x, w] = MiddleBand(mW);
        const auto [y, h] = MiddleBand(mH);
        AddAvenue({x, 0, w, mH});
        AddAvenue({0, y, mW, h});
    }
    QPoint UnitOf(QPoint twice) const {
        return {std::clamp(twice.x() / (2 * kUnit), 0, mW - 1),
                std::clamp(twice.y() / (2 * kUnit), 0, mH - 1)};
    }
    // The middle of a unit, in half cells.
    static QPoint Twice(QPoint unit) { return unit * (2 * kUnit) + QPoint(kUnit, kUnit); }
    // The least distance from a point (half cells) to a player's start, in cells.
    int FromPlayers(QPoint twice) const {
        int64_t least = INT64_MAX;
        for (const QPoint& s : mPlayers.starts) {
            const int64_t dx = twice.x() - (2 * s.x() + 1);
            const int64_t dy = twice.y() - (2 * s.y() + 1);
            least = std::min(least, dx * dx + dy * dy);
        }
        return int(CityNoise::Root(least) / 2);
    }

    void Ring() {
        // A round downtown inside a square of boulevards whose sides run on
        // to the edges.
        AddCentre(Middle(), Part(20), true);
        const int a = std::max(2, (std::min(mW, mH) * 22 + 50) / 100);
        const int left = mW / 2 - a;
        const int top = mH / 2 - a;
        AddAvenue({left, 0, 1, mH});
        AddAvenue({mW - 1 - left, 0, 1, mH});
        AddAvenue({0, top, mW, 1});
        AddAvenue({0, mH - 1 - top, mW, 1});
    }

    void Cross() {
        // Two avenues cross through downtown, the middle class along them,
        // a square where they meet when it fits in the middle.
        AddCentre(Middle(), Part(15), true);
        AddStreet(true);
        AddStreet(false);
        MiddleAvenues();
        if (mW % 2 && mH % 2) mPlan.square = QRect(mW / 2 - 1, mH / 2 - 1, 3, 3);
    }

    void Twin() {
        // Two downtowns on a diagonal, joined through the middle; each has
        // avenues out to its nearest edges. The diagonal is the seed's, the
        // distance from the middle the one that keeps farthest off the
        // players.
        const bool anti = mRandom.Below(2) == 1;
        int best = -1;
        QPoint ua;
        // Along each axis, from an eighth to a quarter of the side out; on a
        // ring of players, within the ring.
        const int farthest = mPlayers.ring ? 3 : 7;
        for (int k = 0; k < farthest; ++k) {
            const int d = Part(11 + 2 * k + int(mRandom.Below(2)));
            const QPoint u = UnitOf(Middle() + QPoint(anti ? d : -d, -d));
            const int room = FromPlayers(Twice(u));
            if (room > best) {
                best = room;
                ua = u;
            }
        }
        // The other downtown is the first turned by half a turn.
        const QPoint ub(mW - 1 - ua.x(), mH - 1 - ua.y());
        const QPoint a = Twice(ua);
        const QPoint b = Twice(ub);
        if (best < kDowntownRoom) {
            // No room for two downtowns off the players: one in the middle.
            mPlan.style = CityStyle::Ring;
            Ring();
            return;
        }
        AddCentre(a, Part(14), true);
        AddCentre(b, Part(14), true);
        const auto [x, w] = MiddleBand(mW);
        // From each downtown to the middle band, along it, and out to the edges.
        const int aLeft = std::min(ua.x(), x);
        const int aRight = std::max(ua.x() + 1, x + w);
        AddAvenue(QRect(QPoint(aLeft, ua.y()), QPoint(aRight - 1, ua.y())));
        const int bLeft = std::min(ub.x(), x);
        const int bRight = std::max(ub.x() + 1, x + w);
        AddAvenue(QRect(QPoint(bLeft, ub.y()), QPoint(bRight - 1, ub.y())));
        AddAvenue(QRect(QPoint(x, std::min(ua.y(), ub.y())),
                        QPoint(x + w - 1, std::max(ua.y(), ub.y()))));
        const bool aWest = ua.x() < mW / 2;
        AddAvenue(aWest ? QRect(0, ua.y(), ua.x() + 1, 1) : QRect(ua.x(), ua.y(), mW, 1));
        AddAvenue(aWest ? QRect(ub.x(), ub.y(), mW, 1) : QRect(0, ub.y(), ub.x() + 1, 1));
        AddAvenue({ua.x(), 0, 1, ua.y() + 1});
        AddAvenue({ub.x(), ub.y(), 1, mH});
    }

    void Satellites() {
        // A main downtown, smaller centres round it, and avenues out from the
        // middle to the edges and to each centre.
        AddCentre(Middle(), Part(14), true);
        MiddleAvenues();
        std::vector<QPoint> places = mPlayers.ring ? BetweenPlayers() : AroundMiddle();
        for (const QPoint& p : places) {
            const QPoint u = UnitOf(p);
            AddCentre(Twice(u), Part(7), false, 120);
            Spur(u);
        }
    }

    // Smaller centres of an exact city: one place and its images, at about
    // two thirds of the way out, kept off the players.
    std::vector<QPoint> AroundMiddle() {
        std::vector<QPoint> best;
        int bestRoom = -1;
        for (int k = 0; k < 6; ++k) {
            const int along = Part(26 + int(mRandom.Below(10)));
            const int across = Part(int(mRandom.Below(22)));
            const QPoint p = Twice(UnitOf(Middle() + QPoint(across, -along)));
            const std::vector<QPoint> orbit = Distinct(mGroup.PointOrbit(p, mS.width, mS.height));
            const int room = FromPlayers(p);
            if (orbit.size() >= 2 && room > bestRoom) {
                bestRoom = room;
                best = orbit;
            }
        }
        if (best.size() < 2) {
            // The group leaves a point alone: four round the middle.
            const int d = Part(30);
            best = {Middle() + QPoint(0, -d), Middle() + QPoint(d, 0), Middle() + QPoint(0, d),
                    Middle() + QPoint(-d, 0)};
        }
        return best;
    }

    // Smaller centres of a ring city: halfway between neighbouring players
    // at their distance from the middle, where there is room.
    std::vector<QPoint> BetweenPlayers() const {
        std::vector<QPoint> places;
        const auto& starts = mPlayers.starts;
        const int n = int(starts.size());
        // The players in order round the middle.
        std::vector<int> order(size_t(n), 0);
        for (int i = 0; i < n; ++i) order[size_t(i)] = i;
        auto quadrantAngle = [&](QPoint p) {
            // A number that grows with the angle round the middle.
            const int64_t x = 2 * p.x() + 1 - mS.width;
            const int64_t y = 2 * p.y() + 1 - mS.height;
            const int64_t r = std::abs(x) + std::abs(y);
            if (r == 0) return int64_t(0);
            if (y >= 0) return x >= 0 ? 1000 * y / r : 1000 + 1000 * -x / r;
            return x < 0 ? 2000 + 1000 * -y / r : 3000 + 1000 * x / r;
        };
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return quadrantAngle(starts[size_t(a)]) < quadrantAngle(starts[size_t(b)]);
        });
        const int every = std::max(1, (n + 5) / 6);
        for (int i = 0; i < n; i += every) {
            const QPoint a = starts[size_t(order[size_t(i)])];
            const QPoint b = starts[size_t(order[size_t((i + 1) % n)])];
            const QPoint mid2 = a + b + QPoint(1, 1);  // twice the midpoint, cell centres
            const QPoint rel = mid2 - Middle();
            const int64_t len =
                CityNoise::Root(int64_t(rel.x()) * rel.x() + int64_t(rel.y()) * rel.y());
            const QPoint ra = 2 * a + QPoint(1, 1) - Middle();
            const int64_t want =
                CityNoise::Root(int64_t(ra.x()) * ra.x() + int64_t(ra.y()) * ra.y());
            if (len == 0) continue;
            const QPoint p =
                Middle() + QPoint(int(rel.x() * want / len), int(rel.y() * want / len));
            if (FromPlayers(p) >= 24) places.push_back(p);
        }
        return places;
    }

    // An avenue from a centre straight to the nearer avenue through the middle.
    void Spur(QPoint u) {
        const auto [x, w] = MiddleBand(mW);
        const auto [y, h] = MiddleBand(mH);
        const int toColumn = u.x() < x ? x - u.x() : u.x() - (x + w - 1);
        const int toRow = u.y() < y ? y - u.y() : u.y() - (y + h - 1);
        if (toColumn <= toRow)
            AddAvenue(QRect(QPoint(std::min(u.x(), x), u.y()),
                            QPoint(std::max(u.x(), x + w - 1), u.y())));
        else
            AddAvenue(QRect(QPoint(u.x(), std::min(u.y(), y)),
                            QPoint(u.x(), std::max(u.y(), y + h - 1))));
    }

    static std::vector<QPoint> Distinct(std::vector<QPoint> points) {
        std::vector<QPoint> out;
        for (const QPoint& p : points)
            if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        return out;
    }

    // Every centre and avenue with its images, each once.
    void CompleteOrbits() {
        std::vector<TownPlan::Centre> centres;
        for (const TownPlan::Centre& c : mPlan.centres) {
            const std::vector<QPoint> orbit = mGroup.PointOrbit(c.twice, mS.width, mS.height);
            for (size_t i = 0; i < orbit.size(); ++i) {
                TownPlan::Centre image = c;
                image.twice = orbit[i];
                if (mGroup.Images()[i].turn.SwapsSides()) std::swap(image.rx, image.ry);
                const bool known = std::any_of(centres.begin(), centres.end(), [&](const auto& o) {
                    return o.twice == image.twice && o.rx == image.rx && o.ry == image.ry;
                });
                if (!known) centres.push_back(image);
            }
        }
        mPlan.centres = centres;
        std::vector<QRect> avenues;
        for (const QRect& a : mPlan.avenues)
            for (const QRect& image : mGroup.Orbit(a))
                if (std::find(avenues.begin(), avenues.end(), image) == avenues.end())
                    avenues.push_back(image);
        mPlan.avenues = avenues;
    }

    const CitySettings& mS;
    const CityGroup& mGroup;
    const PlayerLayout& mPlayers;
    SplitMix64 mRandom;
    int mW;
    int mH;
    int mSide;
    TownPlan mPlan;
};

}  // namespace

TownPlan TownPlan::Make(CityStyle style, const CitySettings& settings, const CityGroup& group,
                        const PlayerLayout& players, uint64_t seed) {
    return Planner(settings, group, players, seed).Make(style);
}
