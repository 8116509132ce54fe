#pragma once

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// An ordered list of cell-placed items (with fields X and Y) that grows at its
// end and loses items anywhere: how the block and start point lists are used.
// Items sit in slots in list order; a removed item leaves an empty slot until a
// later append compacts the list. Putting items back in the middle (the undo of
// a command on many blocks) rebuilds the list in one pass.
//
// Each cell chains its items in list order, both ways, so "the first item at
// this cell" is one array read and taking any item out of its chain is a few.
// The chains are built on the first lookup by cell and kept up to date from
// then on, so a list filled in one go (reading a file) costs an append per
// item and nothing more until it is searched. While nothing has been removed
// a slot is its position; after the first removal a Fenwick tree over the
// live flags turns positions into slots and back in O(log n), so removing
// thousands of blocks stays n log n.
template <class T>
class SlotList {
public:
    // Cells 0..kSide-1 on both axes chain through flat arrays; others through a hash.
    static constexpr int kSide = 256;

    int Count() const { return mLive; }
    int SlotCount() const { return static_cast<int>(mSlots.size()); }
    bool IsLive(int slot) const { return mAlive[static_cast<size_t>(slot)] != 0; }
    const T& At(int slot) const { return mSlots[static_cast<size_t>(slot)]; }
    // Changes whenever slots are renumbered (compaction or Clear).
    uint64_t Generation() const { return mGeneration; }

    // Small enough to be inlined into the callers; the upkeep of the chains
    // and of the tree, once there is any, is out of line.
    int Append(const T& item) {
        if (mDead > 64 && mDead > mLive) Compact();
        const int slot = static_cast<int>(mSlots.size());
        mSlots.push_back(item);
        mAlive.push_back(1);
        ++mLive;
        if (mChained || mDead > 0) Appended(slot);
        return slot;
    }

    // Room for this many slots without growing.
    void Reserve(int count) {
        if (count <= 0) return;
        mSlots.reserve(static_cast<size_t>(count));
        mAlive.reserve(static_cast<size_t>(count));
    }

    // The first live slot at the cell in list order for which match(item) is
    // true, or -1.
    template <class Match>
    int FirstMatching(int x, int y, Match&& match) const {
        int slot = FirstAt(x, y);
        while (slot >= 0 && !match(At(slot))) slot = mNext[static_cast<size_t>(slot)];
        return slot;
    }

    // Puts items in at 1-based positions, given in ascending order, each the
    // position the item has once all are in (so each counts the ones before
    // it); a position past the end appends. One pass over the list: every
    // slot is renumbered.
    void InsertAscending(const std::vector<std::pair<int, T>>& items) {
        std::vector<T> merged;
        merged.reserve(static_cast<size_t>(mLive) + items.size());
        auto next = items.begin();
        ForEachSlot([&](int slot) {
            while (next != items.end() && next->first <= static_cast<int>(merged.size()) + 1) {
                merged.push_back((next++)->second);
            }
            merged.push_back(At(slot));
        });
        for (; next != items.end(); ++next) merged.push_back(next->second);
        Clear();
        Reserve(static_cast<int>(merged.size()));
        for (const T& item : merged) Append(item);
    }

    // The first live slot at the cell in list order, or -1.
    int FirstAt(int x, int y) const {
        if (!mChained) BuildChains();
        if (InWindow(x, y)) {
            return mHead.empty() ? -1 : mHead[WindowIndex(x, y)];
        }
        // Items hold 16-bit cells; a wider cell must not fold onto one of them.
        if (x != int16_t(x) || y != int16_t(y)) return -1;
        auto it = mFar.constFind(Key(x, y));
        return it == mFar.constEnd() ? -1 : it->first;
    }

    void RemoveSlot(int slot) {
        if (!IsLive(slot)) return;
        if (!mChained) BuildChains();
        Unlink(slot);
        if (mDead == 0) RebuildTree(mSlots.size() * 2);
        mAlive[static_cast<size_t>(slot)] = 0;
        TreeAdd(slot, -1);
        --mLive;
        ++mDead;
    }

    // 1-based list position of a live slot.
    int PositionOf(int slot) const { return mDead == 0 ? slot + 1 : Prefix(slot); }

    // Slot of a 1-based list position, or -1 outside 1..Count.
    int SlotAt(int position) const {
        if (position < 1 || position > mLive) return -1;
        if (mDead == 0) return position - 1;
        // Fenwick descent: the smallest slot whose prefix count reaches position.
        size_t idx = 0;
        size_t step = 1;
        while (step * 2 <= mTree.size()) step *= 2;
        int remaining = position;
        for (; step > 0; step /= 2) {
            size_t next = idx + step;
            if (next <= mTree.size() && mTree[next - 1] < remaining) {
                idx = next;
                remaining -= mTree[next - 1];
            }
        }
        return static_cast<int>(idx);
    }

    void Clear() {
        mSlots.clear();
        mAlive.clear();
        mNext.clear();
        mPrev.clear();
        mTree.clear();
        mFar.clear();
        mChained = false;  // the cell arrays are reset when next needed
        mLive = 0;
        mDead = 0;
        ++mGeneration;
    }

    // Visits the live slots in list order.
    template <class F>
    void ForEachSlot(F&& f) const {
        const size_t n = mSlots.size();
        if (mDead == 0) {
            for (size_t s = 0; s < n; ++s) f(static_cast<int>(s));
            return;
        }
        for (size_t s = 0; s < n; ++s) {
            if (mAlive[s]) f(static_cast<int>(s));
        }
    }

private:
    static bool InWindow(int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide; }
    static size_t WindowIndex(int x, int y) { return static_cast<size_t>(y) * kSide + x; }
    static uint32_t Key(int x, int y) {
        return (static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16) | static_cast<uint16_t>(y);
    }

    [[gnu::noinline]] void Appended(int slot) {
        if (mChained) {
            mNext.push_back(-1);
            mPrev.push_back(-1);
            Link(slot);
        }
        if (mDead > 0) {
            if (mSlots.size() > mTree.size()) {
                RebuildTree(mSlots.size() * 2);
            } else {
                TreeAdd(slot, 1);
            }
        }
    }

    // Chains every live slot, in list order. The chain arrays are a cache of
    // the list's contents, so lookups (const) may build them.
    void BuildChains() const {
        const size_t cells = static_cast<size_t>(kSide) * kSide;
        if (mHead.empty()) {
            mHead.assign(cells, -1);
            mTail.assign(cells, -1);
        } else {
            std::fill(mHead.begin(), mHead.end(), -1);
            std::fill(mTail.begin(), mTail.end(), -1);
        }
        mFar.clear();
        mNext.assign(mSlots.size(), -1);
        mPrev.assign(mSlots.size(), -1);
        mChained = true;
        for (size_t s = 0; s < mSlots.size(); ++s) {
            if (mAlive[s]) Link(static_cast<int>(s));
        }
    }

    // Head and tail of a cell's chain.
    std::pair<int*, int*> Ends(int x, int y) const {
        if (InWindow(x, y)) {
            size_t i = WindowIndex(x, y);
            return {&mHead[i], &mTail[i]};
        }
        auto it = mFar.find(Key(x, y));
        if (it == mFar.end()) it = mFar.insert(Key(x, y), {-1, -1});
        return {&it->first, &it->second};
    }

    void Link(int slot) const {
        const T& item = mSlots[static_cast<size_t>(slot)];
        auto [head, tail] = Ends(item.X, item.Y);
        if (*head < 0) {
            *head = slot;
        } else {
            mNext[static_cast<size_t>(*tail)] = slot;
        }
        mPrev[static_cast<size_t>(slot)] = *tail;
        *tail = slot;
    }

    // Takes a slot out of its cell's chain without walking it: thousands of
    // items piled on one cell come off in constant time each.
    void Unlink(int slot) {
        const T& item = mSlots[static_cast<size_t>(slot)];
        auto [head, tail] = Ends(item.X, item.Y);
        const int next = mNext[static_cast<size_t>(slot)];
        const int prev = mPrev[static_cast<size_t>(slot)];
        if (prev >= 0) {
            mNext[static_cast<size_t>(prev)] = next;
        } else {
            *head = next;
        }
        if (next >= 0) {
            mPrev[static_cast<size_t>(next)] = prev;
        } else {
            *tail = prev;
        }
        mNext[static_cast<size_t>(slot)] = -1;
        mPrev[static_cast<size_t>(slot)] = -1;
        if (*head < 0 && !InWindow(item.X, item.Y)) mFar.remove(Key(item.X, item.Y));
    }

    void Compact() {
        std::vector<T> kept;
        kept.reserve(static_cast<size_t>(mLive));
        for (size_t s = 0; s < mSlots.size(); ++s) {
            if (mAlive[s]) kept.push_back(mSlots[s]);
        }
        Clear();
        for (const T& item : kept) Append(item);
    }

    // Fenwick tree of the live flags, sized to a capacity.
    void RebuildTree(size_t capacity) {
        mTree.assign(capacity, 0);
        // Every node passes its sum on, also those past the last slot: they
        // still collect the counts of earlier slots for their own parents.
        for (size_t i = 0; i < capacity; ++i) {
            if (i < mAlive.size()) mTree[i] += mAlive[i];
            size_t parent = i | (i + 1);
            if (parent < capacity) mTree[parent] += mTree[i];
        }
    }

    void TreeAdd(int slot, int delta) {
        for (size_t i = static_cast<size_t>(slot); i < mTree.size(); i |= i + 1) mTree[i] += delta;
    }

    // Number of live slots in 0..slot.
    int Prefix(int slot) const {
        int sum = 0;
        for (int i = slot; i >= 0; i = (i & (i + 1)) - 1) sum += mTree[static_cast<size_t>(i)];
        return sum;
    }

    std::vector<T> mSlots;
    std::vector<uint8_t> mAlive;
    // The cell chains: a cache built by the first lookup (hence mutable).
    mutable std::vector<int> mNext;
    mutable std::vector<int> mPrev;
    std::vector<int> mTree;
    mutable std::vector<int> mHead;
    mutable std::vector<int> mTail;
    mutable QHash<uint32_t, std::pair<int, int>> mFar;
    int mLive = 0;
    int mDead = 0;
    uint64_t mGeneration = 0;
    mutable bool mChained = false;  // mNext, mPrev, mHead, mTail and mFar are valid
};
