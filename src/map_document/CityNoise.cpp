/*
 * Integer noise and arithmetic for the city generator, each result coming from SplitMix64 draws or
 * plain integer maths. Hash keeps the low 8 bits of one SplitMix64 draw seeded from the square and
 * the seed; Smooth blends four Hash values of the lattice round a point; Stream seeds one draw for
 * each part.
 */
#include "CityNoise.h"

#include "SplitMix64.h"

namespace CityNoise {

int Hash(int x, int y, uint64_t seed) {
    uint64_t h = uint64_t(uint32_t(x)) * 0x9E3779B97F4A7C15ull ^
                 (uint64_t(uint32_t(y)) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= seed * 0xD6E8FEB86659FD93ull;
    SplitMix64 mix(h);
    return int(mix.Next() & 0xFF);
}

int Smooth(int x, int y, int spacing, uint64_t seed) {
    const int cx = x / spacing;
    const int cy = y / spacing;
    const int fx = x % spacing;
    const int fy = y % spacing;
    // A bilinear blend: with spacing 4 and fx 1 the left and right hashes weigh 3 and 1, and the
    // division by spacing squared, 16, takes the weights back out.
    const int a = Hash(cx, cy, seed) * (spacing - fx) + Hash(cx + 1, cy, seed) * fx;
    const int b = Hash(cx, cy + 1, seed) * (spacing - fx) + Hash(cx + 1, cy + 1, seed) * fx;
    return (a * (spacing - fy) + b * fy) / (spacing * spacing);
}

int64_t Root(int64_t n) {
    if (n <= 0) return 0;
    // Newton's steps from above never overshoot below the root.
    int64_t x = n;
    int64_t y = (x + 1) / 2;
    // For n 10 the estimates run 10, 5, 3, 3, and the loop stops when one no longer falls, giving
    // 3.
    while (y < x) {
        x = y;
        y = (x + n / x) / 2;
    }
    return x;
}

uint64_t Stream(uint64_t seed, uint64_t part) {
    SplitMix64 mix(seed ^ (part * 0xA24BAED4963EE407ull));
    return mix.Next();
}

}  // namespace CityNoise
