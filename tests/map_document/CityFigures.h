#pragma once
// The figures by which a generated city is judged beside the hand-made
// sample maps: how far apart and how evenly the players stand, how many
// headquarters sites, parks and empty lots it has, and how its ground is
// shared among the districts.
#include <QPoint>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "FairnessReport.h"
#include "VX_Map.h"

struct CityFigures {
    int side = 0;
    int players = 0;
    std::vector<QPoint> starts;
    double nearest = 0;           // the least distance between two start points, cells
    double centreSpread = 0;      // of the start points' distances to the map's centre, cells
    int nearestSpreadTenths = 0;  // of the distances to the nearest other start point
    int sitesSpread = 0;          // headquarters sites within 16 cells, largest less smallest
    std::array<int, FairnessReport::kDistricts> districtSpread{};  // cells within 16 cells
    double siteBlocksPerPlayer = 0;
    double emptyShare = 0;     // vacant slum lots and empty lots, of the map's cells
    double slumShare = 0;      // slum blocks (vacant lots among them), of the map's cells
    double parkShare = 0;      // parks and pocket parks, of the map's cells
    std::map<int, int> types;  // blocks of each type

    // The nearest distance as a part of the side over the root of the players.
    double NearestRatio() const { return nearest / (side / std::sqrt(double(players))); }
};

// The catalogue's types that the figures name.
namespace CityTypes {
constexpr int kVacantLot = 11;
constexpr int kPocketPark = 13;
constexpr int kPark = 22;
constexpr int kEmptyLot = 34;
// Every upright type with its lying twin: tenements, row houses, two houses,
// strip malls, slim towers, boulevards, and the headquarters sites of 8 x 12.
constexpr std::array<std::pair<int, int>, 9> kUprightLying{
    {{2, 3}, {6, 7}, {14, 15}, {18, 19}, {26, 27}, {35, 36}, {8, 9}, {20, 21}, {30, 31}}};
}  // namespace CityTypes

inline CityFigures MeasureCity(const VX_Map& map, int radius = FairnessReport::kDefaultRadius) {
    CityFigures f;
    f.side = map.X_Size();
    const BlockInfo& info = map.Catalogue();
    map.StartPointList().ForEach([&](const Start_Point& s) { f.starts.emplace_back(s.X, s.Y); });
    f.players = int(f.starts.size());
    f.nearest = 1e9;
    for (size_t i = 0; i < f.starts.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const QPoint d = f.starts[i] - f.starts[j];
            f.nearest = std::min(f.nearest, std::hypot(d.x(), d.y()));
        }
    const FairnessReport report(map, radius);
    f.centreSpread = report.Spreads().centreTenths / 10.0;
    f.nearestSpreadTenths = report.Spreads().nearestTenths;
    f.sitesSpread = report.Spreads().sites;
    f.districtSpread = report.Spreads().districtCells;
    int siteBlocks = 0;
    long empty = 0, slum = 0, parks = 0;
    map.BlockList().ForEach([&](const Block& b) {
        const int t = b.Block_Type;
        const long area = long(info.X_Size(t)) * info.Y_Size(t);
        ++f.types[t];
        if (!info.StartOffsets(t).empty()) ++siteBlocks;
        if (t == CityTypes::kVacantLot || t == CityTypes::kEmptyLot) empty += area;
        if (info.Class(t) == 1) slum += area;
        if (t == CityTypes::kPocketPark || t == CityTypes::kPark) parks += area;
    });
    const double cells = double(map.X_Size()) * map.Y_Size();
    f.siteBlocksPerPlayer = f.players ? double(siteBlocks) / f.players : 0;
    f.emptyShare = empty / cells;
    f.slumShare = slum / cells;
    f.parkShare = parks / cells;
    return f;
}
