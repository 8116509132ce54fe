#pragma once

#include <cstdint>

#include "BlockInfo.h"
#include "Blocks.h"
#include "Start_Points.h"

// A map as the check and the region commands read it: its size, its blocks
// and start points and its catalogue, without the document around them. A
// view: it holds references to the map's own lists and lives no longer than
// the map. VX_Map turns into one wherever a MapContents is asked for, so that
// those readers need not know the document (which in turn uses them).
class MapContents {
public:
    // The largest side the checks, the fill and the drawing work on; a file
    // may claim more, which the check reports.
    static constexpr int kMaxSide = 200;

    MapContents(int16_t xSize, int16_t ySize, const ::Blocks& blocks,
                const ::Start_Points& startPoints, const ::BlockInfo& catalogue)
        : mX_Size(xSize),
          mY_Size(ySize),
          mBlocks(&blocks),
          mStartPoints(&startPoints),
          mCatalogue(&catalogue) {}

    int16_t X_Size() const { return mX_Size; }
    int16_t Y_Size() const { return mY_Size; }
    const ::Blocks& BlockList() const { return *mBlocks; }
    const ::Start_Points& StartPointList() const { return *mStartPoints; }
    const ::BlockInfo& Catalogue() const { return *mCatalogue; }
    int NumStartPoints() const { return mStartPoints->Count(); }

private:
    int16_t mX_Size;
    int16_t mY_Size;
    const ::Blocks* mBlocks;
    const ::Start_Points* mStartPoints;
    const ::BlockInfo* mCatalogue;
};
