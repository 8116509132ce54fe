/*
 * Builds player undo steps from three records: the player added or deleted with its list index,
 * value changes applied in order and undone in reverse, and the deleted player's units with their
 * old owner. Going forward, the list changes first, then the values, then the units go neutral;
 * going back runs the same steps in reverse.
 */
#include "PlayerCommand.h"

PlayerCommand::PlayerCommand(VX_Scenario& scenario, VX_Scenario::Parts parts, const QString& text)
    : ScenarioCommand(scenario, parts, text) {}

std::unique_ptr<PlayerCommand> PlayerCommand::Add(VX_Scenario& scenario, cPlayers::Ptr player,
                                                  int32_t madeWith) {
    std::unique_ptr<PlayerCommand> step(new PlayerCommand(scenario, VX_Scenario::Part::Players,
                                                          tr("Add Player %1").arg(player->PID)));
    // If the dialog's number is held by another player, that player takes madeWith.
    step->MoveHolder(player->PID, madeWith, player.get());
    step->mListed = std::move(player);
    step->mAdds = true;
    // The index is the list's end, where Insert puts the player, both at first and on redo.
    step->mIndex = scenario.Players.Count();
    return step;
}

std::unique_ptr<PlayerCommand> PlayerCommand::Edit(VX_Scenario& scenario, cPlayers::Ptr player,
                                                   const cPlayer& edited) {
    std::unique_ptr<PlayerCommand> step(new PlayerCommand(scenario, VX_Scenario::Part::Players,
                                                          tr("Edit Player %1").arg(player->PID)));
    // The holder's change is queued before this player's, so going forward the holder leaves the
    // number first, and undo restores them in the opposite order.
    step->MoveHolder(edited.PID, player->PID, player.get());
    step->mChanges.push_back(Change{player, *player, edited});
    return step;
}

std::unique_ptr<PlayerCommand> PlayerCommand::Delete(VX_Scenario& scenario, int32_t pid) {
    std::unique_ptr<PlayerCommand> step(
        new PlayerCommand(scenario, VX_Scenario::Part::Players | VX_Scenario::Part::Units,
                          tr("Delete Player %1").arg(pid)));
    step->mListed = scenario.Players.Item(pid);
    // No player with that number leaves an empty step, which Changes reports as changing nothing.
    if (!step->mListed) return step;
    step->mIndex = scenario.Players.IndexOf(step->mListed.get());
    for (const cUnits::Ptr& unit : scenario.Units) {
        if (unit->Owner == pid) step->mNeutral.push_back(unit);
    }
    step->mOwner = static_cast<int16_t>(pid);
    return step;
}

void PlayerCommand::MoveHolder(int32_t pid, int32_t free, const cPlayer* mover) {
    // Nothing moves when the number is unchanged or is held by the mover itself.
    if (pid == free) return;
    const cPlayers::Ptr holder = Scenario().Players.Item(pid);
    if (!holder || holder.get() == mover) return;
    cPlayer moved = *holder;
    moved.PID = free;
    mChanges.push_back(Change{holder, *holder, moved});
}

bool PlayerCommand::Changes() const {
    if (mListed) return true;
    for (const Change& change : mChanges) {
        if (!(change.before == change.after)) return true;
    }
    return false;
}

void PlayerCommand::Insert() {
    Scenario().Players.Insert(mIndex, mListed);
}

void PlayerCommand::Remove() {
    cPlayers& players = Scenario().Players;
    // Looks the player up by identity rather than by the recorded index.
    players.RemoveAt(players.IndexOf(mListed.get()));
}

void PlayerCommand::Apply(bool forward) {
    if (forward) {
        if (mListed) mAdds ? Insert() : Remove();
        for (const Change& change : mChanges) *change.player = change.after;
        for (const cUnits::Ptr& unit : mNeutral) unit->Owner = 0;
        return;
    }
    for (auto it = mChanges.rbegin(); it != mChanges.rend(); ++it) *it->player = it->before;
    if (mListed) mAdds ? Remove() : Insert();
    for (const cUnits::Ptr& unit : mNeutral) unit->Owner = mOwner;
}
