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
    // The list position of the player (0-based); -1 when it is not listed.
    int IndexOf(const cPlayer* player) const;
    // Puts the player at a list position (clamped to the list), as undoing a
    // deletion puts a player back in its place.
    void Insert(int index, Ptr player);
    // Removes the player at a list position; nothing for any other index.
    void RemoveAt(int index);
    void Clear() { mPlayers.clear(); }

    std::vector<Ptr>::const_iterator begin() const { return mPlayers.begin(); }
    std::vector<Ptr>::const_iterator end() const { return mPlayers.end(); }

private:
    std::vector<Ptr> mPlayers;
};
