#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "MapSymmetry.h"

class VX_Map;

// How even a map is for its players: for every start point its distance to
// the map's centre and to the nearest other start point, the cells of each
// district and the headquarters sites within a radius, and for the map the
// share of blocks whose mirror or turned counterpart stands where the chosen
// symmetry puts it. Whole numbers throughout (distances in tenths of a cell),
// so the same map always gives the same figures and an exactly symmetric map
// gives spreads of exactly 0.
class FairnessReport {
public:
    static constexpr int kDefaultRadius = 16;
    // The districts, by the catalogue's class numbers 1, 2 and 3.
    static constexpr int kDistricts = 3;

    struct Row {
        int number = 0;  // the start point's number (list position)
        int x = 0;
        int y = 0;
        int centreTenths = 0;
        int nearestTenths = -1;  // -1: no other start point
        std::array<int, kDistricts> districtCells{};
        int sites = 0;  // headquarters sites (blocks that permit start points)
    };
    // Largest less smallest over the start points, column by column.
    struct Spread {
        int centreTenths = 0;
        int nearestTenths = 0;
        std::array<int, kDistricts> districtCells{};
        int sites = 0;
    };

    // The report for a map; without a symmetry, the one that most blocks
    // follow (the first of x, y, xy, turn2, turn4 on a tie).
    FairnessReport(const VX_Map& map, int radius = kDefaultRadius,
                   std::optional<MapSymmetry> symmetry = std::nullopt);

    int Radius() const { return mRadius; }
    MapSymmetry Symmetry() const { return mSymmetry; }
    const std::vector<Row>& Rows() const { return mRows; }
    const Spread& Spreads() const { return mSpread; }
    int Blocks() const { return mBlocks; }
    // Blocks whose every counterpart under the symmetry stands on the map.
    int MatchedBlocks() const { return mMatched; }
    // The share of matched blocks in tenths of a percent (1000 = all).
    int MatchedPerMille() const;

    // The report as a table of plain lines.
    QString Text() const;
    // The same lines one at a time (each with its line end), for a report
    // too long to hold as one text.
    void ForEachLine(const std::function<void(const QString&)>& sink) const;
    // A number of tenths as text: 123 gives "12.3".
    static QString Tenths(int tenths);
    // "S", "M", "C".
    static QString DistrictLetter(int index);

private:
    void MeasureStartPoints(const VX_Map& map);
    static int CountMatched(const VX_Map& map, MapSymmetry symmetry);

    int mRadius;
    MapSymmetry mSymmetry;
    std::vector<Row> mRows;
    Spread mSpread;
    int mBlocks = 0;
    int mMatched = 0;
};
