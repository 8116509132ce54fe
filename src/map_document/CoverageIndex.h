#pragma once

#include <QHash>
#include <set>
#include <vector>

// Which block covers which cell, kept up to date with the block list so that
// lookups do not scan it. Cells 0..kSide-1 on both axes are indexed: each holds
// the earliest covering slot, and cells covered more than once (overlaps, which
// only files and redo bring in) keep all their slots in a side table. A block
// whose footprint is empty or leaves the window is kept on a short "loose" list
// and tested with plain arithmetic. Slots are block list slots: lower is earlier.
class CoverageIndex {
public:
    static constexpr int kSide = 256;

    static bool Fits(int x, int y, int w, int h) {
        return w >= 1 && h >= 1 && x >= 0 && y >= 0 && x + w <= kSide && y + h <= kSide;
    }

    void Clear();
    void Add(int slot, int x, int y, int w, int h);
    void Remove(int slot, int x, int y, int w, int h);

    // The earliest indexed slot covering the cell, or -1.
    int FirstIndexed(int x, int y) const {
        if (mFirst.empty() || x < 0 || y < 0 || x >= kSide || y >= kSide) return -1;
        return mFirst[Index(x, y)];
    }
    // Whether any indexed block covers a cell of the rectangle (which Fits).
    bool AnyIndexedIn(int x, int y, int w, int h) const;
    const std::set<int>& Loose() const { return mLoose; }

private:
    static int Index(int x, int y) { return y * kSide + x; }

    std::vector<int> mFirst;
    QHash<int, std::vector<int>> mShared;
    std::set<int> mLoose;
};
