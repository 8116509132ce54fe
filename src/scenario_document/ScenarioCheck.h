#pragma once

#include <QList>
#include <QString>

#include "ScenarioProblem.h"

class VX_Scenario;
class cCondition;
class cPlayer;
class cUnit;

// Looks over a scenario for what the game would stumble over at play time:
// a map that cannot be read or fails its own check, player numbers without
// a start point, alliances, units, owners and victory conditions that name
// what does not exist or lies off the map. It only reads the document.
class ScenarioCheck {
public:
    explicit ScenarioCheck(const VX_Scenario& scenario);

    // Every problem, in the order map, players, units, conditions.
    QList<ScenarioProblem> Run();

    // The report as the map check words it: "No errors found." or
    // "Errors found:" with one problem's sentence a line (CR LF before each).
    static QString Report(const QList<ScenarioProblem>& problems);

private:
    bool CheckMap();
    void CheckPlayers();
    void CheckUnits();
    void CheckConditions();
    void CheckCondition(const cCondition& condition, int position);
    void CheckCodes(const cCondition& condition);
    void CheckTargets(const cCondition& condition);
    void CheckValues(const cCondition& condition);
    bool IsPlayer(int pid) const;
    bool InsideMap(int x, int y) const;
    QString MapSize() const;

    void Add(ScenarioProblem::Kind kind, QString text);
    void AddForPlayer(ScenarioProblem::Kind kind, const cPlayer& player, QString text);
    void AddForUnit(ScenarioProblem::Kind kind, const cUnit& unit, QString text);
    void AddForCondition(ScenarioProblem::Kind kind, QRect cells, QString text);

    const VX_Scenario& mScenario;
    QList<ScenarioProblem> mProblems;
    // True when the map was read, so cells and start points can be judged.
    bool mMapKnown = false;
    // The condition being looked at, for the problems it gives.
    const cCondition* mCondition = nullptr;
    int mPosition = 0;
};
