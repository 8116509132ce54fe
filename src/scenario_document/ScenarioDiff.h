#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <utility>
#include <vector>

#include "ScenarioSnapshot.h"

// One difference between two versions of a scenario.
struct ScenarioChange {
    enum class Kind {
        Setting,  // name, map, funds, random start
        TextLineRemoved,
        TextLineAdded,
        PlayerRemoved,
        PlayerAdded,
        PlayerChanged,
        UnitRemoved,
        UnitAdded,
        UnitMoved,
        UnitChanged,
        ConditionRemoved,
        ConditionAdded,
        ConditionChanged
    };
    Kind kind = Kind::Setting;
    // What it concerns: "name", "map", "funds", "random start", "story
    // text", "player 2", "unit at 10,12" (its cell in the newer version;
    // where it stood for a removed one), "condition 3" (its place in the
    // newer list; in the older one for a removed one).
    QString element;
    // A unit's cell, and where it stood before a move; null otherwise.
    QRect cells;
    QRect from;
    // The line the diff prints, e.g. "changed player 2 name from "Rocco" to "Vito"".
    QString text;

    // "setting", "text-line-removed", ... "condition-changed".
    static QString KindName(Kind kind);
};

// The differences between two versions of a scenario, each thing by what
// identifies it rather than by its line in the file: the settings by name,
// the plot texts line by line, players by number, units by what they are
// (a unit of the same kind, owner and name on another cell is moved; another
// unit on the same cell is changed), victory conditions by type and player
// (an exact match first; one of the same type and player with other values
// is changed). The order is fixed: settings, texts, players by number,
// units (removed, added, moved, changed, each by row and column), conditions
// (removed, added, changed, each in list order).
class ScenarioDiff {
public:
    static QList<ScenarioChange> Compare(const ScenarioSnapshot& before,
                                         const ScenarioSnapshot& after);

    // How two lists pair up, by index into each list.
    struct Pairs {
        std::vector<std::pair<int, int>> same;
        std::vector<std::pair<int, int>> moved;
        std::vector<std::pair<int, int>> changed;
        std::vector<int> removed;
        std::vector<int> added;
    };
    static Pairs PairUnits(const std::vector<cUnit>& before, const std::vector<cUnit>& after);
    // Conditions are never moved.
    static Pairs PairConditions(const std::vector<cCondition>& before,
                                const std::vector<cCondition>& after);

    // "0 "Sal" of player 1 (salary)": a unit as the diff names it.
    static QString UnitText(const cUnit& unit);
    // One change a line, each ended by a newline.
    static QString Text(const QList<ScenarioChange>& changes);
    // The names of the plot texts as the diff writes them: "story text"...
    static QString TextName(int index);
};
