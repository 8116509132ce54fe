/*
 * Keeps a scenario's players as shared pointers in list order. Lookups by PID or by pointer scan
 * the vector and take the first match, while Insert and RemoveAt work on list positions, as undo
 * needs.
 */
#include "cPlayers.h"

#include <algorithm>

// A null pointer is dropped without notice.
void cPlayers::Add(Ptr NewPlayer) {
    if (NewPlayer) mPlayers.push_back(std::move(NewPlayer));
}

cPlayers::Ptr cPlayers::Item(int32_t PID) const {
    auto it = std::find_if(mPlayers.begin(), mPlayers.end(),
                           [PID](const Ptr& p) { return p->PID == PID; });
    return it == mPlayers.end() ? nullptr : *it;
}

void cPlayers::Remove(int32_t PID) {
    auto it = std::find_if(mPlayers.begin(), mPlayers.end(),
                           [PID](const Ptr& p) { return p->PID == PID; });
    if (it != mPlayers.end()) mPlayers.erase(it);
}

int cPlayers::IndexOf(const cPlayer* player) const {
    auto it = std::find_if(mPlayers.begin(), mPlayers.end(),
                           [player](const Ptr& p) { return p.get() == player; });
    return it == mPlayers.end() ? -1 : static_cast<int>(it - mPlayers.begin());
}

void cPlayers::Insert(int index, Ptr player) {
    if (!player) return;
    // Index -3 puts the player at the front; any index past the end appends.
    const int at = std::clamp(index, 0, Count());
    mPlayers.insert(mPlayers.begin() + at, std::move(player));
}

void cPlayers::RemoveAt(int index) {
    if (index >= 0 && index < Count()) mPlayers.erase(mPlayers.begin() + index);
}
