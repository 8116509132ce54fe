#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "cCondition.h"
#include "cPlayer.h"
#include "cUnit.h"

class VX_Scenario;

// What two versions of a scenario are compared and merged by: the settings,
// the plot texts, and copies of the players, units and conditions in list
// order. The map the scenario names is compared by its name only.
struct ScenarioSnapshot {
    static constexpr int kTextCount = 6;

    QString scenarioName;
    QString mapName;
    int32_t startFunds = 0;
    bool randomStart = false;
    std::array<QString, kTextCount> texts;
    std::vector<cPlayer> players;
    std::vector<cUnit> units;
    std::vector<cCondition> conditions;

    static ScenarioSnapshot Of(const VX_Scenario& scenario);
    // Puts this content into the document in place of its own: settings,
    // texts, players, units (each on its own cell) and conditions (numbered
    // afresh). The document's map is left as it is.
    void ApplyTo(VX_Scenario& scenario) const;

    // Equal in everything a file holds (not in the line it was read from).
    static bool SamePlayer(const cPlayer& a, const cPlayer& b);
    static bool SameUnit(const cUnit& a, const cUnit& b);
    static bool SameCondition(const cCondition& a, const cCondition& b);
    // A condition's type, player and parameters as one text, for matching.
    static QString ConditionKey(const cCondition& c);
};
