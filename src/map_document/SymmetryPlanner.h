#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include <functional>

#include "Block.h"
#include "CellTransform.h"
#include "MapContents.h"
#include "MapSymmetry.h"

class BlockInfo;
class BlockTwins;

// Works out what Symmetrize makes of a map, in the order a map maker would
// ask about it: can symmetry work on a map of this size; which blocks form the
// part the map maker built (the source); where their copies go, each the
// catalogue twin of its block; whether any two of them would share a cell
// (a block crossing an axis off its centre meets its own copy); and where the
// start points go. It refuses only what symmetry cannot do: holes and start
// points the map check would object to are copied as they are, since a map
// is often half built when it is made symmetric.
class SymmetryPlanner {
public:
    // What the planner reads of a map: its contents, the catalogue's twins
    // and which block stands on a cell (the map's own index answers that
    // fastest), so that the planner needs no document.
    struct Source {
        MapContents contents;
        const BlockTwins& twins;
        std::function<const Block*(int x, int y)> blockAt;
    };

    SymmetryPlanner(const Source& map, MapSymmetry symmetry);

    SymmetryPlan Plan();

private:
    QString SizeProblem() const;
    // The source blocks, which stay as they are.
    QString TakeSource();
    // Each copy adds its image of the source blocks.
    QString AddCopies();
    QString OverlapProblem() const;
    // Start points go with the block they stand on, one copy per block of the result.
    void CopyStartPoints();
    // Whether something covering these cells belongs to the source.
    bool InSource(const QRect& cells) const;
    SymmetryPlan Refused(const QString& why);

    const Source& mMap;
    const BlockInfo& mCatalogue;
    MapSymmetry mSymmetry;
    int mWidth;
    int mHeight;
    std::vector<CellTransform> mCopies;
    SymmetryPlan mPlan;
    // The source block each block of the result comes from, to name it in a refusal.
    std::vector<const Block*> mOrigin;
};
