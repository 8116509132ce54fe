#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "CitySymmetry.h"

class BlockInfo;
class Prompt;
class VX_Map;

// What a city is made from: its size in cells, the number of players, the
// seed and the symmetry asked for.
struct CitySettings {
    int width = 128;
    int height = 128;
    int players = 4;
    uint64_t seed = 1;
    CitySymmetry symmetry = CitySymmetry::Auto;
};

// A planned city: the blocks in list order and the start points in player
// order, with the symmetry it was built with.
struct CityPlan {
    struct Placed {
        int x = 0;
        int y = 0;
        int type = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<Placed> blocks;
    std::vector<QPoint> starts;
    CitySymmetry symmetry = CitySymmetry::None;  // the one used
    bool exact = false;                          // every player's part of the city is the same
};

// Plans a city from the block catalogue: the center district at the middle,
// the middle-class district round it, slums outward, with parks and empty lots
// through them, every block of its district's class, and one headquarters
// block per player.
//
// Fairness comes in two ways. When the players form one orbit of the symmetry
// (two players mirrored or turned, four turned or mirrored both ways, eight
// mirrored and turned), every player's part is the same part mirrored or
// turned. Otherwise the headquarters stand on the points of a square lattice,
// each next to another at the lattice spacing, and the city within the fair
// radius of each is one district without lots, so every player sees the same.
//
// Only integer arithmetic and the generator's own random numbers are used:
// the same settings give the same plan on every machine.
class CityGenerator {
public:
    // The radius, in cells, within which every player sees the same city.
    static constexpr int kFairRadius = 16;
    // The least distance, in cells, between two start points.
    static constexpr int kMinSpacing = 16;

    explicit CityGenerator(const BlockInfo& catalogue);
    ~CityGenerator();

    // False with a sentence in refusal that says why and what would work.
    bool Plan(const CitySettings& settings, CityPlan& plan, QString& refusal) const;

    // The catalogue as the generator reads it (defined beside the planner).
    class Catalogue;

private:
    std::unique_ptr<Catalogue> mCatalogue;
};

// A new map of the given size holding the generated city: it passes the map
// check, has nothing to undo and counts as changed (it is in no file yet).
// Null with the reason in refusal when the city cannot be made.
std::unique_ptr<VX_Map> GenerateCity(QSize size, int players, uint64_t seed, CitySymmetry symmetry,
                                     const BlockInfo& catalogue, Prompt& prompt, QString& refusal);
