/*
 * Builds a table from block type to twin type for each of the six transform kinds. Every sized
 * type is grouped by its untransformed shape. For each group, the shape of its first type after
 * the transform is looked up among the groups, and the two groups are paired member by member in
 * number order. Twin only reads the table; NoTwinReason separates a type without a size from every
 * other case.
 */
#include "BlockTwins.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

// What a twin must match: class, size and the permitted cells, sorted.
struct Shape {
    int cls = 0;
    int width = 0;
    int height = 0;
    std::vector<std::pair<double, double>> cells;
    // std::tie compares field by field, with cells last, so two shapes order as equal exactly when
    // all four fields match; the map in the constructor relies on this.
    bool operator<(const Shape& o) const {
        return std::tie(cls, width, height, cells) < std::tie(o.cls, o.width, o.height, o.cells);
    }
};

Shape ShapeOf(const BlockInfo& catalogue, int type, CellTransform transform) {
    Shape s;
    const int w = catalogue.X_Size(type);
    const int h = catalogue.Y_Size(type);
    s.cls = catalogue.Class(type);
    // The box is swapped for the shape, but the offsets below are moved using the type's own w and
    // h.
    const QSize box = transform.BoxAfter(w, h);
    s.width = box.width();
    s.height = box.height();
    for (const auto& o : catalogue.StartOffsets(type)) {
        // Offsets may be fractions (the leading-number rule reads "0.5"); the
        // transforms only reflect them, which the doubles carry exactly.
        double c = o.column;
        double r = o.row;
        switch (transform.kind()) {
            case CellTransform::Kind::MirrorLeftRight:
                c = w - 1 - c;
                break;
            case CellTransform::Kind::MirrorTopBottom:
                r = h - 1 - r;
                break;
            case CellTransform::Kind::Turn90:
                // A quarter turn sends column c, row r of a w x h block to column h-1-r, row c of
                // the h x w box. Example: in a 4 x 8 block, cell (0, 0) goes to (7, 0).
                std::tie(c, r) = std::pair(h - 1 - r, c);
                break;
            case CellTransform::Kind::Turn180:
                c = w - 1 - c;
                r = h - 1 - r;
                break;
            case CellTransform::Kind::Turn270:
                // Example: in a 4 x 8 block, cell (0, 0) goes to (0, 3) under the three-quarter
                // turn.
                std::tie(c, r) = std::pair(r, w - 1 - c);
                break;
            case CellTransform::Kind::Identity:
                break;
        }
        s.cells.emplace_back(c, r);
    }
    std::sort(s.cells.begin(), s.cells.end());
    // Sorting and dropping repeats makes the cells a set, so neither their order nor duplicates in
    // the offsets text affect matching.
    s.cells.erase(std::unique(s.cells.begin(), s.cells.end()), s.cells.end());
    return s;
}

}  // namespace

BlockTwins::BlockTwins(const BlockInfo& catalogue) {
    const int count = catalogue.Count() + 1;
    mSized.assign(static_cast<size_t>(count), false);
    // The types of each shape, in number order.
    std::map<Shape, std::vector<int>> byShape;
    for (int t = 0; t < count; ++t) {
        // Empty slots, whose size is 0, stay unsized and keep -1 as their twin under every kind.
        if (catalogue.X_Size(t) < 1 || catalogue.Y_Size(t) < 1) continue;
        mSized[static_cast<size_t>(t)] = true;
        byShape[ShapeOf(catalogue, t, CellTransform())].push_back(t);
    }
    for (int k = 0; k < kKinds; ++k) {
        const CellTransform transform(static_cast<CellTransform::Kind>(k));
        auto& twins = mTwins[static_cast<size_t>(k)];
        twins.assign(static_cast<size_t>(count), -1);
        for (const auto& [shape, types] : byShape) {
            // The first type stands for its whole group, since every member has the same shape.
            auto it = byShape.find(ShapeOf(catalogue, types.front(), transform));
            if (it == byShape.end()) continue;
            // Example: if three types share one shape and two share its transformed shape, the
            // first two pair up by number and the third keeps -1.
            const size_t pairs = std::min(types.size(), it->second.size());
            for (size_t i = 0; i < pairs; ++i) {
                twins[static_cast<size_t>(types[i])] = it->second[i];
            }
        }
    }
}

int BlockTwins::Twin(int type, CellTransform transform) const {
    const auto& twins = mTwins[static_cast<size_t>(transform.kind())];
    // Types outside the table, including negative ones, give -1 instead of reading past its ends.
    if (type < 0 || type >= static_cast<int>(twins.size())) return -1;
    return twins[static_cast<size_t>(type)];
}

QString BlockTwins::NoTwinReason(int type, CellTransform transform) const {
    const bool sized =
        type >= 0 && type < static_cast<int>(mSized.size()) && mSized[static_cast<size_t>(type)];
    // The word depends only on IsMirror: "mirrored" for a mirror, "turned" for every other kind.
    if (!sized) return QStringLiteral("block type %1 has no size in the catalogue").arg(type);
    return QStringLiteral("block type %1 has no %2 twin in the catalogue")
        .arg(type)
        .arg(transform.IsMirror() ? QStringLiteral("mirrored") : QStringLiteral("turned"));
}
