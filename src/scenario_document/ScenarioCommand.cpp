/*
 * Runs a scenario undo step in both directions and announces the touched parts after each.
 */
#include "ScenarioCommand.h"

ScenarioCommand::ScenarioCommand(VX_Scenario& scenario, VX_Scenario::Parts parts,
                                 const QString& text)
    : QUndoCommand(text), mScenario(scenario), mParts(parts) {}

bool ScenarioCommand::Push(std::unique_ptr<ScenarioCommand> step) {
    // A null step, or one that changes nothing, is dropped and never reaches the stack.
    if (!step || !step->Changes()) return false;
    QUndoStack& stack = step->mScenario.UndoStack();
    stack.push(step.release());
    return true;
}

void ScenarioCommand::redo() {
    Apply(true);
    mScenario.NotifyChanged(mParts);
}

void ScenarioCommand::undo() {
    Apply(false);
    mScenario.NotifyChanged(mParts);
}
