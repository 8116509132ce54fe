#pragma once

#include <cstdint>
#include <vector>

#include "Block.h"
#include "Start_Point.h"

class VX_Map;

// What two maps are compared by: size, version, the blocks and the start
// points in list order (a start point's number is its place in the list).
struct MapContent {
    int16_t xSize = 0;
    int16_t ySize = 0;
    int16_t version = 0;
    std::vector<Block> blocks;
    std::vector<Start_Point> startPoints;

    static MapContent Of(const VX_Map& map);
};
