#pragma once

#include <cstdint>

// The generator's integer helpers: the same numbers on every machine.
namespace CityNoise {

// A hash of a grid square and the seed, in 0..255.
int Hash(int x, int y, uint64_t seed);
// Smooth value noise in 0..255 on a lattice of the given spacing.
int Smooth(int x, int y, int spacing, uint64_t seed);
// The whole square root, rounded down, of a number that is not negative.
int64_t Root(int64_t n);
// A number of its own for each part of the generator that draws from the
// seed, so that a change in one part leaves the others' numbers as they were.
uint64_t Stream(uint64_t seed, uint64_t part);

}  // namespace CityNoise
