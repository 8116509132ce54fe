// The commands on the whole map: Mirror Map, Turn Map and Symmetrize. Each is
// planned in full first and then carried out as one journal group, so a
// refusal changes nothing and one undo gives back both lists exactly.
#include <algorithm>

#include "BlockTwins.h"
#include "MapEditSteps.h"
#include "SymmetryPlanner.h"
#include "VX_Map.h"

using namespace MapEditSteps;

namespace {

// Steps that take every item of a list off, the last first.
void TakeOffAll(const Blocks& list, std::vector<Step>& steps) {
    const size_t first = steps.size();
    int position = 0;
    list.ForEach(
        [&](const Block& b) { steps.push_back(BlockStep(Op::RemoveBlock, ++position, b)); });
    std::reverse(steps.begin() + static_cast<std::ptrdiff_t>(first), steps.end());
}

void TakeOffAll(const Start_Points& list, std::vector<Step>& steps) {
    const size_t first = steps.size();
    int position = 0;
    list.ForEach([&](const Start_Point& s) {
        steps.push_back(StartPointStep(Op::RemoveStartPoint, ++position, s));
    });
    std::reverse(steps.begin() + static_cast<std::ptrdiff_t>(first), steps.end());
}

// Steps that put the items on an emptied list, in their order.
void PutOnAll(const std::vector<Block>& blocks, std::vector<Step>& steps) {
    int position = 0;
    for (const Block& b : blocks) steps.push_back(BlockStep(Op::AddBlock, ++position, b));
}

void PutOnAll(const std::vector<Start_Point>& starts, std::vector<Step>& steps) {
    int position = 0;
    for (const Start_Point& s : starts) {
        steps.push_back(StartPointStep(Op::AddStartPoint, ++position, s));
    }
}

template <class List, class Item, class Same>
bool ListHolds(const List& list, const std::vector<Item>& items, Same same) {
    if (list.Count() != static_cast<int>(items.size())) return false;
    bool equal = true;
    size_t i = 0;
    list.ForEach([&](const Item& item) { equal = equal && same(item, items[i++]); });
    return equal;
}

bool SameBlock(const Block& a, const Block& b) {
    return a.X == b.X && a.Y == b.Y && a.Block_Type == b.Block_Type;
}

bool SameStartPoint(const Start_Point& a, const Start_Point& b) {
    return a.X == b.X && a.Y == b.Y;
}

// The map's blocks and start points as the transform puts them, in list
// order; why not, when a block has no twin or something lies off the map.
QString Transformed(const VX_Map& map, CellTransform transform, std::vector<Block>& blocks,
                    std::vector<Start_Point>& starts) {
    const int W = map.X_Size();
    const int H = map.Y_Size();
    const QRect cells(0, 0, W, H);
    const BlockTwins& twins = map.Twins();
    QString why;
    blocks.reserve(static_cast<size_t>(map.BlockList().Count()));
    map.BlockList().ForEach([&](const Block& b) {
        if (!why.isEmpty()) return;
        const int twin = twins.Twin(b.Block_Type, transform);
        if (twin < 0) {
            why = twins.NoTwinReason(b.Block_Type, transform);
            return;
        }
        const QRect f = Footprint(map.Catalogue(), b);
        if (!cells.contains(f)) {
            why = QStringLiteral("the block @%1 reaches past the edge of the map")
                      .arg(Cell(b.X, b.Y));
            return;
        }
        const QRect moved = transform.Apply(f, W, H);
        blocks.push_back(MakeBlock(moved.x(), moved.y(), twin));
    });
    map.StartPointList().ForEach([&](const Start_Point& s) {
        if (!why.isEmpty()) return;
        if (!cells.contains(s.X, s.Y)) {
            why = QStringLiteral("the start point @%1 lies outside the map").arg(Cell(s.X, s.Y));
            return;
        }
        const QRect moved = transform.Apply(QRect(s.X, s.Y, 1, 1), W, H);
        starts.push_back(MakeStartPoint(moved.x(), moved.y()));
    });
    return why;
}

}  // namespace

MapEditResult VX_Map::TransformMap(CellTransform transform) {
    const QString command =
        transform.IsMirror() ? QStringLiteral("Mirror Map") : QStringLiteral("Turn Map");
    auto refuse = [&](const QString& why) {
        return MapEditResult::Refused(
            QStringLiteral("Cannot %1: %2.").arg(transform.Description(), why));
    };
    if (transform.SwapsSides() && mX_Size != mY_Size) {
        return refuse(
            QStringLiteral("the map must be square (it is %1 x %2)").arg(mX_Size).arg(mY_Size));
    }
    std::vector<Block> blocks;
    std::vector<Start_Point> starts;
    const QString why = Transformed(*this, transform, blocks, starts);
    if (!why.isEmpty()) return refuse(why);
    if (ListHolds(mBlocks, blocks, SameBlock) && ListHolds(mStartPoints, starts, SameStartPoint)) {
        return MapEditResult::Unchanged();
    }
    // Everything comes off from the end and goes back in list order, so every
    // block and start point keeps its place (start points their numbers).
    std::vector<Step> steps;
    steps.reserve(2 * (blocks.size() + starts.size()));
    TakeOffAll(mStartPoints, steps);
    TakeOffAll(mBlocks, steps);
    PutOnAll(blocks, steps);
    PutOnAll(starts, steps);
    return CommitGroup(command, std::move(steps));
}

SymmetryPlan VX_Map::PlanSymmetrize(MapSymmetry symmetry) const {
    const SymmetryPlanner::Source source{
        *this, Twins(), [this](int x, int y) { return GetBlock(x, y); }};
    return SymmetryPlanner(source, symmetry).Plan();
}

MapEditResult VX_Map::Symmetrize(MapSymmetry symmetry) {
    const SymmetryPlan plan = PlanSymmetrize(symmetry);
    if (!plan.possible) return MapEditResult::Refused(plan.reason);
    // Only the blocks that differ change: those the result keeps stay where
    // they are in the list, and the new ones follow them. The result's
    // blocks share no cell, so each has a corner of its own.
    const int W = mX_Size;
    std::vector<int16_t> wanted(static_cast<size_t>(W) * mY_Size, -1);
    for (const Block& b : plan.blocks) wanted[static_cast<size_t>(b.Y) * W + b.X] = b.Block_Type;
    // Start points come off and go back in the result's order when any
    // changes, so that their numbers follow the result.
    const bool sameStarts = ListHolds(mStartPoints, plan.startPoints, SameStartPoint);
    std::vector<Step> steps;
    if (!sameStarts) TakeOffAll(mStartPoints, steps);
    std::vector<Step> removals;
    int position = 0;
    mBlocks.ForEach([&](const Block& b) {
        ++position;
        const bool inside = b.X >= 0 && b.Y >= 0 && b.X < W && b.Y < mY_Size;
        int16_t* want = inside ? &wanted[static_cast<size_t>(b.Y) * W + b.X] : nullptr;
        if (want != nullptr && *want == b.Block_Type) {
            *want = -1;  // kept: a second equal block goes
        } else {
            removals.push_back(BlockStep(Op::RemoveBlock, position, b));
        }
    });
    steps.insert(steps.end(), removals.rbegin(), removals.rend());
    position = mBlocks.Count() - static_cast<int>(removals.size());
    for (const Block& b : plan.blocks) {
        if (wanted[static_cast<size_t>(b.Y) * W + b.X] == b.Block_Type) {
            steps.push_back(BlockStep(Op::AddBlock, ++position, b));
        }
    }
    if (!sameStarts) PutOnAll(plan.startPoints, steps);
    return CommitGroup(QStringLiteral("Symmetrize"), std::move(steps));
}
