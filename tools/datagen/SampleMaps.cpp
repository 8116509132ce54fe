/*
 * Builds the sample maps as plans of block placements and start points, then turns a plan into a
 * saved map file. Each plan seeds a CityPlanner with the design list and gives it a zone function
 * based on distance to chosen centres, with value noise mixed in. It then reserves headquarters
 * and landmark blocks and lets FillRest tile the rest. Some plans are a quarter or a half that is
 * mirrored or turned into a symmetric map. Realise replays a plan into a VX_Map, checking each
 * step, and Save writes the result out.
 */
#include "SampleMaps.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "VX_Map.h"

namespace {

// Smooth value noise in 0..1, the same on every platform: district edges
// that wander instead of following circles exactly.
double Hash(int x, int y, int seed) {
    // Unsigned 32-bit arithmetic wraps by definition, so the mix gives the same bits on every
    // platform. The low 24 bits divided by 2^24 give a value in [0, 1).
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2654435761u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFFFF) / double(0x1000000);
}

// A bilinear blend of hashed values at lattice points spaced scale cells apart. Example: x = 12
// with scale 8 gives fx = 1.5, ix = 1 and tx = 0.5, the midpoint between corners 1 and 2. floor
// keeps negative inputs on the lower lattice point.
double Noise(double x, double y, double scale, int seed) {
    const double fx = x / scale;
    const double fy = y / scale;
    const int ix = int(std::floor(fx));
    const int iy = int(std::floor(fy));
    const double tx = fx - ix;
    const double ty = fy - iy;
    const double a = Hash(ix, iy, seed) * (1 - tx) + Hash(ix + 1, iy, seed) * tx;
    const double b = Hash(ix, iy + 1, seed) * (1 - tx) + Hash(ix + 1, iy + 1, seed) * tx;
    return a * (1 - ty) + b * ty;
}

// The centre cell of the 4 x 4 unit whose top-left cell is given.
double Distance(int cellX, int cellY, double x, double y) {
    // Adds 2 to reach the unit's centre. The unit at 12,12 is hypot(18, 18) ≈ 25.5 from 32,32.
    return std::hypot(cellX + 2 - x, cellY + 2 - y);
}

std::vector<Placement> Joined(std::initializer_list<std::vector<Placement>> parts) {
    std::vector<Placement> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

SampleMaps::SampleMaps(std::vector<BlockDesign> designs) : mDesigns(std::move(designs)) {}

std::vector<SampleMap> SampleMaps::All() const {
    return {NewEqualFour(), TwinCities(), Crossroads(), BigCity()};
}

QPoint SampleMaps::Site(const Placement& p, int index) const {
    for (const BlockDesign& d : mDesigns) {
        // Design sites are offsets from a block's top-left cell. A type with no matching design
        // gives -1,-1.
        if (d.type == p.type) return QPoint(p.x, p.y) + d.sites.at(size_t(index));
    }
    return QPoint(-1, -1);
}

SampleMap SampleMaps::NewEqualFour() const {
    // One quarter is planned and mirrored into the other three, so every
    // player sees the same city around their headquarters.
    const int side = 64;
    // The planner covers only the top-left 32 x 32 quarter. The zone centre 32,32 is that
    // quarter's bottom-right corner, which is the map's middle. The noise term moves district
    // edges by up to ±3 cells.
    const int half = side / 2;
    CityPlanner planner(mDesigns, half, half, 4);
    planner.SetZones([](int x, int y) {
        const double d = Distance(x, y, 32, 32) + 6 * (Noise(x, y, 8, 4) - 0.5);
        if (d < 14) return CityPlanner::kCenter;
        if (d < 27) return CityPlanner::kMiddle;
        return CityPlanner::kSlum;
    });
    // Type 16, the 8 x 8 cul-de-sac, is reserved before FillRest so the planner tiles around it.
    const Placement hq{12, 12, 16};
    planner.Reserve(hq.x, hq.y, hq.type);
    planner.FillRest();
    const auto& q = planner.Placements();
    const auto right = PlanSymmetry::MirrorX(q, planner, side);
    SampleMap map;
    map.fileName = QStringLiteral("NewEqualFour.map");
    map.side = side;
    // The quarters go top-left, top-right, bottom-left, bottom-right. The last is the right
    // quarter mirrored down, which is the same as a half turn of the first.
    map.blocks = Joined({q, right, PlanSymmetry::MirrorY(q, planner, side),
                         PlanSymmetry::MirrorY(right, planner, side)});
    const QPoint s = Site(hq);
    const QPoint sx = PlanSymmetry::MirrorX(s, side);
    // The starts go clockwise from top-left: s, its mirror across, that mirror flipped down, and s
    // flipped down.
    map.starts = {s, sx, PlanSymmetry::MirrorY(sx, side), PlanSymmetry::MirrorY(s, side)};
    map.summary = QStringLiteral("four players, mirrored quarters, a downtown in the middle");
    return map;
}

SampleMap SampleMaps::TwinCities() const {
    // Two towns across a slum belt; the bottom half is the top half turned.
    const int side = 128;
    // The planner fills the top 128 x 64 half; HalfTurn supplies the bottom half.
    CityPlanner planner(mDesigns, side, side / 2, 12);
    planner.SetZones([](int x, int y) {
        const double d = Distance(x, y, 36, 34) + 8 * (Noise(x, y, 10, 12) - 0.5);
        if (d < 13) return CityPlanner::kCenter;
        // Separate noise seeds (12, 13 and 14) keep the park and lot patterns independent of the
        // wobble on district edges.
        if (d < 30) return Noise(x, y, 5, 13) > 0.84 ? CityPlanner::kPark : CityPlanner::kMiddle;
        if (Noise(x, y, 7, 14) > 0.8) return CityPlanner::kLot;
        return CityPlanner::kSlum;
    });
    const Placement hq{16, 44, 23};
    planner.Reserve(hq.x, hq.y, hq.type);
    planner.Reserve(32, 28, 31);  // the town hall, a site left free
    planner.Reserve(84, 12, 37);  // a factory out in the slums, also free
    planner.FillRest();
    const auto& top = planner.Placements();
    SampleMap map;
    map.fileName = QStringLiteral("TwinCities.map");
    map.side = side;
    map.blocks = Joined({top, PlanSymmetry::HalfTurn(top, planner, side)});
    const QPoint s = Site(hq);
    // Mirroring a cell across both axes is the same as a half turn, so the second start matches
    // the bottom half's copy of the headquarters.
    map.starts = {s, PlanSymmetry::MirrorY(PlanSymmetry::MirrorX(s, side), side)};
    map.summary = QStringLiteral("two players, two towns across a slum belt");
    return map;
}

SampleMap SampleMaps::Crossroads() const {
    // Six gangs round a downtown where two avenues of shops cross.
    const int side = 96;
    CityPlanner planner(mDesigns, side, side, 96);
    planner.SetZones([](int x, int y) {
        const double d = Distance(x, y, 48, 48) + 8 * (Noise(x, y, 9, 96) - 0.5);
        // The avenues are 8-cell bands through the centre, 44..52 on each axis. The tests run in
        // order, so downtown takes priority over an avenue. An avenue stretches the middle class
        // out to distance 40, beyond the ring test at 28.
        const bool avenue = (x >= 44 && x < 52) || (y >= 44 && y < 52);
        if (d < 14) return CityPlanner::kCenter;
        if (avenue && d < 40) return CityPlanner::kMiddle;
        if (d < 28) return CityPlanner::kMiddle;
        if (Noise(x, y, 6, 97) > 0.82) return CityPlanner::kLot;
        return CityPlanner::kSlum;
    });
    const Placement sites[] = {{12, 12, 10}, {40, 4, 9},  {76, 12, 4},
                               {76, 72, 37}, {40, 80, 9}, {8, 72, 8}};
    // All these reservations come before FillRest, which tiles around them.
    for (const Placement& p : sites) planner.Reserve(p.x, p.y, p.type);
    planner.Reserve(40, 40, 33);
    planner.FillRest();
    SampleMap map;
    map.fileName = QStringLiteral("Crossroads.map");
    map.side = side;
    map.blocks = planner.Placements();
    for (const Placement& p : sites) map.starts.push_back(Site(p));
    map.summary = QStringLiteral("six players in the slums round a downtown");
    return map;
}

SampleMap SampleMaps::BigCity() const {
    // A metropolis: a large downtown, two smaller centres, parks, suburbs and
    // wide slums, with sixteen headquarters on a ring round downtown.
    const int side = 200;
    CityPlanner planner(mDesigns, side, side, 200);
    planner.SetZones([](int x, int y) {
        const double d = Distance(x, y, 100, 100) + 14 * (Noise(x, y, 14, 200) - 0.5);
        const double east = Distance(x, y, 162, 44);
        const double west = Distance(x, y, 40, 156);
        if (d < 22 || east < 9 || west < 9) return CityPlanner::kCenter;
        if (Distance(x, y, 132, 132) < 9 || Distance(x, y, 64, 62) < 7) return CityPlanner::kPark;
        if (d < 50 || east < 24 || west < 24) return CityPlanner::kMiddle;
        if (d > 78 && Noise(x, y, 8, 201) > 0.8) return CityPlanner::kLot;
        return CityPlanner::kSlum;
    });
    planner.Reserve(96, 96, 33);
    // The rows give block types by zone: row 0 for the outer ring, row 1 for the inner
    // middle-class ring. k / 2 % 5 moves one column every second headquarters, so k = 0..15 uses
    // columns 0,0,1,1,2,2,3,3,4,4,0,0,1,1,2,2.
    const int byZone[3][5] = {{4, 10, 37, 8, 9}, {16, 21, 23, 20, 16}, {28, 29, 30, 31, 32}};
    SampleMap map;
    for (int k = 0; k < 16; ++k) {
        // Sixteen directions 22.5° apart, offset by half a step. Even k sit at radius 44 and odd k
        // at 72.
        const double angle = (k * 22.5 + 11.25) * std::numbers::pi / 180;
        const double r = k % 2 ? 72 : 44;
        const double px = 100 + r * std::cos(angle);
        const double py = 100 + r * std::sin(angle);
        const bool middle = r < 50;
        const int type = byZone[middle ? 1 : 0][k / 2 % 5];
        const BlockDesign& d = planner.Design(type);
        // Centres the block on the ring point and snaps it to the 4-cell unit grid. Example: k = 0
        // gives px ≈ 143.2 and py ≈ 108.6 for type 16, which is 8 x 8, so x = round(139.2 / 4) * 4
        // = 140 and y = round(104.6 / 4) * 4 = 104.
        const int x = int(std::lround((px - d.width / 2.0) / 4)) * 4;
        const int y = int(std::lround((py - d.height / 2.0) / 4)) * 4;
        // A placement that Reserve refuses is dropped along with its start, so the map can end up
        // with fewer than sixteen starts.
        if (!planner.Reserve(x, y, type)) continue;
        // k % 4 picks which of the design's sites serves as the start.
        map.starts.push_back(Site({x, y, type}, k % 4));
    }
    planner.FillRest();
    map.fileName = QStringLiteral("BigCity200.map");
    map.side = side;
    map.blocks = planner.Placements();
    map.summary = QStringLiteral("sixteen players round a metropolis");
    return map;
}

bool SampleMaps::Realise(const SampleMap& plan, VX_Map& map, QString& error) {
    // Each step stops at the first failure and reports it through error.
    if (map.ChangeSize(plan.side, plan.side) != VX_Map::ResizeResult::Resized) {
        error = QStringLiteral("%1: the size %2 is refused").arg(plan.fileName).arg(plan.side);
        return false;
    }
    for (const Placement& p : plan.blocks) {
        if (!map.CheckBlock(p.x, p.y, p.type)) {
            error = QStringLiteral("%1: block %2 at %3,%4 does not fit")
                        .arg(plan.fileName)
                        .arg(p.type)
                        .arg(p.x)
                        .arg(p.y);
            return false;
        }
        // Map sides here are at most 200, so the coordinates fit in int16_t.
        map.AddBlock(int16_t(p.x), int16_t(p.y), int16_t(p.type));
    }
    for (const QPoint& s : plan.starts) {
        // A nonzero IsStartPoint means the cell already holds a start, so duplicates are refused,
        // as are cells that CheckStartPoint rejects.
        if (!map.CheckStartPoint(s.x(), s.y()) || map.IsStartPoint(s.x(), s.y()) != 0) {
            error = QStringLiteral("%1: start point %2,%3 is not on a free site")
                        .arg(plan.fileName)
                        .arg(s.x())
                        .arg(s.y());
            return false;
        }
        map.AddStartPoint(int16_t(s.x()), int16_t(s.y()));
    }
    const QString report = map.CheckMap();
    // Any text other than this exact report from CheckMap is passed on as the error.
    if (report != QStringLiteral("No errors found.")) {
        error = plan.fileName + QStringLiteral(": ") + report;
        return false;
    }
    return true;
}

bool SampleMaps::Save(VX_Map& map, const QString& path, QString& error) {
    // The writer keeps a backup of a file it replaces; writing into a fresh
    // folder and copying keeps the data folder free of backups.
    QTemporaryDir dir;
    const QString temporary = dir.filePath(QStringLiteral("sample.map"));
    if (!dir.isValid() || !map.SaveFile(temporary)) {
        error = QStringLiteral("cannot save %1").arg(path);
        return false;
    }
    // QFile::copy does not overwrite an existing file, so the old one is removed first.
    QFile::remove(path);
    if (!QFile::copy(temporary, path)) {
        error = QStringLiteral("cannot copy the map to %1").arg(path);
        return false;
    }
    return true;
}
