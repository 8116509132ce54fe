#include "CityCatalogue.h"

#include "BlockInfo.h"

namespace {

constexpr int kUnit = CityCatalogue::kUnit;

// Types of the shipped catalogue that a city uses in its own way.
constexpr int kLotType = 34;        // the editor's fill type, the only one without a district
constexpr int kVacantLotType = 11;  // a burnt-out slum lot: empty ground too
constexpr int kParkType = 22;
constexpr int kPocketParkType = 13;
constexpr int kSquareType = 33;  // the central square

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
// size (tenths).
int LandmarkTenths(int type) {
    switch (type) {
        case 1:  // junk yard
            return 6;
        case kVacantLotType:
            return 5;
        case 17:  // school
            return 3;
        case 18:  // strip malls
        case 19:
            return 6;
        case 25:  // fountain plaza
            return 5;
        default:
            return 10;
    }
}

// Headquarters blocks stand their players on one of their four middle cells;
// those four are closed under every mirror and turn of the block.
bool HasMiddleSites(const BlockInfo& info, int type) {
    const int w = info.X_Size(type);
    const int h = info.Y_Size(type);
    int found = 0;
    for (const BlockInfo::Offset& o : info.StartOffsets(type)) {
        const int c = int(o.column);
        const int r = int(o.row);
        if (c == o.column && r == o.row && (c == w / 2 - 1 || c == w / 2) &&
            (r == h / 2 - 1 || r == h / 2))
            ++found;
    }
    return found == 4 && int(info.StartOffsets(type).size()) == 4;
}

}  // namespace

CityCatalogue::CityCatalogue(const BlockInfo& info) : mTwins(info) {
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
        type.weight = SizeWeight(type.uw * type.uh) * LandmarkTenths(t);
        const bool district = type.district >= kSlum && type.district <= kCenter;
        if (t == kLotType && type.uw == 1 && type.uh == 1) mLot = t;
        if (t == kVacantLotType && type.district == kSlum && !type.sites) mVacantLot = t;
        if (t == kParkType && type.district == kMiddle && !type.sites) mPark = t;
        if (t == kPocketParkType && type.district == kMiddle && !type.sites) mPocketPark = t;
        if (t == kSquareType && type.district == kCenter && !type.sites) mSquare = t;
        if (!district) continue;
        if (int(mIndex.size()) <= t) mIndex.resize(size_t(t) + 1, -1);
        mIndex[size_t(t)] = int(mAll.size());
        mAll.push_back(type);
        if (type.sites && HasMiddleSites(info, t)) mSites.push_back(type);
        if (!type.sites && t != mPark && t != mPocketPark && t != mSquare) mFill.push_back(type);
    }
}

bool CityCatalogue::Complete() const {
    if (mLot < 0) return false;
    for (int d = kSlum; d <= kCenter; ++d)
        if (SiteTypes(d, 2, 2).empty()) return false;
    return true;
}

const CityCatalogue::Type* CityCatalogue::Find(int type) const {
    if (type < 0 || type >= int(mIndex.size()) || mIndex[size_t(type)] < 0) return nullptr;
    return &mAll[size_t(mIndex[size_t(type)])];
}

std::vector<int> CityCatalogue::SiteTypes(int district, int uw, int uh) const {
    std::vector<int> types;
    for (const Type& t : mSites)
        if (t.district == district && t.uw == uw && t.uh == uh) types.push_back(t.type);
    return types;
}

int CityCatalogue::StreetType(int district, bool horizontal, int units) const {
    // The commonest type of that shape: row houses, strip malls, boulevards
    // for three units; the district's plain blocks for fewer.
    const Type* best = nullptr;
    for (const Type& t : mFill) {
        const int along = horizontal ? t.uw : t.uh;
        const int across = horizontal ? t.uh : t.uw;
        if (t.district != district || along != units || across != 1) continue;
        if (!best || t.weight > best->weight) best = &t;
    }
    return best ? best->type : -1;
}
