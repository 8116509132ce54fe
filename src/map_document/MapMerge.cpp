#include "MapMerge.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <set>

#include "BlockInfo.h"

namespace {

using Settle = MapMerge::Settle;
using Conflict = MapMerge::Conflict;

// The cells a block change touches: where the block stood and where it
// stands now.
QList<QRect> Areas(const MapChange& c) {
    QList<QRect> areas;
    if (!c.from.isNull()) areas << c.from;
    if (!c.cells.isNull() && c.cells != c.from) areas << c.cells;
    return areas;
}

quint64 CellKey(int x, int y) {
    return quint64(quint32(y)) << 32 | quint32(x);
}

QString CellText(const QRect& r) {
    return QStringLiteral("%1,%2").arg(r.x()).arg(r.y());
}

// Each side's block changes that the other side did not make the same way.
struct SideChanges {
    QList<MapChange> changes;
    // Per change: whether the other side made it too, and whether it
    // conflicts with one of the other side's.
    std::vector<bool> common;
    std::vector<bool> conflicting;
};

SideChanges Changes(const MapSnapshot& base, const MapSnapshot& side, const BlockInfo& catalogue) {
    SideChanges s;
    s.changes = MapDiff::BlockChanges(base.blocks, side.blocks, catalogue, catalogue);
    s.common.assign(size_t(s.changes.size()), false);
    s.conflicting.assign(size_t(s.changes.size()), false);
    return s;
}

// Marks the changes both sides made alike (as multisets: two alike on one
// side pair with two on the other).
void MarkCommon(SideChanges& ours, SideChanges& theirs) {
    auto key = [](const MapChange& c) {
        QByteArray line;
        c.AppendLine(line);
        return line;
    };
    QMultiHash<QByteArray, int> theirsByLine;
    for (int j = 0; j < theirs.changes.size(); ++j) theirsByLine.insert(key(theirs.changes[j]), j);
    for (int i = 0; i < ours.changes.size(); ++i) {
        const QByteArray line = key(ours.changes[i]);
        for (auto it = theirsByLine.find(line); it != theirsByLine.end() && it.key() == line;
             ++it) {
            if (theirs.common[size_t(*it)] || ours.changes[i] != theirs.changes[*it]) continue;
            ours.common[size_t(i)] = theirs.common[size_t(*it)] = true;
            break;
        }
    }
}

// Finds the pairs of different changes whose cells meet: a cell-by-cell
// index of the other side's changes, so that the work grows with the cells
// touched, not with the product of the two lists.
QList<Conflict> BlockConflicts(SideChanges& ours, SideChanges& theirs) {
    QHash<quint64, QList<int>> theirsAt;
    for (int j = 0; j < theirs.changes.size(); ++j) {
        if (theirs.common[size_t(j)]) continue;
        for (const QRect& r : Areas(theirs.changes[j]))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) theirsAt[CellKey(x, y)] << j;
    }
    QList<Conflict> conflicts;
    for (int i = 0; i < ours.changes.size(); ++i) {
        if (ours.common[size_t(i)]) continue;
        std::set<int> met;
        for (const QRect& r : Areas(ours.changes[i])) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    const auto found = theirsAt.constFind(CellKey(x, y));
                    if (found == theirsAt.constEnd()) continue;
                    for (int j : *found) {
                        if (!met.insert(j).second) continue;
                        ours.conflicting[size_t(i)] = theirs.conflicting[size_t(j)] = true;
                        const QRect where(x, y, 1, 1);
                        conflicts << Conflict{where,
                                              QStringLiteral("conflict at %1: ours %2; theirs %3")
                                                  .arg(CellText(where), ours.changes[i].Text(),
                                                       theirs.changes[j].Text())};
                    }
                }
            }
        }
    }
    std::stable_sort(conflicts.begin(), conflicts.end(), [](const Conflict& a, const Conflict& b) {
        return std::pair(a.cells.y(), a.cells.x()) < std::pair(b.cells.y(), b.cells.x());
    });
    return conflicts;
}

// Block values to take out of a list, each as often as it is named.
class BlockTally {
public:
    void Add(const Block& b) { ++mCount[Key(b)]; }
    // True (and counted down) when the block is to be taken out.
    bool Take(const Block& b) {
        const auto found = mCount.find(Key(b));
        if (found == mCount.end() || *found == 0) return false;
        --*found;
        return true;
    }

private:
    static quint64 Key(const Block& b) {
        return quint64(quint16(b.X)) << 32 | quint64(quint16(b.Y)) << 16 | quint16(b.Block_Type);
    }
    QHash<quint64, int> mCount;
};

// The ours list with theirs's changes carried over, and with the
// conflicting changes of the side that gives way undone or left out.
std::vector<Block> MergedBlocks(const MapSnapshot& ours, const SideChanges& oursChanges,
                                const SideChanges& theirsChanges, Settle settle) {
    BlockTally out;
    std::vector<Block> in;
    auto takeBack = [&](const MapChange& c) {
        if (c.kind != MapChange::Kind::BlockRemoved) out.Add(MapDiff::BlockAfter(c));
        if (c.kind != MapChange::Kind::BlockAdded) in.push_back(MapDiff::BlockBefore(c));
    };
    auto carryOver = [&](const MapChange& c) {
        if (c.kind != MapChange::Kind::BlockAdded) out.Add(MapDiff::BlockBefore(c));
        if (c.kind != MapChange::Kind::BlockRemoved) in.push_back(MapDiff::BlockAfter(c));
    };
    for (int i = 0; i < oursChanges.changes.size(); ++i)
        if (oursChanges.conflicting[size_t(i)] && settle == Settle::Theirs)
            takeBack(oursChanges.changes[i]);
    for (int j = 0; j < theirsChanges.changes.size(); ++j) {
        if (theirsChanges.common[size_t(j)]) continue;
        if (theirsChanges.conflicting[size_t(j)] && settle != Settle::Theirs) continue;
        carryOver(theirsChanges.changes[j]);
    }
    std::vector<Block> merged;
    merged.reserve(ours.blocks.size() + in.size());
    for (const Block& b : ours.blocks)
        if (!out.Take(b)) merged.push_back(b);
    // What went back in came out of the list again where a later change
    // takes it away.
    for (const Block& b : in)
        if (!out.Take(b)) merged.push_back(b);
    return merged;
}

// One start point as one side has it; none past the end of its list.
std::optional<QPoint> StartAt(const MapSnapshot& map, size_t i) {
    if (i >= map.startPoints.size()) return std::nullopt;
    return QPoint(map.startPoints[i].X, map.startPoints[i].Y);
}

QString StartPointChange(const std::optional<QPoint>& before, const std::optional<QPoint>& after) {
    auto cell = [](const QPoint& p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };
    if (!before) return QStringLiteral("added it at %1").arg(cell(*after));
    if (!after) return QStringLiteral("removed it at %1").arg(cell(*before));
    return QStringLiteral("moved it from %1 to %2").arg(cell(*before), cell(*after));
}

// Start points merge by number: a number changed on one side takes that
// side's cell; changed alike on both, it is taken once.
std::vector<Start_Point> MergedStartPoints(const MapSnapshot& base, const MapSnapshot& ours,
                                           const MapSnapshot& theirs, Settle settle,
                                           QList<Conflict>& conflicts) {
    const size_t n =
        std::max({base.startPoints.size(), ours.startPoints.size(), theirs.startPoints.size()});
    std::vector<Start_Point> merged;
    for (size_t i = 0; i < n; ++i) {
        const auto b = StartAt(base, i);
        const auto o = StartAt(ours, i);
        const auto t = StartAt(theirs, i);
        std::optional<QPoint> taken;
        if (o == b || o == t) {
            taken = t;
        } else if (t == b) {
            taken = o;
        } else {
            const QPoint where = b ? *b : *o;
            conflicts << Conflict{QRect(where, QSize(1, 1)),
                                  QStringLiteral("conflict at start point %1: ours %2; theirs %3")
                                      .arg(i + 1)
                                      .arg(StartPointChange(b, o), StartPointChange(b, t))};
            taken = settle == Settle::Theirs ? t : o;
        }
        if (taken) merged.push_back(Start_Point{int16_t(taken->y()), int16_t(taken->x())});
    }
    return merged;
}

}  // namespace

MapMerge::Result MapMerge::Merge(const MapSnapshot& base, const MapSnapshot& ours,
                                 const MapSnapshot& theirs, const BlockInfo& catalogue,
                                 Settle settle) {
    Result result;
    MapSnapshot& merged = result.merged;
    const QSize b(base.xSize, base.ySize);
    const QSize o(ours.xSize, ours.ySize);
    const QSize t(theirs.xSize, theirs.ySize);
    QSize size = o == b ? t : o;
    if (o != b && t != b && o != t) {
        result.conflicts << Conflict{QRect(),
                                     QStringLiteral("conflict at the size: ours changed it from "
                                                    "%1x%2 to %3x%4; theirs to %5x%6")
                                         .arg(b.width())
                                         .arg(b.height())
                                         .arg(o.width())
                                         .arg(o.height())
                                         .arg(t.width())
                                         .arg(t.height())};
        size = settle == Settle::Theirs ? t : o;
    }
    merged.xSize = int16_t(size.width());
    merged.ySize = int16_t(size.height());
    merged.version = std::max({base.version, ours.version, theirs.version});

    SideChanges oursChanges = Changes(base, ours, catalogue);
    SideChanges theirsChanges = Changes(base, theirs, catalogue);
    MarkCommon(oursChanges, theirsChanges);
    result.conflicts << BlockConflicts(oursChanges, theirsChanges);
    merged.blocks = MergedBlocks(ours, oursChanges, theirsChanges, settle);
    merged.startPoints = MergedStartPoints(base, ours, theirs, settle, result.conflicts);

    result.mergedValid = result.conflicts.isEmpty() || settle != Settle::None;
    if (!result.mergedValid) merged = MapSnapshot();
    return result;
}
