#pragma once

#include <memory>
#include <vector>

#include "ScenarioCommand.h"
#include "cPlayers.h"
#include "cUnits.h"

// The undo step of adding, editing or deleting a player. An added player
// returns to the end of the list, a deleted one to its place in it with its
// units' owners; a change of position undoes the exchange with the player
// who held that position.
class PlayerCommand : public ScenarioCommand {
public:
    // Adds a player made in the player dialog, given the number it was made
    // with. When the dialog moved it to a position another player holds,
    // that player takes the number it was made with.
    static std::unique_ptr<PlayerCommand> Add(VX_Scenario& scenario, cPlayers::Ptr player,
                                              int32_t madeWith);
    // Gives the player the values of edited; when edited's number is held by
    // another player, the two exchange positions.
    static std::unique_ptr<PlayerCommand> Edit(VX_Scenario& scenario, cPlayers::Ptr player,
                                               const cPlayer& edited);
    // Removes the player with that number from the list; its units become
    // neutral. Alliances and victory conditions keep the number.
    static std::unique_ptr<PlayerCommand> Delete(VX_Scenario& scenario, int32_t pid);

    bool Changes() const override;

protected:
    void Apply(bool forward) override;

private:
    // A player's values before and after the step.
    struct Change {
        cPlayers::Ptr player;
        cPlayer before;
        cPlayer after;
    };

    PlayerCommand(VX_Scenario& scenario, VX_Scenario::Parts parts, const QString& text);
    // The player holding number pid, other than mover, moves to number free.
    void MoveHolder(int32_t pid, int32_t free, const cPlayer* mover);
    void Insert();
    void Remove();

    std::vector<Change> mChanges;
    // The player added or deleted, and its place in the list.
    cPlayers::Ptr mListed;
    int mIndex = -1;
    bool mAdds = false;
    // The deleted player's units and the owner number they had.
    std::vector<cUnits::Ptr> mNeutral;
    int16_t mOwner = 0;
};
