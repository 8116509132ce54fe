/*
 * Records the old map state at construction and, when asked, the units and unfit players, then
 * swaps the states both ways.
 */
#include "MapChangeCommand.h"

MapChangeCommand::MapChangeCommand(VX_Scenario& scenario, VX_Scenario::MapState next,
                                   bool removeUnfit)
    : ScenarioCommand(scenario, VX_Scenario::Part::Map, tr("Change Map to %1").arg(next.name)),
      mBefore(scenario.CurrentMapState()),
      mAfter(std::move(next)) {
    if (!removeUnfit) return;
    mUnits.assign(scenario.Units.begin(), scenario.Units.end());
    // With no new map the count is 0, so every player with a positive number is removed.
    const int count = mAfter.map ? mAfter.map->NumStartPoints() : 0;
    int index = 0;
    for (const cPlayers::Ptr& player : scenario.Players) {
        if (player->PID > count) mPlayers.emplace_back(index, player);
        ++index;
    }
}

void MapChangeCommand::Apply(bool forward) {
    VX_Scenario& scenario = Scenario();
    if (forward) {
        scenario.PutMapState(mAfter);
        // Removing from the highest index down keeps the other recorded indexes valid; undo
        // inserts in ascending order to restore the places.
        for (auto it = mPlayers.rbegin(); it != mPlayers.rend(); ++it)
            scenario.Players.RemoveAt(it->first);
        if (!mUnits.empty()) scenario.Units.Clear();
        return;
    }
    scenario.PutMapState(mBefore);
    for (const auto& [index, player] : mPlayers) scenario.Players.Insert(index, player);
    for (const cUnits::Ptr& unit : mUnits) scenario.Units.Insert(scenario.Units.Count(), unit);
}
