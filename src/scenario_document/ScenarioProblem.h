#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

// One thing the scenario check finds wrong with a scenario: what kind of
// fault, the element it concerns, the cells concerned when there are any,
// where in the file the element was read, and a sentence for the designer.
struct ScenarioProblem {
    // The kinds, by the names the command line writes and tests use.
    enum class Kind {
        MapMissing,
        MapErrors,
        PlayerNumber,
        Ally,
        UnitCell,
        UnitOwner,
        UnitType,
        ConditionPlayer,
        ConditionType,
        ConditionCode,
        ConditionTarget,
        ConditionValue,
        NoPlayers
    };
    // What the problem concerns, so that the editor can select it.
    enum class Element { Scenario, Map, Player, Unit, Condition };

    Kind kind = Kind::NoPlayers;
    Element element = Element::Scenario;
    // "player 2", "unit at 3,4", "condition 1" (its place in the list,
    // counted from 1), "the map", "the scenario".
    QString elementName;
    // The player's number, or the condition's sequence identifier.
    int number = 0;
    // The unit's cell.
    QPoint cell;
    // The cells concerned, in map columns and rows; null when there are none.
    QRect cells;
    // 1-based line of the scenario file the element was read from; 0 when
    // it was not read from a file.
    int line = 0;
    QString text;

    // "map-missing", "map-errors", "player-number", ...
    static QString KindName(Kind kind);
};
