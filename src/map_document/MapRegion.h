#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "Block.h"
#include "CellTransform.h"
#include "MapContents.h"
#include "Start_Point.h"

class BlockInfo;
class BlockTwins;

// A piece of a map cut out by a box of cells: the blocks lying wholly inside
// the box and the start points standing on them, with cells counted from the
// box's top-left cell. A value: it outlives the map it came from, so it can be
// pasted into any map, and it travels as text in the map file's own format.
class MapRegion {
public:
    MapRegion() = default;
    MapRegion(int width, int height) : mWidth(width), mHeight(height) {}

    // Where the items a region was taken from stand in the map's lists:
    // 1-based positions, rising.
    struct Positions {
        std::vector<int> blocks;
        std::vector<int> startPoints;
    };

    // The blocks lying wholly inside the box, in list order, and the start
    // points inside it that stand on one of them.
    static MapRegion Take(const MapContents& map, const QRect& box, Positions* positions = nullptr);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsEmpty() const { return mBlocks.empty() && mStartPoints.empty(); }
    const std::vector<Block>& Blocks() const { return mBlocks; }
    const std::vector<Start_Point>& StartPoints() const { return mStartPoints; }
    void AddBlock(int x, int y, int type);
    void AddStartPoint(int x, int y);

    // The region mirrored or turned within its box, each block becoming its
    // catalogue twin; nothing, with the reason, when a type has no twin.
    std::optional<MapRegion> Transformed(CellTransform transform, const BlockInfo& catalogue,
                                         const BlockTwins& twins, QString* reason) const;

    // The text of a map file holding just the region: XDIM and YDIM give the
    // box, then the block lines and start point lines as a map file has them.
    QString ToText() const;
    // Reads such a text, or a whole map file; nothing when the text holds no
    // block section (not a region at all).
    static std::optional<MapRegion> FromText(const QString& text);

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<Block> mBlocks;
    std::vector<Start_Point> mStartPoints;
};
