#pragma once

#include <QVariant>
#include <memory>

#include "ScenarioCommand.h"

// The undo step of changing one field of the scenario: its name, the
// starting funds, the random-start switch or one plot text.
class ScenarioFieldCommand : public ScenarioCommand {
public:
    static std::unique_ptr<ScenarioFieldCommand> Name(VX_Scenario& scenario, const QString& name);
    static std::unique_ptr<ScenarioFieldCommand> StartFunds(VX_Scenario& scenario, int32_t funds);
    static std::unique_ptr<ScenarioFieldCommand> RandomStart(VX_Scenario& scenario, bool random);
    // Plot text 0..5; other indexes change nothing.
    static std::unique_ptr<ScenarioFieldCommand> PlotText(VX_Scenario& scenario, int nIndex,
                                                          const QString& text);

    bool Changes() const override { return mBefore != mAfter; }

protected:
    void Apply(bool forward) override;

private:
    enum class Field { Name, StartFunds, RandomStart, PlotText };

    ScenarioFieldCommand(VX_Scenario& scenario, Field field, VX_Scenario::Part part,
                         const QString& text, QVariant before, QVariant after);

    Field mField;
    int mIndex = 0;
    QVariant mBefore;
    QVariant mAfter;
};
