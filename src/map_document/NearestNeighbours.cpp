/*
 * Finds, for each given cell, the squared distance to its nearest other cell. The constructor
 * sorts indices to gather equal cells, sets duplicated cells to 0 at once, and builds mTree over
 * the distinct cells. It then searches only for cells given once. Build and Search split each
 * range at the same midpoint and alternate axes with depth, so a search reads the tree with the
 * axis Build used.
 */
#include "NearestNeighbours.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

long long Square(long long v) {
    return v * v;
}

int Coordinate(const NearestNeighbours::Cell& c, int axis) {
    return axis == 0 ? c.x : c.y;
}

}  // namespace

NearestNeighbours::NearestNeighbours(const std::vector<Cell>& cells) : mNearest(cells.size(), -1) {
    // Equal cells next to each other: those given more than once are done.
    std::vector<size_t> order(cells.size());
    std::iota(order.begin(), order.end(), size_t(0));
    auto less = [&](size_t a, size_t b) {
        return cells[a].x != cells[b].x ? cells[a].x < cells[b].x : cells[a].y < cells[b].y;
    };
    std::sort(order.begin(), order.end(), less);
    std::vector<size_t> single;
    for (size_t i = 0; i < order.size();) {
        // After sorting, !less(order[i], order[j]) means equal, so indices i to j-1 of order all
        // name one cell.
        size_t j = i + 1;
        while (j < order.size() && !less(order[i], order[j])) ++j;
        if (j - i > 1) {
            for (size_t k = i; k < j; ++k) mNearest[order[k]] = 0;
        } else {
            single.push_back(order[i]);
        }
        mTree.push_back(cells[order[i]]);
        i = j;
    }
    // With fewer than two distinct cells no cell has another. Cells given once keep -1 here;
    // duplicates already hold 0.
    if (mTree.size() < 2) return;
    Build(0, mTree.size(), 0);
    for (size_t i : single) {
        long long best = std::numeric_limits<long long>::max();
        Search(0, mTree.size(), 0, cells[i], best);
        mNearest[i] = best;
    }
}

void NearestNeighbours::Build(size_t lo, size_t hi, int axis) {
    if (hi - lo < 2) return;
    const size_t mid = lo + (hi - lo) / 2;
    std::nth_element(
        mTree.begin() + static_cast<std::ptrdiff_t>(lo),
        mTree.begin() + static_cast<std::ptrdiff_t>(mid),
        mTree.begin() + static_cast<std::ptrdiff_t>(hi),
        [axis](const Cell& a, const Cell& b) { return Coordinate(a, axis) < Coordinate(b, axis); });
    // nth_element leaves at mid a cell no greater on this axis than those before it and no less
    // than those after. Search relies on that when it recomputes mid.
    Build(lo, mid, 1 - axis);
    Build(mid + 1, hi, 1 - axis);
}

void NearestNeighbours::Search(size_t lo, size_t hi, int axis, Cell from, long long& best) const {
    if (lo >= hi) return;
    const size_t mid = lo + (hi - lo) / 2;
    const Cell& here = mTree[mid];
    // The query cell is itself in the tree, and comparing by coordinates keeps its own zero
    // distance out of best.
    if (here.x != from.x || here.y != from.y) {
        best = std::min(best, Square(here.x - from.x) + Square(here.y - from.y));
    }
    // The signed distance to this node's splitting line. Its square bounds every cell on the far
    // side, so that side is skipped once it is no less than best.
    const long long across =
        static_cast<long long>(Coordinate(from, axis)) - Coordinate(here, axis);
    // The side of the split the cell lies on first; the other only when the
    // split line is nearer than the best found.
    if (across < 0) {
        Search(lo, mid, 1 - axis, from, best);
        if (Square(across) < best) Search(mid + 1, hi, 1 - axis, from, best);
    } else {
        Search(mid + 1, hi, 1 - axis, from, best);
        if (Square(across) < best) Search(lo, mid, 1 - axis, from, best);
    }
}
