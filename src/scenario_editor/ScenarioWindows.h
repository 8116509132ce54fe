#pragma once

#include "ScenarioWindowFactory.h"

class WindowServices;
class frmScenarios;

// Makes the frame's scenario windows: each numbered, with the point and
// rectangle picker of the victory condition dialog, holding a new scenario
// or the one read from a file.
class ScenarioWindows : public ScenarioWindowFactory {
public:
    explicit ScenarioWindows(WindowServices& services) : mServices(services) {}

    ChildWindow* CreateNewScenario(int formNumber) override;
    // Null when the file could not be read (the reason has been shown).
    ChildWindow* LoadScenario(int formNumber, const QString& path) override;

private:
    frmScenarios* NewWindow(int formNumber);

    WindowServices& mServices;
};
