// Commands on a region of the map: paste, delete, cut, mirror or turn in
// place, and fill. Each is planned in full first and then carried out as one
// journal group, so a refusal changes nothing and one undo reverses it all.
#include <QStringList>
#include <algorithm>

#include "BlockTwins.h"
#include "MapEditSteps.h"
#include "VX_Map.h"

using namespace MapEditSteps;

namespace {

// True only when the block has a size and lies wholly in the box; a null box, as PasteRegion
// passes, contains nothing, so no block counts as vacated.
bool InsideBox(const BlockInfo& catalogue, const Block& b, const QRect& box) {
    const QRect f = Footprint(catalogue, b);
    return f.width() >= 1 && f.height() >= 1 && box.contains(f);
}

// How a refusal names start points that may not be pasted: the first few.
QString StrayStartPoints(const QStringList& cells, int count, bool outside) {
    // The caller passes at most three cells in cells but the full number in count. For example,
    // five strays A to E read "@A, @B, @C and 2 more".
    constexpr int kNamed = 3;
    // The outside flag is only used here, for a single stray.
    if (count == 1) {
        return QStringLiteral("the start point @%1 %2")
            .arg(cells.front(), outside ? QStringLiteral("lies outside the map")
                                        : QStringLiteral("stands on none of the region's blocks"));
    }
    QString names = QLatin1Char('@') + cells.mid(0, kNamed).join(QStringLiteral(", @"));
    if (count > kNamed) names += QStringLiteral(" and %1 more").arg(count - kNamed);
    return QStringLiteral(
               "the start points %1 do not all stand on the region's own blocks "
               "on the map")
        .arg(names);
}

}  // namespace

// Built from the catalogue on the first call, then reused.
const BlockTwins& VX_Map::Twins() const {
    if (!mTwins) mTwins = std::make_shared<const BlockTwins>(mCatalogue);
    return *mTwins;
}

// The at lists run alongside the region's lists, so at.blocks[i] is the list position of
// region.Blocks()[i]. The region's coordinates are relative to the box, so adding corner gives map
// cells again. Start point steps come before block steps.
std::vector<JournalGroups::Step> VX_Map::RemovalSteps(const MapRegion& region,
                                                      const MapRegion::Positions& at,
                                                      QPoint corner) const {
    std::vector<Step> steps;
    steps.reserve(at.startPoints.size() + at.blocks.size());
    // Highest position first: each position still holds its item when its
    // step comes, and an undo puts every item back where it stood.
    const auto& starts = region.StartPoints();
    for (size_t i = starts.size(); i-- > 0;) {
        const Start_Point& s = starts[i];
        steps.push_back(StartPointStep(Op::RemoveStartPoint, at.startPoints[i],
                                       MakeStartPoint(s.X + corner.x(), s.Y + corner.y())));
    }
    const auto& blocks = region.Blocks();
    for (size_t i = blocks.size(); i-- > 0;) {
        const Block& b = blocks[i];
        steps.push_back(BlockStep(Op::RemoveBlock, at.blocks[i],
                                  MakeBlock(b.X + corner.x(), b.Y + corner.y(), b.Block_Type)));
    }
    return steps;
}

// Returns an empty string when the region fits with its origin at (X, Y), else a phrase saying why
// not. Map blocks lying wholly inside vacated do not get in the way, because they are about to be
// removed. The mine grid marks each cell the region's blocks will cover.
QString VX_Map::PlacementProblem(const MapRegion& region, int X, int Y,
                                 const QRect& vacated) const {
    // A negative size counts as zero, so every cell is outside.
    const int W = std::max<int>(mX_Size, 0);
    const int H = std::max<int>(mY_Size, 0);
    // This limit also keeps the W x H grid below small.
    if (W > kMaxSide || H > kMaxSide) {
        return QStringLiteral("the map is larger than %1 x %1 cells").arg(kMaxSide);
    }
    // The region's own blocks must not share a cell either (a typed-in region may).
    std::vector<uint8_t> mine(static_cast<size_t>(W) * H, 0);
    // Caches the last map block found inside vacated, so its further cells skip InsideBox.
    const Block* vacatedBlock = nullptr;
    for (const Block& b : region.Blocks()) {
        const QRect f = Footprint(mCatalogue, b).translated(X, Y);
        if (f.width() < 1 || f.height() < 1) {
            return QStringLiteral("block type %1 has no size in the catalogue").arg(b.Block_Type);
        }
        // Where nothing is vacated, the index answers for the whole footprint at once.
        const bool inside = f.left() >= 0 && f.top() >= 0 && f.right() < W && f.bottom() < H;
        const bool free = inside && vacated.isEmpty() && CheckBlock(f.x(), f.y(), b.Block_Type);
        for (int y = f.top(); y <= f.bottom(); ++y) {
            for (int x = f.left(); x <= f.right(); ++x) {
                // Bounds are checked before mine is indexed, so the index never leaves the grid.
                if (x < 0 || y < 0 || x >= W || y >= H) {
                    return QStringLiteral("cell %1 lies outside the map").arg(Cell(x, y));
                }
                uint8_t& taken = mine[static_cast<size_t>(y) * W + x];
                if (taken) {
                    return QStringLiteral("cell %1 is taken twice by the region's own blocks")
                        .arg(Cell(x, y));
                }
                taken = 1;
                if (free) continue;
                // Neighbouring cells mostly lie on the block just looked at.
                const Block* other = GetBlock(x, y);
                if (other == nullptr || other == vacatedBlock) continue;
                // A block only partly inside vacated still blocks the cell.
                if (InsideBox(mCatalogue, *other, vacated)) {
                    vacatedBlock = other;
                } else {
                    return QStringLiteral("cell %1 is taken by the block @%2")
                        .arg(Cell(x, y), Cell(other->X, other->Y));
                }
            }
        }
    }
    // A start point goes with a block of the region; one that stands on none
    // (typed into the text, or the text of another program) has no place.
    QStringList stray;
    int strays = 0;
    bool outside = false;
    for (const Start_Point& s : region.StartPoints()) {
        // Widened so that a large offset cannot overflow.
        const long long x = static_cast<long long>(s.X) + X;
        const long long y = static_cast<long long>(s.Y) + Y;
        const bool onMap = x >= 0 && y >= 0 && x < W && y < H;
        // A start point is placed only on a cell that one of the region's own blocks will cover.
        if (onMap && mine[static_cast<size_t>(y) * W + static_cast<size_t>(x)]) continue;
        // Only the first stray decides outside; strays counts them all.
        if (strays++ == 0) outside = !onMap;
        if (stray.size() < 3) stray << Cell(int(x), int(y));
    }
    if (strays > 0) return StrayStartPoints(stray, strays, outside);
    return QString();
}

// Nothing is vacated, so every map block is an obstacle. New items go after the end of each list:
// with 7 blocks and 2 pasted, their positions are 8 and 9.
MapEditResult VX_Map::PasteRegion(const MapRegion& region, int X, int Y) {
    if (region.IsEmpty()) return MapEditResult::Unchanged();
    const QString problem = PlacementProblem(region, X, Y, QRect());
    if (!problem.isEmpty())
        return MapEditResult::Refused(QStringLiteral("Cannot paste here: ") + problem +
                                      QLatin1Char('.'));
    std::vector<Step> steps;
    int position = mBlocks.Count();
    for (const Block& b : region.Blocks()) {
        steps.push_back(
            BlockStep(Op::AddBlock, ++position, MakeBlock(b.X + X, b.Y + Y, b.Block_Type)));
    }
    position = mStartPoints.Count();
    for (const Start_Point& s : region.StartPoints()) {
        steps.push_back(
            StartPointStep(Op::AddStartPoint, ++position, MakeStartPoint(s.X + X, s.Y + Y)));
    }
    return CommitGroup(QStringLiteral("Paste"), std::move(steps));
}

MapEditResult VX_Map::DeleteRegion(const QRect& box) {
    MapRegion::Positions at;
    // Take gives the items in the box, with box-relative coordinates and their list positions. An
    // empty box gives no steps, and CommitGroup reports Unchanged.
    const MapRegion region = MapRegion::Take(*this, box, &at);
    return CommitGroup(QStringLiteral("Delete"), RemovalSteps(region, at, box.topLeft()));
}

MapEditResult VX_Map::CutRegion(const QRect& box, MapRegion* taken) {
    MapRegion::Positions at;
    const MapRegion region = MapRegion::Take(*this, box, &at);
    // The region is copied out even when it is empty.
    if (taken != nullptr) *taken = region;
    return CommitGroup(QStringLiteral("Cut"), RemovalSteps(region, at, box.topLeft()));
}

MapEditResult VX_Map::TransformRegion(const QRect& box, CellTransform transform) {
    MapRegion::Positions at;
    const MapRegion region = MapRegion::Take(*this, box, &at);
    // A region holding only start points is left unchanged.
    if (region.Blocks().empty()) return MapEditResult::Unchanged();
    const QString verb = transform.IsMirror() ? QStringLiteral("mirror") : QStringLiteral("turn");
    QString why;
    const auto moved = region.Transformed(transform, mCatalogue, Twins(), &why);
    if (!moved) return MapEditResult::Refused(QStringLiteral("Cannot %1: %2.").arg(verb, why));
    // Passing the box as vacated stops the region's old blocks from blocking their own new cells.
    const QString problem = PlacementProblem(*moved, box.x(), box.y(), box);
    if (!problem.isEmpty()) {
        return MapEditResult::Refused(QStringLiteral("Cannot %1 here: %2.").arg(verb, problem));
    }
    // Each block and start point takes the place in its list that it had:
    // start points keep their numbers.
    std::vector<Step> steps = RemovalSteps(region, at, box.topLeft());
    // Transformed lists are taken to run alongside the region's, so moved item i goes back to
    // position at.blocks[i].
    for (size_t i = 0; i < moved->Blocks().size(); ++i) {
        const Block& b = moved->Blocks()[i];
        steps.push_back(BlockStep(Op::AddBlock, at.blocks[i],
                                  MakeBlock(b.X + box.x(), b.Y + box.y(), b.Block_Type)));
    }
    for (size_t i = 0; i < moved->StartPoints().size(); ++i) {
        const Start_Point& s = moved->StartPoints()[i];
        steps.push_back(StartPointStep(Op::AddStartPoint, at.startPoints[i],
                                       MakeStartPoint(s.X + box.x(), s.Y + box.y())));
    }
    return CommitGroup(transform.Caption(), std::move(steps));
}

MapEditResult VX_Map::FillRegion(const QRect& box, int BlockType) {
    // Only the part of the box on the map is filled.
    const QRect area = box.intersected(QRect(0, 0, mX_Size, mY_Size));
    const int w = mCatalogue.X_Size(BlockType);
    const int h = mCatalogue.Y_Size(BlockType);
    // The type is checked before the empty case, so an unknown type is refused even when nothing
    // would be filled.
    if (w < 1 || h < 1) {
        return MapEditResult::Refused(
            QStringLiteral("Cannot fill: block type %1 has no size in the catalogue.")
                .arg(BlockType));
    }
    if (area.isEmpty()) return MapEditResult::Unchanged();
    // Bounds the size of the taken grid.
    if (area.width() > kMaxSide || area.height() > kMaxSide) {
        return MapEditResult::Refused(
            QStringLiteral("Cannot fill: the map is larger than %1 x %1 cells.").arg(kMaxSide));
    }
    const int aw = area.width();
    std::vector<char> taken(static_cast<size_t>(aw) * area.height(), 0);
    // Indexes the grid relative to the area; only cells inside it may be passed.
    auto at = [&](int x, int y) -> char& {
        return taken[static_cast<size_t>(y - area.y()) * aw + (x - area.x())];
    };
    // Footprints are clipped to the area, so blocks reaching in from outside still mark their
    // cells.
    auto mark = [&](const QRect& r) {
        const QRect part = r.intersected(area);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) at(x, y) = 1;
        }
    };
    mBlocks.ForEach([&](const Block& b) { mark(Footprint(mCatalogue, b)); });
    auto fits = [&](const QRect& r) {
        // The containment test comes first, so at() is never asked for a cell outside the area.
        if (!area.contains(r)) return false;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (at(x, y)) return false;
            }
        }
        return true;
    };
    std::vector<Step> steps;
    int position = mBlocks.Count();
    // Fills greedily, row by row and left to right. On an empty 5 x 2 area with a 2 x 2 type,
    // blocks go at (0,0) and (2,0); x=4 has no room, and the second row is then marked or too
    // short.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (at(x, y) || !fits(QRect(x, y, w, h))) continue;
            // Each block is appended after the list's end, and its cells are marked at once so
            // that later blocks cannot overlap it.
            steps.push_back(BlockStep(Op::AddBlock, ++position, MakeBlock(x, y, BlockType)));
            mark(QRect(x, y, w, h));
        }
    }
    return CommitGroup(QStringLiteral("Fill"), std::move(steps));
}
