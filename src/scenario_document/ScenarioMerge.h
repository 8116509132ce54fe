#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include "MapMerge.h"
#include "ScenarioSnapshot.h"

// Three-way merge of two scenarios edited from one base, where it is clear:
// each setting and each plot text whole, players by number, units and
// victory conditions by what the diff pairs them by (ScenarioDiff). A change
// made the same way on both sides is taken once; changes to different
// things are taken together. Two different changes of one setting, one
// text, one player or one condition, and two different unit changes on one
// cell, are conflicts; so is a condition or unit one side removed and the
// other changed. Additions of different conditions never conflict.
class ScenarioMerge {
public:
    using Settle = MapMerge::Settle;

    struct Conflict {
        QString element;  // "name", "story text", "player 2", "unit at 3,4", "condition 2"
        QRect cells;      // a unit's cell; null otherwise
        QString text;     // "conflict at player 2: ours changed it ...; theirs removed it"
    };

    struct Result {
        QList<Conflict> conflicts;
        // Whole when there are no conflicts or they were settled.
        ScenarioSnapshot merged;
        bool mergedValid = false;
    };

    static Result Merge(const ScenarioSnapshot& base, const ScenarioSnapshot& ours,
                        const ScenarioSnapshot& theirs, Settle settle);
};
