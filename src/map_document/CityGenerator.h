#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

#include "CityPlan.h"
#include "CitySettings.h"

class BlockInfo;
class CityCatalogue;
class Prompt;
class VX_Map;

// Plans a city from the block catalogue with a plan at the scale of the map
// (a style: ring, cross, twin or satellites, chosen by the seed unless named),
// its districts taken from the nearest of its downtowns, its avenues lined
// with long blocks, and one headquarters per player; a few more headquarters
// sites, parks and empty lots in measured amounts.
//
// Fairness comes in two ways. When the players form one orbit of the symmetry
// (two players mirrored or turned, four turned or mirrored both ways, eight
// mirrored and turned), every player's part is the same part mirrored or
// turned. Otherwise the players stand on a ring round the centre, all at
// nearly the same distance from it, and the city within a radius of each is
// one district without lots or other headquarters sites, so every player
// sees the same ground nearby.
//
// Only integer arithmetic and the generator's own random numbers are used:
// the same settings give the same plan on every machine.
class CityGenerator {
public:
    static constexpr int kFairRadius = CityRules::kFairRadius;
    static constexpr int kMinSpacing = CityRules::kMinSpacing;

    explicit CityGenerator(const BlockInfo& catalogue);
    ~CityGenerator();

    // False with a sentence in refusal that says why and what would work.
    bool Plan(const CitySettings& settings, CityPlan& plan, QString& refusal) const;

private:
    std::unique_ptr<CityCatalogue> mCatalogue;
};

// A new map holding a planned city: it passes the map check, has nothing to
// undo and counts as changed (it is in no file yet).
std::unique_ptr<VX_Map> CityMap(const CityPlan& plan, const BlockInfo& catalogue, Prompt& prompt);

// The same for the city of the settings; null with the reason in refusal
// when the city cannot be made.
std::unique_ptr<VX_Map> GenerateCity(const CitySettings& settings, const BlockInfo& catalogue,
                                     Prompt& prompt, QString& refusal);
std::unique_ptr<VX_Map> GenerateCity(QSize size, int players, uint64_t seed, CitySymmetry symmetry,
                                     const BlockInfo& catalogue, Prompt& prompt, QString& refusal);
