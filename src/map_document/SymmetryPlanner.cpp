/*
 * Runs the planning steps in order over a read-only Source: the size check, taking the source
 * blocks, adding each copy's twin blocks, then looking for shared cells, stopping at the first
 * reason to refuse. mPlan.blocks and mOrigin grow side by side, so entry i of mOrigin is the
 * source block behind block i of the plan. Start points are placed only once the blocks pass every
 * check. A refusal hands back a fresh plan that carries only the start point count and the reason.
 */
#include "SymmetryPlanner.h"

#include <QSet>

#include "BlockTwins.h"
#include "MapEditSteps.h"

using MapEditSteps::Cell;
using MapEditSteps::Footprint;

// The planner keeps references into map, so map must outlive it; the copies are worked out once
// here and reused by every step.
SymmetryPlanner::SymmetryPlanner(const Source& map, MapSymmetry symmetry)
    : mMap(map),
      mCatalogue(map.contents.Catalogue()),
      mSymmetry(symmetry),
      mWidth(map.contents.X_Size()),
      mHeight(map.contents.Y_Size()),
      mCopies(symmetry.Copies()) {}

SymmetryPlan SymmetryPlanner::Plan() {
    // Set before any check so that Refused can carry the count into a refused plan.
    mPlan.startPointsBefore = mMap.contents.NumStartPoints();
    QString why = SizeProblem();
    // Each step runs only while no earlier step has given a reason; AddCopies and OverlapProblem
    // read the blocks and origins that TakeSource fills.
    if (why.isEmpty()) why = TakeSource();
    if (why.isEmpty()) why = AddCopies();
    if (why.isEmpty()) why = OverlapProblem();
    if (!why.isEmpty()) return Refused(why);
    CopyStartPoints();
    mPlan.startPointsAfter = static_cast<int>(mPlan.startPoints.size());
    mPlan.possible = true;
    return mPlan;
}

SymmetryPlan SymmetryPlanner::Refused(const QString& why) {
    // A new plan rather than mPlan, so the blocks gathered before the refusal are not handed back.
    SymmetryPlan refused;
    refused.startPointsBefore = mPlan.startPointsBefore;
    refused.reason = QStringLiteral("Cannot symmetrize (%1): %2").arg(mSymmetry.Description(), why);
    return refused;
}

bool SymmetryPlanner::InSource(const QRect& r) const {
    // Passes the footprint's centre, doubled and measured from the map's middle, so odd sizes stay
    // whole numbers: on a 64-wide map a 2-wide block at x=0 gives 2*0+2-64 = -62.
    return mSymmetry.InSource(2 * r.x() + r.width() - mWidth, 2 * r.y() + r.height() - mHeight);
}

QString SymmetryPlanner::SizeProblem() const {
    // The cell grids in AddCopies and OverlapProblem are sized width times height, so a size
    // outside this range must stop here.
    if (mWidth < 1 || mHeight < 1 || mWidth > MapContents::kMaxSide || mHeight > MapContents::kMaxSide) {
        return QStringLiteral("the map's size (%1 x %2) is not one the map check accepts.")
            .arg(mWidth)
            .arg(mHeight);
    }
    if (mSymmetry.NeedsSquare() && mWidth != mHeight) {
        return QStringLiteral("the map must be square (it is %1 x %2).").arg(mWidth).arg(mHeight);
    }
    return QString();
}

QString SymmetryPlanner::TakeSource() {
    const QRect map(0, 0, mWidth, mHeight);
    QString why;
    mMap.contents.BlockList().ForEach([&](const Block& b) {
        const QRect f = Footprint(mCatalogue, b);
        // ForEach cannot stop early, so once a reason is set the remaining blocks are skipped;
        // blocks with an empty footprint or outside the source are left out of the plan.
        if (!why.isEmpty() || f.width() < 1 || f.height() < 1 || !InSource(f)) return;
        if (!map.contains(f)) {
            why = QStringLiteral("the block @%1 reaches past the edge of the map.")
                      .arg(Cell(b.X, b.Y));
            return;
        }
        mPlan.blocks.push_back(b);
        // The pointer is into the map's own block list and names this block in later refusals.
        mOrigin.push_back(&b);
    });
    return why;
}

QString SymmetryPlanner::AddCopies() {
    const BlockTwins& twins = mMap.twins;
    // The type of the block placed with its corner on each cell, to know a
    // copy that is already there.
    std::vector<int16_t> cornerType(static_cast<size_t>(mWidth) * mHeight, -1);
    auto corner = [&](const Block& b) -> int16_t& {
        return cornerType[static_cast<size_t>(b.Y) * mWidth + b.X];
    };
    for (const Block& b : mPlan.blocks) corner(b) = b.Block_Type;
    // Fixed before the loop so that copies pushed below are never copied again.
    const size_t sources = mPlan.blocks.size();
    for (const CellTransform& copy : mCopies) {
        for (size_t i = 0; i < sources; ++i) {
            const Block& b = *mOrigin[i];
            const int twin = twins.Twin(b.Block_Type, copy);
            // A block type with no twin under a copy makes the whole plan impossible.
            if (twin < 0) return twins.NoTwinReason(b.Block_Type, copy) + QLatin1Char('.');
            const QRect moved = copy.Apply(Footprint(mCatalogue, b), mWidth, mHeight);
            const Block image = MapEditSteps::MakeBlock(moved.x(), moved.y(), twin);
            // A block on an axis is its own copy (or shares one with another copy).
            if (corner(image) == image.Block_Type) continue;
            corner(image) = image.Block_Type;
            mPlan.blocks.push_back(image);
            mOrigin.push_back(&b);
        }
    }
    return QString();
}

QString SymmetryPlanner::OverlapProblem() const {
    // Holds, for each cell, the index of the first plan block covering it, or -1.
    std::vector<int> owner(static_cast<size_t>(mWidth) * mHeight, -1);
    for (size_t i = 0; i < mPlan.blocks.size(); ++i) {
        const QRect f = Footprint(mCatalogue, mPlan.blocks[i]);
        // QRect's bottom and right are inclusive, so a block two cells high at y=5 visits rows 5
        // and 6.
        for (int y = f.top(); y <= f.bottom(); ++y) {
            for (int x = f.left(); x <= f.right(); ++x) {
                int& cell = owner[static_cast<size_t>(y) * mWidth + x];
                if (cell < 0) {
                    cell = static_cast<int>(i);
                    continue;
                }
                const Block& a = *mOrigin[static_cast<size_t>(cell)];
                const Block& b = *mOrigin[i];
                // Both blocks come from the same source block, so a copy has run into its own
                // original.
                if (&a == &b) {
                    return QStringLiteral(
                               "the block @%1 crosses the middle of the map and would "
                               "overlap its own copy; move it to one side or centre "
                               "it on the axis.")
                        .arg(Cell(a.X, a.Y));
                }
                return QStringLiteral(
                           "the copies of the blocks @%1 and @%2 would overlap at "
                           "cell %3.")
                    .arg(Cell(a.X, a.Y), Cell(b.X, b.Y), Cell(x, y));
            }
        }
    }
    return QString();
}

void SymmetryPlanner::CopyStartPoints() {
    // The source's start points keep their numbers; their copies follow. One
    // on a block that lies on an axis is not copied onto that same block again.
    const QRect map(0, 0, mWidth, mHeight);
    // Start points not standing in the source, or on a block reaching past the edge, are dropped.
    std::vector<Start_Point> sourceStarts;
    std::vector<QRect> standsOn;  // the block's footprint, or the start point's cell
    mMap.contents.StartPointList().ForEach([&](const Start_Point& s) {
        const Block* b = mMap.blockAt(s.X, s.Y);
        // A start point off every block counts as a one-cell footprint of its own.
        const QRect f = b != nullptr ? Footprint(mCatalogue, *b) : QRect(s.X, s.Y, 1, 1);
        if (!InSource(f) || !map.contains(f)) return;
        sourceStarts.push_back(s);
        standsOn.push_back(f);
    });
    mPlan.startPoints = sourceStarts;
    for (size_t i = 0; i < sourceStarts.size(); ++i) {
        // Seeded with the original footprint's corner, so a block mapped onto itself by a copy
        // does not get its start point a second time.
        QSet<QPair<int, int>> reached{{standsOn[i].x(), standsOn[i].y()}};
        for (const CellTransform& copy : mCopies) {
            const QRect site = copy.Apply(standsOn[i], mWidth, mHeight);
            if (reached.contains({site.x(), site.y()})) continue;
            reached.insert({site.x(), site.y()});
            // The start point's own cell is moved by the same copy as its block, so it keeps its
            // place on the block's twin.
            const QRect cell =
                copy.Apply(QRect(sourceStarts[i].X, sourceStarts[i].Y, 1, 1), mWidth, mHeight);
            mPlan.startPoints.push_back(MapEditSteps::MakeStartPoint(cell.x(), cell.y()));
        }
    }
}
