// Commands on many blocks at once: regions, whole-map mirrors and turns, and
// symmetry. Each is planned in full first and then carried out as one journal
// group, so a refusal changes nothing and one undo reverses it all.
#include <QSet>
#include <algorithm>

#include "BlockTwins.h"
#include "VX_Map.h"

namespace {

using Step = JournalGroups::Step;
using Op = Step::Op;

Step MakeStep(Op op, int x, int y, int type = 0) {
    return {op, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(type)};
}

QString Cell(int x, int y) {
    return QStringLiteral("%1,%2").arg(x).arg(y);
}

// A block's footprint in cells.
QRect Footprint(const BlockInfo& catalogue, const Block& b) {
    return QRect(b.X, b.Y, catalogue.X_Size(b.Block_Type), catalogue.Y_Size(b.Block_Type));
}

bool InsideBox(const BlockInfo& catalogue, const Block& b, const QRect& box) {
    const QRect f = Footprint(catalogue, b);
    return f.width() >= 1 && f.height() >= 1 && box.contains(f);
}

// A block as a key for finding equal ones: its corner and type.
using BlockKey = quint64;
BlockKey KeyOf(const Block& b) {
    return (quint64(uint16_t(b.X)) << 32) | (quint64(uint16_t(b.Y)) << 16) | uint16_t(b.Block_Type);
}

}  // namespace

const BlockTwins& VX_Map::Twins() const {
    if (!mTwins) mTwins = std::make_shared<const BlockTwins>(mCatalogue);
    return *mTwins;
}

// ---- Journal groups -----------------------------------------------------------

void VX_Map::ApplySteps(const std::vector<Step>& steps, bool forward) {
    auto apply = [&](const Step& s) {
        const bool add = (s.op == Op::AddBlock || s.op == Op::AddStartPoint) == forward;
        if (s.op == Op::AddBlock || s.op == Op::RemoveBlock) {
            if (add) {
                mBlocks.Add(s.x, s.y, s.type);
            } else {
                mBlocks.Remove(s.x, s.y);
            }
        } else if (add) {
            mStartPoints.Add(s.x, s.y);
        } else {
            mStartPoints.Remove(s.x, s.y);
        }
    };
    if (forward) {
        for (const Step& s : steps) apply(s);
    } else {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) apply(*it);
    }
    NotifyChanged();
}

MapEditResult VX_Map::CommitGroup(const QString& caption, std::vector<Step> steps) {
    if (steps.empty()) return MapEditResult::Unchanged();
    MapChangeScope scope(*this);
    ApplySteps(steps, true);
    const int id = mGroups.Store({caption, std::move(steps)});
    PushUndo(JournalGroups::Code().data(), id / 1000, id % 1000, 0);
    mChanged = true;
    return MapEditResult::Done();
}

// ---- Regions -------------------------------------------------------------------

std::vector<Step> VX_Map::RegionRemoval(const QRect& box) const {
    const MapRegion region = MapRegion::Take(*this, box);
    std::vector<Step> steps;
    // From the end of each list, so that an undo appends them in their old order.
    const auto& starts = region.StartPoints();
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        steps.push_back(MakeStep(Op::RemoveStartPoint, it->X + box.x(), it->Y + box.y()));
    }
    const auto& blocks = region.Blocks();
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        steps.push_back(
            MakeStep(Op::RemoveBlock, it->X + box.x(), it->Y + box.y(), it->Block_Type));
    }
    return steps;
}

QString VX_Map::PlacementProblem(const MapRegion& region, int X, int Y,
                                 const QRect& vacated) const {
    const int W = std::max<int>(mX_Size, 0);
    const int H = std::max<int>(mY_Size, 0);
    if (W > kMaxSide || H > kMaxSide) {
        return QStringLiteral("the map is larger than %1 x %1 cells").arg(kMaxSide);
    }
    // The region's own blocks must not share a cell either (a typed-in region may).
    std::vector<uint8_t> mine(static_cast<size_t>(W) * H, 0);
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
                if (InsideBox(mCatalogue, *other, vacated)) {
                    vacatedBlock = other;
                } else {
                    return QStringLiteral("cell %1 is taken by the block @%2")
                        .arg(Cell(x, y), Cell(other->X, other->Y));
                }
            }
        }
    }
    return QString();
}

MapEditResult VX_Map::PasteRegion(const MapRegion& region, int X, int Y) {
    if (region.IsEmpty()) return MapEditResult::Unchanged();
    const QString problem = PlacementProblem(region, X, Y, QRect());
    if (!problem.isEmpty())
        return MapEditResult::Refused(QStringLiteral("Cannot paste here: ") + problem +
                                      QLatin1Char('.'));
    std::vector<Step> steps;
    for (const Block& b : region.Blocks()) {
        steps.push_back(MakeStep(Op::AddBlock, b.X + X, b.Y + Y, b.Block_Type));
    }
    for (const Start_Point& s : region.StartPoints()) {
        steps.push_back(MakeStep(Op::AddStartPoint, s.X + X, s.Y + Y));
    }
    return CommitGroup(QStringLiteral("Paste"), std::move(steps));
}

MapEditResult VX_Map::DeleteRegion(const QRect& box) {
    return CommitGroup(QStringLiteral("Delete"), RegionRemoval(box));
}

MapEditResult VX_Map::CutRegion(const QRect& box, MapRegion* taken) {
    if (taken != nullptr) *taken = MapRegion::Take(*this, box);
    return CommitGroup(QStringLiteral("Cut"), RegionRemoval(box));
}

MapEditResult VX_Map::TransformRegion(const QRect& box, CellTransform transform) {
    const MapRegion region = MapRegion::Take(*this, box);
    if (region.Blocks().empty()) return MapEditResult::Unchanged();
    const QString verb = transform.IsMirror() ? QStringLiteral("mirror") : QStringLiteral("turn");
    QString why;
    const auto moved = region.Transformed(transform, mCatalogue, Twins(), &why);
    if (!moved) return MapEditResult::Refused(QStringLiteral("Cannot %1: %2.").arg(verb, why));
    const QString problem = PlacementProblem(*moved, box.x(), box.y(), box);
    if (!problem.isEmpty()) {
        return MapEditResult::Refused(QStringLiteral("Cannot %1 here: %2.").arg(verb, problem));
    }
    std::vector<Step> steps = RegionRemoval(box);
    for (const Block& b : moved->Blocks()) {
        steps.push_back(MakeStep(Op::AddBlock, b.X + box.x(), b.Y + box.y(), b.Block_Type));
    }
    for (const Start_Point& s : moved->StartPoints()) {
        steps.push_back(MakeStep(Op::AddStartPoint, s.X + box.x(), s.Y + box.y()));
    }
    return CommitGroup(transform.Caption(), std::move(steps));
}

MapEditResult VX_Map::FillRegion(const QRect& box, int BlockType) {
    const QRect area = box.intersected(QRect(0, 0, mX_Size, mY_Size));
    const int w = mCatalogue.X_Size(BlockType);
    const int h = mCatalogue.Y_Size(BlockType);
    if (w < 1 || h < 1) {
        return MapEditResult::Refused(
            QStringLiteral("Cannot fill: block type %1 has no size in the catalogue.")
                .arg(BlockType));
    }
    if (area.isEmpty()) return MapEditResult::Unchanged();
    if (area.width() > kMaxSide || area.height() > kMaxSide) {
        return MapEditResult::Refused(
            QStringLiteral("Cannot fill: the map is larger than %1 x %1 cells.").arg(kMaxSide));
    }
    const int aw = area.width();
    std::vector<char> taken(static_cast<size_t>(aw) * area.height(), 0);
    auto at = [&](int x, int y) -> char& {
        return taken[static_cast<size_t>(y - area.y()) * aw + (x - area.x())];
    };
    auto mark = [&](const QRect& r) {
        const QRect part = r.intersected(area);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) at(x, y) = 1;
        }
    };
    mBlocks.ForEach([&](const Block& b) { mark(Footprint(mCatalogue, b)); });
    auto fits = [&](const QRect& r) {
        if (!area.contains(r)) return false;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (at(x, y)) return false;
            }
        }
        return true;
    };
    std::vector<Step> steps;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (at(x, y) || !fits(QRect(x, y, w, h))) continue;
            steps.push_back(MakeStep(Op::AddBlock, x, y, BlockType));
            mark(QRect(x, y, w, h));
        }
    }
    return CommitGroup(QStringLiteral("Fill"), std::move(steps));
}

// ---- The whole map -----------------------------------------------------------------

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
    const QRect map(0, 0, mX_Size, mY_Size);
    const BlockTwins& twins = Twins();
    std::vector<Block> blocks;
    QString why;
    mBlocks.ForEach([&](const Block& b) {
        if (!why.isEmpty()) return;
        const int twin = twins.Twin(b.Block_Type, transform);
        if (twin < 0) {
            why = twins.NoTwinReason(b.Block_Type, transform);
            return;
        }
        const QRect f = Footprint(mCatalogue, b);
        if (!map.contains(f)) {
            why = QStringLiteral("the block @%1 reaches past the edge of the map")
                      .arg(Cell(b.X, b.Y));
            return;
        }
        const QRect moved = transform.Apply(f, mX_Size, mY_Size);
        Block out;
        out.X = static_cast<int16_t>(moved.x());
        out.Y = static_cast<int16_t>(moved.y());
        out.Block_Type = static_cast<int16_t>(twin);
        blocks.push_back(out);
    });
    std::vector<Start_Point> starts;
    mStartPoints.ForEach([&](const Start_Point& s) {
        if (!why.isEmpty()) return;
        if (!map.contains(s.X, s.Y)) {
            why = QStringLiteral("the start point @%1 lies outside the map").arg(Cell(s.X, s.Y));
            return;
        }
        const QRect moved = transform.Apply(QRect(s.X, s.Y, 1, 1), mX_Size, mY_Size);
        Start_Point out;
        out.X = static_cast<int16_t>(moved.x());
        out.Y = static_cast<int16_t>(moved.y());
        starts.push_back(out);
    });
    if (!why.isEmpty()) return refuse(why);
    // Everything comes off and goes back in list order, so start points keep
    // their numbers and an undo restores the lists exactly.
    std::vector<Step> steps;
    bool same = true;
    size_t i = 0;
    mStartPoints.ForEach([&](const Start_Point& s) {
        same = same && s.X == starts[i].X && s.Y == starts[i].Y;
        ++i;
    });
    i = 0;
    mBlocks.ForEach([&](const Block& b) {
        same = same && KeyOf(b) == KeyOf(blocks[i]);
        ++i;
    });
    if (same) return MapEditResult::Unchanged();
    std::vector<Step> removals;
    mStartPoints.ForEach([&](const Start_Point& s) {
        removals.push_back(MakeStep(Op::RemoveStartPoint, s.X, s.Y));
    });
    steps.assign(removals.rbegin(), removals.rend());
    removals.clear();
    mBlocks.ForEach([&](const Block& b) {
        removals.push_back(MakeStep(Op::RemoveBlock, b.X, b.Y, b.Block_Type));
    });
    steps.insert(steps.end(), removals.rbegin(), removals.rend());
    for (const Block& b : blocks) steps.push_back(MakeStep(Op::AddBlock, b.X, b.Y, b.Block_Type));
    for (const Start_Point& s : starts) steps.push_back(MakeStep(Op::AddStartPoint, s.X, s.Y));
    return CommitGroup(command, std::move(steps));
}

// ---- Symmetry ------------------------------------------------------------------------

SymmetryPlan VX_Map::PlanSymmetrize(MapSymmetry symmetry) const {
    SymmetryPlan plan;
    plan.startPointsBefore = mStartPoints.Count();
    const int W = mX_Size;
    const int H = mY_Size;
    auto refuse = [&](const QString& why) {
        plan.reason = QStringLiteral("Cannot symmetrize (%1): %2").arg(symmetry.Description(), why);
        plan.blocks.clear();
        plan.startPoints.clear();
        return plan;
    };
    if (W < 1 || H < 1 || W > kMaxSide || H > kMaxSide) {
        return refuse(QStringLiteral("the map's size (%1 x %2) is not one the map check accepts.")
                          .arg(W)
                          .arg(H));
    }
    if (symmetry.NeedsSquare() && W != H) {
        return refuse(QStringLiteral("the map must be square (it is %1 x %2).").arg(W).arg(H));
    }
    const QRect map(0, 0, W, H);
    const BlockTwins& twins = Twins();
    const std::vector<CellTransform> copies = symmetry.Copies();
    auto inSource = [&](const QRect& r) {
        return symmetry.InSource(2 * r.x() + r.width() - W, 2 * r.y() + r.height() - H);
    };

    // The source blocks stay as they are; each copy adds its image of them.
    // Which source block each result block comes from, to name it in a refusal.
    std::vector<const Block*> origin;
    // The type of the block placed with its corner on each cell, to know a
    // copy that is already there.
    std::vector<int16_t> cornerType(static_cast<size_t>(W) * H, -1);
    auto corner = [&](const Block& b) -> int16_t& {
        return cornerType[static_cast<size_t>(b.Y) * W + b.X];
    };
    QString why;
    mBlocks.ForEach([&](const Block& b) {
        const QRect f = Footprint(mCatalogue, b);
        if (!why.isEmpty() || f.width() < 1 || f.height() < 1 || !inSource(f)) return;
        if (!map.contains(f)) {
            why = QStringLiteral("the block @%1 reaches past the edge of the map.")
                      .arg(Cell(b.X, b.Y));
            return;
        }
        plan.blocks.push_back(b);
        origin.push_back(&b);
        corner(b) = b.Block_Type;
    });
    if (!why.isEmpty()) return refuse(why);
    const size_t sources = plan.blocks.size();
    for (const CellTransform& copy : copies) {
        for (size_t i = 0; i < sources; ++i) {
            const Block& b = *origin[i];
            const int twin = twins.Twin(b.Block_Type, copy);
            if (twin < 0) return refuse(twins.NoTwinReason(b.Block_Type, copy) + QLatin1Char('.'));
            const QRect moved = copy.Apply(Footprint(mCatalogue, b), W, H);
            Block image;
            image.X = static_cast<int16_t>(moved.x());
            image.Y = static_cast<int16_t>(moved.y());
            image.Block_Type = static_cast<int16_t>(twin);
            // A block on an axis is its own copy (or shares one with another copy).
            if (corner(image) == image.Block_Type) continue;
            corner(image) = image.Block_Type;
            plan.blocks.push_back(image);
            origin.push_back(&b);
        }
    }

    // Blocks that cross an axis without being centred on it meet their own copies.
    std::vector<int> owner(static_cast<size_t>(W) * H, -1);
    for (size_t i = 0; i < plan.blocks.size(); ++i) {
        const QRect f = Footprint(mCatalogue, plan.blocks[i]);
        for (int y = f.top(); y <= f.bottom(); ++y) {
            for (int x = f.left(); x <= f.right(); ++x) {
                int& cell = owner[static_cast<size_t>(y) * W + x];
                if (cell >= 0) {
                    const Block& a = *origin[static_cast<size_t>(cell)];
                    const Block& b = *origin[i];
                    if (&a == &b) {
                        return refuse(QStringLiteral("the block @%1 crosses the middle of the map "
                                                     "and would overlap its own copy; move it "
                                                     "to one side or centre it on the axis.")
                                          .arg(Cell(a.X, a.Y)));
                    }
                    return refuse(QStringLiteral("the copies of the blocks @%1 and @%2 would "
                                                 "overlap at cell %3.")
                                      .arg(Cell(a.X, a.Y), Cell(b.X, b.Y), Cell(x, y)));
                }
                cell = static_cast<int>(i);
            }
        }
    }

    // Start points go with the block they stand on: each block of the
    // result gets one copy of it. One on a block that lies on an axis is not
    // copied onto that same block again.
    std::vector<Start_Point> sourceStarts;
    std::vector<QRect> standsOn;  // the source block's footprint, or the cell
    mStartPoints.ForEach([&](const Start_Point& s) {
        const Block* b = GetBlock(s.X, s.Y);
        const QRect f = b != nullptr ? Footprint(mCatalogue, *b) : QRect(s.X, s.Y, 1, 1);
        if (!inSource(f) || !map.contains(f)) return;
        sourceStarts.push_back(s);
        standsOn.push_back(f);
    });
    plan.startPoints = sourceStarts;
    for (size_t i = 0; i < sourceStarts.size(); ++i) {
        QSet<QPair<int, int>> reached{{standsOn[i].x(), standsOn[i].y()}};
        for (const CellTransform& copy : copies) {
            const QRect site = copy.Apply(standsOn[i], W, H);
            if (reached.contains({site.x(), site.y()})) continue;
            reached.insert({site.x(), site.y()});
            const QRect cell = copy.Apply(QRect(sourceStarts[i].X, sourceStarts[i].Y, 1, 1), W, H);
            Start_Point image;
            image.X = static_cast<int16_t>(cell.x());
            image.Y = static_cast<int16_t>(cell.y());
            plan.startPoints.push_back(image);
        }
    }
    plan.startPointsAfter = static_cast<int>(plan.startPoints.size());
    if (plan.startPointsAfter < 2 || plan.startPointsAfter > 16) {
        const int after = plan.startPointsAfter;
        return refuse(
            QStringLiteral("the map would have %1 start points; a map needs 2 to 16.").arg(after));
    }
    // What the map check would find in the result: the blocks lie inside the
    // map without sharing a cell (above), so what is left to find is holes and
    // start points on cells their block does not permit.
    constexpr int kShown = 4;  // enough to show where to look
    QStringList problems;
    int found = 0;
    auto problem = [&](const QString& text) {
        if (++found <= kShown) problems << text;
    };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (owner[static_cast<size_t>(y) * W + x] < 0) {
                problem(QStringLiteral("Hole in map @%1").arg(Cell(x, y)));
            }
        }
    }
    for (const Start_Point& s : plan.startPoints) {
        const int at = map.contains(s.X, s.Y) ? owner[static_cast<size_t>(s.Y) * W + s.X] : -1;
        bool permitted = false;
        if (at >= 0) {
            const Block& b = plan.blocks[static_cast<size_t>(at)];
            for (const auto& o : mCatalogue.StartOffsets(b.Block_Type)) {
                permitted = permitted || (o.column == s.X - b.X && o.row == s.Y - b.Y);
            }
        }
        if (!permitted) problem(QStringLiteral("Invalid start point @%1").arg(Cell(s.X, s.Y)));
    }
    if (found > 0) {
        QString lines = problems.join(QLatin1Char('\n'));
        if (found > kShown) lines += QStringLiteral("\n(and %1 more)").arg(found - kShown);
        return refuse(QStringLiteral("the result would not pass the map check:\n") + lines);
    }
    plan.possible = true;
    return plan;
}

MapEditResult VX_Map::Symmetrize(MapSymmetry symmetry) {
    const SymmetryPlan plan = PlanSymmetrize(symmetry);
    if (!plan.possible) return MapEditResult::Refused(plan.reason);
    // Only the blocks that differ change: those the result keeps stay where
    // they are in the list.
    // The result's blocks share no cell, so each has a corner of its own.
    const int W = mX_Size;
    std::vector<int16_t> wanted(static_cast<size_t>(W) * mY_Size, -1);
    for (const Block& b : plan.blocks) wanted[static_cast<size_t>(b.Y) * W + b.X] = b.Block_Type;
    // Start points come off and go back in the result's order when any
    // changes, so that their numbers follow the result and an undo gives back
    // the old numbering.
    std::vector<Step> steps;
    std::vector<Step> removals;
    bool sameStarts = mStartPoints.Count() == static_cast<int>(plan.startPoints.size());
    int number = 0;
    mStartPoints.ForEach([&](const Start_Point& s) {
        if (!sameStarts) return;
        const auto& w = plan.startPoints[static_cast<size_t>(number++)];
        sameStarts = s.X == w.X && s.Y == w.Y;
    });
    if (!sameStarts) {
        mStartPoints.ForEach([&](const Start_Point& s) {
            removals.push_back(MakeStep(Op::RemoveStartPoint, s.X, s.Y));
        });
        steps.assign(removals.rbegin(), removals.rend());
        removals.clear();
    }
    mBlocks.ForEach([&](const Block& b) {
        const bool inside = b.X >= 0 && b.Y >= 0 && b.X < W && b.Y < mY_Size;
        int16_t* want = inside ? &wanted[static_cast<size_t>(b.Y) * W + b.X] : nullptr;
        if (want != nullptr && *want == b.Block_Type) {
            *want = -1;  // kept: a second equal block goes
        } else {
            removals.push_back(MakeStep(Op::RemoveBlock, b.X, b.Y, b.Block_Type));
        }
    });
    steps.insert(steps.end(), removals.rbegin(), removals.rend());
    for (const Block& b : plan.blocks) {
        if (wanted[static_cast<size_t>(b.Y) * W + b.X] == b.Block_Type) {
            steps.push_back(MakeStep(Op::AddBlock, b.X, b.Y, b.Block_Type));
        }
    }
    if (!sameStarts) {
        for (const Start_Point& s : plan.startPoints) {
            steps.push_back(MakeStep(Op::AddStartPoint, s.X, s.Y));
        }
    }
    return CommitGroup(QStringLiteral("Symmetrize"), std::move(steps));
}
