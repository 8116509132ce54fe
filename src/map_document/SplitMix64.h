#pragma once

#include <cstdint>

// A small integer random number generator (splitmix64). Its numbers depend
// only on the seed, never on the platform, compiler or library, so a seed
// names the same map everywhere.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : mState(seed) {}

    uint64_t Next() {
        uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in 0..bound-1 (bound > 0). The slight bias of the remainder
    // does not matter for map making; being the same everywhere does.
    uint32_t Below(uint32_t bound) { return uint32_t(Next() % bound); }

private:
    uint64_t mState;
};
