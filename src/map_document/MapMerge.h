#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include "MapDiff.h"

class BlockInfo;

// Three-way merge of two maps edited from one base. Each side's changes are
// what MapDiff finds between the base and that side. A change made the same
// way on both sides is taken once; changes on cells that no change of the
// other side touches are taken together. Two different changes whose cells
// overlap (a block's cells before or after the change) are a conflict, and
// so are two different sizes and two different changes of one start point
// (start points merge by number: they are the players' places). Conflicts
// are settled by taking one side's change, or not at all.
class MapMerge {
public:
    enum class Settle { None, Ours, Theirs };

    struct Conflict {
        // The cells both changes touch (the first place they meet); null for
        // the size.
        QRect cells;
        // "conflict at 4,4: ours changed block at 4,4 from 12 (4x4) to 13
        // (4x4); theirs removed block 12 at 4,4 (4x4)"
        QString text;
    };

    struct Result {
        // Every conflict found, in a fixed order: size, blocks (by row and
        // column), start points (by number).
        QList<Conflict> conflicts;
        // The merged map: whole when there are no conflicts or they were
        // settled; otherwise empty.
        MapSnapshot merged;
        bool HasMap() const { return mergedValid; }
        bool mergedValid = false;
    };

    // The footprints of blocks come from the catalogue.
    static Result Merge(const MapSnapshot& base, const MapSnapshot& ours, const MapSnapshot& theirs,
                        const BlockInfo& catalogue, Settle settle);
};
