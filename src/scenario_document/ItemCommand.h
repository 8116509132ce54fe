#pragma once

#include "ScenarioCommand.h"

// The undo step of adding, editing or deleting one item of one of the
// document's lists (a unit, a victory condition): an added item is placed
// and taken away again, a deleted one taken and put back in its place, an
// edited one given its values after or before.
class ItemCommand : public ScenarioCommand {
protected:
    enum class Kind { Add, Edit, Delete };

    ItemCommand(VX_Scenario& scenario, VX_Scenario::Part part, Kind kind, const QString& text)
        : ScenarioCommand(scenario, part, text), mKind(kind) {}

    void Apply(bool forward) final;
    // Puts the item into its list; takes it out, remembering its place;
    // gives it its values after the step or before it.
    virtual void Place() = 0;
    virtual void Take() = 0;
    virtual void Assign(bool forward) = 0;

    Kind mKind;
};
