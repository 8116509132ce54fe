#pragma once

#include <utility>
#include <vector>

#include "ScenarioCommand.h"
#include "cPlayers.h"
#include "cUnits.h"

// The undo step of choosing another map. The scenario takes the new map
// (already read) with its name; after the scenario's first map, what no
// longer fits goes with the change: every unit, and every player numbered
// above the new map's start points. Undo brings back the old map, the
// players in their places and the units in their order.
class MapChangeCommand : public ScenarioCommand {
public:
    MapChangeCommand(VX_Scenario& scenario, VX_Scenario::MapState next, bool removeUnfit);

protected:
    void Apply(bool forward) override;

private:
    VX_Scenario::MapState mBefore;
    VX_Scenario::MapState mAfter;
    std::vector<cUnits::Ptr> mUnits;
    // The players removed, with their places in the list.
    std::vector<std::pair<int, cPlayers::Ptr>> mPlayers;
};
