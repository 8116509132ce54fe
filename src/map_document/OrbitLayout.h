#pragma once

#include "CitySettings.h"
#include "PlayerLayout.h"

class CityGroup;
class SplitMix64;

// The players of a city whose symmetry has exactly one image for each: one
// headquarters and its images. Every place is scored by how far the players
// stand from each other (up to the room each would have on a lattice) and how
// near they stand to the middle of the way from the centre to the edge; the
// seed chooses among the best. Without random numbers, the first of the best.
namespace OrbitLayout {

// The least distance between two players' start cells, in cells: 0.6 times
// the side of the square each player would have, and never less than the
// generator's spacing.
int LeastSpacing(const CitySettings& settings);

bool Make(const CitySettings& settings, const CityGroup& group,
          const PlayerLayout::Headquarters& hq, SplitMix64* random, PlayerLayout& out);

}  // namespace OrbitLayout
