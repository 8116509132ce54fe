#pragma once

#include <cstdint>

// One placed block: its type and the cell of its top-left corner.
struct Block {
    int16_t Block_Type = 0;
    int16_t Y = 0;
    int16_t X = 0;
};
