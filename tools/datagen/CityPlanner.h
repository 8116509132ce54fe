#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>
#include <vector>

#include "BlockDesign.h"
#include "SplitMix64.h"

// One block of a planned map: its top-left cell and its type.
struct Placement {
    int x = 0;
    int y = 0;
    int type = 0;
};

// Tiles a rectangle of cells with blocks, district by district. The caller
// says which district each 4 x 4 unit belongs to; the planner fills every
// unit with blocks of that district, larger ones where they fit inside it,
// drawn from a seeded generator so that the same seed gives the same city.
class CityPlanner {
public:
    // District codes of the zone function.
    static constexpr char kSlum = 'S';
    static constexpr char kMiddle = 'M';
    static constexpr char kCenter = 'C';
    static constexpr char kPark = 'P';  // middle-class parks only
    static constexpr char kLot = 'L';   // empty lots
    static constexpr int kEmptyLotType = 34;

    using ZoneFunction = std::function<char(int cellX, int cellY)>;

    // Width and height in cells, multiples of 4.
    CityPlanner(std::vector<BlockDesign> designs, int widthCells, int heightCells, uint64_t seed);

    // The district of the unit whose top-left cell is given.
    void SetZones(ZoneFunction zone) { mZone = std::move(zone); }
    // Places a block at a cell that must be a multiple of 4 and free.
    bool Reserve(int x, int y, int type);
    // Fills every free unit.
    void FillRest();

    const std::vector<Placement>& Placements() const { return mPlacements; }
    const BlockDesign& Design(int type) const;

private:
    uint64_t Next();
    double Random() { return double(Next() >> 11) / double(uint64_t(1) << 53); }
    bool Fits(int ux, int uy, const BlockDesign& d, char zone) const;
    int ChooseType(int ux, int uy, char zone);
    void Mark(int ux, int uy, const BlockDesign& d);
    char ZoneOf(int ux, int uy) const { return mZone ? mZone(ux * 4, uy * 4) : kSlum; }

    std::vector<BlockDesign> mDesigns;
    int mUnitsX;
    int mUnitsY;
    std::vector<char> mUsed;
    std::vector<Placement> mPlacements;
    ZoneFunction mZone;
    SplitMix64 mRandom;
};

// Map-wide transformations of a plan, for maps that are fair by symmetry.
namespace PlanSymmetry {
// Mirrors left to right within a map of the given width.
std::vector<Placement> MirrorX(const std::vector<Placement>& plan, const CityPlanner& planner,
                               int mapWidth);
std::vector<Placement> MirrorY(const std::vector<Placement>& plan, const CityPlanner& planner,
                               int mapHeight);
// Turns by half a turn within a square map of the given side.
std::vector<Placement> HalfTurn(const std::vector<Placement>& plan, const CityPlanner& planner,
                                int side);
// The same for a cell (a start point).
QPoint MirrorX(QPoint cell, int mapWidth);
QPoint MirrorY(QPoint cell, int mapHeight);
}  // namespace PlanSymmetry
