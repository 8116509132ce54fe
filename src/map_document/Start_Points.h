#pragma once

#include <utility>
#include <vector>

#include "SlotList.h"
#include "Start_Point.h"

// The start points in list order; a start point's number is its 1-based
// position. A plain container: it enforces no map rule.
class Start_Points {
public:
    void Add(int16_t x, int16_t y);
    int Count() const { return mList.Count(); }
    // The start point at a 1-based position; valid until the next change.
    const Start_Point& Item(int position) const {
        // A position outside 1..Count gives an empty item rather than reading
        // outside the list.
        static const Start_Point kNone{};
        const int slot = mList.SlotAt(position);
        return slot < 0 ? kNone : mList.At(slot);
    }
    // Removes the first start point in list order at exactly (x, y).
    void Remove(int x, int y);
    // Removes the start point at a 1-based position; nothing outside 1..Count.
    void RemoveAt(int position);
    // Puts start points in at 1-based positions, in ascending order, each the
    // position (the number) it has once all are in; past the end appends.
    void InsertAt(const std::vector<std::pair<int, Start_Point>>& points) {
        if (!points.empty()) mList.InsertAscending(points);
    }
    void Clear() { mList.Clear(); }
    // The number (1-based position) of the first start point at (x, y); 0 if none.
    int NumberAt(int x, int y) const;

    template <class F>
    void ForEach(F&& f) const {
        mList.ForEachSlot([&](int slot) { f(mList.At(slot)); });
    }

private:
    SlotList<Start_Point> mList;
};
