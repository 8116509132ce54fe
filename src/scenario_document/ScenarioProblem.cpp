/*
 * Gives each problem kind the lower-case, hyphenated name under which it is written and matched.
 */
#include "ScenarioProblem.h"

QString ScenarioProblem::KindName(Kind kind) {
    // The switch has no default, so a kind added without a name here can draw a compiler warning.
    switch (kind) {
        case Kind::MapMissing:
            return QStringLiteral("map-missing");
        case Kind::MapErrors:
            return QStringLiteral("map-errors");
        case Kind::PlayerNumber:
            return QStringLiteral("player-number");
        case Kind::Ally:
            return QStringLiteral("ally");
        case Kind::UnitCell:
            return QStringLiteral("unit-cell");
        case Kind::UnitOwner:
            return QStringLiteral("unit-owner");
        case Kind::UnitType:
            return QStringLiteral("unit-type");
        case Kind::ConditionPlayer:
            return QStringLiteral("condition-player");
        case Kind::ConditionType:
            return QStringLiteral("condition-type");
        case Kind::ConditionCode:
            return QStringLiteral("condition-code");
        case Kind::ConditionTarget:
            return QStringLiteral("condition-target");
        case Kind::ConditionValue:
            return QStringLiteral("condition-value");
        case Kind::NoPlayers:
            return QStringLiteral("no-players");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return QString();
}
