/*
 * Builds the condition undo steps and moves one condition in and out of the scenario's list. The
 * first Place of an added condition numbers it through Add; every later Place reinserts it at the
 * index Take recorded, so its sequence number and position survive undo and redo.
 */
#include "ConditionCommand.h"

ConditionCommand::ConditionCommand(VX_Scenario& scenario, Kind kind, cConditions::Ptr condition,
                                   const QString& text)
    : ItemCommand(scenario, VX_Scenario::Part::Conditions, kind, text),
      mCondition(std::move(condition)) {
    // Both copies start as the current values, so Assign changes nothing for Add and Delete; a
    // null condition keeps the defaults.
    if (mCondition) {
        mBefore = *mCondition;
        mAfter = *mCondition;
    }
}

std::unique_ptr<ConditionCommand> ConditionCommand::Add(VX_Scenario& scenario,
                                                        cConditions::Ptr condition) {
    // Conditions are named by their place in the list, as the page lists them.
    const QString text = tr("Add Condition %1").arg(scenario.Conditions.Count() + 1);
    return std::unique_ptr<ConditionCommand>(
        new ConditionCommand(scenario, Kind::Add, std::move(condition), text));
}

std::unique_ptr<ConditionCommand> ConditionCommand::Edit(VX_Scenario& scenario,
                                                         cConditions::Ptr condition,
                                                         const cCondition& edited) {
    const QString text =
        tr("Edit Condition %1").arg(scenario.Conditions.IndexOf(condition.get()) + 1);
    std::unique_ptr<ConditionCommand> step(
        new ConditionCommand(scenario, Kind::Edit, std::move(condition), text));
    // With no condition there is nothing to edit, and Changes reports false.
    if (!step->mCondition) return step;
    step->mAfter = edited;
    // The sequence number is copied back so Assign never renumbers the condition.
    step->mAfter.SequenceID = step->mBefore.SequenceID;
    return step;
}

std::unique_ptr<ConditionCommand> ConditionCommand::Delete(VX_Scenario& scenario,
                                                           int32_t SequenceID) {
    cConditions::Ptr condition = scenario.Conditions.Item(SequenceID);
    const QString text =
        tr("Delete Condition %1").arg(scenario.Conditions.IndexOf(condition.get()) + 1);
    std::unique_ptr<ConditionCommand> step(
        new ConditionCommand(scenario, Kind::Delete, std::move(condition), text));
    // A deleted condition already has its number, so undo's Place reinserts it instead of
    // numbering it anew.
    step->mNumbered = true;
    return step;
}

bool ConditionCommand::Changes() const {
    if (!mCondition) return false;
    // Add and Delete always change the list; an edit counts only when the values differ.
    return mKind != Kind::Edit || !(mBefore == mAfter);
}

void ConditionCommand::Place() {
    cConditions& conditions = Scenario().Conditions;
    if (mNumbered) {
        conditions.Insert(mIndex, mCondition);
        return;
    }
    conditions.Add(mCondition);
    mNumbered = true;
}

void ConditionCommand::Take() {
    cConditions& conditions = Scenario().Conditions;
    mIndex = conditions.IndexOf(mCondition.get());
    // When the condition is not in the list, nothing is removed and the recorded index is -1.
    if (mIndex >= 0) conditions.Remove(mCondition->SequenceID);
}
