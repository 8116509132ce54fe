#include "ScenarioCommand.h"

ScenarioCommand::ScenarioCommand(VX_Scenario& scenario, VX_Scenario::Parts parts,
                                 const QString& text)
    : QUndoCommand(text), mScenario(scenario), mParts(parts) {}

void ScenarioCommand::redo() {
    Apply(true);
    mScenario.NotifyChanged(mParts);
}

void ScenarioCommand::undo() {
    Apply(false);
    mScenario.NotifyChanged(mParts);
}
