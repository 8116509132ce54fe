#pragma once

#include <QString>
#include <array>
#include <vector>

#include "BlockInfo.h"
#include "CellTransform.h"

// Which block type a mirrored or turned block becomes. A block keeps its
// district, and its headquarters cells must land on cells that the new type
// permits; so the twin of a type under a transform is a type of the same class
// whose size is the transformed size and whose start-point cells are the
// transformed ones. A square type whose cells are symmetric is its own twin;
// the catalogue's upright and lying types (4 x 8 and 8 x 4 of one district) are
// each other's twins under a quarter turn. Where several types fit, the n-th
// type of one shape (by number) pairs with the n-th of the other, so that
// turning four times or mirroring twice gives back the type it started from.
class BlockTwins {
public:
    explicit BlockTwins(const BlockInfo& catalogue);

    // The type a block of `type` becomes under the transform; -1 when the
    // catalogue has none (or the type has no size).
    int Twin(int type, CellTransform transform) const;
    // Why blocks of `type` cannot take part: "block type 3 has no turned twin
    // in the catalogue", or that it has no size.
    QString NoTwinReason(int type, CellTransform transform) const;

private:
    static constexpr int kKinds = 6;
    std::array<std::vector<int>, kKinds> mTwins;
    std::vector<bool> mSized;
};
