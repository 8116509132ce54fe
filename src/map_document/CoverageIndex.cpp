/*
 * Keeps, for each cell of the kSide by kSide window, the earliest block slot covering it, filling
 * the table only when first needed. Add queues blocks appended in slot order; Build replays that
 * queue through Mark, and any lookup, or any change that cannot be queued, calls Build first. Mark
 * and Remove keep mFirst equal to the front of a cell's sorted mShared list whenever the cell has
 * two or more slots. Blocks that do not fit the window live only in mLoose.
 */
#include "CoverageIndex.h"

#include <algorithm>

void CoverageIndex::Clear() {
    mPending.clear();
    mShared.clear();
    mLoose.clear();
    mReady = false;  // the table is reset when next needed
}

void CoverageIndex::AddNow(int slot, int x, int y, int w, int h) {
    if (!Fits(x, y, w, h)) {
        mLoose.insert(slot);
        return;
    }
    // A block added out of order or after a lookup needs the table, so the queued blocks are
    // marked before it.
    if (!mReady) Build();
    Mark(slot, x, y, w, h);
}

void CoverageIndex::Build() const {
    if (mFirst.empty()) {
        mFirst.assign(static_cast<size_t>(kSide) * kSide, -1);
    } else {
        std::fill(mFirst.begin(), mFirst.end(), -1);
    }
    mShared.clear();
    mReady = true;
    int slot = mPendingBase;
    // Queued slots run on from mPendingBase one by one; the queue's memory is then released, since
    // nothing queues again until Clear resets mReady.
    for (const Pending& p : mPending) Mark(slot++, p.x, p.y, p.wLess1 + 1, p.hLess1 + 1);
    mPending.clear();
    mPending.shrink_to_fit();
}

void CoverageIndex::Mark(int slot, int x, int y, int w, int h) const {
    for (int cy = y; cy < y + h; ++cy) {
        for (int cx = x; cx < x + w; ++cx) {
            int& first = mFirst[static_cast<size_t>(Index(cx, cy))];
            if (first < 0) {
                first = slot;
                continue;
            }
            std::vector<int>& all = mShared[Index(cx, cy)];
            // A cell's second slot moves both into a sorted side list whose front feeds mFirst:
            // first 5, then slot 3, gives the list {3, 5} and first 3.
            if (all.empty()) all.push_back(first);
            all.insert(std::lower_bound(all.begin(), all.end(), slot), slot);
            first = all.front();
        }
    }
}

void CoverageIndex::Remove(int slot, int x, int y, int w, int h) {
    if (!Fits(x, y, w, h)) {
        mLoose.erase(slot);
        return;
    }
    // The last block still waiting for the table leaves the waiting list: a
    // list emptied from its end (a whole-map mirror) never needs the table,
    // which for blocks piled on one cell would hold every one of them for
    // each cell they cover.
    if (!mReady && !mPending.empty() &&
        slot == mPendingBase + static_cast<int>(mPending.size()) - 1) {
        mPending.pop_back();
        return;
    }
    // Only the tail of the queue can leave it directly; any other queued slot needs the table
    // built.
    if (!mReady) Build();
    for (int cy = y; cy < y + h; ++cy) {
        for (int cx = x; cx < x + w; ++cx) {
            int& first = mFirst[static_cast<size_t>(Index(cx, cy))];
            auto shared = mShared.find(Index(cx, cy));
            if (shared == mShared.end()) {
                if (first == slot) first = -1;
                continue;
            }
            std::vector<int>& all = *shared;
            auto it = std::lower_bound(all.begin(), all.end(), slot);
            if (it != all.end() && *it == slot) all.erase(it);
            first = all.empty() ? -1 : all.front();
            // With one slot or none left, mFirst already holds the answer, so the side list goes.
            if (all.size() <= 1) mShared.erase(shared);
        }
    }
}

bool CoverageIndex::AnyIndexedIn(int x, int y, int w, int h) const {
    if (!mReady) Build();
    for (int cy = y; cy < y + h; ++cy) {
        for (int cx = x; cx < x + w; ++cx) {
            // Only mFirst is read here; loose blocks are not seen.
            if (mFirst[static_cast<size_t>(Index(cx, cy))] >= 0) return true;
        }
    }
    return false;
}
