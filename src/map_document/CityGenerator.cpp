#include "CityGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

#include "BlockInfo.h"
#include "BlockTwins.h"
#include "CellTransform.h"
#include "MapSymmetry.h"
#include "NumberText.h"
#include "SplitMix64.h"
#include "VX_Map.h"

namespace {

// Every catalogue footprint is a multiple of 4 cells, so the city is planned
// on a grid of 4 x 4 cell squares, "units".
constexpr int kUnit = 4;
constexpr int kMinSide = 32;
constexpr int kMaxSide = 200;
constexpr int kMinPlayers = 2;
constexpr int kMaxPlayers = 16;
// Headquarters stand on lattice points at least this far apart.
constexpr int kMinLattice = 20;
// The empty lot: the editor's fill type, and the only type without a district.
constexpr int kLotType = 34;
// The park of the shipped catalogue: a middle-class block that the city
// spreads through its middle-class district on purpose.
constexpr int kParkType = 22;

enum Zone : uint8_t { kNoZone = 0, kSlum = 1, kMiddle = 2, kCenter = 3, kLot = 4 };

// The district a zone belongs to: lots stand among the slums.
int DistrictOf(int zone) {
    return zone == kLot ? kSlum : zone;
}

int64_t Square(int64_t v) {
    return v * v;
}

// A hash of a grid square and the seed, in 0..255.
int Hash(int x, int y, uint64_t seed) {
    uint64_t h = uint64_t(uint32_t(x)) * 0x9E3779B97F4A7C15ull ^
                 (uint64_t(uint32_t(y)) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= seed * 0xD6E8FEB86659FD93ull;
    SplitMix64 mix(h);
    return int(mix.Next() & 0xFF);
}

// Smooth value noise in 0..255 on a lattice of the given spacing (in units).
int Noise(int ux, int uy, int spacing, uint64_t seed) {
    const int cx = ux / spacing;
    const int cy = uy / spacing;
    const int fx = ux % spacing;
    const int fy = uy % spacing;
    const int a = Hash(cx, cy, seed) * (spacing - fx) + Hash(cx + 1, cy, seed) * fx;
    const int b = Hash(cx, cy + 1, seed) * (spacing - fx) + Hash(cx + 1, cy + 1, seed) * fx;
    return (a * (spacing - fy) + b * fy) / (spacing * spacing);
}

// How often a type is chosen where it fits, from its footprint: large blocks
// count for more than their number, so districts do not break into crumbs.
int SizeWeight(int units) {
    switch (units) {
        case 1:
            return 20;
        case 2:
            return 25;
        case 3:
            return 12;
        case 4:
            return 30;
        case 6:
            return 20;
        default:
            return 16;
    }
}

// Landmarks of the shipped catalogue are rarer than ordinary blocks of their
// size (tenths); parks a little more common, so that they spread through the
// middle-class district.
int LandmarkTenths(int type) {
    switch (type) {
        case 1:  // junk yard
            return 6;
        case 13:  // pocket park
            return 5;
        case 17:  // school
            return 3;
        case 18:  // strip malls
        case 19:
            return 6;
        case 22:  // park
            return 14;
        case 25:  // fountain plaza
            return 5;
        case 33:  // central square
            return 4;
        default:
            return 10;
    }
}

}  // namespace

// What the generator needs of the catalogue: usable types by district, their
// footprints in units, weights, headquarters types, and the type each becomes
// when mirrored or turned.
class CityGenerator::Catalogue {
public:
    struct Type {
        int type = 0;
        int district = 0;
        int uw = 0;
        int uh = 0;
        bool sites = false;
        int weight = 0;
    };

    explicit Catalogue(const BlockInfo& info) : twins(info) {
        for (int t = 0; t <= info.Count(); ++t) {
            const int w = info.X_Size(t);
            const int h = info.Y_Size(t);
            if (w <= 0 || h <= 0 || w % kUnit != 0 || h % kUnit != 0) continue;
            Type type;
            type.type = t;
            type.district = info.Class(t);
            type.uw = w / kUnit;
            type.uh = h / kUnit;
            type.sites = !info.StartOffsets(t).empty();
            type.weight = SizeWeight(type.uw * type.uh) * LandmarkTenths(t) * (type.sites ? 4 : 10);
            if (t == kLotType && type.uw == 1 && type.uh == 1) lot = t;
            if (t == kParkType && type.district == kMiddle && !type.sites) park = t;
            if (type.district >= kSlum && type.district <= kCenter) types.push_back(type);
            if (type.sites && HasCentreSites(info, t, w, h) && type.uw == 2 && type.uh == 2 &&
                type.district >= kSlum && type.district <= kCenter && hq[type.district] < 0) {
                hq[type.district] = t;
            }
        }
    }

    const Type* Find(int type) const {
        for (const Type& t : types)
            if (t.type == type) return &t;
        return nullptr;
    }

    std::vector<Type> types;
    BlockTwins twins;
    int lot = -1;
    int park = -1;
    std::array<int, 4> hq{-1, -1, -1, -1};  // by district

private:
    // Headquarters blocks stand their players on one of their four middle
    // cells; those four are closed under every mirror and turn of the block.
    static bool HasCentreSites(const BlockInfo& info, int type, int w, int h) {
        int found = 0;
        for (const BlockInfo::Offset& o : info.StartOffsets(type)) {
            const int c = int(o.column);
            const int r = int(o.row);
            if ((c == w / 2 - 1 || c == w / 2) && (r == h / 2 - 1 || r == h / 2)) ++found;
        }
        return found == 4;
    }
};

namespace {

using Catalogue = CityGenerator::Catalogue;

// One image of the city under its symmetry: a mirror, then a turn, either of
// them possibly the identity. Rectangles are on a grid of w x h squares.
struct CityImage {
    CellTransform mirror;
    CellTransform turn;

    QRect Apply(const QRect& r, int w, int h) const {
        return turn.Apply(mirror.Apply(r, w, h), w, h);
    }
    // The type a block becomes in this image; -1 when the catalogue has none.
    int Twin(const BlockTwins& twins, int type) const {
        const int mirrored = twins.Twin(type, mirror);
        return mirrored < 0 ? -1 : twins.Twin(mirrored, turn);
    }
};

// The images of a city built with the symmetry, the identity first. Their
// order is the order in which the players of an orbit are numbered and the
// copies of a block listed.
std::vector<CityImage> SymmetryImages(CitySymmetry symmetry) {
    using K = CellTransform::Kind;
    std::vector<CityImage> images{CityImage{}};
    auto addCopies = [&images](MapSymmetry::Kind kind) {
        for (CellTransform copy : MapSymmetry(kind).Copies()) {
            images.push_back(copy.IsMirror() ? CityImage{copy, K::Identity}
                                             : CityImage{K::Identity, copy});
        }
    };
    switch (symmetry) {
        case CitySymmetry::Auto:
        case CitySymmetry::None:
            break;
        case CitySymmetry::X:
            addCopies(MapSymmetry::Kind::X);
            break;
        case CitySymmetry::Y:
            addCopies(MapSymmetry::Kind::Y);
            break;
        case CitySymmetry::Turn2:
            addCopies(MapSymmetry::Kind::Turn2);
            break;
        case CitySymmetry::Turn4:
            addCopies(MapSymmetry::Kind::Turn4);
            break;
        case CitySymmetry::XY:
            // The half turn comes before the top-bottom mirror (the map's xy
            // copies list them the other way round): the second player
            // mirrors the first, the third faces the first across the centre.
            images.push_back({K::MirrorLeftRight, K::Identity});
            images.push_back({K::Identity, K::Turn180});
            images.push_back({K::MirrorTopBottom, K::Identity});
            break;
        case CitySymmetry::Full:
            // The quarter turns, then each of them after the left-right
            // mirror: the mirrors across the anti-diagonal, the horizontal
            // axis and the diagonal.
            addCopies(MapSymmetry::Kind::Turn4);
            images.push_back({K::MirrorLeftRight, K::Identity});
            for (CellTransform turn : MapSymmetry(MapSymmetry::Kind::Turn4).Copies())
                images.push_back({K::MirrorLeftRight, turn});
            break;
    }
    return images;
}

// The players' headquarters: one 2 x 2 unit block each, with the start cell.
struct Layout {
    std::vector<QRect> hqUnits;
    std::vector<QPoint> starts;
    bool lattice = false;
};

// How the settings are met: the symmetry group and whether the players form
// one orbit of it.
struct Approach {
    CitySymmetry symmetry = CitySymmetry::None;
    bool exact = false;
};

bool Square(const CitySettings& s) {
    return s.width == s.height;
}

// The larger symmetries that contain a symmetry, smallest first.
std::vector<CitySymmetry> Containing(CitySymmetry s) {
    using C = CitySymmetry;
    switch (s) {
        case C::Auto:
        case C::None:
            return {C::Turn2, C::Turn4, C::XY, C::Full};
        case C::X:
        case C::Y:
            return {C::XY, C::Full};
        case C::Turn2:
            return {C::Turn4, C::XY, C::Full};
        case C::XY:
        case C::Turn4:
            return {C::Full};
        case C::Full:
            return {};
    }
    return {};
}

// The symmetry that makes every player's part the same (an orbit of exactly
// the players), keeping the one asked for; otherwise the lattice with the
// symmetry asked for. Empty refusal when the settings can be tried.
Approach Choose(const CitySettings& s, QString& refusal) {
    using namespace CitySymmetryNames;
    Approach a;
    const CitySymmetry asked = s.symmetry == CitySymmetry::Auto ? CitySymmetry::None : s.symmetry;
    if (NeedsSquare(asked) && !Square(s)) {
        refusal = QStringLiteral(
            "Turning by quarter turns needs a square map: make the height equal the width, or "
            "choose the symmetry x, y, xy or turn2.");
        return a;
    }
    const int order = Order(asked);
    if (s.players % order != 0) {
        refusal = QStringLiteral(
                      "With the symmetry %1 the players come in groups of %2: choose "
                      "%3 players, or the symmetry none.")
                      .arg(Name(asked))
                      .arg(order)
                      .arg(order == 2 ? QStringLiteral("an even number of")
                                      : QStringLiteral("a multiple of %1").arg(order));
        return a;
    }
    a.symmetry = asked;
    if (s.players == order && order > 1) {
        a.exact = true;
        return a;
    }
    // "none" asks for no symmetry at all; auto and the others may grow into a
    // larger symmetry that fits the player count exactly.
    if (s.symmetry != CitySymmetry::None) {
        for (CitySymmetry bigger : Containing(asked)) {
            if (Order(bigger) != s.players || (NeedsSquare(bigger) && !Square(s))) continue;
            // Auto prefers turning a square map to mirroring it.
            if (s.symmetry == CitySymmetry::Auto && bigger == CitySymmetry::XY && Square(s))
                continue;
            a.symmetry = bigger;
            a.exact = true;
            return a;
        }
    }
    return a;
}

QRect CellOf(QPoint p) {
    return {p.x(), p.y(), 1, 1};
}

int64_t Distance2(QPoint a, QPoint b) {
    return Square(a.x() - b.x()) + Square(a.y() - b.y());
}

// Radius of a cell from the map's centre, in thousandths of the half sides
// squared (1000 on the ellipse that touches the map's edges).
int64_t RadiusPermille(int cx2, int cy2, int width, int height) {
    // cx2, cy2: twice the cell coordinates of the point, so the centre is exact.
    const int64_t dx = cx2 - width;
    const int64_t dy = cy2 - height;
    const int64_t hw = width;
    const int64_t hh = height;
    return (dx * dx * hh * hh + dy * dy * hw * hw) * 1000 / (hw * hw * hh * hh);
}

// The players of an exact symmetry: one headquarters and its images.
// uniform, when given, tells whether a headquarters' units lie in one
// district; such places are taken first, so the headquarters fits its ground.
bool ExactLayout(const CitySettings& s, CitySymmetry symmetry, SplitMix64* random,
                 const std::function<bool(const QRect&)>& uniform, Layout& out) {
    const auto group = SymmetryImages(symmetry);
    const int uw = s.width / kUnit;
    const int uh = s.height / kUnit;
    std::array<std::vector<Layout>, 4> pools;  // by preference
    for (int uy = 0; uy + 2 <= uh; ++uy) {
        for (int ux = 0; ux + 2 <= uw; ++ux) {
            Layout l;
            const QRect hq{ux, uy, 2, 2};
            const QPoint start(ux * kUnit + 3, uy * kUnit + 3);
            bool ok = true;
            for (const CityImage& g : group) {
                const QRect r = g.Apply(hq, uw, uh);
                const QRect c = g.Apply(CellOf(start), s.width, s.height);
                const QRect apart{r.x() - 1, r.y() - 1, r.width() + 2, r.height() + 2};
                for (size_t i = 0; i < l.hqUnits.size() && ok; ++i) {
                    ok = !apart.intersects(l.hqUnits[i]) &&
                         Distance2(QPoint(c.x(), c.y()), l.starts[i]) >=
                             Square(CityGenerator::kMinSpacing);
                }
                if (!ok) break;
                l.hqUnits.push_back(r);
                l.starts.emplace_back(c.x(), c.y());
            }
            if (!ok) continue;
            // Away from the downtown and from the edge where there is room.
            const int64_t q =
                RadiusPermille(start.x() * 2 + 1, start.y() * 2 + 1, s.width, s.height);
            if (!random) {
                out = l;
                return true;
            }
            const bool inBand = q >= 200 && q <= 650;
            const bool fitsGround = uniform && uniform(hq);
            pools[size_t((fitsGround ? 0 : 2) + (inBand ? 0 : 1))].push_back(std::move(l));
        }
    }
    for (const auto& pool : pools) {
        if (pool.empty()) continue;
        out = pool[random->Below(uint32_t(pool.size()))];
        return true;
    }
    return false;
}

// Lattice layout: block corners c0 + i * g, the perimeter points of a kx x ky
// lattice in order round it.
struct Lattice {
    int kx = 0;
    int ky = 0;
    int g = 0;
    int x0 = 0;
    int y0 = 0;
    std::vector<QPoint> perimeter;  // block top-left cells
};

// The first top-left cell of a lattice axis with k points at spacing g, or -1.
// The headquarters' fair radius must lie inside the map: start cells (the
// block's corner + 3 or + 4) at least kFairRadius from each edge.
int AxisStart(int side, int k, int g, bool centred) {
    const int lo = 16;  // corner + 3 - 16 >= 0, rounded up to a unit
    const int hi =
        (side - 5 - CityGenerator::kFairRadius) / kUnit * kUnit;  // corner + 4 + 16 <= side - 1
    const int span = (k - 1) * g;
    if (span > hi - lo) return -1;
    const int twice = side - 8 - span;  // twice the centred corner
    if (centred) {
        if (twice % (2 * kUnit) != 0) return -1;
        const int c = twice / 2;
        return c >= lo && c + span <= hi ? c : -1;
    }
    return std::clamp(twice / 2 / kUnit * kUnit, lo, hi - span);
}

bool MakeLattice(const CitySettings& s, int kx, int ky, bool centred, Lattice& out) {
    const int maxG = std::min(kx > 1 ? (s.width - 37) / (kx - 1) : 200,
                              ky > 1 ? (s.height - 37) / (ky - 1) : 200) /
                     kUnit * kUnit;
    for (int g = maxG; g >= kMinLattice; g -= kUnit) {
        const int x0 = AxisStart(s.width, kx, g, centred);
        const int y0 = AxisStart(s.height, ky, g, centred);
        if (x0 < 0 || y0 < 0) continue;
        out = Lattice{kx, ky, g, x0, y0, {}};
        for (int i = 0; i < kx; ++i) out.perimeter.emplace_back(x0 + i * g, y0);
        for (int j = 1; j < ky; ++j) out.perimeter.emplace_back(x0 + (kx - 1) * g, y0 + j * g);
        for (int i = kx - 2; i >= 0; --i) out.perimeter.emplace_back(x0 + i * g, y0 + (ky - 1) * g);
        for (int j = ky - 2; j >= 1; --j) out.perimeter.emplace_back(x0, y0 + j * g);
        return true;
    }
    return false;
}

// Chooses count of n points round a cycle, in runs of two or more with gaps
// between them, spread evenly from a first point: every chosen point has a
// chosen neighbour at the lattice spacing and none is nearer.
std::vector<int> SpreadRuns(int n, int count, int first) {
    std::vector<int> chosen;
    if (count == n) {
        for (int i = 0; i < n; ++i) chosen.push_back(i);
        return chosen;
    }
    int runs = std::min(count / 2, n - count);
    if (runs < 1) return chosen;
    int position = first;
    for (int r = 0; r < runs; ++r) {
        const int length = count / runs + (r < count % runs ? 1 : 0);
        const int gap = (n - count) / runs + (r < (n - count) % runs ? 1 : 0);
        for (int i = 0; i < length; ++i) chosen.push_back((position + i) % n);
        position += length + gap;
    }
    return chosen;
}

// The same for a symmetric lattice: pairs of neighbours with all their images,
// taken round the cycle from a first point until the count is reached.
std::vector<int> SymmetricRuns(const Lattice& l, const CitySettings& s,
                               const std::vector<CityImage>& group, int first) {
    const int n = int(l.perimeter.size());
    auto indexOf = [&](QPoint corner) {
        for (int i = 0; i < n; ++i)
            if (l.perimeter[i] == corner) return i;
        return -1;
    };
    auto orbit = [&](int i, std::vector<int>& into) {
        const QRect block{l.perimeter[i].x(), l.perimeter[i].y(), 8, 8};
        for (size_t k = 0; k < group.size(); ++k) {
            const QRect r = group[k].Apply(block, s.width, s.height);
            if (k > 0 && r == block) return false;  // a block on an axis
            const int j = indexOf(QPoint(r.x(), r.y()));
            if (j < 0) return false;
            if (std::find(into.begin(), into.end(), j) == into.end()) into.push_back(j);
        }
        return true;
    };
    std::vector<int> chosen;
    for (int step = 0; step < n && int(chosen.size()) < s.players; ++step) {
        const int i = (first + step) % n;
        std::vector<int> add;
        if (!orbit(i, add) || !orbit((i + 1) % n, add)) continue;
        bool clash = false;
        for (int j : add)
            clash = clash || std::find(chosen.begin(), chosen.end(), j) != chosen.end();
        if (clash || int(chosen.size() + add.size()) > s.players) continue;
        chosen.insert(chosen.end(), add.begin(), add.end());
    }
    if (int(chosen.size()) != s.players) chosen.clear();
    return chosen;
}

// Whether the players' fair ground stays off the middle of the map, so that
// downtown keeps its place.
bool LeavesCentre(const CitySettings& s, const Lattice& l, const std::vector<int>& chosen) {
    const int reach = CityGenerator::kFairRadius + 2 * kUnit;
    for (int i : chosen) {
        const QPoint start = l.perimeter[size_t(i)] + QPoint(3, 3);
        if (std::abs(start.x() - s.width / 2) < reach && std::abs(start.y() - s.height / 2) < reach)
            return false;
    }
    return true;
}

bool LatticeLayout(const CitySettings& s, CitySymmetry symmetry, SplitMix64* random, Layout& out) {
    const auto group = SymmetryImages(symmetry);
    const bool centred = group.size() > 1;
    Lattice best;
    std::vector<int> bestChosen;
    for (int kx = 2; kx <= 10; ++kx) {
        for (int ky = 2; ky <= 10; ++ky) {
            if (CitySymmetryNames::NeedsSquare(symmetry) && kx != ky) continue;
            Lattice l;
            if (!MakeLattice(s, kx, ky, centred, l)) continue;
            const int n = int(l.perimeter.size());
            if (n < s.players) continue;
            const int first = random ? int(random->Below(uint32_t(n))) : 0;
            std::vector<int> chosen;
            for (int t = 0; t < n && chosen.empty(); ++t) {
                chosen = centred ? SymmetricRuns(l, s, group, (first + t) % n)
                                 : SpreadRuns(n, s.players, (first + t) % n);
            }
            if (chosen.empty()) continue;
            // Downtown keeps the middle; then the widest spacing wins.
            if (!LeavesCentre(s, l, chosen) || (!bestChosen.empty() && l.g <= best.g)) continue;
            best = l;
            bestChosen = chosen;
        }
    }
    if (bestChosen.empty()) return false;
    out = Layout{};
    out.lattice = true;
    for (int i : bestChosen) {
        const QPoint corner = best.perimeter[i];
        out.hqUnits.push_back({corner.x() / kUnit, corner.y() / kUnit, 2, 2});
    }
    // Start cells: the representative's cell and its images, so that the set
    // has the map's symmetry.
    for (const QRect& u : out.hqUnits)
        out.starts.emplace_back(u.x() * kUnit + 3, u.y() * kUnit + 3);
    if (centred) {
        // Each orbit takes its start cells from its first member.
        for (size_t i = 0; i < out.hqUnits.size(); ++i) {
            const QRect& u = out.hqUnits[i];
            for (size_t j = 0; j < i; ++j) {
                for (const CityImage& g : group) {
                    if (g.Apply(out.hqUnits[j], s.width / kUnit, s.height / kUnit) == u) {
                        const QRect c = g.Apply(CellOf(out.starts[j]), s.width, s.height);
                        out.starts[i] = QPoint(c.x(), c.y());
                        j = i;  // done with this block
                        break;
                    }
                }
            }
        }
    }
    return true;
}

bool MakeLayout(const CitySettings& s, const Approach& a, SplitMix64* random, Layout& out,
                const std::function<bool(const QRect&)>& uniform = nullptr) {
    return a.exact ? ExactLayout(s, a.symmetry, random, uniform, out)
                   : LatticeLayout(s, a.symmetry, random, out);
}

bool Feasible(const CitySettings& s) {
    QString refusal;
    const Approach a = Choose(s, refusal);
    Layout l;
    return refusal.isEmpty() && MakeLayout(s, a, nullptr, l);
}

// Why the players do not fit, and what would.
QString NoRoom(const CitySettings& s) {
    QString text = QStringLiteral(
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
    if (s.symmetry != CitySymmetry::Auto && s.symmetry != CitySymmetry::None) {
        CitySettings plain = s;
        plain.symmetry = CitySymmetry::Auto;
        if (Feasible(plain)) ways << QStringLiteral("the symmetry auto places them");
    }
    if (ways.isEmpty()) return text + QLatin1Char('.');
    return text + QStringLiteral(": ") + ways.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// The city on its unit grid: zones, the units that must stay as they are,
// and the blocks placed so far.
class Town {
public:
    Town(const CitySettings& s, const Catalogue& catalogue, const std::vector<CityImage>& group)
        : mS(s),
          mCat(catalogue),
          mGroup(group),
          mW(s.width / kUnit),
          mH(s.height / kUnit),
          mZone(size_t(mW * mH), kSlum),
          mLocked(size_t(mW * mH), 0),
          mPlain(size_t(mW * mH), 0),
          mUsed(size_t(mW * mH), 0) {}

    void DrawDistricts(uint64_t seed);
    // Whether the units of a rectangle lie in one district.
    bool Uniform(const QRect& r) const;
    void KeepPlayersFair(const Layout& layout);
    void WidenThinDistricts();
    void ScatterLots(uint64_t seed);
    void PlaceHeadquarters(const Layout& layout);
    void PlaceParks(uint64_t seed);
    void Fill(SplitMix64& random);

    std::vector<CityPlan::Placed> Blocks() const { return mBlocks; }

private:
    size_t At(int ux, int uy) const { return size_t(uy * mW + ux); }
    // The sum of a value over the images of a unit: the same for every unit
    // of an orbit, so what depends on it keeps the map's symmetry.
    template <typename F>
    int OverOrbit(int ux, int uy, F value) const;
    // The first of a unit's images in reading order: one name for its orbit.
    QPoint Canonical(int ux, int uy) const;
    int ZoneAt(int ux, int uy) const { return mZone[At(ux, uy)]; }
    // Whether a unit's district has another on both sides, left and right
    // (across) or above and below.
    bool Thin(int ux, int uy, bool across) const;
    void SetOrbit(int ux, int uy, int zone);
    bool JoinNeighbours();
    bool GrowThin();
    bool Fits(const QRect& r, int zone, bool sites) const;
    bool OrbitFits(const QRect& r, int type) const;
    void PlaceOrbit(const QRect& r, int type);
    int Choose(int ux, int uy, SplitMix64& random) const;

    const CitySettings& mS;
    const Catalogue& mCat;
    const std::vector<CityImage>& mGroup;
    int mW;
    int mH;
    std::vector<uint8_t> mZone;
    std::vector<uint8_t> mLocked;  // headquarters and the players' fair ground
    std::vector<uint8_t> mPlain;   // fair ground: no lots, no headquarters sites
    std::vector<uint8_t> mUsed;
    std::vector<CityPlan::Placed> mBlocks;
};

template <typename F>
int Town::OverOrbit(int ux, int uy, F value) const {
    int sum = 0;
    for (const CityImage& g : mGroup) {
        const QRect r = g.Apply({ux, uy, 1, 1}, mW, mH);
        sum += value(r.x(), r.y());
    }
    return sum / int(mGroup.size());
}

bool Town::Uniform(const QRect& r) const {
    for (int y = r.y(); y < r.y() + r.height(); ++y)
        for (int x = r.x(); x < r.x() + r.width(); ++x)
            if (ZoneAt(x, y) != ZoneAt(r.x(), r.y())) return false;
    return true;
}

QPoint Town::Canonical(int ux, int uy) const {
    QPoint best(ux, uy);
    for (const CityImage& g : mGroup) {
        const QRect r = g.Apply({ux, uy, 1, 1}, mW, mH);
        if (r.y() < best.y() || (r.y() == best.y() && r.x() < best.x()))
            best = QPoint(r.x(), r.y());
    }
    return best;
}

void Town::DrawDistricts(uint64_t seed) {
    // Rings round the centre whose edges wander with the noise: downtown
    // within about 0.3 of the half side, the middle class to about 0.63,
    // slums beyond.
    const int spacing = std::max(2, std::min(mW, mH) / 8);
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            const int noise =
                OverOrbit(ux, uy, [&](int x, int y) { return Noise(x, y, spacing, seed); });
            const int64_t q = RadiusPermille(ux * 8 + 4, uy * 8 + 4, mS.width, mS.height) +
                              (noise - 128) * 130 / 128;
            mZone[At(ux, uy)] = q < 95 ? kCenter : q < 400 ? kMiddle : kSlum;
        }
    }
    // The middle of the map is downtown whatever the noise says: the units
    // within 4 cells of the centre, two or three a side.
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            const bool nearX =
                ux * kUnit < mS.width / 2 + 4 && ux * kUnit + kUnit > mS.width / 2 - 4;
            const bool nearY =
                uy * kUnit < mS.height / 2 + 4 && uy * kUnit + kUnit > mS.height / 2 - 4;
            if (nearX && nearY) mZone[At(ux, uy)] = kCenter;
        }
    }
}

void Town::KeepPlayersFair(const Layout& layout) {
    // Every headquarters stands in the district of the first: the players
    // start alike.
    const QRect& firstHq = layout.hqUnits.front();
    const int district = DistrictOf(ZoneAt(firstHq.x(), firstHq.y()));
    for (const QRect& hq : layout.hqUnits) {
        for (int y = hq.y(); y < hq.y() + hq.height(); ++y) {
            for (int x = hq.x(); x < hq.x() + hq.width(); ++x) {
                mZone[At(x, y)] = uint8_t(district);
                mLocked[At(x, y)] = 1;
            }
        }
    }
    if (!layout.lattice) return;
    const int r = CityGenerator::kFairRadius;
    // Downtown stays in the middle: players' ground out there is middle class.
    const int ground = district == kCenter ? kMiddle : district;
    // Off the symmetric orbits, every player gets the same ground within the
    // fair radius: all of one district, with no lots and no other
    // headquarters sites, all of it inside the map.
    for (const QPoint& s : layout.starts) {
        for (int uy = (s.y() - r) / kUnit; uy <= (s.y() + r) / kUnit; ++uy) {
            for (int ux = (s.x() - r) / kUnit; ux <= (s.x() + r) / kUnit; ++ux) {
                mZone[At(ux, uy)] = uint8_t(ground);
                mLocked[At(ux, uy)] = 1;
                mPlain[At(ux, uy)] = 1;
            }
        }
    }
}

bool Town::Thin(int ux, int uy, bool across) const {
    const int d = ZoneAt(ux, uy);
    auto differs = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < mW && y < mH && ZoneAt(x, y) != d;
    };
    return across ? differs(ux - 1, uy) && differs(ux + 1, uy)
                  : differs(ux, uy - 1) && differs(ux, uy + 1);
}

void Town::SetOrbit(int ux, int uy, int zone) {
    // A unit and its images change together: the map keeps its symmetry at
    // every step.
    for (const CityImage& g : mGroup) {
        const QRect r = g.Apply({ux, uy, 1, 1}, mW, mH);
        mZone[At(r.x(), r.y())] = uint8_t(zone);
    }
}

bool Town::JoinNeighbours() {
    // A thin unit joins the district most of its neighbours have.
    bool changed = false;
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            if (mLocked[At(ux, uy)] || Canonical(ux, uy) != QPoint(ux, uy)) continue;
            if (!Thin(ux, uy, true) && !Thin(ux, uy, false)) continue;
            const int d = ZoneAt(ux, uy);
            std::array<int, 5> votes{};
            for (const QPoint& p :
                 {QPoint(ux - 1, uy), QPoint(ux + 1, uy), QPoint(ux, uy - 1), QPoint(ux, uy + 1)}) {
                if (p.x() >= 0 && p.y() >= 0 && p.x() < mW && p.y() < mH)
                    ++votes[size_t(ZoneAt(p.x(), p.y()))];
            }
            int best = d;
            for (int z : {kMiddle, kSlum, kCenter})
                if (z != d && votes[size_t(z)] > (best == d ? 0 : votes[size_t(best)])) best = z;
            SetOrbit(ux, uy, best);
            changed = changed || best != d;
        }
    }
    return changed;
}

bool Town::GrowThin() {
    // Where joining cannot settle (a unit squeezed between fixed ground and
    // another district), the thin unit's district takes the free neighbour
    // beside it, so the strip is two units wide.
    bool grew = false;
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            if (Canonical(ux, uy) != QPoint(ux, uy)) continue;
            for (const bool across : {true, false}) {
                if (!Thin(ux, uy, across)) continue;
                const QPoint step = across ? QPoint(1, 0) : QPoint(0, 1);
                for (const QPoint n : {QPoint(ux, uy) + step, QPoint(ux, uy) - step}) {
                    if (n.x() < 0 || n.y() < 0 || n.x() >= mW || n.y() >= mH ||
                        mLocked[At(n.x(), n.y())])
                        continue;
                    SetOrbit(n.x(), n.y(), ZoneAt(ux, uy));
                    grew = true;
                    break;
                }
            }
        }
    }
    return grew;
}

void Town::WidenThinDistricts() {
    // A unit whose district has another on both sides (left and right, or
    // above and below) would make a district one block wide.
    for (int round = 0; round < 16; ++round) {
        for (int pass = 0; pass < 32 && JoinNeighbours(); ++pass) {
        }
        if (!GrowThin()) return;
    }
}

void Town::ScatterLots(uint64_t seed) {
    // Empty lots dot the slums, each among slum units on all four sides.
    std::vector<uint8_t> next = mZone;
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            if (mLocked[At(ux, uy)] || ZoneAt(ux, uy) != kSlum) continue;
            bool inside = true;
            for (const QPoint& p :
                 {QPoint(ux - 1, uy), QPoint(ux + 1, uy), QPoint(ux, uy - 1), QPoint(ux, uy + 1)}) {
                inside = inside && p.x() >= 0 && p.y() >= 0 && p.x() < mW && p.y() < mH &&
                         ZoneAt(p.x(), p.y()) == kSlum && !mPlain[At(p.x(), p.y())];
            }
            const QPoint c = Canonical(ux, uy);
            const int roll = Hash(c.x(), c.y(), seed ^ 0x51);
            if (inside && roll < 22) next[At(ux, uy)] = kLot;
        }
    }
    mZone.swap(next);
}

bool Town::Fits(const QRect& r, int zone, bool sites) const {
    if (r.x() < 0 || r.y() < 0 || r.x() + r.width() > mW || r.y() + r.height() > mH) return false;
    for (int y = r.y(); y < r.y() + r.height(); ++y) {
        for (int x = r.x(); x < r.x() + r.width(); ++x) {
            if (mUsed[At(x, y)] || ZoneAt(x, y) != zone || (sites && mPlain[At(x, y)]))
                return false;
        }
    }
    return true;
}

bool Town::OrbitFits(const QRect& r, int type) const {
    // The images of the block must each be the block itself or lie apart from
    // the others: a block across an axis would overlap its own mirror image.
    std::vector<QRect> images;
    for (const CityImage& g : mGroup) {
        const QRect image = g.Apply(r, mW, mH);
        if (g.Twin(mCat.twins, type) < 0) return false;
        for (const QRect& other : images) {
            if (!(other == image) && other.intersects(image)) return false;
        }
        images.push_back(image);
    }
    return true;
}

void Town::PlaceOrbit(const QRect& r, int type) {
    std::vector<QRect> done;
    for (const CityImage& g : mGroup) {
        const QRect image = g.Apply(r, mW, mH);
        if (std::find(done.begin(), done.end(), image) != done.end()) continue;
        done.push_back(image);
        const int placed = g.Twin(mCat.twins, type);
        for (int y = image.y(); y < image.y() + image.height(); ++y)
            for (int x = image.x(); x < image.x() + image.width(); ++x) mUsed[At(x, y)] = 1;
        mBlocks.push_back({image.x() * kUnit, image.y() * kUnit, placed});
    }
}

void Town::PlaceHeadquarters(const Layout& layout) {
    // Headquarters go in as the layout gives them (images included), each of
    // the first headquarters type of its district.
    for (size_t i = 0; i < layout.hqUnits.size(); ++i) {
        const QRect& r = layout.hqUnits[i];
        const int type = mCat.hq[size_t(ZoneAt(r.x(), r.y()))];
        for (int y = r.y(); y < r.y() + r.height(); ++y)
            for (int x = r.x(); x < r.x() + r.width(); ++x) mUsed[At(x, y)] = 1;
        mBlocks.push_back({r.x() * kUnit, r.y() * kUnit, type});
    }
}

int Town::Choose(int ux, int uy, SplitMix64& random) const {
    const int zone = ZoneAt(ux, uy);
    const bool plain = mPlain[At(ux, uy)] != 0;
    if (zone == kLot) return mCat.lot;
    // Now and then a lot stands empty, more often in the slums.
    const uint32_t roll = random.Below(1000);
    if (!plain && ((zone == kSlum && roll < 50) || (zone == kMiddle && roll < 12))) return mCat.lot;
    int total = 0;
    std::array<std::pair<int, int>, 64> fitting{};
    size_t count = 0;
    for (const Catalogue::Type& t : mCat.types) {
        if (t.district != zone || count == fitting.size()) continue;
        const QRect r{ux, uy, t.uw, t.uh};
        if (!Fits(r, zone, t.sites) || !OrbitFits(r, t.type)) continue;
        fitting[count++] = {t.type, t.weight};
        total += t.weight;
    }
    if (count == 0) return mCat.lot;  // a 4 x 4 lot always fits a free unit
    int pick = int(random.Below(uint32_t(total)));
    for (size_t i = 0; i < count; ++i) {
        pick -= fitting[i].second;
        if (pick < 0) return fitting[i].first;
    }
    return fitting[count - 1].first;
}

void Town::PlaceParks(uint64_t seed) {
    const Catalogue::Type* park = mCat.park < 0 ? nullptr : mCat.Find(mCat.park);
    if (!park) return;
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            const QPoint c = Canonical(ux, uy);
            if (c != QPoint(ux, uy) || Hash(ux, uy, seed ^ 0x9A4C) >= 10) continue;
            const QRect r{ux, uy, park->uw, park->uh};
            if (Fits(r, kMiddle, false) && OrbitFits(r, park->type)) PlaceOrbit(r, park->type);
        }
    }
}

void Town::Fill(SplitMix64& random) {
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            if (mUsed[At(ux, uy)]) continue;
            const int type = Choose(ux, uy, random);
            const Catalogue::Type* t = mCat.Find(type);
            PlaceOrbit({ux, uy, t ? t->uw : 1, t ? t->uh : 1}, type);
        }
    }
}

}  // namespace

CityGenerator::CityGenerator(const BlockInfo& catalogue)
    : mCatalogue(std::make_unique<Catalogue>(catalogue)) {}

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
    const Catalogue& cat = *mCatalogue;
    if (cat.lot < 0 || cat.hq[kSlum] < 0 || cat.hq[kMiddle] < 0 || cat.hq[kCenter] < 0) {
        refusal = QStringLiteral(
            "The block catalogue lacks what a city is made of: the 4 x 4 empty lot (type 34) and, "
            "in each district, an 8 x 8 block with headquarters sites in its four middle cells.");
        return false;
    }
    const Approach approach = Choose(s, refusal);
    if (!refusal.isEmpty()) return false;
    SplitMix64 random(s.seed);
    const auto group = SymmetryImages(approach.symmetry);
    Town town(s, cat, group);
    town.DrawDistricts(s.seed);
    town.WidenThinDistricts();
    Layout layout;
    if (!MakeLayout(s, approach, &random, layout,
                    [&town](const QRect& r) { return town.Uniform(r); })) {
        refusal = NoRoom(s);
        return false;
    }
    town.KeepPlayersFair(layout);
    town.WidenThinDistricts();
    town.ScatterLots(s.seed);
    town.PlaceHeadquarters(layout);
    town.PlaceParks(s.seed);
    town.Fill(random);
    plan = CityPlan{};
    plan.width = s.width;
    plan.height = s.height;
    plan.blocks = town.Blocks();
    plan.starts = layout.starts;
    plan.symmetry = approach.symmetry;
    plan.exact = approach.exact;
    return true;
}

std::unique_ptr<VX_Map> GenerateCity(QSize size, int players, uint64_t seed, CitySymmetry symmetry,
                                     const BlockInfo& catalogue, Prompt& prompt, QString& refusal) {
    CityPlan plan;
    const CitySettings settings{size.width(), size.height(), players, seed, symmetry};
    if (!CityGenerator(catalogue).Plan(settings, plan, refusal)) return nullptr;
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
