/*
 * Turns 1-based positions and cells into slots of the slot list; a cell or position that has no
 * slot changes nothing.
 */
#include "Start_Points.h"

void Start_Points::Add(int16_t x, int16_t y) {
    Start_Point point;
    point.X = x;
    point.Y = y;
    mList.Append(point);
}

void Start_Points::Remove(int x, int y) {
    int slot = mList.FirstAt(x, y);
    if (slot >= 0) mList.RemoveSlot(slot);
}

void Start_Points::RemoveAt(int position) {
    const int slot = mList.SlotAt(position);
    if (slot >= 0) mList.RemoveSlot(slot);
}

int Start_Points::NumberAt(int x, int y) const {
    int slot = mList.FirstAt(x, y);
    // A cell with no start point gives 0, which is never a valid number.
    return slot < 0 ? 0 : mList.PositionOf(slot);
}
