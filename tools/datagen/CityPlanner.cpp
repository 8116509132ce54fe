#include "CityPlanner.h"

#include <stdexcept>

namespace {

// How often a block of a size is chosen where it fits: large blocks are worth
// more than their count suggests, so districts do not break into crumbs.
double SizeWeight(const BlockDesign& d) {
    const int area = d.width * d.height / 16;
    switch (area) {
        case 1:
            return 2.0;
        case 2:
            return 2.5;
        case 3:
            return 1.2;
        case 4:
            return 3.0;
        case 6:
            return 2.0;
        default:
            return 1.6;
    }
}

// Landmarks (schools, parks, fountains) are rarer than ordinary blocks of
// their size, except in a park zone, where the big park is wanted.
double Weight(const BlockDesign& d, char zone) {
    if (zone == CityPlanner::kPark && d.type == 22) return 8.0;
    switch (d.type) {
        case 1:
            return 0.6 * SizeWeight(d);  // junk yard
        case 13:
            return 0.3 * SizeWeight(d);  // pocket park
        case 17:
            return 0.3 * SizeWeight(d);  // school
        case 18:
        case 19:
            return 0.6 * SizeWeight(d);  // strip mall
        case 25:
            return 0.5 * SizeWeight(d);  // fountain plaza
        case 33:
            return 0.4 * SizeWeight(d);  // central square
        default:
            return SizeWeight(d);
    }
}

bool Belongs(const BlockDesign& d, char zone) {
    if (zone == CityPlanner::kLot) return d.type == CityPlanner::kEmptyLotType;
    // A park zone holds the big park where it fits and houses elsewhere.
    if (zone == CityPlanner::kPark && d.type == 22) return true;
    if (!d.sites.empty()) return false;  // headquarters sites are placed on purpose
    const char district = zone == CityPlanner::kPark ? CityPlanner::kMiddle : zone;
    return d.classLetter == district;
}

}  // namespace

CityPlanner::CityPlanner(std::vector<BlockDesign> designs, int widthCells, int heightCells,
                         uint64_t seed)
    : mDesigns(std::move(designs)),
      mUnitsX(widthCells / 4),
      mUnitsY(heightCells / 4),
      mUsed(size_t(mUnitsX * mUnitsY), 0),
      mRandom(seed * 0x9E3779B97F4A7C15ull + 1) {}

uint64_t CityPlanner::Next() {
    return mRandom.Next();
}

const BlockDesign& CityPlanner::Design(int type) const {
    for (const BlockDesign& d : mDesigns)
        if (d.type == type) return d;
    throw std::out_of_range("unknown block type");
}

bool CityPlanner::Fits(int ux, int uy, const BlockDesign& d, char zone) const {
    const int w = d.width / 4;
    const int h = d.height / 4;
    if (ux + w > mUnitsX || uy + h > mUnitsY) return false;
    for (int y = uy; y < uy + h; ++y)
        for (int x = ux; x < ux + w; ++x) {
            if (mUsed[size_t(y * mUnitsX + x)]) return false;
            if (zone != 0 && ZoneOf(x, y) != zone) return false;
        }
    return true;
}

void CityPlanner::Mark(int ux, int uy, const BlockDesign& d) {
    for (int y = uy; y < uy + d.height / 4; ++y)
        for (int x = ux; x < ux + d.width / 4; ++x) mUsed[size_t(y * mUnitsX + x)] = 1;
    mPlacements.push_back({ux * 4, uy * 4, d.type});
}

bool CityPlanner::Reserve(int x, int y, int type) {
    const BlockDesign& d = Design(type);
    if (x % 4 != 0 || y % 4 != 0 || !Fits(x / 4, y / 4, d, 0)) return false;
    Mark(x / 4, y / 4, d);
    return true;
}

int CityPlanner::ChooseType(int ux, int uy, char zone) {
    // Now and then a lot stands empty, more often in the slums.
    const double lotChance = zone == kSlum ? 0.06 : zone == kMiddle ? 0.015 : 0.0;
    if (Random() < lotChance) return kEmptyLotType;
    std::vector<const BlockDesign*> fitting;
    double total = 0;
    for (const BlockDesign& d : mDesigns) {
        if (Belongs(d, zone) && Fits(ux, uy, d, zone)) {
            fitting.push_back(&d);
            total += Weight(d, zone);
        }
    }
    if (fitting.empty()) return kEmptyLotType;  // a 4 x 4 lot always fits a free unit
    double pick = Random() * total;
    for (const BlockDesign* d : fitting) {
        pick -= Weight(*d, zone);
        if (pick < 0) return d->type;
    }
    return fitting.back()->type;
}

void CityPlanner::FillRest() {
    for (int uy = 0; uy < mUnitsY; ++uy)
        for (int ux = 0; ux < mUnitsX; ++ux) {
            if (mUsed[size_t(uy * mUnitsX + ux)]) continue;
            Mark(ux, uy, Design(ChooseType(ux, uy, ZoneOf(ux, uy))));
        }
}

namespace PlanSymmetry {

std::vector<Placement> MirrorX(const std::vector<Placement>& plan, const CityPlanner& planner,
                               int mapWidth) {
    std::vector<Placement> out;
    for (const Placement& p : plan)
        out.push_back({mapWidth - p.x - planner.Design(p.type).width, p.y, p.type});
    return out;
}

std::vector<Placement> MirrorY(const std::vector<Placement>& plan, const CityPlanner& planner,
                               int mapHeight) {
    std::vector<Placement> out;
    for (const Placement& p : plan)
        out.push_back({p.x, mapHeight - p.y - planner.Design(p.type).height, p.type});
    return out;
}

std::vector<Placement> HalfTurn(const std::vector<Placement>& plan, const CityPlanner& planner,
                                int side) {
    return MirrorY(MirrorX(plan, planner, side), planner, side);
}

QPoint MirrorX(QPoint cell, int mapWidth) {
    return QPoint(mapWidth - 1 - cell.x(), cell.y());
}
QPoint MirrorY(QPoint cell, int mapHeight) {
    return QPoint(cell.x(), mapHeight - 1 - cell.y());
}

}  // namespace PlanSymmetry
