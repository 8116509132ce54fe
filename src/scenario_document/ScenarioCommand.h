#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUndoCommand>
#include <memory>

#include "VX_Scenario.h"

// One undo step of a scenario: the change told forwards (redo) and
// backwards (undo), and the parts of the document it touches, which the
// document announces after each so that its views follow. Steps are made by
// the edits of the kind they carry and pushed through Push.
class ScenarioCommand : public QUndoCommand {
    Q_DECLARE_TR_FUNCTIONS(ScenarioCommand)

public:
    // Carries out the step and keeps it on its scenario's undo stack; a step
    // that would change nothing is dropped, and the result is false.
    static bool Push(std::unique_ptr<ScenarioCommand> step);

    // False when carrying the step out would change nothing: such a step is
    // never pushed.
    virtual bool Changes() const { return true; }

    void redo() final;
    void undo() final;

protected:
    ScenarioCommand(VX_Scenario& scenario, VX_Scenario::Parts parts, const QString& text);
    // The change itself, forwards or backwards.
    virtual void Apply(bool forward) = 0;
    VX_Scenario& Scenario() const { return mScenario; }

private:
    VX_Scenario& mScenario;
    VX_Scenario::Parts mParts;
};
