#pragma once

#include <cstdint>
#include <vector>

#include "Block.h"
#include "Start_Point.h"

// A copy of what two maps are compared by: size, version, the blocks and
// the start points in list order (a start point's number is its place in the
// list). VX_Map::Snapshot() takes one; VX_Map::ReplaceContents() puts one
// back.
struct MapSnapshot {
    int16_t xSize = 0;
    int16_t ySize = 0;
    int16_t version = 0;
    std::vector<Block> blocks;
    std::vector<Start_Point> startPoints;
};
