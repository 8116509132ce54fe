/*
 * Builds undo steps that each change one field of a scenario, taking the field's current value as
 * "before" and the requested value as "after" when the step is made. Each factory reads the
 * current value from the scenario, wraps both values in QVariants and gives ScenarioCommand the
 * part of the scenario touched and the text the undo menu shows. Apply writes one of the two
 * values back, depending on direction. Changes compares the two variants, so a step asking for the
 * value the field already holds reports no change.
 */
#include "ScenarioFieldCommand.h"

// Only the factories below call this constructor, and each of them supplies a matching field and
// part.
ScenarioFieldCommand::ScenarioFieldCommand(VX_Scenario& scenario, Field field,
                                           VX_Scenario::Part part, const QString& text,
                                           QVariant before, QVariant after)
    : ScenarioCommand(scenario, part, text),
      mField(field),
      mBefore(std::move(before)),
      mAfter(std::move(after)) {}

std::unique_ptr<ScenarioFieldCommand> ScenarioFieldCommand::Name(VX_Scenario& scenario,
                                                                 const QString& name) {
    // The current name is read here, so the step must be made before the name is altered, or
    // before and after would match and the step would change nothing.
    return std::unique_ptr<ScenarioFieldCommand>(
        new ScenarioFieldCommand(scenario, Field::Name, VX_Scenario::Part::Name,
                                 tr("Change Scenario Name"), scenario.ScenarioName, name));
}

std::unique_ptr<ScenarioFieldCommand> ScenarioFieldCommand::StartFunds(VX_Scenario& scenario,
                                                                       int32_t funds) {
    return std::unique_ptr<ScenarioFieldCommand>(
        new ScenarioFieldCommand(scenario, Field::StartFunds, VX_Scenario::Part::Funds,
                                 tr("Change Starting Funds"), scenario.StartFunds(), funds));
}

std::unique_ptr<ScenarioFieldCommand> ScenarioFieldCommand::RandomStart(VX_Scenario& scenario,
                                                                        bool random) {
    // The undo text names the state the switch is turned to, not the state it leaves.
    const QString text =
        random ? tr("Turn Random Starting Points On") : tr("Turn Random Starting Points Off");
    return std::unique_ptr<ScenarioFieldCommand>(
        new ScenarioFieldCommand(scenario, Field::RandomStart, VX_Scenario::Part::Random, text,
                                 scenario.RandomStart, random));
}

std::unique_ptr<ScenarioFieldCommand> ScenarioFieldCommand::PlotText(VX_Scenario& scenario,
                                                                     int nIndex,
                                                                     const QString& text) {
    const QString item = VX_Scenario::PlotItemName(nIndex);
    // An index without a text: before and after alike, nothing to push.
    const QString after = item.isEmpty() ? QString() : text;
    // The undo text reads "Edit " followed by the item name from PlotItemName.
    std::unique_ptr<ScenarioFieldCommand> step(
        new ScenarioFieldCommand(scenario, Field::PlotText, VX_Scenario::Part::Texts,
                                 tr("Edit %1").arg(item), scenario.MapText(nIndex), after));
    // The constructor takes no index, so it is set afterwards; Apply reads it only for plot texts,
    // and the other fields leave it at 0.
    step->mIndex = nIndex;
    return step;
}

void ScenarioFieldCommand::Apply(bool forward) {
    // A true direction (do or redo) writes the requested value; false (undo) restores the value
    // held when the step was made.
    const QVariant& value = forward ? mAfter : mBefore;
    VX_Scenario& scenario = Scenario();
    switch (mField) {
        case Field::Name:
            scenario.ScenarioName = value.toString();
            break;
        case Field::StartFunds:
            // The variant holds the int32_t given to StartFunds, and the value goes through
            // PutStartFunds rather than a plain field.
            scenario.PutStartFunds(value.value<int32_t>());
            break;
        case Field::RandomStart:
            scenario.RandomStart = value.toBool();
            break;
        case Field::PlotText:
            scenario.PutMapText(mIndex, value.toString());
            break;
    }
}
