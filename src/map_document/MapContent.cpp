/*
 * Copies a map's size, version, blocks and start points into a MapContent value, keeping both
 * lists in their list order.
 */
#include "MapContent.h"

#include "VX_Map.h"

MapContent MapContent::Of(const VX_Map& map) {
    MapContent content;
    content.xSize = map.X_Size();
    content.ySize = map.Y_Size();
    content.version = map.Version();
    // Reserves from the lists' counts first, so the appends below need not reallocate as they go.
    content.blocks.reserve(size_t(map.BlockList().Count()));
    map.BlockList().ForEach([&](const Block& b) { content.blocks.push_back(b); });
    content.startPoints.reserve(size_t(map.NumStartPoints()));
    map.StartPointList().ForEach([&](const Start_Point& s) { content.startPoints.push_back(s); });
    return content;
}
