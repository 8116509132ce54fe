#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "MapChange.h"
#include "MapSnapshot.h"

class BlockInfo;
class VX_Map;

// The differences between two versions of a map, block by block: what a
// map maker did, not which lines of the file moved. Blocks are compared by
// cell and type, whatever their order in the list: a block on the same cell
// with the same type is unchanged; one on the same cell with another type is
// changed; one of the same type on another cell is moved (of several, the
// nearest pairs first); the rest are removed or added. Start points are
// compared by cell; one that stays on its cell with another number is
// renumbered, one that keeps its number on another cell is moved.
//
// The changes come in a fixed order, whatever the order of either list:
// size, version, removed, added, moved and changed blocks (each by row, then
// column, then type), then removed, added, moved and renumbered start
// points (by number).
class MapDiff {
public:
    static QList<MapChange> Compare(const VX_Map& before, const VX_Map& after);
    // The footprints of blocks come from each side's catalogue.
    static QList<MapChange> Compare(const MapSnapshot& before, const MapSnapshot& after,
                                    const BlockInfo& beforeCatalogue,
                                    const BlockInfo& afterCatalogue);

    // How the blocks of two lists pair up, by index into each list.
    // Blocks alike in both lists are left out.
    struct BlockPairs {
        std::vector<std::pair<int, int>> changed;
        std::vector<std::pair<int, int>> moved;
        std::vector<int> removed;
        std::vector<int> added;
    };
    static BlockPairs PairBlocks(const std::vector<Block>& before, const std::vector<Block>& after);

    // The block changes alone, in the order Compare gives them.
    static QList<MapChange> BlockChanges(const std::vector<Block>& before,
                                         const std::vector<Block>& after,
                                         const BlockInfo& beforeCatalogue,
                                         const BlockInfo& afterCatalogue);
    static void AppendBlockChanges(QList<MapChange>& changes, const std::vector<Block>& before,
                                   const std::vector<Block>& after,
                                   const BlockInfo& beforeCatalogue,
                                   const BlockInfo& afterCatalogue);
    // The start point changes alone, in the order Compare gives them.
    static QList<MapChange> StartPointChanges(const std::vector<Start_Point>& before,
                                              const std::vector<Start_Point>& after);

    // The cells a block covers by its type's size; one cell for a type
    // without a size.
    static QRect Footprint(const BlockInfo& catalogue, const Block& block);
    // The block a block change took away or put in place (from its cells
    // and types); for a change that has none, a block of type -1.
    static Block BlockBefore(const MapChange& change);
    static Block BlockAfter(const MapChange& change);

    // One change a line, each ended by a newline.
    static QString Text(const QList<MapChange>& changes);
    // The same in ASCII.
    static QByteArray Lines(const QList<MapChange>& changes);
    // The same handed to sink piece by piece, in order.
    static void WriteLines(const QList<MapChange>& changes,
                           const std::function<void(const QByteArray&)>& sink);
};
