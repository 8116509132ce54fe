/*
 * Wraps a SlotList of blocks and reports each change to an optional observer. Single removals, and
 * additions that leave the generation unchanged, report the slot they touched. An Add that changes
 * the list's generation, InsertAt and Clear ask the observer to rebuild instead. Positions are
 * 1-based and go through the list to slots.
 */
#include "Blocks.h"

void Blocks::Add(int16_t x, int16_t y, int16_t blockType) {
    uint64_t generation = mList.Generation();
    Block block;
    block.X = x;
    block.Y = y;
    block.Block_Type = blockType;
    int slot = mList.Append(block);
    if (mObserver == nullptr) return;
    // When Append changes the list's generation, the observer is told to rebuild instead of being
    // given the new slot.
    if (generation != mList.Generation()) {
        mObserver->BlocksRenumbered();
    } else {
        // The stored copy: the local one then need not stay in memory.
        mObserver->BlockAdded(slot, mList.At(slot));
    }
}

void Blocks::Remove(int x, int y) {
    int slot = mList.FirstAt(x, y);
    if (slot < 0) return;
    // The block is copied before removal, so the observer still receives it once its slot is gone.
    Block block = mList.At(slot);
    mList.RemoveSlot(slot);
    if (mObserver != nullptr) mObserver->BlockRemoved(slot, block);
}

void Blocks::RemoveAt(int position) {
    int slot = mList.SlotAt(position);
    if (slot < 0) return;
    Block block = mList.At(slot);
    mList.RemoveSlot(slot);
    if (mObserver != nullptr) mObserver->BlockRemoved(slot, block);
}

void Blocks::InsertAt(const std::vector<std::pair<int, Block>>& blocks) {
    // An empty batch changes nothing and sends no notice.
    if (blocks.empty()) return;
    mList.InsertAscending(blocks);
    if (mObserver != nullptr) mObserver->BlocksRenumbered();
}

void Blocks::Clear() {
    mList.Clear();
    if (mObserver != nullptr) mObserver->BlocksRenumbered();
}

int Blocks::PositionAt(int x, int y) const {
    int slot = mList.FirstAt(x, y);
    // 0 means none, a value no 1-based position can take.
    return slot < 0 ? 0 : mList.PositionOf(slot);
}

int Blocks::PositionOf(const Block& block) const {
    const int slot = mList.FirstMatching(
        block.X, block.Y, [&](const Block& b) { return b.Block_Type == block.Block_Type; });
    return slot < 0 ? 0 : mList.PositionOf(slot);
}
