#pragma once

#include <memory>
#include <vector>

#include "cPlayer.h"

// The players of a scenario in insertion order, which is the file's order.
class cPlayers {
public:
    using Ptr = std::shared_ptr<cPlayer>;

    ~cPlayers() { Clear(); }

    // Appends the player; PIDs are not looked at.
    void Add(Ptr NewPlayer);
    int Count() const { return static_cast<int>(mPlayers.size()); }
    // The first player with this PID; null when there is none.
    Ptr Item(int32_t PID) const;
    // Removes the first player with this PID; nothing when there is none.
    void Remove(int32_t PID);
    void Clear() { mPlayers.clear(); }

    std::vector<Ptr>::const_iterator begin() const { return mPlayers.begin(); }
    std::vector<Ptr>::const_iterator end() const { return mPlayers.end(); }

private:
    std::vector<Ptr> mPlayers;
};
