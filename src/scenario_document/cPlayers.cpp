#include "cPlayers.h"

#include <algorithm>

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
