#pragma once

#include <utility>
#include <vector>

#include "Block.h"
#include "SlotList.h"

// The placed blocks in list order, positions counted from 1. A plain
// container: it enforces no map rule.
class Blocks {
public:
    // Told of every change, so an index over the list can follow it.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void BlockAdded(int slot, const Block& block) = 0;
        virtual void BlockRemoved(int slot, const Block& block) = 0;
        // Slots were renumbered or the list emptied: rebuild from scratch.
        virtual void BlocksRenumbered() = 0;
    };

    void SetObserver(Observer* observer) { mObserver = observer; }

    void Add(int16_t x, int16_t y, int16_t blockType);
    int Count() const { return mList.Count(); }
    // The block at a 1-based position; valid until the next change.
    const Block& Item(int position) const {
        // A position outside 1..Count gives an empty item rather than reading
        // outside the list.
        static const Block kNone{};
        const int slot = mList.SlotAt(position);
        return slot < 0 ? kNone : mList.At(slot);
    }
    // Removes the first block in list order whose top-left cell is (x, y).
    void Remove(int x, int y);
    // Removes the block at a 1-based position; nothing outside 1..Count.
    void RemoveAt(int position);
    // Puts blocks in at 1-based positions, in ascending order, each the
    // position the block has once all are in; past the end appends.
    void InsertAt(const std::vector<std::pair<int, Block>>& blocks);
    void Clear();
    // Room for this many blocks without growing (a hint; changes nothing else).
    void Reserve(int count) { mList.Reserve(count); }

    // Slot-level access for the map document's own lookups.
    const SlotList<Block>& Slots() const { return mList; }
    // The 1-based position of the first block with its top-left cell at (x, y); 0 if none.
    int PositionAt(int x, int y) const;
    // The 1-based position of the first block equal to this one (cell and type); 0 if none.
    int PositionOf(const Block& block) const;

    template <class F>
    void ForEach(F&& f) const {
        mList.ForEachSlot([&](int slot) { f(mList.At(slot)); });
    }

private:
    SlotList<Block> mList;
    Observer* mObserver = nullptr;
};
