#pragma once

#include <QString>

class ChildWindow;

// Makes the scenario windows for the frame's scenario commands. The frame
// puts the window it gets into its workspace; a window that failed to load
// its file is not returned (null) and so never shown.
class ScenarioWindowFactory {
public:
    virtual ~ScenarioWindowFactory() = default;
    virtual ChildWindow* CreateNewScenario(int formNumber) = 0;
    virtual ChildWindow* LoadScenario(int formNumber, const QString& path) = 0;
};
