#include "MapDiff.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "BlockInfo.h"
#include "VX_Map.h"

QString MapChange::KindName(Kind kind) {
    switch (kind) {
        case Kind::Size:
            return QStringLiteral("size");
        case Kind::Version:
            return QStringLiteral("version");
        case Kind::BlockRemoved:
            return QStringLiteral("block-removed");
        case Kind::BlockAdded:
            return QStringLiteral("block-added");
        case Kind::BlockMoved:
            return QStringLiteral("block-moved");
        case Kind::BlockChanged:
            return QStringLiteral("block-changed");
        case Kind::StartPointRemoved:
            return QStringLiteral("start-point-removed");
        case Kind::StartPointAdded:
            return QStringLiteral("start-point-added");
        case Kind::StartPointMoved:
            return QStringLiteral("start-point-moved");
        case Kind::StartPointRenumbered:
            return QStringLiteral("start-point-renumbered");
    }
    return QString();
}

namespace {

using Kind = MapChange::Kind;

// A 16-bit number as an unsigned one of the same order.
uint64_t Ordered(int16_t value) {
    return uint64_t(uint16_t(value) ^ 0x8000u);
}

// Row, column and type in one number that sorts by them in that order.
uint64_t BlockKey(const Block& b) {
    return Ordered(b.Y) << 32 | Ordered(b.X) << 16 | Ordered(b.Block_Type);
}

uint64_t CellOf(uint64_t key) {
    return key >> 16;
}

uint64_t TypeOf(uint64_t key) {
    return key & 0xFFFFu;
}

struct Keyed {
    uint64_t key;
    int index;
    bool operator<(const Keyed& other) const {
        return key != other.key ? key < other.key : index < other.index;
    }
};

std::vector<Keyed> SortedKeys(const std::vector<Block>& blocks) {
    std::vector<Keyed> keys(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) keys[i] = {BlockKey(blocks[i]), int(i)};
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Walks two sorted lists side by side; items whose part (by `part`) is equal
// pair up in order, the others are left in `restA` and `restB`, still sorted.
template <class Part, class Pair>
void MatchSorted(const std::vector<Keyed>& a, const std::vector<Keyed>& b, Part part, Pair pair,
                 std::vector<Keyed>& restA, std::vector<Keyed>& restB) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const uint64_t pa = part(a[i].key);
        const uint64_t pb = part(b[j].key);
        if (pa == pb) {
            pair(a[i++].index, b[j++].index);
        } else if (pa < pb) {
            restA.push_back(a[i++]);
        } else {
            restB.push_back(b[j++]);
        }
    }
    restA.insert(restA.end(), a.begin() + ptrdiff_t(i), a.end());
    restB.insert(restB.end(), b.begin() + ptrdiff_t(j), b.end());
}

// Above this many candidate pairs of one type, moves pair up in row order
// instead of nearest first: a wholly rebuilt map must not take quadratic time.
constexpr size_t kNearestPairLimit = size_t(1) << 16;

// Pairs the blocks of one type that left their cells with those that came to
// new ones: the nearest first; the unpaired stay in the rests.
void PairMoves(const std::vector<Block>& before, const std::vector<Block>& after,
               const std::vector<Keyed>& olds, const std::vector<Keyed>& news,
               MapDiff::BlockPairs& pairs) {
    std::vector<bool> oldUsed(olds.size());
    std::vector<bool> newUsed(news.size());
    if (olds.size() * news.size() <= kNearestPairLimit) {
        std::vector<std::tuple<int64_t, size_t, size_t>> candidates;
        candidates.reserve(olds.size() * news.size());
        for (size_t i = 0; i < olds.size(); ++i) {
            const Block& o = before[size_t(olds[i].index)];
            for (size_t j = 0; j < news.size(); ++j) {
                const Block& n = after[size_t(news[j].index)];
                const int64_t dx = n.X - o.X;
                const int64_t dy = n.Y - o.Y;
                candidates.emplace_back(dx * dx + dy * dy, i, j);
            }
        }
        std::sort(candidates.begin(), candidates.end());
        for (const auto& [distance, i, j] : candidates) {
            if (oldUsed[i] || newUsed[j]) continue;
            oldUsed[i] = newUsed[j] = true;
            pairs.moved.emplace_back(olds[i].index, news[j].index);
        }
    } else {
        const size_t n = std::min(olds.size(), news.size());
        for (size_t i = 0; i < n; ++i) {
            oldUsed[i] = newUsed[i] = true;
            pairs.moved.emplace_back(olds[i].index, news[i].index);
        }
    }
    for (size_t i = 0; i < olds.size(); ++i)
        if (!oldUsed[i]) pairs.removed.push_back(olds[i].index);
    for (size_t j = 0; j < news.size(); ++j)
        if (!newUsed[j]) pairs.added.push_back(news[j].index);
}

// Splits a sorted list by type, each part keeping the list's order.
std::map<uint64_t, std::vector<Keyed>> ByType(const std::vector<Keyed>& keys) {
    std::map<uint64_t, std::vector<Keyed>> groups;
    for (const Keyed& k : keys) groups[TypeOf(k.key)].push_back(k);
    return groups;
}

QString Cell(int x, int y) {
    return QStringLiteral("%1,%2").arg(x).arg(y);
}

QString Cell(const QRect& r) {
    return Cell(r.x(), r.y());
}

// " (4x4)": the block's size in cells; nothing for a type without one.
QString SizeNote(const BlockInfo& catalogue, int type) {
    const int w = catalogue.X_Size(type);
    const int h = catalogue.Y_Size(type);
    if (w <= 0 || h <= 0) return QString();
    return QStringLiteral(" (%1x%2)").arg(w).arg(h);
}

MapChange BlockChange(Kind kind, const Block* before, const Block* after,
                      const BlockInfo& beforeCatalogue, const BlockInfo& afterCatalogue) {
    MapChange c;
    c.kind = kind;
    if (before) {
        c.from = MapDiff::Footprint(beforeCatalogue, *before);
        c.oldValue = before->Block_Type;
    }
    c.cells = after ? MapDiff::Footprint(afterCatalogue, *after) : c.from;
    if (after) c.newValue = after->Block_Type;
    switch (kind) {
        case Kind::BlockRemoved:
            c.text = QStringLiteral("removed block %1 at %2%3")
                         .arg(c.oldValue)
                         .arg(Cell(c.from), SizeNote(beforeCatalogue, c.oldValue));
            break;
        case Kind::BlockAdded:
            c.text = QStringLiteral("added block %1 at %2%3")
                         .arg(c.newValue)
                         .arg(Cell(c.cells), SizeNote(afterCatalogue, c.newValue));
            break;
        case Kind::BlockMoved:
            c.text = QStringLiteral("moved block %1 from %2 to %3%4")
                         .arg(c.newValue)
                         .arg(Cell(c.from), Cell(c.cells), SizeNote(afterCatalogue, c.newValue));
            break;
        default:
            c.text = QStringLiteral("changed block at %1 from %2%3 to %4%5")
                         .arg(Cell(c.cells))
                         .arg(c.oldValue)
                         .arg(SizeNote(beforeCatalogue, c.oldValue))
                         .arg(c.newValue)
                         .arg(SizeNote(afterCatalogue, c.newValue));
            break;
    }
    return c;
}

// Row, then column, then the values: the order within one kind.
bool ComesFirst(const MapChange& a, const MapChange& b) {
    const QRect& ca = a.cells;
    const QRect& cb = b.cells;
    return std::tuple(int(a.kind), ca.y(), ca.x(), a.oldValue, a.newValue, a.from.y(), a.from.x()) <
           std::tuple(int(b.kind), cb.y(), cb.x(), b.oldValue, b.newValue, b.from.y(), b.from.x());
}

QRect CellRect(const Start_Point& s) {
    return QRect(s.X, s.Y, 1, 1);
}

MapChange StartPointChange(Kind kind, const Start_Point* before, int oldNumber,
                           const Start_Point* after, int newNumber) {
    MapChange c;
    c.kind = kind;
    if (before) {
        c.from = CellRect(*before);
        c.oldValue = oldNumber;
    }
    c.cells = after ? CellRect(*after) : c.from;
    if (after) c.newValue = newNumber;
    switch (kind) {
        case Kind::StartPointRemoved:
            c.text =
                QStringLiteral("removed start point %1 at %2").arg(oldNumber).arg(Cell(c.from));
            break;
        case Kind::StartPointAdded:
            c.text = QStringLiteral("added start point %1 at %2").arg(newNumber).arg(Cell(c.cells));
            break;
        case Kind::StartPointMoved:
            c.text = QStringLiteral("moved start point %1 from %2 to %3")
                         .arg(newNumber)
                         .arg(Cell(c.from), Cell(c.cells));
            break;
        default:
            c.text = QStringLiteral("renumbered start point at %1 from %2 to %3")
                         .arg(Cell(c.cells))
                         .arg(oldNumber)
                         .arg(newNumber);
            break;
    }
    return c;
}

}  // namespace

QRect MapDiff::Footprint(const BlockInfo& catalogue, const Block& block) {
    const int w = catalogue.X_Size(block.Block_Type);
    const int h = catalogue.Y_Size(block.Block_Type);
    if (w <= 0 || h <= 0) return QRect(block.X, block.Y, 1, 1);
    return QRect(block.X, block.Y, w, h);
}

Block MapDiff::BlockBefore(const MapChange& change) {
    return Block{int16_t(change.oldValue), int16_t(change.from.y()), int16_t(change.from.x())};
}

Block MapDiff::BlockAfter(const MapChange& change) {
    return Block{int16_t(change.newValue), int16_t(change.cells.y()), int16_t(change.cells.x())};
}

MapDiff::BlockPairs MapDiff::PairBlocks(const std::vector<Block>& before,
                                        const std::vector<Block>& after) {
    BlockPairs pairs;
    const std::vector<Keyed> a = SortedKeys(before);
    const std::vector<Keyed> b = SortedKeys(after);
    auto whole = [](uint64_t key) { return key; };
    std::vector<Keyed> restA;
    std::vector<Keyed> restB;
    MatchSorted(
        a, b, whole, [&](int i, int j) { pairs.same.emplace_back(i, j); }, restA, restB);
    std::vector<Keyed> leftA;
    std::vector<Keyed> leftB;
    MatchSorted(
        restA, restB, CellOf, [&](int i, int j) { pairs.changed.emplace_back(i, j); }, leftA,
        leftB);
    const auto oldByType = ByType(leftA);
    auto newByType = ByType(leftB);
    for (const auto& [type, olds] : oldByType) {
        const auto found = newByType.find(type);
        if (found == newByType.end()) {
            for (const Keyed& k : olds) pairs.removed.push_back(k.index);
            continue;
        }
        PairMoves(before, after, olds, found->second, pairs);
        newByType.erase(found);
    }
    for (const auto& [type, news] : newByType)
        for (const Keyed& k : news) pairs.added.push_back(k.index);
    return pairs;
}

QList<MapChange> MapDiff::BlockChanges(const std::vector<Block>& before,
                                       const std::vector<Block>& after,
                                       const BlockInfo& beforeCatalogue,
                                       const BlockInfo& afterCatalogue) {
    const BlockPairs pairs = PairBlocks(before, after);
    QList<MapChange> changes;
    changes.reserve(qsizetype(pairs.removed.size() + pairs.added.size() + pairs.moved.size() +
                              pairs.changed.size()));
    for (int i : pairs.removed)
        changes << BlockChange(Kind::BlockRemoved, &before[size_t(i)], nullptr, beforeCatalogue,
                               afterCatalogue);
    for (int j : pairs.added)
        changes << BlockChange(Kind::BlockAdded, nullptr, &after[size_t(j)], beforeCatalogue,
                               afterCatalogue);
    for (const auto& [i, j] : pairs.moved)
        changes << BlockChange(Kind::BlockMoved, &before[size_t(i)], &after[size_t(j)],
                               beforeCatalogue, afterCatalogue);
    for (const auto& [i, j] : pairs.changed)
        changes << BlockChange(Kind::BlockChanged, &before[size_t(i)], &after[size_t(j)],
                               beforeCatalogue, afterCatalogue);
    std::sort(changes.begin(), changes.end(), ComesFirst);
    return changes;
}

QList<MapChange> MapDiff::StartPointChanges(const std::vector<Start_Point>& before,
                                            const std::vector<Start_Point>& after) {
    // Keys: the cell, then the number, so equal cells pair in number order.
    auto keys = [](const std::vector<Start_Point>& list) {
        std::vector<Keyed> k(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            k[i] = {Ordered(list[i].Y) << 16 | Ordered(list[i].X), int(i)};
        std::sort(k.begin(), k.end());
        return k;
    };
    QList<MapChange> changes;
    std::vector<Keyed> restA;
    std::vector<Keyed> restB;
    auto whole = [](uint64_t key) { return key; };
    MatchSorted(
        keys(before), keys(after), whole,
        [&](int i, int j) {
            if (i != j)
                changes << StartPointChange(Kind::StartPointRenumbered, &before[size_t(i)], i + 1,
                                            &after[size_t(j)], j + 1);
        },
        restA, restB);
    // What left its cell keeps its identity through its number.
    std::map<int, int> newByNumber;
    for (const Keyed& k : restB) newByNumber[k.index] = k.index;
    for (const Keyed& k : restA) {
        const auto found = newByNumber.find(k.index);
        if (found == newByNumber.end()) {
            changes << StartPointChange(Kind::StartPointRemoved, &before[size_t(k.index)],
                                        k.index + 1, nullptr, 0);
            continue;
        }
        changes << StartPointChange(Kind::StartPointMoved, &before[size_t(k.index)], k.index + 1,
                                    &after[size_t(k.index)], k.index + 1);
        newByNumber.erase(found);
    }
    for (const auto& [number, index] : newByNumber)
        changes << StartPointChange(Kind::StartPointAdded, nullptr, 0, &after[size_t(index)],
                                    index + 1);
    std::sort(changes.begin(), changes.end(), [](const MapChange& a, const MapChange& b) {
        const int na = a.kind == Kind::StartPointRemoved ? a.oldValue : a.newValue;
        const int nb = b.kind == Kind::StartPointRemoved ? b.oldValue : b.newValue;
        return std::pair(int(a.kind), na) < std::pair(int(b.kind), nb);
    });
    return changes;
}

QList<MapChange> MapDiff::Compare(const MapContent& before, const MapContent& after,
                                  const BlockInfo& beforeCatalogue,
                                  const BlockInfo& afterCatalogue) {
    QList<MapChange> changes;
    if (before.xSize != after.xSize || before.ySize != after.ySize) {
        MapChange c;
        c.kind = Kind::Size;
        c.oldSize = QSize(before.xSize, before.ySize);
        c.newSize = QSize(after.xSize, after.ySize);
        c.text = QStringLiteral("changed size from %1x%2 to %3x%4")
                     .arg(before.xSize)
                     .arg(before.ySize)
                     .arg(after.xSize)
                     .arg(after.ySize);
        changes << c;
    }
    if (before.version != after.version) {
        MapChange c;
        c.kind = Kind::Version;
        c.oldValue = before.version;
        c.newValue = after.version;
        c.text = QStringLiteral("changed version from %1 to %2").arg(c.oldValue).arg(c.newValue);
        changes << c;
    }
    changes << BlockChanges(before.blocks, after.blocks, beforeCatalogue, afterCatalogue);
    changes << StartPointChanges(before.startPoints, after.startPoints);
    return changes;
}

QList<MapChange> MapDiff::Compare(const VX_Map& before, const VX_Map& after) {
    return Compare(MapContent::Of(before), MapContent::Of(after), before.Catalogue(),
                   after.Catalogue());
}

QString MapDiff::Text(const QList<MapChange>& changes) {
    QString text;
    for (const MapChange& c : changes) {
        text += c.text;
        text += QLatin1Char('\n');
    }
    return text;
}
