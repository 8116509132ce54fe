#pragma once

#include <memory>

#include "ItemCommand.h"
#include "cConditions.h"

// The undo step of adding, editing or deleting a victory condition. A
// condition keeps its sequence number through undo and redo, and a deleted
// one returns to its place in the list.
class ConditionCommand : public ItemCommand {
public:
    // Adds a condition made in the victory condition dialog; it gets the
    // next sequence number.
    static std::unique_ptr<ConditionCommand> Add(VX_Scenario& scenario, cConditions::Ptr condition);
    // Gives the condition the values of edited; its sequence number stays.
    static std::unique_ptr<ConditionCommand> Edit(VX_Scenario& scenario, cConditions::Ptr condition,
                                                  const cCondition& edited);
    // Removes the condition with that sequence number.
    static std::unique_ptr<ConditionCommand> Delete(VX_Scenario& scenario, int32_t SequenceID);

    bool Changes() const override;

protected:
    void Place() override;
    void Take() override;
    void Assign(bool forward) override { *mCondition = forward ? mAfter : mBefore; }

private:
    ConditionCommand(VX_Scenario& scenario, Kind kind, cConditions::Ptr condition,
                     const QString& text);

    cConditions::Ptr mCondition;
    cCondition mBefore;
    cCondition mAfter;
    // The condition's place in the list while it is out of it.
    int mIndex = -1;
    // An added condition has had its sequence number given.
    bool mNumbered = false;
};
