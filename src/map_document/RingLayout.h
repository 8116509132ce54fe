#pragma once

#include "CitySettings.h"
#include "PlayerLayout.h"

class CityGroup;
class SplitMix64;

// The players of a city whose symmetry does not make one image for each: on
// a ring round the centre, at equal steps along it, all at nearly the same
// distance from the centre (within a tenth of the side), far enough from the
// edge that the ground round each lies on the map. The ring is a circle,
// flattened by the map's edges where many players need a long one; the seed
// turns the players round it and widens or narrows it a little. With a
// symmetry, the ring's steps are set so that the players are images of each
// other. Without random numbers, the first ring that fits.
namespace RingLayout {

// The least distance of a player's start cell from the edge that the layout
// keeps when it can, and the least it ever keeps.
constexpr int kBestClearance = 16;
constexpr int kLeastClearance = 8;

bool Make(const CitySettings& settings, const CityGroup& group,
          const PlayerLayout::Headquarters& hq, SplitMix64* random, PlayerLayout& out);

}  // namespace RingLayout
