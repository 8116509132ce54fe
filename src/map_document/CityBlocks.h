#pragma once

#include <QRect>
#include <map>
#include <vector>

#include "CityPlan.h"

class CityCatalogue;
class DistrictGrid;
class SplitMix64;
struct PlayerLayout;
struct TownPlan;

// The blocks of a city, placed on its grid of units in the order that gives
// each its part: the players' headquarters, the central square, the avenues'
// long blocks, a few more headquarters sites at matching places for every
// player, parks spaced apart, and last the fill of every unit left. A block
// goes in with its images under the city's symmetry (each the catalogue's
// mirrored or turned twin), so the city keeps its symmetry at every step.
class CityBlocks {
public:
    CityBlocks(const CityCatalogue& catalogue, const DistrictGrid& grid);

    // Each player's headquarters: a type of its district and footprint, the
    // same for every player (or its twin).
    void PlaceHeadquarters(const PlayerLayout& players, SplitMix64& random);
    void PlaceSquare(const QRect& units);
    void LayAvenues(const TownPlan& plan);
    // Up to `perPlayer` more headquarters sites for every player, each one
    // at the same place in every player's part of the city, away from all
    // players' start points. Returns how many each player got.
    int PlaceMoreSites(const PlayerLayout& players, int perPlayer, SplitMix64& random);
    // Parks and pocket parks in the middle class, spaced apart, up to a number
    // of cells in all.
    void PlaceParks(int cells, SplitMix64& random);
    // Every unit left, with empty ground up to a number of cells in all
    // (counting what is empty already).
    void Fill(int emptyCells, SplitMix64& random);

    const std::vector<CityPlan::Placed>& Blocks() const { return mBlocks; }

private:
    // What has been placed so far, to go back to.
    struct Snapshot {
        std::vector<uint8_t> used;
        std::vector<CityPlan::Placed> blocks;
        std::map<int, int> count;
        std::vector<QPoint> sites;
        int empty = 0;
    };
    Snapshot Save() const;
    void Restore(const Snapshot& snapshot);
    size_t At(int ux, int uy) const;
    bool Free(const QRect& r) const;
    // Whether a block of a zone fits: free units, all of that zone.
    bool Fits(const QRect& r, int zone) const;
    // Whether the block's images each are the block itself or lie apart
    // from the others, each with a twin in the catalogue.
    bool OrbitFits(const QRect& r, int type) const;
    // Places a block and its images; the number of blocks placed.
    int PlaceOrbit(const QRect& r, int type);
    // Where a site block for the player at a start could stand: off every
    // player's ground, free, of one district.
    bool SiteFits(const QRect& r, const PlayerLayout& players) const;
    // One more site for every orbit of players, of a footprint in units (in
    // a district, when one is given); the sites placed when `place` says so.
    // The district of the first player's site; 0 when there is no room.
    int PlaceSites(const PlayerLayout& players, QSize shape, SplitMix64& random, bool place,
                   int district = 0);
    // A headquarters type for a place, of its district; -1 when none fits.
    int SiteType(const QRect& r, SplitMix64& random) const;
    bool SiteOrbitFits(const QRect& r, const PlayerLayout& players,
                       const std::vector<QRect>& chosen) const;
    int ChooseFill(int ux, int uy, int emptyLeft, SplitMix64& random) const;
    int Area(int type) const;

    const CityCatalogue& mCat;
    const DistrictGrid& mGrid;
    int mW;
    int mH;
    std::vector<uint8_t> mUsed;
    std::vector<CityPlan::Placed> mBlocks;
    std::map<int, int> mCount;   // blocks of each type so far
    std::vector<QPoint> mParks;  // the middles of the parks, in half cells
    std::vector<QPoint> mSites;  // the middles of the headquarters sites, in half cells
    int mEmpty = 0;              // cells of empty ground so far
};
