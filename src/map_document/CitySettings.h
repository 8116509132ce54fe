#pragma once

#include <cstdint>

#include "CityStyle.h"
#include "CitySymmetry.h"

// What every generated city keeps to.
namespace CityRules {
// The radius, in cells, within which players are compared.
constexpr int kFairRadius = 16;
// The least distance, in cells, between two start points.
constexpr int kMinSpacing = 16;
}  // namespace CityRules

// What a city is made from: its size in cells, the number of players, the
// seed, the symmetry and the plan asked for.
struct CitySettings {
    int width = 128;
    int height = 128;
    int players = 4;
    uint64_t seed = 1;
    CitySymmetry symmetry = CitySymmetry::Auto;
    CityStyle style = CityStyle::Auto;
};
