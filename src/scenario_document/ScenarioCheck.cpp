/*
 * Checks a loaded scenario against its map and its own tables, and collects each problem as a
 * ScenarioProblem with a sentence for the user. Run drives the passes in a fixed order. The map
 * pass decides mMapKnown, and the player, unit and target checks that need the map's size or start
 * points read that flag and skip those tests when the map was not read. Each condition is checked
 * with mCondition and mPosition set, so the recording helpers can tag its problems with that
 * condition's sequence number and file line. Parameters are read as doubles and are rounded or
 * narrowed only where a check needs a code or a cell.
 */
#include "ScenarioCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cmath>

#include "MapCheckPass.h"
#include "NumberText.h"
#include "Scenarios.h"
#include "VX_Scenario.h"

using Kind = ScenarioProblem::Kind;
using Element = ScenarioProblem::Element;

namespace {

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Num(double value) {
    return cCondition::PlainNumber(value);
}

// A parameter as a list code, as the game reads it: the nearest whole number.
int32_t Code(const cCondition& condition, int item) {
    return NumberText::ToInt32(condition.Parms(item).value_or(0.0));
}

double Value(const cCondition& condition, int item) {
    // An absent parameter counts as 0 here and in Code, so such a condition is judged as if the
    // file held 0.
    return condition.Parms(item).value_or(0.0);
}

// A parameter as a map cell: the nearest whole number, brought into the range
// of map coordinates (16 bits). A value past that range lies off every map
// all the same, and the cells' rectangle stays clear of overflow whatever
// number the file holds (2147483647, 3e9...).
int CellCoordinate(const cCondition& condition, int item) {
    return NumberText::ToInt16(Value(condition, item));
}

// How a message names that coordinate: the whole number the file gives.
QString CellText(const cCondition& condition, int item) {
    const double value = Value(condition, item);
    // Only finite values are rounded. The text keeps the number as the file gives it, so 70000 is
    // reported as 70000 while the cell used for the test stays within 16 bits. Infinite or NaN
    // values are printed as they are.
    return Num(std::isfinite(value) ? std::nearbyint(value) : value);
}

// A unit type that a unit can be: one of the eleven named types, not "any unit".
bool PlacedUnitType(int32_t code) {
    // Needs a non-empty name as well as the range, so a code below kAnyUnit that the name table
    // leaves blank still fails.
    return code >= 0 && code < Scenarios::kAnyUnit &&
           !Scenarios::UnitTypeName(code, false).isEmpty();
}

bool Industry(int32_t code) {
    // The bound is inclusive: kAnyIndustry itself passes, unlike kAnyUnit in PlacedUnitType.
    return code >= 0 && code <= Scenarios::kAnyIndustry;
}

// Why the map file did not load, as far as the file system tells.
QString MissingReason(const QString& path, VX_Scenario::MapLoad load) {
    const QFileInfo info(path);
    // Refused is reported before the file system is asked. Existence and readability come next,
    // and only then the remaining load results, so a missing file is called missing whatever load
    // result it carried.
    if (load == VX_Scenario::MapLoad::Refused)
        return QStringLiteral("the name leads out of that folder or names no plain file");
    if (!info.exists()) return QStringLiteral("there is no such file");
    if (!info.isReadable()) return QStringLiteral("the file may not be read");
    if (load == VX_Scenario::MapLoad::Truncated)
        return QStringLiteral("the file ends before all its blocks");
    if (load == VX_Scenario::MapLoad::NotRead) return QStringLiteral("the map was not read");
    // Reached for any other load result, including Read with no map object.
    return QStringLiteral("the file is not a map this program can read");
}

}  // namespace

ScenarioCheck::ScenarioCheck(const VX_Scenario& scenario) : mScenario(scenario) {}

QList<ScenarioProblem> ScenarioCheck::Run() {
    // Cleared first so that a second Run on the same checker does not repeat earlier problems.
    mProblems.clear();
    // Must come first, because the later passes read mMapKnown to decide whether cells and start
    // points can be judged.
    mMapKnown = CheckMap();
    CheckPlayers();
    CheckUnits();
    CheckConditions();
    return mProblems;
}

QString ScenarioCheck::Report(const QList<ScenarioProblem>& problems) {
    QString lines;
    for (const ScenarioProblem& problem : problems) lines += QStringLiteral("\r\n") + problem.text;
    return MapCheckPass::Report(lines);
}

// ---- The map ----------------------------------------------------------------

bool ScenarioCheck::CheckMap() {
    const VX_Map* map = mScenario.Map();
    const VX_Scenario::MapLoad load = mScenario.MapLoadResult();
    QString folder = mScenario.MapFolder();
    // With no recorded folder, the current working folder is used both in the message and in the
    // path that MissingReason probes.
    if (folder.isEmpty()) folder = QDir::currentPath();
    if (mScenario.MapName.isEmpty()) {
        Add(Kind::MapMissing, QStringLiteral("The scenario names no map."));
        return false;
    }
    // A map object alone is not enough: any load result other than Read counts as missing.
    if (map == nullptr || load != VX_Scenario::MapLoad::Read) {
        const QString path = folder + QLatin1Char('/') + mScenario.MapName;
        Add(Kind::MapMissing,
            QStringLiteral("The map %1 cannot be read from the map folder %2: %3.")
                .arg(Quoted(mScenario.MapName), QDir::toNativeSeparators(folder),
                     MissingReason(path, load)));
        return false;
    }
    // Only the count and the first error's text are quoted; for example, three errors give "3
    // errors; the first: ...".
    const QList<MapProblem> errors = map->Problems();
    if (!errors.isEmpty()) {
        Add(Kind::MapErrors,
            QStringLiteral("The map %1 fails its own check with %2 %3; the first: %4.")
                .arg(Quoted(mScenario.MapName))
                .arg(errors.size())
                .arg(errors.size() == 1 ? QStringLiteral("error") : QStringLiteral("errors"),
                     errors.first().text));
    }
    // A map that reads but fails its own check still counts as known, so cell and start point
    // checks go ahead against its size.
    return true;
}

bool ScenarioCheck::InsideMap(int x, int y) const {
    const VX_Map* map = mScenario.Map();
    // Dereferences the map, so callers reach it only when mMapKnown is true. Cells count from 0,
    // so on a 64 × 64 map x = 64 is already outside.
    return x >= 0 && y >= 0 && x < map->X_Size() && y < map->Y_Size();
}

QString ScenarioCheck::MapSize() const {
    const VX_Map* map = mScenario.Map();
    // Like InsideMap, it needs the map, and it is used only when mMapKnown holds.
    return QStringLiteral("%1 × %2").arg(map->X_Size()).arg(map->Y_Size());
}

// ---- Players ----------------------------------------------------------------

bool ScenarioCheck::IsPlayer(int pid) const {
    // Callers that accept 0 as "no player" (ally, owner) test for 0 before asking; a condition's
    // player gets no such exception.
    return mScenario.Players.Item(pid) != nullptr;
}

void ScenarioCheck::CheckPlayers() {
    // An empty list gives one scenario-wide problem and no further player checks.
    if (mScenario.Players.Count() == 0) {
        Add(Kind::NoPlayers, QStringLiteral("The scenario has no player, so it cannot be saved."));
        return;
    }
    QSet<int32_t> seen;
    for (const auto& player : mScenario.Players) {
        const QString name = Quoted(player->PlayerName);
        // The first player with a number keeps it. Each later one is flagged as sharing it and
        // skips the start point test, so with numbers 1, 2, 2 only the third player is reported,
        // once.
        if (seen.contains(player->PID)) {
            AddForPlayer(Kind::PlayerNumber, *player,
                         QStringLiteral("Player %1 shares number %2 with another player.")
                             .arg(name)
                             .arg(player->PID));
        } else if (mMapKnown &&
                   (player->PID < 1 || player->PID > mScenario.Map()->NumStartPoints())) {
            // Start points count from 1, so on a map with 4 start points both 0 and 5 are
            // reported.
            AddForPlayer(Kind::PlayerNumber, *player,
                         QStringLiteral("Player %1 has number %2, but the map's start points are "
                                        "numbered 1 to %3.")
                             .arg(name)
                             .arg(player->PID)
                             .arg(mScenario.Map()->NumStartPoints()));
        }
        seen.insert(player->PID);
        // An ally of 0 means no ally; any other number must name a different, existing player.
        if (player->Ally == player->PID) {
            AddForPlayer(Kind::Ally, *player,
                         QStringLiteral("Player %1 is allied with itself.").arg(name));
        } else if (player->Ally != 0 && !IsPlayer(player->Ally)) {
            AddForPlayer(Kind::Ally, *player,
                         QStringLiteral("Player %1 is allied with player %2, who does not exist.")
                             .arg(name)
                             .arg(player->Ally));
        }
    }
}

// ---- Units ------------------------------------------------------------------

void ScenarioCheck::CheckUnits() {
    for (const auto& unit : mScenario.Units) {
        // An unknown type gives an empty name, so the sentence falls back to "The unit", and the
        // type check below reports the number.
        const QString name = Scenarios::UnitTypeName(unit->UnitType, false);
        const QString what =
            name.isEmpty() ? QStringLiteral("The unit") : QStringLiteral("The ") + name;
        const QString at = QStringLiteral("%1 at %2,%3").arg(what).arg(unit->X).arg(unit->Y);
        // The three checks are independent, so one unit can give up to three problems; only the
        // cell check needs the map.
        if (mMapKnown && !InsideMap(unit->X, unit->Y)) {
            AddForUnit(Kind::UnitCell, *unit,
                       QStringLiteral("%1 stands outside the %2 map.").arg(at, MapSize()));
        }
        // Owner 0 is accepted as no owner.
        if (unit->Owner != 0 && !IsPlayer(unit->Owner)) {
            AddForUnit(Kind::UnitOwner, *unit,
                       QStringLiteral("%1 belongs to player %2, who does not exist.")
                           .arg(at)
                           .arg(unit->Owner));
        }
        if (!PlacedUnitType(unit->UnitType)) {
            AddForUnit(Kind::UnitType, *unit,
                       QStringLiteral("%1 has type %2, which is no unit type.")
                           .arg(at)
                           .arg(unit->UnitType));
        }
    }
}

// ---- Victory conditions -----------------------------------------------------

void ScenarioCheck::CheckConditions() {
    int position = 0;
    // Positions count from 1 in list order and are what messages call the condition; the file's
    // SequenceID goes only into the problem's number.
    for (const auto& condition : mScenario.Conditions) CheckCondition(*condition, ++position);
    // AddForCondition reads this pointer, so it may only be called while CheckCondition is
    // running.
    mCondition = nullptr;
}

void ScenarioCheck::CheckCondition(const cCondition& condition, int position) {
    // Set before any check, since every AddForCondition call reads both.
    mCondition = &condition;
    mPosition = position;
    // Parameters mean different things for each type, so an unknown type stops here without code,
    // target or value checks.
    if (condition.VictoryType < 1 || condition.VictoryType > 9) {
        AddForCondition(Kind::ConditionType, QRect(),
                        QStringLiteral("Condition %1 has type %2; the types run from 1 to 9.")
                            .arg(position)
                            .arg(condition.VictoryType));
        return;
    }
    if (!IsPlayer(condition.PID)) {
        AddForCondition(Kind::ConditionPlayer, QRect(),
                        QStringLiteral("Condition %1 (%2) concerns player %3, who does not exist.")
                            .arg(position)
                            .arg(Quoted(condition.VictoryText()))
                            .arg(condition.PID));
    }
    CheckCodes(condition);
    // Targets need the map's size; codes and values are judged without it.
    if (mMapKnown) CheckTargets(condition);
    CheckValues(condition);
}

void ScenarioCheck::CheckCodes(const cCondition& condition) {
    // Which parameter holds a code, and of which table.
    enum class Table { None, Industry, UnitType, UnitOrAny, District };
    int item = 0;
    Table table = Table::None;
    // Picks the parameter that holds the code. A type 8 condition keeps its industry in item 4 and
    // a type 7 its unit type in item 3; type 1 has no code and returns.
    switch (condition.VictoryType) {
        case 2:
        case 5:
            item = 1, table = Table::Industry;
            break;
        case 3:
        case 4:
        case 9:
            item = 0, table = Table::UnitType;
            break;
        case 6:
            item = 0, table = Table::District;
            break;
        case 7:
            item = 3, table = Table::UnitOrAny;
            break;
        case 8:
            item = 4, table = Table::Industry;
            break;
        default:
            return;
    }
    const int32_t code = Code(condition, item);
    const double value = Value(condition, item);
    QString what;
    // A code must be a whole number in the file: 2.5 fails here even though Code would round it.
    // NaN fails as well, because it never equals itself.
    bool ok = value == std::nearbyint(value);
    switch (table) {
        case Table::Industry:
            ok = ok && Industry(code);
            what = QStringLiteral("industry %1, which is not in the industry table (0 to 6)");
            break;
        case Table::UnitType:
            ok = ok && PlacedUnitType(code);
            what = QStringLiteral("unit type %1, which is no unit type");
            break;
        case Table::UnitOrAny:
            ok = ok && (PlacedUnitType(code) || code == Scenarios::kAnyUnit);
            what = QStringLiteral("unit type %1, which is neither a unit type nor any unit (13)");
            break;
        case Table::District:
            // Districts start at 1, so 0 is rejected here, unlike industry 0.
            ok = ok && code >= 1 && code <= Scenarios::kAnyDistrict;
            what = QStringLiteral("district %1, which is not in the district table (1 to 4)");
            break;
        case Table::None:
            return;
    }
    if (ok) return;
    // The message shows the value as the file holds it, not the rounded code.
    AddForCondition(Kind::ConditionCode, QRect(),
                    QStringLiteral("Condition %1 (%2) names ")
                            .arg(mPosition)
                            .arg(Quoted(condition.VictoryText())) +
                        what.arg(Num(value)) + QLatin1Char('.'));
}

void ScenarioCheck::CheckTargets(const cCondition& condition) {
    // cell gives the narrowed coordinate for the tests and the highlight, and text gives the
    // file's number for the message.
    const auto cell = [&](int item) { return CellCoordinate(condition, item); };
    const auto text = [&](int item) { return CellText(condition, item); };
    // Type 7 names one cell in items 0 and 1, and type 8 a rectangle with corners in items 0 to 3;
    // other types have no map target.
    if (condition.VictoryType == 7) {
        const int x = cell(0), y = cell(1);
        if (InsideMap(x, y)) return;
        // The problem carries the narrowed cell as a 1 × 1 rectangle.
        AddForCondition(Kind::ConditionTarget, QRect(x, y, 1, 1),
                        QStringLiteral("Condition %1 (%2) points at %3:%4, outside the %5 map.")
                            .arg(mPosition)
                            .arg(Quoted(condition.VictoryText()), text(0), text(1), MapSize()));
    } else if (condition.VictoryType == 8) {
        const int x1 = cell(0), y1 = cell(1), x2 = cell(2), y2 = cell(3);
        // Built from the narrowed corners put in order, so the rectangle is well formed even when
        // the corners are swapped.
        const QRect cells(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2)));
        // Which corner comes first, by the numbers as given.
        const auto v = [&](int item) { return std::nearbyint(Value(condition, item)); };
        QString fault;
        // Order is judged on the rounded file numbers before narrowing. Corners 5:5 - 2:8 give 5 >
        // 2 and are reported as swapped, and the outside test is then not made.
        if (v(0) > v(2) || v(1) > v(3)) {
            fault = QStringLiteral("has its corners swapped (the first must be the top left)");
        } else if (!InsideMap(x1, y1) || !InsideMap(x2, y2)) {
            // Only the two corners are tested: one inside gives "partly" and neither gives
            // "wholly". On a 64 × 64 map, 10:10 - 70:70 is partly outside.
            fault = QStringLiteral("lies %1 outside the %2 map")
                        .arg(InsideMap(x1, y1) || InsideMap(x2, y2) ? QStringLiteral("partly")
                                                                    : QStringLiteral("wholly"),
                             MapSize());
        } else {
            return;
        }
        AddForCondition(
            Kind::ConditionTarget, cells,
            QStringLiteral("Condition %1 (%2): the square %3:%4 - %5:%6 %7.")
                .arg(mPosition)
                .arg(Quoted(condition.VictoryText()), text(0), text(1), text(2), text(3), fault));
    }
}

void ScenarioCheck::CheckValues(const cCondition& condition) {
    QString fault;
    const auto v = [&](int item) { return Value(condition, item); };
    // Each type tests at most one amount, in the item its layout gives it; types 3, 4 and 6 have
    // none.
    switch (condition.VictoryType) {
        case 1:
            if (v(0) < 0) fault = QStringLiteral("asks for a negative income (%1)").arg(Num(v(0)));
            break;
        case 2:
            if (v(0) < 0) fault = QStringLiteral("asks for a negative count (%1)").arg(Num(v(0)));
            break;
        case 5:
            // A share is bounded at both ends, so 100 passes and 100.5 does not.
            if (v(0) < 0 || v(0) > 100)
                fault = QStringLiteral("asks for a market share of %1%, outside 0 to 100")
                            .arg(Num(v(0)));
            break;
        case 7:
            if (v(2) < 0) fault = QStringLiteral("asks for a negative range (%1)").arg(Num(v(2)));
            break;
        case 8:
            if (v(5) < 0) fault = QStringLiteral("asks for a negative count (%1)").arg(Num(v(5)));
            break;
        case 9:
            if (v(1) < 0) fault = QStringLiteral("asks for a negative count (%1)").arg(Num(v(1)));
            break;
        default:
            break;
    }
    // A condition gives at most one value problem, since each type tests only one item.
    if (fault.isEmpty()) return;
    AddForCondition(Kind::ConditionValue, QRect(),
                    QStringLiteral("Condition %1 (%2) %3, which the game cannot reach.")
                        .arg(mPosition)
                        .arg(Quoted(condition.VictoryText()), fault));
}

// ---- Recording --------------------------------------------------------------

void ScenarioCheck::Add(Kind kind, QString text) {
    ScenarioProblem problem;
    problem.kind = kind;
    // Add serves only the problems without a player, unit or condition: NoPlayers is tagged to the
    // scenario, and every other kind to the map.
    problem.element = kind == Kind::NoPlayers ? Element::Scenario : Element::Map;
    problem.elementName =
        kind == Kind::NoPlayers ? QStringLiteral("the scenario") : QStringLiteral("the map");
    problem.text = std::move(text);
    mProblems.append(std::move(problem));
}

void ScenarioCheck::AddForPlayer(Kind kind, const cPlayer& player, QString text) {
    ScenarioProblem problem;
    problem.kind = kind;
    problem.element = Element::Player;
    // The player's number and file line let the problem be traced back to its entry.
    problem.number = player.PID;
    problem.elementName = QStringLiteral("player %1").arg(player.PID);
    problem.line = player.FileLine;
    problem.text = std::move(text);
    mProblems.append(std::move(problem));
}

void ScenarioCheck::AddForUnit(Kind kind, const cUnit& unit, QString text) {
    ScenarioProblem problem;
    problem.kind = kind;
    problem.element = Element::Unit;
    problem.cell = QPoint(unit.X, unit.Y);
    // Both the point and the 1 × 1 rectangle use the unit's own position, as the file gives it.
    problem.cells = QRect(unit.X, unit.Y, 1, 1);
    problem.elementName = QStringLiteral("unit at %1,%2").arg(unit.X).arg(unit.Y);
    problem.line = unit.FileLine;
    problem.text = std::move(text);
    mProblems.append(std::move(problem));
}

void ScenarioCheck::AddForCondition(Kind kind, QRect cells, QString text) {
    ScenarioProblem problem;
    problem.kind = kind;
    problem.element = Element::Condition;
    // The number is the file's SequenceID, while the name uses the 1-based position in the list.
    problem.number = mCondition->SequenceID;
    problem.cells = cells;
    problem.elementName = QStringLiteral("condition %1").arg(mPosition);
    problem.line = mCondition->FileLine;
    problem.text = std::move(text);
    mProblems.append(std::move(problem));
}
