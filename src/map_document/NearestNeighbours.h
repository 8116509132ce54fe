#pragma once

#include <cstdint>
#include <vector>

// For each of a set of cells, the squared distance to the nearest other one:
// a k-d tree over the distinct cells, so that tens of thousands of start
// points (a file may hold them) take n log n, not n squared. Cells given more
// than once are each other's nearest, at distance 0.
class NearestNeighbours {
public:
    struct Cell {
        int x;
        int y;
    };

    explicit NearestNeighbours(const std::vector<Cell>& cells);

    // The squared distance from cell i (in the order given) to the nearest
    // other cell; -1 when there is no other.
    long long SquaredDistance(size_t i) const { return mNearest[i]; }

private:
    void Build(size_t lo, size_t hi, int axis);
    void Search(size_t lo, size_t hi, int axis, Cell from, long long& best) const;

    // The distinct cells, ordered as an implicit tree: the middle of each
    // range splits it, across x and y by turns.
    std::vector<Cell> mTree;
    std::vector<long long> mNearest;
};
