#pragma once

#include <cstdint>

// One start point: the cell it stands on.
struct Start_Point {
    int16_t Y = 0;
    int16_t X = 0;
};
