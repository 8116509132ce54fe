#pragma once

#include <memory>

#include "ItemCommand.h"
#include "cUnits.h"

// The undo step of adding, editing or deleting the unit of a cell. Undo
// puts a deleted unit back in its place in the list, so the file lists the
// units as before.
class UnitCommand : public ItemCommand {
public:
    // Places a new unit on its cell, as cUnits::Add does: on a taken cell
    // the message is shown and the unit moves on along its row.
    static std::unique_ptr<UnitCommand> Add(VX_Scenario& scenario, cUnits::Ptr unit);
    // Gives the unit the values of edited; its cell stays.
    static std::unique_ptr<UnitCommand> Edit(VX_Scenario& scenario, cUnits::Ptr unit,
                                             const cUnit& edited);
    // Removes the unit of a cell.
    static std::unique_ptr<UnitCommand> Delete(VX_Scenario& scenario, int x, int y);

    bool Changes() const override;

protected:
    void Place() override;
    void Take() override;
    void Assign(bool forward) override { *mUnit = forward ? mAfter : mBefore; }

private:
    UnitCommand(VX_Scenario& scenario, Kind kind, cUnits::Ptr unit);
    QString Caption() const;

    cUnits::Ptr mUnit;
    cUnit mBefore;
    cUnit mAfter;
    // The unit's place in the list while it is out of it.
    int mIndex = -1;
    // An added unit has been placed once (and found its cell).
    bool mPlaced = false;
};
