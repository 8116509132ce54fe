/*
 * Records one add, edit or delete of a unit as an undo step. The constructor copies the unit into
 * before and after values, and Assign writes one of them back. Place and Take put the shared unit
 * object into the scenario's unit list or remove it, and Take records the index that Place
 * reinserts at.
 */
#include "UnitCommand.h"

UnitCommand::UnitCommand(VX_Scenario& scenario, Kind kind, cUnits::Ptr unit)
    : ItemCommand(scenario, VX_Scenario::Part::Units, kind, QString()), mUnit(std::move(unit)) {
    if (mUnit) {
        mBefore = *mUnit;
        mAfter = *mUnit;
    }
    setText(Caption());
}

std::unique_ptr<UnitCommand> UnitCommand::Add(VX_Scenario& scenario, cUnits::Ptr unit) {
    return std::unique_ptr<UnitCommand>(new UnitCommand(scenario, Kind::Add, std::move(unit)));
}

std::unique_ptr<UnitCommand> UnitCommand::Edit(VX_Scenario& scenario, cUnits::Ptr unit,
                                               const cUnit& edited) {
    std::unique_ptr<UnitCommand> step(new UnitCommand(scenario, Kind::Edit, std::move(unit)));
    if (!step->mUnit) return step;
    // The unit is filed under its cell: the cell never changes here.
    step->mAfter = edited;
    step->mAfter.X = step->mBefore.X;
    step->mAfter.Y = step->mBefore.Y;
    return step;
}

// Item may find no unit on the cell; Changes then reports no change.
std::unique_ptr<UnitCommand> UnitCommand::Delete(VX_Scenario& scenario, int x, int y) {
    std::unique_ptr<UnitCommand> step(
        new UnitCommand(scenario, Kind::Delete, scenario.Units.Item(x, y)));
    // The unit has its cell: undo puts it back there.
    step->mPlaced = true;
    return step;
}

QString UnitCommand::Caption() const {
    const QString cell = mUnit ? QStringLiteral("%1,%2").arg(mUnit->X).arg(mUnit->Y) : QString();
    switch (mKind) {
        case Kind::Add:
            return tr("Add Unit @%1").arg(cell);
        case Kind::Edit:
            return tr("Edit Unit @%1").arg(cell);
        case Kind::Delete:
            break;
    }
    return tr("Delete Unit @%1").arg(cell);
}

bool UnitCommand::Changes() const {
    if (!mUnit) return false;
    return mKind != Kind::Edit || !(mBefore == mAfter);
}

void UnitCommand::Place() {
    cUnits& units = Scenario().Units;
    // Placing again reinserts at the index Take recorded, restoring the list order.
    if (mPlaced) {
        units.Insert(mIndex, mUnit);
        return;
    }
    // The first time the unit looks for its cell as any new unit does.
    const VX_Map* map = Scenario().Map();
    mIndex = units.Count();
    mPlaced = units.Add(mUnit, map ? map->X_Size() : 0, map ? map->Y_Size() : 0);
    // Add may give the unit another cell, so the caption is rebuilt from its X and Y.
    if (mPlaced)
        setText(Caption());
    else
        setObsolete(true);
}

void UnitCommand::Take() {
    cUnits& units = Scenario().Units;
    // Removal goes by cell, so it happens only when the unit is in the list.
    mIndex = units.IndexOf(mUnit.get());
    if (mIndex >= 0) units.Remove(mUnit->X, mUnit->Y);
}
