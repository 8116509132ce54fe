#include "MapDiff.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "BlockInfo.h"
#include "VX_Map.h"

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

// Sorts by key, equal keys in the order they come (by index, as they are
// made), a byte at a time from the lowest of the key's six: linear in the
// number of blocks. A byte that all keys share (the high bytes of rows and
// columns below 256) costs one counting pass and no moving.
void RadixSort(std::vector<Keyed>& keys) {
    // Files written row by row (a generated city) come sorted already.
    if (std::is_sorted(keys.begin(), keys.end())) return;
    if (keys.size() < 64) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<Keyed> buffer(keys.size());
    for (int shift = 0; shift < 48; shift += 8) {
        size_t counts[256] = {};
        for (const Keyed& k : keys) ++counts[(k.key >> shift) & 0xFF];
        if (counts[(keys.front().key >> shift) & 0xFF] == keys.size()) continue;
        size_t sum = 0;
        for (size_t& c : counts) {
            const size_t n = c;
            c = sum;
            sum += n;
        }
        for (const Keyed& k : keys) buffer[counts[(k.key >> shift) & 0xFF]++] = k;
        keys.swap(buffer);
    }
}

std::vector<Keyed> SortedKeys(const std::vector<Block>& blocks) {
    std::vector<Keyed> keys(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) keys[i] = {BlockKey(blocks[i]), int(i)};
    RadixSort(keys);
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

// The blocks of one cell on each side: those alike in type pair off and are
// unchanged; the others pair in type order as changed; what is left over
// goes on to be paired as moves. Both lists are sorted by key, so the cells
// come in order and a cell's blocks stand together.
void PairByCell(const std::vector<Keyed>& a, const std::vector<Keyed>& b,
                MapDiff::BlockPairs& pairs, std::vector<Keyed>& leftA, std::vector<Keyed>& leftB) {
    size_t i = 0;
    size_t j = 0;
    std::vector<Keyed> restA;
    std::vector<Keyed> restB;
    while (i < a.size() || j < b.size()) {
        const uint64_t cell = std::min(i < a.size() ? CellOf(a[i].key) : UINT64_MAX,
                                       j < b.size() ? CellOf(b[j].key) : UINT64_MAX);
        size_t endA = i;
        while (endA < a.size() && CellOf(a[endA].key) == cell) ++endA;
        size_t endB = j;
        while (endB < b.size() && CellOf(b[endB].key) == cell) ++endB;
        // One block a side, the usual case, needs no lists.
        if (endA - i == 1 && endB - j == 1) {
            if (a[i].key != b[j].key) pairs.changed.emplace_back(a[i].index, b[j].index);
        } else {
            restA.clear();
            restB.clear();
            const std::vector<Keyed> cellA(a.begin() + ptrdiff_t(i), a.begin() + ptrdiff_t(endA));
            const std::vector<Keyed> cellB(b.begin() + ptrdiff_t(j), b.begin() + ptrdiff_t(endB));
            MatchSorted(
                cellA, cellB, [](uint64_t key) { return key; }, [](int, int) {}, restA, restB);
            const size_t n = std::min(restA.size(), restB.size());
            for (size_t k = 0; k < n; ++k)
                pairs.changed.emplace_back(restA[k].index, restB[k].index);
            leftA.insert(leftA.end(), restA.begin() + ptrdiff_t(n), restA.end());
            leftB.insert(leftB.end(), restB.begin() + ptrdiff_t(n), restB.end());
        }
        i = endA;
        j = endB;
    }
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

// The sizes of a catalogue's types, looked up once: a rebuilt map has a
// change for each of 40,000 blocks.
class SizeTable {
public:
    explicit SizeTable(const BlockInfo& catalogue) {
        mSizes.resize(size_t(std::max<int>(catalogue.Count(), 0)) + 1);
        for (size_t type = 0; type < mSizes.size(); ++type) {
            const int w = catalogue.X_Size(int(type));
            const int h = catalogue.Y_Size(int(type));
            if (w > 0 && h > 0) mSizes[type] = QSize(w, h);
        }
    }
    // Invalid for a type without a size.
    QSize Of(int type) const {
        return type >= 0 && size_t(type) < mSizes.size() ? mSizes[size_t(type)] : QSize();
    }
    // The cells a block covers; its top-left cell alone for a type without a size.
    QRect Footprint(const Block& b) const {
        const QSize size = Of(b.Block_Type);
        return QRect(QPoint(b.X, b.Y), size.isValid() ? size : QSize(1, 1));
    }

private:
    std::vector<QSize> mSizes;
};

MapChange BlockChange(Kind kind, const Block* before, const Block* after,
                      const SizeTable& beforeSizes, const SizeTable& afterSizes) {
    MapChange c;
    c.kind = kind;
    if (before) {
        c.from = beforeSizes.Footprint(*before);
        c.oldValue = before->Block_Type;
        c.oldSize = beforeSizes.Of(c.oldValue);
    }
    c.cells = after ? afterSizes.Footprint(*after) : c.from;
    if (after) {
        c.newValue = after->Block_Type;
        c.newSize = afterSizes.Of(c.newValue);
    }
    return c;
}

// Indexes in the order of their blocks' keys (row, column, type).
void SortByKey(std::vector<int>& indexes, const std::vector<Block>& blocks) {
    std::sort(indexes.begin(), indexes.end(), [&](int i, int j) {
        return std::pair(BlockKey(blocks[size_t(i)]), i) <
               std::pair(BlockKey(blocks[size_t(j)]), j);
    });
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
    std::vector<Keyed> leftA;
    std::vector<Keyed> leftB;
    PairByCell(a, b, pairs, leftA, leftB);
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
    QList<MapChange> changes;
    AppendBlockChanges(changes, before, after, beforeCatalogue, afterCatalogue);
    return changes;
}

void MapDiff::AppendBlockChanges(QList<MapChange>& changes, const std::vector<Block>& before,
                                 const std::vector<Block>& after, const BlockInfo& beforeCatalogue,
                                 const BlockInfo& afterCatalogue) {
    BlockPairs pairs = PairBlocks(before, after);
    // The order of the changes, kind by kind, by row, column and type; the
    // changed ones come so from the pairing already.
    SortByKey(pairs.removed, before);
    SortByKey(pairs.added, after);
    std::sort(pairs.moved.begin(), pairs.moved.end(), [&](const auto& a, const auto& b) {
        return std::tuple(BlockKey(after[size_t(a.second)]), BlockKey(before[size_t(a.first)])) <
               std::tuple(BlockKey(after[size_t(b.second)]), BlockKey(before[size_t(b.first)]));
    });
    const SizeTable beforeSizes(beforeCatalogue);
    const SizeTable afterSizes(afterCatalogue);
    changes.reserve(changes.size() + qsizetype(pairs.removed.size() + pairs.added.size() +
                                               pairs.moved.size() + pairs.changed.size()));
    for (int i : pairs.removed)
        changes << BlockChange(Kind::BlockRemoved, &before[size_t(i)], nullptr, beforeSizes,
                               afterSizes);
    for (int j : pairs.added)
        changes << BlockChange(Kind::BlockAdded, nullptr, &after[size_t(j)], beforeSizes,
                               afterSizes);
    for (const auto& [i, j] : pairs.moved)
        changes << BlockChange(Kind::BlockMoved, &before[size_t(i)], &after[size_t(j)], beforeSizes,
                               afterSizes);
    for (const auto& [i, j] : pairs.changed)
        changes << BlockChange(Kind::BlockChanged, &before[size_t(i)], &after[size_t(j)],
                               beforeSizes, afterSizes);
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

QList<MapChange> MapDiff::Compare(const MapSnapshot& before, const MapSnapshot& after,
                                  const BlockInfo& beforeCatalogue,
                                  const BlockInfo& afterCatalogue) {
    QList<MapChange> changes;
    if (before.xSize != after.xSize || before.ySize != after.ySize) {
        MapChange c;
        c.kind = Kind::Size;
        c.oldSize = QSize(before.xSize, before.ySize);
        c.newSize = QSize(after.xSize, after.ySize);
        changes << c;
    }
    if (before.version != after.version) {
        MapChange c;
        c.kind = Kind::Version;
        c.oldValue = before.version;
        c.newValue = after.version;
        changes << c;
    }
    AppendBlockChanges(changes, before.blocks, after.blocks, beforeCatalogue, afterCatalogue);
    changes.append(StartPointChanges(before.startPoints, after.startPoints));
    return changes;
}

QList<MapChange> MapDiff::Compare(const VX_Map& before, const VX_Map& after) {
    return Compare(before.Snapshot(), after.Snapshot(), before.Catalogue(),
                   after.Catalogue());
}

QByteArray MapDiff::Lines(const QList<MapChange>& changes) {
    QByteArray lines;
    WriteLines(changes, [&lines](const QByteArray& piece) { lines += piece; });
    return lines;
}

void MapDiff::WriteLines(const QList<MapChange>& changes,
                         const std::function<void(const QByteArray&)>& sink) {
    // Handed on in pieces of about this size: the lines of a rebuilt map
    // never stand in memory all at once.
    constexpr qsizetype kPiece = 64 * 1024;
    QByteArray piece;
    piece.reserve(kPiece + 256);
    for (const MapChange& c : changes) {
        c.AppendLine(piece);
        piece += '\n';
        if (piece.size() >= kPiece) {
            sink(piece);
            piece.resize(0);
        }
    }
    if (!piece.isEmpty()) sink(piece);
}

QString MapDiff::Text(const QList<MapChange>& changes) {
    return QString::fromLatin1(Lines(changes));
}
