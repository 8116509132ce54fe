#pragma once

#include <QRect>
#include <climits>
#include <cstdint>
#include <vector>

#include "CitySettings.h"

class CityGroup;
struct PlayerLayout;
struct TownPlan;

// The districts of a city on its grid of units (4 x 4 cells): downtown, the
// middle class, the slums and, among the slums, empty lots. Each unit's
// district comes from its nearest centre of the plan, the edges wandering
// with the seed's noise; the shares of the districts are set for the whole
// map. Ground that must stay as it is (the players' headquarters and the
// ground round ring players) is locked. Every change keeps the city's
// symmetry: a unit and its images change together.
class DistrictGrid {
public:
    enum Zone : uint8_t { kNoZone = 0, kSlum = 1, kMiddle = 2, kCenter = 3, kLot = 4 };

    DistrictGrid(const CitySettings& settings, const CityGroup& group);

    // How near each unit lies to the plan's centres, with the seed's noise.
    void DrawField(const TownPlan& plan, uint64_t seed);
    // The units within a radius of each player's start cell (and the
    // headquarters) become one district, locked and kept plain: no lots, no
    // other headquarters sites. Radius 0 locks the headquarters alone.
    void LockGround(const PlayerLayout& players, int radius, int district);
    // How many units that ground would take, with the units nearer the
    // centres than `middleWithin` (a field value) when it is given.
    int GroundUnits(const PlayerLayout& players, int radius, int middleWithin = 0) const;
    // Where the middle class may stand, by the field (see FieldAt): units
    // nearer the centres than `within` are never slums, units as far as
    // `until` or farther never the middle class.
    struct MiddleReach {
        int within = 0;
        int until = INT32_MAX;
    };
    // Downtown for the nearest units, then the middle class, then slums, in
    // thousandths of the map's units (locked units counted as they are).
    void AssignDistricts(int centrePermille, int middlePermille, MiddleReach reach);
    // How near a unit lies to the plan's centres: thousandths of the nearest
    // centre's size, with the noise.
    int FieldAt(int ux, int uy) const { return mField[At(ux, uy)]; }
    // Every downtown's middle is downtown, whatever the noise says, and
    // stays so.
    void ForceDowntowns(const TownPlan& plan);
    // The headquarters of players that are images of each other all take the
    // district at the first one's start.
    void LockHeadquarters(const PlayerLayout& players);
    // No district one unit wide between two others.
    void WidenThinDistricts();
    // Keeps the slums' share (thousandths of the map's units) between two
    // bounds: the middle class farthest from the centres goes over to the
    // slums beside it, or the slums nearest the centres to the middle class
    // beside them, a unit at a time where it leaves no thin strip.
    void KeepSlumShare(int least, int most);
    void MarkAvenues(const TownPlan& plan);
    // Empty lots among the slums, about `units` of them, each with slums on
    // all four sides; where there are not `least` such places, lots in the
    // slums and the middle class wherever the ground is free.
    void ScatterLots(int units, int least, uint64_t seed);

    int UnitsWide() const { return mW; }
    int UnitsHigh() const { return mH; }
    const CityGroup& Group() const { return mGroup; }
    int ZoneAt(int ux, int uy) const { return mZone[At(ux, uy)]; }
    // The district of a unit: lots stand among the slums.
    int DistrictAt(int ux, int uy) const;
    bool Locked(int ux, int uy) const { return mLocked[At(ux, uy)] != 0; }
    bool Plain(int ux, int uy) const { return mPlain[At(ux, uy)] != 0; }
    bool Avenue(int ux, int uy) const { return mAvenue[At(ux, uy)] != 0; }
    // Whether the units of a rectangle lie in one zone.
    bool Uniform(const QRect& r) const;
    // Units of a zone on the whole map.
    int Count(int zone) const;
    // The slums' share of the map's units, lots among them, in thousandths.
    int SlumPermille() const;

private:
    size_t At(int ux, int uy) const { return size_t(uy * mW + ux); }
    bool Inside(int ux, int uy) const { return ux >= 0 && uy >= 0 && ux < mW && uy < mH; }
    // Calls f(ux, uy, nearStart) for every unit of the players' home ground:
    // their headquarters units (nearStart false), then, where radius > 0, every
    // unit with a cell within radius of a start point (nearStart true).
    template <typename F>
    void ForEachHomeUnit(const PlayerLayout& players, int radius, F f) const;
    // The number of distinct images of a unit.
    int OrbitSize(int ux, int uy) const;
    void SetOrbit(int ux, int uy, int zone);
    // Whether a unit's district has another on both sides, left and right
    // (across) or above and below.
    bool Thin(int ux, int uy, bool across) const;
    bool JoinNeighbours();
    bool GrowThin();
    bool MergeThin();
    // One unit of `from` beside `to` goes over to it; false when none may.
    bool ShiftOne(int from, int to, bool farthestFirst);

    const CitySettings& mS;
    const CityGroup& mGroup;
    int mW;
    int mH;
    std::vector<int> mField;  // thousandths of the nearest centre's size, noise included
    std::vector<uint8_t> mZone;
    std::vector<uint8_t> mLocked;
    std::vector<uint8_t> mPlain;
    std::vector<uint8_t> mAvenue;
};
