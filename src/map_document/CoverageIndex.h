#pragma once

#include <QHash>
#include <cstdint>
#include <set>
#include <vector>

// Which block covers which cell, kept up to date with the block list so that
// lookups do not scan it. Cells 0..kSide-1 on both axes are indexed: each holds
// the earliest covering slot, and cells covered more than once (overlaps, which
// only files and redo bring in) keep all their slots in a side table. A block
// whose footprint is empty or leaves the window is kept on a short "loose" list
// and tested with plain arithmetic. Slots are block list slots: lower is earlier.
//
// The cell table is filled on the first lookup: blocks added before then (a
// whole file being read) wait in a plain list, so reading a map does not pay
// for a table it may never need.
class CoverageIndex {
public:
    static constexpr int kSide = 256;

    static bool Fits(int x, int y, int w, int h) {
        return w >= 1 && h >= 1 && x >= 0 && y >= 0 && x + w <= kSide && y + h <= kSide;
    }

    void Clear();
    void Add(int slot, int x, int y, int w, int h) {
        // The common case while a file is read: the next block in a row of appends.
        if (!mReady && Fits(x, y, w, h) &&
            (mPending.empty() || slot == mPendingBase + static_cast<int>(mPending.size()))) {
            if (mPending.empty()) mPendingBase = slot;
            mPending.push_back({uint8_t(x), uint8_t(y), uint8_t(w - 1), uint8_t(h - 1)});
            return;
        }
        AddNow(slot, x, y, w, h);
    }
    void Remove(int slot, int x, int y, int w, int h);

    // The earliest indexed slot covering the cell, or -1.
    int FirstIndexed(int x, int y) const {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) return -1;
        if (!mReady) Build();
        return mFirst[static_cast<size_t>(Index(x, y))];
    }
    // Whether any indexed block covers a cell of the rectangle (which Fits).
    bool AnyIndexedIn(int x, int y, int w, int h) const;
    const std::set<int>& Loose() const { return mLoose; }

private:
    // A block waiting for the table. Fits holds, so the corner fits 8 bits and
    // so do the sizes less one; its slot is mPendingBase plus its position,
    // since blocks wait only while they are appended one after another.
    struct Pending {
        uint8_t x, y, wLess1, hLess1;
    };

    static int Index(int x, int y) { return y * kSide + x; }
    void AddNow(int slot, int x, int y, int w, int h);
    // Fills the cell table from the waiting blocks.
    void Build() const;
    void Mark(int slot, int x, int y, int w, int h) const;

    // The cell table is a cache of the added blocks; lookups may fill it.
    mutable std::vector<int> mFirst;
    mutable QHash<int, std::vector<int>> mShared;
    mutable std::vector<Pending> mPending;
    mutable int mPendingBase = 0;
    mutable bool mReady = false;
    std::set<int> mLoose;
};
