/*
 * Copies a scenario's content into plain values and back, and defines the equality that diff and
 * merge rely on. Of copies each player, unit and condition out of the scenario's shared pointers,
 * so later edits to the scenario leave the snapshot as it was. ApplyTo replaces the scenario's
 * players, units and conditions with fresh copies and marks the scenario unsaved.
 */
#include "ScenarioSnapshot.h"

#include <memory>

#include "VX_Scenario.h"

ScenarioSnapshot ScenarioSnapshot::Of(const VX_Scenario& scenario) {
    ScenarioSnapshot content;
    content.scenarioName = scenario.ScenarioName;
    content.mapName = scenario.MapName;
    content.startFunds = scenario.StartFunds();
    content.randomStart = scenario.RandomStart;
    for (int i = 0; i < kTextCount; ++i) content.texts[size_t(i)] = scenario.MapText(i);
    for (const auto& p : scenario.Players) content.players.push_back(*p);
    for (const auto& u : scenario.Units) content.units.push_back(*u);
    for (const auto& c : scenario.Conditions) content.conditions.push_back(*c);
    return content;
}

void ScenarioSnapshot::ApplyTo(VX_Scenario& scenario) const {
    scenario.ScenarioName = scenarioName;
    scenario.MapName = mapName;
    scenario.RandomStart = randomStart;
    scenario.SetStartFunds(startFunds);
    for (int i = 0; i < kTextCount; ++i) scenario.SetMapText(i, texts[size_t(i)]);
    scenario.Players.Clear();
    for (const cPlayer& p : players) scenario.Players.Add(std::make_shared<cPlayer>(p));
    scenario.Units.Clear();
    // Units are added with the map's size, or 0 by 0 when the scenario has no map.
    const VX_Map* map = scenario.Map();
    for (const cUnit& u : units)
        scenario.Units.Add(std::make_shared<cUnit>(u), map ? map->X_Size() : 0,
                           map ? map->Y_Size() : 0);
    scenario.Conditions.Clear();
    for (const cCondition& c : conditions) scenario.Conditions.Add(std::make_shared<cCondition>(c));
    // The scenario counts as unsaved even if the snapshot equals what it already held.
    scenario.SetSaved(false);
}

// Players count as the same only when the number, name, type, headquarters, ally and every bribe
// entry match.
bool ScenarioSnapshot::SamePlayer(const cPlayer& a, const cPlayer& b) {
    if (a.PID != b.PID || a.PlayerName != b.PlayerName || a.PlayerType != b.PlayerType ||
        a.HQ != b.HQ || a.Ally != b.Ally)
        return false;
    for (int i = 0; i < cPlayer::kBribeCount; ++i)
        if (a.BribeInfo(i) != b.BribeInfo(i)) return false;
    return true;
}

bool ScenarioSnapshot::SameUnit(const cUnit& a, const cUnit& b) {
    // The cell is part of the comparison, so a moved unit is not the same unit.
    return a.UnitType == b.UnitType && a.Owner == b.Owner && a.X == b.X && a.Y == b.Y &&
           a.Salary == b.Salary && a.Stationary == b.Stationary && a.UnitName == b.UnitName;
}

bool ScenarioSnapshot::SameCondition(const cCondition& a, const cCondition& b) {
    return ConditionKey(a) == ConditionKey(b);
}

// The key is the type, the player and each parameter, with "-" for an absent one; e.g. type 2 for
// player 1 with no first parameter starts "2 1 -".
QString ScenarioSnapshot::ConditionKey(const cCondition& c) {
    QString key = QStringLiteral("%1 %2").arg(c.VictoryType).arg(c.PID);
    for (int i = 0; i < cCondition::kParmCount; ++i) {
        const std::optional<double> value = c.Parms(i);
        key += value ? QLatin1Char(' ') + cCondition::PlainNumber(*value) : QStringLiteral(" -");
    }
    return key;
}
